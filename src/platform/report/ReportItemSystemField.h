#pragma once

#include "platform/report/ReportTextItem.h"

// Page number, page count and the time the report was printed. The page
// kinds fill "{page}" and "{pages}" in `format` (default "{page}",
// "{pages}" and "Página {page} de {pages}"); the page count is the count of
// the item's own report, known once the whole report is laid out. The date
// kinds format the print time with a date mask (default "dd/mm/yyyy",
// "hh:nn:ss" and "dd/mm/yyyy hh:nn:ss").
class ReportItemSystemField : public ReportTextItem {
public:
    enum class Kind { PageNumber, PageCount, PageSet, Date, Time, DateTime };

    using ReportTextItem::ReportTextItem;
    static constexpr const char *TypeName = "systemField";

    Kind kind = Kind::PageNumber;
    QString format;  // empty: the kind's default

    QString typeName() const override { return TypeName; }
    QString text(const ReportItemContext &context) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
