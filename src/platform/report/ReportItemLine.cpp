#include "platform/report/ReportItemLine.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportJson.h"

void ReportItemLine::render(const ReportItemContext &, const ReportItemArea &area, ReportPage &page) const
{
    const QRectF placed = pageRect(area, stretchWithBand && rect.height() > 0);
    page.items.push_back(ReportLinePrimitive{placed.topLeft(), placed.bottomRight(), penWidth, color});
}

void ReportItemLine::writeProperties(QJsonObject &json) const
{
    json.insert("penWidth", penWidth);
    ReportJson::setColor(json, "color", color);
    if (stretchWithBand)
        json.insert("stretchWithBand", true);
}

void ReportItemLine::readProperties(const QJsonObject &json)
{
    penWidth = ReportJson::number(json, "penWidth", ReportUnits::px(1));
    color = ReportJson::color(json, "color", QColor(Qt::black));
    stretchWithBand = ReportJson::boolean(json, "stretchWithBand", false);
}
