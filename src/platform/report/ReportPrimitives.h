#pragma once

#include "platform/report/ReportAlignment.h"
#include "platform/report/ReportFont.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <variant>

// What a rendered page is made of. Coordinates are millimetres from the
// sheet's top-left corner; the preview, the printer and the PDF only draw
// these.

// Lines of text in a box. The box is the item's place on the page; rotated
// text turns about the box's centre (90 degrees reads bottom to top), the
// lines then running along the box's height for 90 and 270 degrees.
struct ReportTextPrimitive {
    QRectF rect;
    double rotation = 0;  // degrees, counter-clockwise
    ReportFont font;
    QStringList lines;
    ReportHAlign hAlign = ReportHAlign::Left;
    ReportVAlign vAlign = ReportVAlign::Top;
    bool pageCountPending = false;  // holds the page-count placeholder until the report ends

    QString text() const { return lines.join(u'\n'); }
    // The size of the text's own (unrotated) box.
    QSizeF textBox() const;
    // Where line `index` starts in the text's own box, in millimetres: its
    // left end (after alignment) and its baseline.
    QPointF lineOrigin(qsizetype index) const;
};

struct ReportLinePrimitive {
    QPointF from;
    QPointF to;
    double width = 0;  // pen width in millimetres
    QColor color = Qt::black;
};

struct ReportRectPrimitive {
    QRectF rect;
    double penWidth = 0;
    QColor penColor;  // invalid: no border
    QColor fill;      // invalid: no fill
};

struct ReportImagePrimitive {
    QRectF rect;  // where the image is drawn, already fitted
    QImage image;
};

// A barcode as filled rectangles (zint's vector output placed on the page).
struct ReportBarcodePrimitive {
    QRectF rect;
    QList<QRectF> bars;
    QColor color = Qt::black;
    QString data;  // what the symbol encodes
};

struct ReportRichTextPrimitive {
    QRectF rect;
    QString html;
    ReportFont font;  // default font of the text
};

using ReportPrimitive = std::variant<ReportTextPrimitive, ReportLinePrimitive, ReportRectPrimitive,
                                     ReportImagePrimitive, ReportBarcodePrimitive, ReportRichTextPrimitive>;

// The size of a text's own box inside an item box of `size` turned by
// `rotation` degrees: transposed for 90 and 270.
QSizeF reportTextBox(const QSizeF &size, double rotation);

// Marks the place of the page count in a text until the report's last page
// is known.
inline const QString ReportPageCountPlaceholder = QStringLiteral("\uE000");
