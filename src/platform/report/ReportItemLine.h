#pragma once

#include "platform/report/ReportItem.h"
#include "platform/report/ReportPen.h"

// A straight line from the top-left to the bottom-right corner of its
// rectangle: a rectangle of height 0 gives a horizontal line, of width 0 a
// vertical one. `stretchWithBand` carries a vertical line down to the bottom
// of a band that has grown.
class ReportItemLine : public ReportItem {
public:
    using ReportItem::ReportItem;
    static constexpr const char *TypeName = "line";

    ReportPen pen;
    bool stretchWithBand = false;

    QString typeName() const override { return TypeName; }
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
