#pragma once

#include <QImage>

class QPainter;
struct ReportPage;

// Draws rendered pages: the one drawing routine of the preview, the printer
// and the PDF file.
namespace ReportPainter {

// Draws the page on a painter whose device has `dpi` dots per inch (fonts
// follow the device's own resolution), the sheet's corner at `origin`
// device pixels.
void paintPage(QPainter &painter, const ReportPage &page, double dpi, QPointF origin = {});

// The page as a picture at `dpi` dots per inch, on white.
QImage pageImage(const ReportPage &page, double dpi);

}  // namespace ReportPainter
