#pragma once

#include "platform/report/ReportItem.h"
#include "platform/report/ReportUnits.h"

#include <QColor>

// A rectangle with a border of `penWidth` (none when the pen colour is
// invalid or the width 0) and an optional fill. `stretchWithBand` carries
// it down to the bottom of a band that has grown.
class ReportItemShape : public ReportItem {
public:
    using ReportItem::ReportItem;
    static constexpr const char *TypeName = "shape";

    double penWidth = ReportUnits::px(1);
    QColor penColor = Qt::black;
    QColor fill;
    bool stretchWithBand = false;

    QString typeName() const override { return TypeName; }
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
