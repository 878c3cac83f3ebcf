/*
 * Writes and reads the label's caption after the common text-item properties; the caption is
 * written even when it is empty.
 */
#include "platform/report/ReportItemLabel.h"

#include "platform/report/ReportJson.h"

void ReportItemLabel::writeProperties(QJsonObject &json) const
{
    ReportTextItem::writeProperties(json);
    json.insert("caption", caption);
}

void ReportItemLabel::readProperties(const QJsonObject &json)
{
    ReportTextItem::readProperties(json);
    caption = ReportJson::string(json, "caption");
}
