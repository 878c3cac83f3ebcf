#pragma once

#include "platform/report/ReportTextItem.h"

// Several lines of fixed text (code often fills them before printing);
// wraps its words and grows its band unless told otherwise.
class ReportItemMemo : public ReportTextItem {
public:
    explicit ReportItemMemo(QString itemName = {});
    static constexpr const char *TypeName = "memo";

    QStringList lines;

    QString typeName() const override { return TypeName; }
    QString text(const ReportItemContext &) const override { return lines.join(u'\n'); }

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
