/*
 * Reads a bound field through the item context, and stores the binding as optional JSON keys.
 */
#include "platform/report/ReportFieldBinding.h"

#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportJson.h"

QVariant ReportFieldBinding::value(const ReportItemContext &context) const
{
    // Without a field name nothing is looked up, even when a pipeline is named.
    return isSet() ? context.fieldValue(pipeline, field) : QVariant();
}

void ReportFieldBinding::write(QJsonObject &json) const
{
    if (!pipeline.isEmpty())
        json.insert("pipeline", pipeline);
    if (!field.isEmpty())
        json.insert("field", field);
}

void ReportFieldBinding::read(const QJsonObject &json)
{
    pipeline = ReportJson::string(json, "pipeline");
    field = ReportJson::string(json, "field");
}
