#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPrinter.h"

#include <QWidget>

class QScrollArea;
class ReportPageView;

// Shows the pages of a rendered document one at a time, on the window's
// colour with a margin around the sheet: zoom to the whole page, to the page
// width or to a percentage (100 % is the sheet's real size on the screen);
// first, prior, next, last page or a page by number; print and PDF.
class ReportPreviewWidget : public QWidget {
    Q_OBJECT

public:
    enum class ZoomMode { WholePage, PageWidth, Percent };
    static constexpr int DeadSpace = 30;  // pixels around the sheet

    explicit ReportPreviewWidget(QWidget *parent = nullptr);
    ~ReportPreviewWidget() override;

    void setDocument(ReportDocument document);
    const ReportDocument &document() const { return m_document; }

    int pageCount() const { return m_document.pageCount(); }
    int currentPage() const { return m_page; }  // from 1; 0 without pages
    void goToPage(int page);                    // clamped to the pages there are
    void firstPage() { goToPage(1); }
    void priorPage() { goToPage(m_page - 1); }
    void nextPage() { goToPage(m_page + 1); }
    void lastPage() { goToPage(pageCount()); }

    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);
    int zoomPercent() const { return m_percent; }
    // Switches to ZoomMode::Percent (kept between 10 and 400).
    void setZoomPercent(int percent);

    // "Página 2 de 5".
    QString statusText() const;

    ReportPrintResult print(const ReportPrintOptions &options, const ReportPrintDialog &dialog = {}) const;
    void exportPdf(const QString &fileName) const;

signals:
    void pageChanged(int page);
    void zoomChanged(int percent);
    void statusChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyZoom();
    double screenDpi() const;

    QScrollArea *m_scroll;
    ReportPageView *m_view;
    ReportDocument m_document;
    int m_page = 0;
    ZoomMode m_mode = ZoomMode::PageWidth;
    int m_percent = 100;
};
