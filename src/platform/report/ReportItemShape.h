#pragma once

#include "platform/report/ReportItem.h"
#include "platform/report/ReportPen.h"

// A rectangle with a border (none when the pen draws nothing) and an
// optional fill. `stretchWithBand` carries it down to the bottom of a band
// that has grown.
class ReportItemShape : public ReportItem {
public:
    using ReportItem::ReportItem;
    static constexpr const char *TypeName = "shape";

    ReportPen pen;
    QColor fill;
    bool stretchWithBand = false;

    QString typeName() const override { return TypeName; }
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
