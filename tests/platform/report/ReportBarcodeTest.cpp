// Barcodes: what zint encodes for each symbology and how the engine places
// the bars (stretched, turned, with or without the digits under them).

#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBarcodeEncoder.h"
#include "platform/report/ReportItemBarcode.h"

#include <gtest/gtest.h>

namespace {

const QString Key = "35240112345678000190550010000012341000012345";
const QString Slip = "00193373700000001000500940144816060680935031";

ReportPage renderBarcode(const std::function<void(ReportItemBarcode &)> &setUp)
{
    Report report("Código");
    report.layout.page = ReportPageSetup::a4Portrait(0);
    auto &barcode =
        report.layout.body->addTitle("bndTitulo", 100).add<ReportItemBarcode>("bcdCodigo", {10, 20, 90, 15});
    barcode.text = Key;
    setUp(barcode);
    return report.render().pages.front();
}

}  // namespace

TEST(ReportBarcode, SymbologiesEncodeTheModulesTheirStandardsGive)
{
    // zint's vector units are two per module.
    const struct {
        const char *what;
        ReportBarcodeType type;
        QString data;
        bool checkDigit;
        double modules;
    } cases[] = {
        // Start C, 22 pairs of digits, check symbol of 11 modules each, stop of 13.
        {"Code 128 digits in set C", ReportBarcodeType::Code128, Key, false, 11 * 24 + 13},
        {"Code 128 letters in set B", ReportBarcodeType::Code128, "ABCDEFGHIJ", false, 11 * 12 + 13},
        // Start 4, 22 pairs of 18, stop 5: no check digit of its own.
        {"2 of 5 without check digit", ReportBarcodeType::Interleaved2of5, Slip, false, 4 + 22 * 18 + 5},
        // A check digit makes 45 digits, padded to 46: one pair more.
        {"2 of 5 with check digit", ReportBarcodeType::Interleaved2of5, Slip, true, 4 + 23 * 18 + 5},
        // Start, 6 characters, stop of 12 modules (wide bars twice the narrow), 1 between them.
        {"Code 39", ReportBarcodeType::Code39, "000123", false, 8 * 12 + 7},
        {"Code 39 with check digit", ReportBarcodeType::Code39, "000123", true, 9 * 12 + 8},
    };
    for (const auto &entry : cases) {
        const auto symbol = encodeReportBarcode(entry.type, entry.data, entry.checkDigit);
        ASSERT_TRUE(symbol.has_value()) << entry.what;
        EXPECT_EQ(symbol->size.width(), 2 * entry.modules) << entry.what;
        EXPECT_FALSE(symbol->bars.isEmpty()) << entry.what;
    }
    const auto qr = encodeReportBarcode(ReportBarcodeType::QrCode, "https://exemplo", false);
    ASSERT_TRUE(qr.has_value());
    EXPECT_EQ(qr->size.width(), qr->size.height());
}

TEST(ReportBarcode, DataASymbologyCannotCarryIsRefusedWithItsReason)
{
    QString error;
    EXPECT_FALSE(encodeReportBarcode(ReportBarcodeType::Interleaved2of5, "12AB34", false, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(encodeReportBarcode(ReportBarcodeType::Code39, "abc#", false, &error).has_value());
}

TEST(ReportBarcode, BarsFillTheBoxAndTurnWithIt)
{
    const ReportPage upright = renderBarcode([](ReportItemBarcode &) {});
    const auto &bars = std::get<ReportBarcodePrimitive>(upright.items.front());
    EXPECT_EQ(bars.rect, QRectF(10, 20, 90, 15));
    EXPECT_EQ(bars.data, Key);
    QRectF bounds;
    for (const QRectF &bar : bars.bars)
        bounds = bounds.united(bar);
    EXPECT_NEAR(bounds.left(), 10, 1e-6);
    EXPECT_NEAR(bounds.right(), 100, 1e-6);
    EXPECT_NEAR(bounds.top(), 20, 1e-6);
    EXPECT_NEAR(bounds.bottom(), 35, 1e-6);
    EXPECT_EQ(upright.items.size(), 1u);  // no digits under the bars

    // Turned 90 degrees in a tall box: bars become horizontal stripes read bottom to top.
    const ReportPage turned = renderBarcode([](ReportItemBarcode &barcode) {
        barcode.rect = QRectF(10, 20, 15, 90);
        barcode.rotation = 90;
    });
    const auto &stripes = std::get<ReportBarcodePrimitive>(turned.items.front());
    QRectF turnedBounds;
    for (const QRectF &bar : stripes.bars) {
        EXPECT_NEAR(bar.width(), 15, 1e-6);
        turnedBounds = turnedBounds.united(bar);
    }
    EXPECT_NEAR(turnedBounds.top(), 20, 1e-6);
    EXPECT_NEAR(turnedBounds.bottom(), 110, 1e-6);
    // The start pattern (first bar of the symbol) is at the bottom.
    const auto symbol = encodeReportBarcode(ReportBarcodeType::Code128, Key, false);
    EXPECT_NEAR(stripes.bars.front().bottom(), 110 - symbol->bars.front().left() * 90 / symbol->size.width(), 1e-6);
}

TEST(ReportBarcode, TheDigitsPrintUnderTheBarsWhenAsked)
{
    const ReportPage page = renderBarcode([](ReportItemBarcode &barcode) {
        barcode.showText = true;
        barcode.font.size = 8;
    });
    ASSERT_EQ(page.items.size(), 2u);
    const auto &bars = std::get<ReportBarcodePrimitive>(page.items[0]);
    const auto &digits = std::get<ReportTextPrimitive>(page.items[1]);
    EXPECT_EQ(digits.text(), Key);
    EXPECT_EQ(digits.hAlign, ReportHAlign::Center);
    EXPECT_NEAR(digits.rect.bottom(), 35, 1e-6);
    for (const QRectF &bar : bars.bars)
        EXPECT_LE(bar.bottom(), digits.rect.top() + 1e-6);
}

TEST(ReportBarcode, QrCodesStaySquareInTheMiddleOfTheirBox)
{
    const ReportPage page = renderBarcode([](ReportItemBarcode &barcode) {
        barcode.type = ReportBarcodeType::QrCode;
        barcode.rect = QRectF(10, 20, 60, 40);
    });
    QRectF bounds;
    for (const QRectF &bar : std::get<ReportBarcodePrimitive>(page.items.front()).bars)
        bounds = bounds.united(bar);
    EXPECT_NEAR(bounds.width(), 40, 1e-6);
    EXPECT_NEAR(bounds.height(), 40, 1e-6);
    EXPECT_NEAR(bounds.left(), 20, 1e-6);
    EXPECT_NEAR(bounds.top(), 20, 1e-6);
}
