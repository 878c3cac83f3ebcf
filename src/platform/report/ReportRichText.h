#pragma once

#include <QString>

#include <memory>

class QPainter;
class QTextDocument;
struct ReportFont;

// Rich text (HTML) laid out at a fixed reference resolution, so that its
// lines break alike on every device.
namespace ReportRichText {

// The document for `html` at `width` millimetres, with `font` as its
// default font.
std::unique_ptr<QTextDocument> document(const QString &html, const ReportFont &font, double width);
// Its height in millimetres.
double height(const QTextDocument &document);
// Draws it with its top-left corner at `x`, `y` device pixels of a device of
// `dpi` dots per inch, clipped to `height` millimetres.
void draw(QPainter &painter, QTextDocument &document, double x, double y, double height, double dpi);

}  // namespace ReportRichText
