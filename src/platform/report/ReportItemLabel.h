/*
 * Declares the label item, a text item whose printed text is its caption whatever the context.
 */
#pragma once

#include "platform/report/ReportTextItem.h"

// A fixed caption.
class ReportItemLabel : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;
    static constexpr const char *TypeName = "label";

    QString caption;

    QString typeName() const override { return TypeName; }
    QString text(const ReportItemContext &) const override { return caption; }

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
