/*
 * Lays out HTML on a shared reference device at ReferenceDpi, so measuring and drawing break lines
 * the same way on any target. Widths and heights are converted between millimetres and reference
 * pixels. draw scales the painter from reference pixels to the target device's resolution.
 */
#include "platform/report/ReportRichText.h"

#include "platform/report/ReportFont.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace ReportRichText {

namespace {

constexpr double ReferenceDpi = ReportReferenceDpi;

}  // namespace

std::unique_ptr<QTextDocument> document(const QString &html, const ReportFont &font, double width)
{
    auto result = std::make_unique<QTextDocument>();
    result->documentLayout()->setPaintDevice(reportReferenceDevice());
    // With no margin, the measured height is the text's height alone.
    result->setDocumentMargin(0);
    result->setDefaultFont(font.toQFont());
    result->setHtml(html);
    result->setTextWidth(ReportUnits::toDevice(width, ReferenceDpi));
    return result;
}

double height(const QTextDocument &document)
{
    // Reference pixels to millimetres: pixels times millimetres per inch, divided by the reference
    // dpi.
    return document.size().height() * ReportUnits::MillimetresPerInch / ReferenceDpi;
}

void draw(QPainter &painter, QTextDocument &document, double x, double y, double height, double dpi)
{
    painter.save();
    painter.translate(x, y);
    // Maps reference pixels onto the device. save and restore leave the caller's painter as it
    // was.
    painter.scale(dpi / ReferenceDpi, dpi / ReferenceDpi);
    document.drawContents(&painter, QRectF(0, 0, document.textWidth(), ReportUnits::toDevice(height, ReferenceDpi)));
    painter.restore();
}

}  // namespace ReportRichText
