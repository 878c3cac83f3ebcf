/*
 * Stores a pen as the item's "penWidth" and "penColor" keys, reading back one report pixel and
 * black as the defaults passed for them.
 */
#include "platform/report/ReportPen.h"

#include "platform/report/ReportJson.h"

void ReportPen::write(QJsonObject &json) const
{
    json.insert("penWidth", width);
    ReportJson::setColor(json, "penColor", color);
}

void ReportPen::read(const QJsonObject &json)
{
    width = ReportJson::number(json, "penWidth", ReportUnits::px(1));
    color = ReportJson::color(json, "penColor", QColor(Qt::black));
}
