/*
 * Adds a rectangle primitive with the pen's border and the fill, and stores the pen, the fill and
 * the stretch flag in the layout text.
 */
#include "platform/report/ReportItemShape.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportJson.h"

void ReportItemShape::render(const ReportItemContext &, const ReportItemArea &area, ReportPage &page) const
{
    // A pen that draws nothing passes an invalid QColor as the border.
    const QColor border = pen.draws() ? pen.color : QColor();
    page.items.push_back(ReportRectPrimitive{pageRect(area, stretchWithBand), pen.width, border, fill});
}

void ReportItemShape::writeProperties(QJsonObject &json) const
{
    pen.write(json);
    ReportJson::setColor(json, "fill", fill);
    json.insert("stretchWithBand", stretchWithBand);
}

void ReportItemShape::readProperties(const QJsonObject &json)
{
    pen.read(json);
    // A missing fill reads as an invalid colour.
    fill = ReportJson::color(json, "fill", QColor());
    stretchWithBand = ReportJson::boolean(json, "stretchWithBand", false);
}
