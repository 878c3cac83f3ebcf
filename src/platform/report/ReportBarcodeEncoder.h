#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

enum class ReportBarcodeType {
    Code128,          // the code set follows the data: all digits print in set C
    Interleaved2of5,  // digits only; an odd count gets a leading zero
    Code39,
    QrCode,
};

// A symbol as zint draws it: its size and its dark modules, in zint's
// vector units with the origin at the top-left corner. No quiet zones, no
// human-readable text.
struct ReportBarcodeSymbol {
    QSizeF size;
    QList<QRectF> bars;
};

// Encodes `data` (a check digit only when asked: Interleaved 2 of 5 and Code
// 39 carry none by default). Nothing, with the reason in `error`, when the
// data cannot be encoded (letters in Interleaved 2 of 5, too long ...).
std::optional<ReportBarcodeSymbol> encodeReportBarcode(ReportBarcodeType type, const QString &data, bool checkDigit,
                                                       QString *error = nullptr);
