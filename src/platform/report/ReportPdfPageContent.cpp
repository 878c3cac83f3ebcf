/*
 * Turns the report's drawing primitives into a PDF content stream. Each primitive is dispatched by
 * std::visit to an operator() overload, and millimetre coordinates with y running down become
 * points with y running up. The stream remembers the fill colour, stroke colour, alpha, line width
 * and font it last set, so repeated settings are written once. Font, image and opacity names come
 * from the shared ReportPdfResources, which records what each page uses. Text becomes one TJ array
 * per baseline, with kerning adjustments wherever the shaped positions drift from the glyph
 * widths.
 */
#include "platform/report/ReportPdfPageContent.h"

#include "platform/report/ReportPdfFile.h"
#include "platform/report/ReportPdfFontSubset.h"
#include "platform/report/ReportPdfResources.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportShapedText.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

// 72 points per inch divided by millimetres per inch.
constexpr double pointsPerMillimetre = 72.0 / ReportUnits::MillimetresPerInch;
// Text is shaped at the reference resolution of the layout.
constexpr double millimetresPerShapedPixel = ReportUnits::MillimetresPerInch / ReportReferenceDpi;
constexpr double pointsPerShapedPixel = 72.0 / ReportReferenceDpi;
// A line of no width is one dot wide.
constexpr double thinnestLine = 72.0 / ReportPdfWriter::Resolution;

// A glyph's two-byte code inside a literal string: the bytes as they are,
// but for the string's delimiters, its escape and line ends (which a reader
// would take as a line feed).
void appendCode(std::string &out, quint32 code)
{
    // The high byte comes first. Code 0x0A28 is written as \n then \(, so the string neither ends
    // early nor gets a line end read as something else.
    for (const char byte : {char(code >> 8), char(code)}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += byte;
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += byte;
        }
    }
}

// The text's own box (millimetres, y down) placed on the page: moved, or
// turned about the item box's centre.
QTransform textToPage(const ReportTextPrimitive &text)
{
    QTransform transform;
    // Without rotation the text box only moves to the item's top-left corner.
    if (text.rotation == 0)
        return transform.translate(text.rect.left(), text.rect.top());
    const QSizeF box = text.textBox();
    transform.translate(text.rect.center().x(), text.rect.center().y());
    transform.rotate(-text.rotation);
    // Translating to the centre, rotating, then moving back by half the text box centres the text
    // box on the item box at any angle.
    transform.translate(-box.width() / 2, -box.height() / 2);
    return transform;
}

}  // namespace

ReportPdfPageContent::ReportPdfPageContent(ReportPdfResources &resources, double sheetHeight)
    : m_resources(resources), m_height(sheetHeight)
{
    // Reserves space up front because content grows in many small appends.
    m_out.reserve(16 * 1024);
}

bool ReportPdfPageContent::add(const ReportPrimitive &primitive)
{
    // Selects the operator() overload for the primitive's alternative; rich text always returns
    // false.
    return std::visit(*this, primitive);
}

void ReportPdfPageContent::number(double value)
{
    char text[33];
    // Every number is followed by a space, so an operator can be appended straight after its
    // operands.
    char *end = formatPdfNumber(text, value);
    *end++ = ' ';
    m_out.append(text, end);
}

void ReportPdfPageContent::x(double millimetres)
{
    number(millimetres * pointsPerMillimetre);
}

void ReportPdfPageContent::y(double millimetres)
{
    // Flips the axis: millimetres from the sheet's top become points from its bottom. On a sheet
    // 841.89 pt high, 10 mm gives 813.54.
    number(m_height - millimetres * pointsPerMillimetre);
}

void ReportPdfPageContent::rectangle(const QRectF &rect)
{
    x(rect.left());
    // The re operator takes the lower-left corner; in y-down millimetres that is the rectangle's
    // bottom edge.
    y(rect.bottom());
    number(rect.width() * pointsPerMillimetre);
    number(rect.height() * pointsPerMillimetre);
    m_out += "re\n";
}

void ReportPdfPageContent::fillColor(const QColor &color)
{
    setColor(color, m_fill, "rg\n");
}

void ReportPdfPageContent::strokeColor(const QColor &color)
{
    setColor(color, m_stroke, "RG\n");
}

void ReportPdfPageContent::setColor(const QColor &color, QColor &current, const char *setter)
{
    // Alpha goes through a graphics-state resource, so the colour comparison below looks only at
    // RGB.
    opacity(color.alpha());
    // Skips the operator when the RGB matches what the stream last set. The initial black matches
    // PDF's default colours.
    if (color.rgb() == current.rgb())
        return;
    number(color.redF());
    number(color.greenF());
    number(color.blueF());
    m_out += setter;
    current = color;
}

void ReportPdfPageContent::pen(double width, const QColor &color)
{
    strokeColor(color);
    // Width 0 becomes one dot at the writer's resolution. The initial m_lineWidth of 1 matches
    // PDF's default line width.
    const double points = width > 0 ? width * pointsPerMillimetre : thinnestLine;
    if (points == m_lineWidth)
        return;
    number(points);
    m_out += "w\n";
    m_lineWidth = points;
}

void ReportPdfPageContent::opacity(int alpha)
{
    if (alpha == m_alpha)
        return;
    // Equal alpha values share one named graphics state from the resources.
    put(m_resources.opacity(alpha));
    m_out += " gs\n";
    m_alpha = alpha;
}

bool ReportPdfPageContent::operator()(const ReportTextPrimitive &text)
{
    const QTransform toPage = textToPage(text);
    const QPointF corner = toPage.map(QPointF());
    // The text's direction and its up, in the PDF's axes (y up).
    const QPointF along = toPage.map(QPointF(1, 0)) - corner;
    const QPointF down = toPage.map(QPointF(0, 1)) - corner;
    std::string turn;
    // Forms the a b c d part of the text matrix: the text's x direction and its up direction, with
    // y negated for PDF's axes. These vectors come from a unit step, so the matrix only turns the
    // text; its size comes from Tf.
    for (const double value : {along.x(), -along.y(), -down.x(), down.y()}) {
        char number[33];
        char *end = formatPdfNumber(number, value);
        *end++ = ' ';
        turn.append(number, end);
    }

    fillColor(text.font.color);
    m_out += "BT\n";
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QPointF place = text.lineOrigin(i);
        const ReportShapedLine &shaped = reportShapedLine(text.font, reportReferenceDevice(), text.lines[i]);
        for (const QGlyphRun &run : shaped.runs) {
            const QRawFont rawFont = run.rawFont();
            const ReportPdfResources::Font *font = m_resources.font(rawFont);
            // A font without TrueType outlines cannot be embedded, so the caller gets false and
            // must draw the text another way.
            if (!font)
                return false;
            // Shaping happens at the reference resolution, so the raw font's pixel size converts
            // to points at that resolution.
            const double size = rawFont.pixelSize() * pointsPerShapedPixel;
            if (font->name != m_font || size != m_fontSize) {
                put(font->name);
                m_out += ' ';
                number(size);
                m_out += "Tf\n";
                m_font = font->name;
                m_fontSize = size;
            }
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            qsizetype first = 0;
            while (first < glyphs.size()) {
                // The glyphs on one baseline, placed where the shaping put
                // them: each glyph's own width advances, and an adjustment
                // (kerning) where the shaping moved it more than a hair.
                const QPointF start = positions[first];
                // The first glyph's shaped position, moved up by the line's ascent and scaled to
                // millimetres, is mapped through toPage to give the text matrix's origin.
                const QPointF origin = toPage.map(
                    place + QPointF(start.x(), start.y() - shaped.ascent) * millimetresPerShapedPixel);
                m_out += turn;
                x(origin.x());
                y(origin.y());
                m_out += "Tm\n[(";
                double advanced = 0;  // points along the line
                qsizetype next = first;
                // A change in y starts a new baseline. The loop stops there, and the outer loop
                // sets a fresh text matrix for the rest.
                for (; next < glyphs.size() && positions[next].y() == start.y(); ++next) {
                    const double target = (positions[next].x() - start.x()) * pointsPerShapedPixel;
                    // TJ numbers are thousandths of the font size, and a positive number moves
                    // left. At 10 pt, with 20 pt advanced and a target of 20.5 pt, the adjustment
                    // is −50, moving 0.5 pt right.
                    const double adjustment = (advanced - target) / size * 1000;
                    if (std::abs(adjustment) >= 1) {
                        m_out += ") ";
                        number(adjustment);
                        m_out += '(';
                        // After an adjustment the pen sits exactly at the target, so errors do not
                        // build up along the line.
                        advanced = target;
                    }
                    const quint32 code = font->subset->code(glyphs[next]);
                    appendCode(m_out, code);
                    // Advances by the glyph's own width, as the reader will after showing it.
                    advanced += font->subset->width(code) * size / 1000;
                }
                m_out += ")] TJ\n";
                first = next;
            }
        }
        if (text.font.underline && !shaped.runs.isEmpty()) {
            const QRawFont rawFont = shaped.runs.front().rawFont();
            // The bar is at least one shaped pixel thick and uses the first run's font metrics.
            const double thickness = std::max(rawFont.lineThickness(), 1.0) * millimetresPerShapedPixel;
            const double under = place.y() + rawFont.underlinePosition() * millimetresPerShapedPixel;
            const QRectF bar(place.x(), under - thickness / 2, ReportTextMeasure::of(text.font).width(text.lines[i]),
                             thickness);
            // Path operators are not allowed inside a text object, so the text object is closed
            // and reopened after the bar. The bar is filled in the text's colour, which is the
            // current fill colour.
            m_out += "ET\n";
            const QPolygonF corners = toPage.map(QPolygonF(bar));
            // The four mapped corners make a closed path, so a rotated underline turns with its
            // text.
            for (qsizetype c = 0; c < 4; ++c) {
                x(corners[c].x());
                y(corners[c].y());
                m_out += c == 0 ? "m\n" : "l\n";
            }
            m_out += "h f\nBT\n";
        }
    }
    m_out += "ET\n";
    return true;
}

bool ReportPdfPageContent::operator()(const ReportLinePrimitive &line)
{
    pen(line.width, line.color);
    x(line.from.x());
    y(line.from.y());
    m_out += "m ";
    x(line.to.x());
    y(line.to.y());
    m_out += "l S\n";
    return true;
}

bool ReportPdfPageContent::operator()(const ReportRectPrimitive &box)
{
    if (box.fill.isValid()) {
        fillColor(box.fill);
        rectangle(box.rect);
        m_out += "f\n";
    }
    // Only a pen with positive width strokes here; pen()'s thinnest-line case never applies to
    // rectangles.
    if (box.penColor.isValid() && box.penWidth > 0) {
        pen(box.penWidth, box.penColor);
        rectangle(box.rect);
        m_out += "S\n";
    }
    return true;
}

bool ReportPdfPageContent::operator()(const ReportImagePrimitive &image)
{
    if (image.image.isNull())
        return true;
    // Images are drawn fully opaque; their own transparency comes from the image's soft mask.
    opacity(255);
    m_out += "q ";
    // The cm matrix scales the unit square to the image's size and moves it to the lower-left
    // corner. q and Q restore the previous transformation afterwards.
    number(image.rect.width() * pointsPerMillimetre);
    m_out += "0 0 ";
    number(image.rect.height() * pointsPerMillimetre);
    x(image.rect.left());
    y(image.rect.bottom());
    m_out += "cm ";
    put(m_resources.image(image.image));
    m_out += " Do Q\n";
    return true;
}

bool ReportPdfPageContent::operator()(const ReportBarcodePrimitive &barcode)
{
    if (barcode.bars.isEmpty())
        return true;
    fillColor(barcode.color);
    for (const QRectF &bar : barcode.bars)
        rectangle(bar);
    m_out += "f\n";
    return true;
}
