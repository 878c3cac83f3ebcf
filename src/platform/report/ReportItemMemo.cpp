/*
 * Makes memos wrap and stretch by default, and keeps their lines in the layout text as a JSON
 * array of strings.
 */
#include "platform/report/ReportItemMemo.h"

#include "platform/report/ReportJson.h"

ReportItemMemo::ReportItemMemo(QString itemName) : ReportTextItem(std::move(itemName))
{
    wordWrap = true;
    stretch = true;
}

void ReportItemMemo::writeProperties(QJsonObject &json) const
{
    ReportTextItem::writeProperties(json);
    json.insert("lines", QJsonArray::fromStringList(lines));
}

void ReportItemMemo::readProperties(const QJsonObject &json)
{
    ReportTextItem::readProperties(json);
    // Cleared first so that lines from an earlier read do not remain; any entry that is not a
    // string stops the load.
    lines.clear();
    for (const QJsonValue &line : ReportJson::array(json, "lines")) {
        if (!line.isString())
            throw ReportLayoutError(QStringLiteral("\"lines\" deveria ser uma lista de textos"));
        lines.append(line.toString());
    }
}
