/*
 * Declares the data-text item, a text item whose text is a field of the current record formatted
 * by its mask. dataSum derives from it and replaces only text.
 */
#pragma once

#include "platform/report/ReportFieldBinding.h"
#include "platform/report/ReportTextItem.h"

// A field of the current record, formatted with a display mask
// ("#,0.00;-#,0.00", "dd/mm/yyyy"; see formatReportValue).
class ReportItemDataText : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;
    static constexpr const char *TypeName = "dataText";

    ReportFieldBinding data;
    QString mask;

    // Returns the item itself so that setup code can chain further settings after binding.
    ReportItemDataText &bind(const QString &pipeline, const QString &field)
    {
        data = {pipeline, field};
        return *this;
    }

    QString typeName() const override { return TypeName; }
    QString text(const ReportItemContext &context) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
