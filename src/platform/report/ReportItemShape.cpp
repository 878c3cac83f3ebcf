#include "platform/report/ReportItemShape.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportJson.h"

void ReportItemShape::render(const ReportItemContext &, const ReportItemArea &area, ReportPage &page) const
{
    page.items.push_back(ReportRectPrimitive{pageRect(area, stretchWithBand), penWidth, penColor, fill});
}

void ReportItemShape::writeProperties(QJsonObject &json) const
{
    json.insert("penWidth", penWidth);
    ReportJson::setColor(json, "penColor", penColor);
    ReportJson::setColor(json, "fill", fill);
    if (stretchWithBand)
        json.insert("stretchWithBand", true);
}

void ReportItemShape::readProperties(const QJsonObject &json)
{
    penWidth = ReportJson::number(json, "penWidth", ReportUnits::px(1));
    penColor = ReportJson::color(json, "penColor", QColor(Qt::black));
    fill = ReportJson::color(json, "fill", QColor());
    stretchWithBand = ReportJson::boolean(json, "stretchWithBand", false);
}
