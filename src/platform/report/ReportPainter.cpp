#include "platform/report/ReportPainter.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRichText.h"
#include "platform/report/ReportShapedText.h"
#include "platform/report/ReportUnits.h"

#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace {

class PrimitivePainter {
public:
    PrimitivePainter(QPainter &painter, double dpi, QPointF origin) : m_painter(painter), m_dpi(dpi), m_origin(origin)
    {
    }

    double length(double millimetres) const { return ReportUnits::toDevice(millimetres, m_dpi); }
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
    const QSizeF box = text.textBox();
    // Unrotated text (nearly all of it) is drawn in place, without saving
    // and turning the painter; font and pen change only when they differ.
    const bool turned = text.rotation != 0;
    QPointF origin = point(text.rect.topLeft());
    if (turned) {
        m_painter.save();
        m_painter.translate(point(text.rect.center()));
        m_painter.rotate(-text.rotation);
        m_painter.translate(-length(box.width()) / 2, -length(box.height()) / 2);
        origin = QPointF();
    }
    if (turned || !m_font || !(*m_font == text.font)) {
        m_painter.setFont(text.font.toQFont());
        m_font = turned ? std::nullopt : std::optional<ReportFont>(text.font);
    }
    if (m_painter.pen().color() != text.font.color || m_painter.pen().style() != Qt::SolidLine)
        m_painter.setPen(text.font.color);
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QPointF place = text.lineOrigin(i);
        const ReportShapedLine &shaped = reportShapedLine(text.font, m_painter.device(), text.lines[i]);
        const QPointF at = origin + QPointF(length(place.x()), length(place.y()) - shaped.ascent);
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
    m_painter.setBrush(Qt::NoBrush);
}

void PrimitivePainter::operator()(const ReportImagePrimitive &image) const
{
    m_painter.drawImage(rect(image.rect), image.image);
}

void PrimitivePainter::operator()(const ReportBarcodePrimitive &barcode) const
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(barcode.color);
    for (const QRectF &bar : barcode.bars)
        m_painter.drawRect(rect(bar));
    m_painter.restore();
}

void PrimitivePainter::operator()(const ReportRichTextPrimitive &rich) const
{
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
    const PrimitivePainter draw(painter, dpi, origin);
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
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dpi);
    return image;
}

}  // namespace ReportPainter
