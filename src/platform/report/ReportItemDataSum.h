#pragma once

#include "platform/report/ReportItemDataText.h"

// The sum of a field over the records printed so far in its scope: a sum in
// a group's header or footer starts again with each group, one in a page
// header or footer with each page, any other with its section (the whole
// report for the main section, each master record for a sub-report). It
// adds the field of every record its pipeline prints (empty pipeline: its
// section's); money adds exactly as Currency.
class ReportItemDataSum : public ReportItemDataText {
public:
    using ReportItemDataText::ReportItemDataText;
    static constexpr const char *TypeName = "dataSum";

    QString typeName() const override { return TypeName; }
    QString text(const ReportItemContext &context) const override;
};
