#include "platform/report/ReportPainter.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRichText.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QPainter>
#include <QTextDocument>

#include <cmath>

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
};

void PrimitivePainter::operator()(const ReportTextPrimitive &text) const
{
    const ReportTextMeasure &measure = ReportTextMeasure::of(text.font);
    const QSizeF box = text.textBox();
    const double blockHeight = text.lines.size() * measure.lineSpacing();
    double top = 0;
    if (text.vAlign == ReportVAlign::Center)
        top = (box.height() - blockHeight) / 2;
    else if (text.vAlign == ReportVAlign::Bottom)
        top = box.height() - blockHeight;

    m_painter.save();
    const QPointF center = point(text.rect.center());
    m_painter.translate(center);
    if (text.rotation != 0)
        m_painter.rotate(-text.rotation);
    m_painter.translate(-length(box.width()) / 2, -length(box.height()) / 2);
    m_painter.setFont(text.font.toQFont());
    m_painter.setPen(text.font.color);
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString &line = text.lines[i];
        double x = 0;
        if (text.hAlign != ReportHAlign::Left) {
            const double free = box.width() - measure.width(line);
            x = text.hAlign == ReportHAlign::Center ? free / 2 : free;
        }
        const double baseline = top + i * measure.lineSpacing() + measure.ascent();
        m_painter.drawText(QPointF(length(x), length(baseline)), line);
    }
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
