/*
 * Formats the running sum the context keeps for this item with the mask, just as a data text
 * formats its field.
 */
#include "platform/report/ReportItemDataSum.h"

#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportValueFormat.h"

QString ReportItemDataSum::text(const ReportItemContext &context) const
{
    return formatReportValue(context.sumValue(*this), mask, context.formatSettings());
}
