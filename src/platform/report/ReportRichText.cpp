#include "platform/report/ReportRichText.h"

#include "platform/report/ReportFont.h"
#include "platform/report/ReportUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace ReportRichText {

namespace {

constexpr double ReferenceDpi = 288;

QImage &referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(ReferenceDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

std::unique_ptr<QTextDocument> document(const QString &html, const ReportFont &font, double width)
{
    auto result = std::make_unique<QTextDocument>();
    result->documentLayout()->setPaintDevice(&referenceDevice());
    result->setDocumentMargin(0);
    result->setDefaultFont(font.toQFont());
    result->setHtml(html);
    result->setTextWidth(ReportUnits::toDevice(width, ReferenceDpi));
    return result;
}

double height(const QTextDocument &document)
{
    return document.size().height() * ReportUnits::MillimetresPerInch / ReferenceDpi;
}

void draw(QPainter &painter, QTextDocument &document, double x, double y, double height, double dpi)
{
    painter.save();
    painter.translate(x, y);
    painter.scale(dpi / ReferenceDpi, dpi / ReferenceDpi);
    document.drawContents(&painter, QRectF(0, 0, document.textWidth(), ReportUnits::toDevice(height, ReferenceDpi)));
    painter.restore();
}

}  // namespace ReportRichText
