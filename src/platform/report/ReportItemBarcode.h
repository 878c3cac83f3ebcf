#pragma once

#include "platform/report/ReportBarcodeEncoder.h"
#include "platform/report/ReportFieldBinding.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportItem.h"

#include <QColor>

// A barcode of a field (or of `text`). Linear symbols are stretched to fill
// the rectangle; QR codes stay square in its middle. `rotation` turns it by
// 90, 180 or 270 degrees counter-clockwise (90: read bottom to top). Data
// the symbol cannot carry prints nothing and is reported as a warning.
class ReportItemBarcode : public ReportItem {
public:
    using ReportItem::ReportItem;
    static constexpr const char *TypeName = "barcode";

    ReportBarcodeType type = ReportBarcodeType::Code128;
    ReportFieldBinding data;
    QString text;  // the data when no field is bound
    bool checkDigit = false;
    bool showText = false;  // the data printed under the bars
    int rotation = 0;
    ReportFont font;
    QColor color = Qt::black;

    QString typeName() const override { return TypeName; }
    void render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const override;

protected:
    void writeProperties(QJsonObject &json) const override;
    void readProperties(const QJsonObject &json) override;
};
