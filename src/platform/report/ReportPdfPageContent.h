#pragma once

#include "platform/report/ReportPrimitives.h"

#include <QByteArray>

#include <string>

class ReportPdfResources;

// The content stream of one PDF page: the PDF's own drawing operators for
// the page's primitives, as the painter draws them on other devices, in
// points from the bottom-left corner of a sheet `sheetHeight` points high.
// Text is written a shaped line at a time (glyph codes with the shaping's
// own spacing), and colours, widths and fonts change only when they differ.
class ReportPdfPageContent {
public:
    ReportPdfPageContent(ReportPdfResources &resources, double sheetHeight);

    // Adds a primitive; false when PDF operators cannot draw it here (rich
    // text, a font without TrueType outlines).
    bool add(const ReportPrimitive &primitive);

    QByteArrayView bytes() const { return QByteArrayView(m_out.data(), qsizetype(m_out.size())); }

    bool operator()(const ReportTextPrimitive &text);
    bool operator()(const ReportLinePrimitive &line);
    bool operator()(const ReportRectPrimitive &box);
    bool operator()(const ReportImagePrimitive &image);
    bool operator()(const ReportBarcodePrimitive &barcode);
    bool operator()(const ReportRichTextPrimitive &) { return false; }

private:
    void put(QByteArrayView text) { m_out.append(text.data(), std::size_t(text.size())); }
    void number(double value);
    void x(double millimetres);
    void y(double millimetres);
    void rectangle(const QRectF &rect);
    void fillColor(const QColor &color);
    void strokeColor(const QColor &color);
    void setColor(const QColor &color, QColor &current, const char *setter);
    // Stroke colour and width in millimetres (0: the thinnest line).
    void pen(double width, const QColor &color);
    void opacity(int alpha);

    ReportPdfResources &m_resources;
    double m_height;  // the sheet's, in points
    std::string m_out;  // appended to in small pieces: cheaper than a QByteArray
    // The graphics state as the stream left it.
    QColor m_fill = Qt::black;
    QColor m_stroke = Qt::black;
    int m_alpha = 255;
    double m_lineWidth = 1;
    QByteArray m_font;
    double m_fontSize = 0;
};
