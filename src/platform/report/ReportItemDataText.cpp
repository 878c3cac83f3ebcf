/*
 * Formats a bound field with the item's mask. It adds the binding and the mask to the common
 * text-item properties in the layout text.
 */
#include "platform/report/ReportItemDataText.h"

#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportValueFormat.h"

QString ReportItemDataText::text(const ReportItemContext &context) const
{
    return formatReportValue(data.value(context), mask, context.formatSettings());
}

void ReportItemDataText::writeProperties(QJsonObject &json) const
{
    ReportTextItem::writeProperties(json);
    data.write(json);
    // An empty mask is left out of the layout text.
    if (!mask.isEmpty())
        json.insert("mask", mask);
}

void ReportItemDataText::readProperties(const QJsonObject &json)
{
    ReportTextItem::readProperties(json);
    data.read(json);
    mask = ReportJson::string(json, "mask");
}
