/*
 * Adds a line primitive from the top-left to the bottom-right of the placed rectangle, and stores
 * the pen and the stretch flag in the layout text.
 */
#include "platform/report/ReportItemLine.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportJson.h"

void ReportItemLine::render(const ReportItemContext &, const ReportItemArea &area, ReportPage &page) const
{
    if (!pen.draws())
        return;
    // Only a line with some height stretches, so a horizontal line of height 0 never turns
    // diagonal when its band grows.
    const QRectF placed = pageRect(area, stretchWithBand && rect.height() > 0);
    page.items.push_back(ReportLinePrimitive{placed.topLeft(), placed.bottomRight(), pen.width, pen.color});
}

void ReportItemLine::writeProperties(QJsonObject &json) const
{
    pen.write(json);
    json.insert("stretchWithBand", stretchWithBand);
}

void ReportItemLine::readProperties(const QJsonObject &json)
{
    pen.read(json);
    stretchWithBand = ReportJson::boolean(json, "stretchWithBand", false);
}
