/*
 * Turns a barcode item's value into bar rectangles on the page. The value comes from the bound
 * field or from the fixed text and is encoded into a symbol in its own units. The symbol is then
 * scaled into the item's rectangle, turned by the rotation and added as one barcode primitive,
 * with an optional caption under the bars. Data that cannot be encoded becomes a context warning
 * instead of an error, and the page gets nothing.
 */
#include "platform/report/ReportItemBarcode.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportTextMeasure.h"

#include <algorithm>

namespace {

// Passed to ReportJson together with the enum to map ReportBarcodeType values to and from their
// layout-text names.
const char *const typeNames[] = {"code128", "interleaved2of5", "code39", "qrCode"};

// Places a rectangle given in the symbol's own upright frame (of `size`)
// into `box` on the page, turned by `quarters` quarter turns counter-clockwise.
QRectF turned(const QRectF &local, const QSizeF &size, const QRectF &box, int quarters)
{
    // Each case maps a point of the upright frame into the turned box. For example, with size
    // 40x10 and one quarter turn, (0,0) goes to (0,40) and (40,10) goes to (10,0), so the result
    // is 10 wide and 40 tall.
    auto map = [&](QPointF p) {
        switch (quarters) {
        case 1:
            return QPointF(p.y(), size.width() - p.x());
        case 2:
            return QPointF(size.width() - p.x(), size.height() - p.y());
        case 3:
            return QPointF(size.height() - p.y(), p.x());
        default:
            return p;
        }
    };
    // The mapping swaps or mirrors corners, so normalized restores a positive width and height
    // before the box's page offset is added.
    return QRectF(map(local.topLeft()), map(local.bottomRight())).normalized().translated(box.topLeft());
}

}  // namespace

void ReportItemBarcode::render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const
{
    const QString value = data.isSet() ? data.value(context).toString() : text;
    if (value.isEmpty())
        return;
    QString error;
    const auto symbol = encodeReportBarcode(type, value, checkDigit, &error);
    if (!symbol) {
        context.warn(QStringLiteral("Código de barras \"%1\" não impresso (%2): %3").arg(name, value, error));
        return;
    }
    // Folds any multiple of 90 into 0..3, negatives included: -90 gives ((-1 % 4) + 4) % 4 = 3.
    const int quarters = ((rotation / 90) % 4 + 4) % 4;
    const QRectF box = pageRect(area);
    // For one or three quarter turns, the symbol is laid out in a frame with width and height
    // swapped and then turned into the box.
    const QSizeF upright = quarters % 2 ? box.size().transposed() : box.size();

    const double textHeight = showText ? ReportTextMeasure::of(font).lineSpacing() : 0;
    // Clamped at zero so that a caption taller than the box never gives the bars a negative
    // height.
    const QSizeF barsArea(upright.width(), std::max(0.0, upright.height() - textHeight));
    double scaleX = barsArea.width() / symbol->size.width();
    double scaleY = barsArea.height() / symbol->size.height();
    QPointF offset;
    // QR codes use the smaller scale on both axes and are centred in the bars area; linear symbols
    // stretch on each axis independently, and their offset stays zero.
    if (type == ReportBarcodeType::QrCode) {
        scaleX = scaleY = std::min(scaleX, scaleY);
        offset = QPointF((barsArea.width() - symbol->size.width() * scaleX) / 2,
                         (barsArea.height() - symbol->size.height() * scaleY) / 2);
    }

    ReportBarcodePrimitive primitive{box, {}, color, value};
    primitive.bars.reserve(symbol->bars.size());
    for (const QRectF &bar : symbol->bars) {
        const QRectF local(offset.x() + bar.x() * scaleX, offset.y() + bar.y() * scaleY, bar.width() * scaleX,
                           bar.height() * scaleY);
        primitive.bars.append(turned(local, upright, box, quarters));
    }
    page.items.push_back(std::move(primitive));

    if (showText) {
        ReportTextPrimitive caption;
        // The caption strip lies under the bars in the upright frame and is turned with them, so
        // it stays beneath the bars after rotation.
        caption.rect = turned(QRectF(0, barsArea.height(), upright.width(), textHeight), upright, box, quarters);
        caption.rotation = quarters * 90;
        caption.font = font;
        caption.lines = QStringList{value};
        caption.hAlign = ReportHAlign::Center;
        page.items.push_back(std::move(caption));
    }
}

void ReportItemBarcode::writeProperties(QJsonObject &json) const
{
    json.insert("symbology", ReportJson::enumName(type, typeNames));
    data.write(json);
    if (!text.isEmpty())
        json.insert("text", text);
    json.insert("checkDigit", checkDigit);
    json.insert("showText", showText);
    if (rotation != 0)
        json.insert("rotation", rotation);
    json.insert("font", font.toJson());
    ReportJson::setColor(json, "color", color);
}

void ReportItemBarcode::readProperties(const QJsonObject &json)
{
    type = ReportJson::enumeration(json, "symbology", typeNames, ReportBarcodeType::Code128);
    data.read(json);
    text = ReportJson::string(json, "text");
    checkDigit = ReportJson::boolean(json, "checkDigit", false);
    showText = ReportJson::boolean(json, "showText", false);
    rotation = ReportJson::integer(json, "rotation", 0);
    // Only multiples of 90 are accepted; values beyond 270 or below 0 are folded at render time.
    if (rotation % 90 != 0)
        throw ReportLayoutError(QStringLiteral("Rotação de código de barras inválida: %1").arg(rotation));
    font = ReportFont::fromJson(ReportJson::object(json, "font"));
    color = ReportJson::color(json, "color", QColor(Qt::black));
}
