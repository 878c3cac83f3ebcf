/*
 * Shows one report page as a fixed-size widget. showPage stores the page, zoom and margin, sizes
 * the widget to the sheet at the zoomed screen resolution plus the margin on each side, and
 * schedules a repaint. paintEvent fills the background, draws a shadowed, bordered white sheet and
 * hands the page to ReportPainter.
 */
#include "platform/report/ReportPageView.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportUnits.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void ReportPageView::showPage(const ReportPage *page, double zoom, int margin)
{
    m_page = page;
    m_zoom = zoom;
    m_margin = margin;
    QSize size(2 * margin, 2 * margin);
    if (page) {
        const double dpi = logicalDpiX() * zoom;
        // Rounded up, so the last partial pixel of the sheet still fits inside the widget.
        size += QSize(int(std::ceil(ReportUnits::toDevice(page->size.width(), dpi))),
                      int(std::ceil(ReportUnits::toDevice(page->size.height(), dpi))));
    }
    setFixedSize(size);
    update();
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!m_page)
        return;
    const QRect sheet(m_margin, m_margin, width() - 2 * m_margin, height() - 2 * m_margin);
    painter.fillRect(sheet.translated(3, 3), palette().shadow());
    painter.fillRect(sheet, Qt::white);
    painter.setPen(palette().dark().color());
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    painter.setClipRect(sheet);
    painter.translate(m_margin, m_margin);
    // Painting at the unzoomed dpi under a scale of m_zoom fills the same area that showPage sized
    // with the zoomed dpi.
    painter.scale(m_zoom, m_zoom);
    ReportPainter::paintPage(painter, *m_page, logicalDpiX());
}
