/*
 * Encodes barcode data with the zint library into a vector drawing, and keeps only the dark
 * rectangles plus the symbol size. When encoding fails it reports zint's error text instead.
 */
#include "platform/report/ReportBarcodeEncoder.h"

#include <zint.h>

#include <memory>

namespace {

// Any value not listed falls through to QR Code, as QrCode itself does.
int zintSymbology(ReportBarcodeType type)
{
    switch (type) {
    case ReportBarcodeType::Code128:
        return BARCODE_CODE128;
    case ReportBarcodeType::Interleaved2of5:
        return BARCODE_C25INTER;
    case ReportBarcodeType::Code39:
        return BARCODE_CODE39;
    case ReportBarcodeType::QrCode:
        break;
    }
    return BARCODE_QRCODE;
}

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

std::optional<ReportBarcodeSymbol> encodeReportBarcode(ReportBarcodeType type, const QString &data, bool checkDigit,
                                                       QString *error)
{
    // Owned through SymbolDeleter, so zint's symbol is freed on every return path.
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        if (error)
            *error = QStringLiteral("sem memória");
        return std::nullopt;
    }
    symbol->symbology = zintSymbology(type);
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    // option_2 asks for the optional check digit for these two symbologies only; the others leave
    // it unset.
    if (type == ReportBarcodeType::Interleaved2of5 || type == ReportBarcodeType::Code39)
        symbol->option_2 = checkDigit ? 1 : 0;

    const QByteArray bytes = data.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // Results below ZINT_ERROR are warnings and still give a symbol.
    if (result >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = QString::fromLatin1(symbol->errtxt);
        return std::nullopt;
    }
    ReportBarcodeSymbol encoded;
    encoded.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next) {
        if (rect->colour == -1 || rect->colour == 7)  // foreground or black
            encoded.bars.append(QRectF(rect->x, rect->y, rect->width, rect->height));
    }
    return encoded;
}
