/*
 * Previews a ReportDocument in a scroll area holding one ReportPageView. `setDocument`, `goToPage`
 * and the zoom setters all end in `applyZoom`, which takes the current page, works out the
 * percentage for whole-page and page-width modes from the viewport's size, and hands page and
 * scale to the view. An event filter on the viewport reruns it on resize, and changes are reported
 * through `pageChanged`, `zoomChanged` and `statusChanged`.
 */
#include "platform/report/ReportPreviewWidget.h"

#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportUnits.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinimumPercent = 10;
constexpr int MaximumPercent = 400;

}  // namespace

ReportPreviewWidget::ReportPreviewWidget(QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_view(new ReportPageView)
{
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A scroll bar that came and went with the zoom would change the room
    // for the page, and the zoom again.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // The viewport, not this widget, is what changes size when scroll bars come or go.
    m_scroll->viewport()->installEventFilter(this);
}

ReportPreviewWidget::~ReportPreviewWidget() = default;

void ReportPreviewWidget::setDocument(ReportDocument document)
{
    m_document = std::move(document);
    // Resetting to 0 makes `goToPage(1)` see a change and emit its signals, even when the earlier
    // document was also on page 1.
    m_page = 0;
    goToPage(1);
    applyZoom();
}

void ReportPreviewWidget::goToPage(int page)
{
    // With 5 pages, 7 becomes 5 and 0 becomes 1; without pages the target is 0.
    const int target = pageCount() == 0 ? 0 : std::clamp(page, 1, pageCount());
    // Staying on the same page does nothing; target 0 is never skipped, so an emptied document
    // still clears the view and the status.
    if (target == m_page && target != 0)
        return;
    m_page = target;
    applyZoom();
    m_scroll->verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
    emit statusChanged(statusText());
}

void ReportPreviewWidget::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    applyZoom();
}

void ReportPreviewWidget::setZoomPercent(int percent)
{
    m_mode = ZoomMode::Percent;
    m_percent = std::clamp(percent, MinimumPercent, MaximumPercent);
    applyZoom();
}

QString ReportPreviewWidget::statusText() const
{
    return m_page == 0 ? QString() : QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount());
}

double ReportPreviewWidget::screenDpi() const
{
    return m_view->logicalDpiX();
}

void ReportPreviewWidget::applyZoom()
{
    const ReportPage *page = m_page > 0 ? &m_document.pages[std::size_t(m_page - 1)] : nullptr;
    if (page && m_mode != ZoomMode::Percent) {
        // The room is the viewport less DeadSpace on each side; the sheet's millimetres become
        // screen pixels at the view's DPI.
        const QSize room = m_scroll->viewport()->size() - QSize(2 * DeadSpace, 2 * DeadSpace);
        const double width = ReportUnits::toDevice(page->size.width(), screenDpi());
        const double height = ReportUnits::toDevice(page->size.height(), screenDpi());
        // Example: a 210 mm wide sheet at 96 DPI is 793.7 pixels; an 854-pixel viewport leaves
        // 794, so the zoom is 1.0004 and the percentage 100.
        double zoom = room.width() / width;
        if (m_mode == ZoomMode::WholePage)
            zoom = std::min(zoom, room.height() / height);
        // Rounded down so the sheet never overflows the room, then kept between 10 and 400.
        m_percent = std::clamp(int(std::floor(zoom * 100)), MinimumPercent, MaximumPercent);
    }
    // In Percent mode the stored percentage is used as it is.
    m_view->showPage(page, m_percent / 100.0, DeadSpace);
    emit zoomChanged(m_percent);
}

bool ReportPreviewWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The room for the page changes with the viewport (window resized, scroll bars shown).
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_mode != ZoomMode::Percent)
        applyZoom();
    return QWidget::eventFilter(watched, event);
}

ReportPrintResult ReportPreviewWidget::print(const ReportPrintOptions &options, const ReportPrintDialog &dialog) const
{
    return printReport(m_document, options, dialog);
}

void ReportPreviewWidget::exportPdf(const QString &fileName) const
{
    ReportPdfWriter::write(m_document, fileName);
}
