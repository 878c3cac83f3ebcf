/*
 * Draws a rendered page's primitives onto any QPainter, turning millimetre coordinates into device
 * pixels at a given dpi and origin. paintPage saves the painter, turns on antialiasing and visits
 * the background list and then the items with one PrimitivePainter, which picks an overload by
 * primitive type. Text is the costly case: each line is shaped once into glyph runs, kept in a
 * process-wide cache keyed by font, vertical resolution and text, and then drawn at its baseline.
 * pageImage sizes a white image to the page at the dpi and paints it through paintPage.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRichText.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace {

// Lines of text shaped once per font, resolution and text: drawing a shaped
// line skips the shaping that most of a text's drawing time goes to, and
// report texts repeat (units, codes, rates, zeros). Forgotten all at once
// when the list grows long.
struct ShapedKey {
    // Stored with its color cleared by shapedLine, so lines that differ only in color share one
    // entry.
    ReportFont font;
    // The device's vertical logical dpi, because the same text shapes differently at other
    // resolutions.
    int dpi;
    QString text;

    friend bool operator==(const ShapedKey &, const ShapedKey &) = default;
};

// Hashes every font field that can differ between keys; color is always cleared before a key is
// hashed.
size_t qHash(const ShapedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font.family, key.font.size, key.font.bold, key.font.italic, key.font.underline,
                      key.dpi, key.text);
}

struct ShapedLine {
    QList<QGlyphRun> runs;
    double ascent = 0;  // device pixels from the line's top to its baseline
};

const ShapedLine &shapedLine(const ReportFont &font, const QFont &qfont, QPaintDevice *device, const QString &text)
{
    // Once 8192 lines are held, the whole cache is cleared before the next insert instead of
    // evicting single entries.
    constexpr qsizetype limit = 8192;
    // Allocated once and never freed; a returned reference is to be used before the next call,
    // which may clear or grow the cache.
    static auto *cache = new QHash<ShapedKey, ShapedLine>;
    ShapedKey key{font, device->logicalDpiY(), text};
    // Glyph shapes do not depend on color; the pen supplies it when the runs are drawn.
    key.font.color = QColor();
    auto it = cache->find(key);
    if (it != cache->end())
        return *it;
    if (cache->size() >= limit)
        cache->clear();
    // Laid out with no width set, so the whole text forms one line; empty text yields no valid
    // line and an ascent of 0.
    QTextLayout layout(text, qfont, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedLine shaped{layout.glyphRuns(), line.isValid() ? line.ascent() : 0.0};
    return *cache->insert(key, std::move(shaped));
}

class PrimitivePainter {
public:
    PrimitivePainter(QPainter &painter, double dpi, QPointF origin) : m_painter(painter), m_dpi(dpi), m_origin(origin)
    {
    }

    double length(double millimetres) const { return ReportUnits::toDevice(millimetres, m_dpi); }
    // The origin is added after scaling, so the origin is in device pixels while p is in
    // millimetres.
    QPointF point(QPointF p) const { return m_origin + QPointF(length(p.x()), length(p.y())); }
    QRectF rect(const QRectF &r) const
    {
        return QRectF(point(r.topLeft()), QSizeF(length(r.width()), length(r.height())));
    }

    void operator()(const ReportTextPrimitive &text) const;
    void operator()(const ReportLinePrimitive &line) const;
    void operator()(const ReportRectPrimitive &box) const;
    void operator()(const ReportImagePrimitive &image) const;
    void operator()(const ReportBarcodePrimitive &barcode) const;
    void operator()(const ReportRichTextPrimitive &rich) const;

private:
    QPen pen(double width, const QColor &color) const
    {
        QPen result(color);
        // Negative widths clamp to 0, which QPen draws as a one-pixel cosmetic line.
        result.setWidthF(std::max(length(width), 0.0));
        result.setCapStyle(Qt::FlatCap);
        result.setJoinStyle(Qt::MiterJoin);
        return result;
    }

    QPainter &m_painter;
    double m_dpi;
    QPointF m_origin;
    // The font the painter holds now, when set by an unrotated text.
    mutable std::optional<ReportFont> m_font;
};

void PrimitivePainter::operator()(const ReportTextPrimitive &text) const
{
    const ReportTextMeasure &measure = ReportTextMeasure::of(text.font);
    const QSizeF box = text.textBox();
    const double blockHeight = text.lines.size() * measure.lineSpacing();
    double top = 0;
    // Centred text in a 10 mm box with two lines of 4 mm spacing starts at (10 - 8) / 2 = 1 mm.
    if (text.vAlign == ReportVAlign::Center)
        top = (box.height() - blockHeight) / 2;
    else if (text.vAlign == ReportVAlign::Bottom)
        top = box.height() - blockHeight;

    // Unrotated text (nearly all of it) is drawn in place, without saving
    // and turning the painter; font and pen change only when they differ.
    const bool turned = text.rotation != 0;
    QPointF origin = point(text.rect.topLeft());
    // Rotation turns about the rect's centre, then shifts back by half the text box so 0,0 is the
    // box's top-left; rotate goes clockwise on screen, hence the minus.
    if (turned) {
        m_painter.save();
        m_painter.translate(point(text.rect.center()));
        m_painter.rotate(-text.rotation);
        m_painter.translate(-length(box.width()) / 2, -length(box.height()) / 2);
        origin = QPointF();
    }
    const QFont font = text.font.toQFont();
    // Rotated text always sets the font and clears m_font, because restore brings back the earlier
    // font, which the remembered value would no longer describe.
    if (turned || !m_font || !(*m_font == text.font)) {
        m_painter.setFont(font);
        m_font = turned ? std::nullopt : std::optional<ReportFont>(text.font);
    }
    // The pen is reset when a line or rectangle left another color or a non-solid style.
    if (m_painter.pen().color() != text.font.color || m_painter.pen().style() != Qt::SolidLine)
        m_painter.setPen(text.font.color);
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString &line = text.lines[i];
        double x = 0;
        if (text.hAlign != ReportHAlign::Left) {
            // Alignment uses the report measure's width, not the shaped runs, so placement agrees
            // with the millimetre measurement that laid the text out.
            const double free = box.width() - measure.width(line);
            x = text.hAlign == ReportHAlign::Center ? free / 2 : free;
        }
        const double baseline = top + i * measure.lineSpacing() + measure.ascent();
        const ShapedLine &shaped = shapedLine(text.font, font, m_painter.device(), line);
        // The shaped runs carry their own baseline offset, so subtracting the shaped ascent puts
        // that baseline on the measured one.
        const QPointF at = origin + QPointF(length(x), length(baseline) - shaped.ascent);
        for (const QGlyphRun &run : shaped.runs)
            m_painter.drawGlyphRun(at, run);
    }
    if (turned)
        m_painter.restore();
}

void PrimitivePainter::operator()(const ReportLinePrimitive &line) const
{
    m_painter.setPen(pen(line.width, line.color));
    m_painter.drawLine(point(line.from), point(line.to));
}

void PrimitivePainter::operator()(const ReportRectPrimitive &box) const
{
    const bool border = box.penColor.isValid() && box.penWidth > 0;
    m_painter.setPen(border ? pen(box.penWidth, box.penColor) : QPen(Qt::NoPen));
    m_painter.setBrush(box.fill.isValid() ? QBrush(box.fill) : QBrush(Qt::NoBrush));
    m_painter.drawRect(rect(box.rect));
    // Cleared so later primitives do not inherit this fill.
    m_painter.setBrush(Qt::NoBrush);
}

void PrimitivePainter::operator()(const ReportImagePrimitive &image) const
{
    m_painter.drawImage(rect(image.rect), image.image);
}

void PrimitivePainter::operator()(const ReportBarcodePrimitive &barcode) const
{
    m_painter.save();
    // With antialiasing off, bar edges are not blended into grey pixels.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(barcode.color);
    for (const QRectF &bar : barcode.bars)
        m_painter.drawRect(rect(bar));
    m_painter.restore();
}

void PrimitivePainter::operator()(const ReportRichTextPrimitive &rich) const
{
    // Laid out to the rect's width in millimetres; draw gets the top-left in device pixels and the
    // height in millimetres along with the dpi.
    const auto document = ReportRichText::document(rich.html, rich.font, rich.rect.width());
    const QPointF topLeft = point(rich.rect.topLeft());
    ReportRichText::draw(m_painter, *document, topLeft.x(), topLeft.y(), rich.rect.height(), m_dpi);
}

}  // namespace

namespace ReportPainter {

void paintPage(QPainter &painter, const ReportPage &page, double dpi, QPointF origin)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // One painter for both lists, so the font it remembers carries over from background texts to
    // items.
    const PrimitivePainter draw(painter, dpi, origin);
    // Background first, so items are drawn over it.
    for (const ReportPrimitive &primitive : page.background)
        std::visit(draw, primitive);
    for (const ReportPrimitive &primitive : page.items)
        std::visit(draw, primitive);
    painter.restore();
}

QImage pageImage(const ReportPage &page, double dpi)
{
    const QSize size(int(std::ceil(ReportUnits::toDevice(page.size.width(), dpi))),
                     int(std::ceil(ReportUnits::toDevice(page.size.height(), dpi))));
    // RGB32 has no alpha, so the white fill is the sheet itself.
    QImage image(size, QImage::Format_RGB32);
    // At 300 dpi this gives int(300 / 0.0254 + 0.5) = 11811 dots per metre, so a saved image keeps
    // its resolution.
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dpi);
    return image;
}

}  // namespace ReportPainter
