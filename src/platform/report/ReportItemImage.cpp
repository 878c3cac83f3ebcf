/*
 * Prints a picture item. It takes the current image from the bound field, a file or the embedded
 * picture, sizes it inside the item's rectangle by the fit mode, and adds it to the page's items
 * or its background. The embedded picture travels in the layout text as base64 PNG, and one that
 * does not decode stops the load.
 */
#include "platform/report/ReportItemImage.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportUnits.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>

namespace {

const char *const fitNames[] = {"stretch", "proportional", "natural"};

QSizeF naturalSize(const QImage &image)
{
    // Pixels per metre times 0.0254 gives dots per inch. An image with no resolution counts as 96
    // dpi, so a 192-pixel-wide image is 2 inches.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    return {ReportUnits::inch(image.width() / dpiX), ReportUnits::inch(image.height() / dpiY)};
}

}  // namespace

QImage ReportItemImage::currentPicture(const ReportItemContext &context) const
{
    if (data.isSet()) {
        const QVariant value = data.value(context);
        // A field holding a QImage is used as is. Anything else is taken as encoded image bytes,
        // and bytes that do not decode give a null image, which prints nothing.
        if (value.metaType() == QMetaType::fromType<QImage>())
            return value.value<QImage>();
        return QImage::fromData(value.toByteArray());
    }
    if (!fileName.isEmpty())
        return QFileInfo::exists(fileName) ? QImage(fileName) : QImage();
    return picture;
}

QRectF ReportItemImage::fitted(const QSizeF &size, const QRectF &box) const
{
    // An empty natural size cannot be scaled, so the picture falls back to filling the box.
    if (fit == Fit::Stretch || size.isEmpty())
        return box;
    QSizeF target = size;
    if (fit == Fit::Proportional)
        target = size.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF result(box.topLeft(), target);
    // Without center, the picture stays at the box's top-left corner.
    if (center)
        result.moveCenter(box.center());
    return result;
}

void ReportItemImage::render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const
{
    const QImage image = currentPicture(context);
    if (image.isNull())
        return;
    const QRectF box = pageRect(area);
    ReportImagePrimitive primitive{fitted(naturalSize(image), box), image};
    (background ? page.background : page.items).push_back(std::move(primitive));
}

void ReportItemImage::writeProperties(QJsonObject &json) const
{
    data.write(json);
    if (!fileName.isEmpty())
        json.insert("fileName", fileName);
    if (!picture.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The picture is re-encoded as PNG whatever its source format, so the layout holds a
        // lossless copy.
        picture.save(&buffer, "PNG");
        json.insert("picture", QString::fromLatin1(bytes.toBase64()));
    }
    json.insert("fit", ReportJson::enumName(fit, fitNames));
    json.insert("center", center);
    if (background)
        json.insert("background", true);
}

void ReportItemImage::readProperties(const QJsonObject &json)
{
    data.read(json);
    fileName = ReportJson::string(json, "fileName");
    // Cleared first so that a layout without a picture does not keep one from an earlier read.
    picture = QImage();
    const QString encoded = ReportJson::string(json, "picture");
    if (!encoded.isEmpty()) {
        picture = QImage::fromData(QByteArray::fromBase64(encoded.toLatin1()));
        if (picture.isNull())
            throw ReportLayoutError(QStringLiteral("Imagem ilegível no item \"%1\"").arg(name));
    }
    fit = ReportJson::enumeration(json, "fit", fitNames, Fit::Proportional);
    center = ReportJson::boolean(json, "center", true);
    background = ReportJson::boolean(json, "background", false);
}
