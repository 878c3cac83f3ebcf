#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPageSetup.h"

#include <QPointF>

#include <vector>

// The pages of a report being laid out and the place where the next band
// goes: full-width bands one under another, column bands down each column
// or across a row of columns (labels).
class ReportPageFlow {
public:
    enum class Placement { FullWidth, Column };

    explicit ReportPageFlow(const ReportPageSetup &setup);

    // A new page, the cursor at its top margin, the whole page free.
    ReportPage &addPage();
    bool hasPage() const { return !m_pages.empty(); }
    ReportPage &page() { return m_pages.back(); }
    int pageCount() const { return int(m_pages.size()); }
    std::vector<ReportPage> takePages();

    double left() const { return m_setup.margins.left(); }
    double pageBottom() const { return m_setup.height - m_setup.margins.bottom(); }
    // Bands go no lower than this (the room of the page footers is kept free).
    double bottomLimit() const { return m_cursor.limit; }
    void setBottomLimit(double limit) { m_cursor.limit = limit; }

    // Called once the page headers (and repeated column headers) are placed:
    // a band that does not fit there will not fit on any page.
    void markBodyTop() { m_cursor.placedSinceBodyTop = 0; }
    bool atBodyTop() const { return m_cursor.placedSinceBodyTop == 0; }

    double width(Placement placement) const;
    bool fits(double height, Placement placement) const;
    QPointF place(double height, Placement placement);
    // One band in every column, side by side (column headers and footers).
    std::vector<QPointF> placeInEveryColumn(double height);
    // The height below everything placed; ends the current row of columns.
    double flush();

    struct Mark {
        std::size_t pages = 0;
        std::size_t items = 0;
        std::size_t background = 0;
        struct Cursor {
            double limit = 0;
            double blockTop = 0;  // where the current columns begin
            std::vector<double> columnY;
            int column = 0;
            double rowTop = 0;
            double rowHeight = 0;
            int placedSinceBodyTop = 0;
        } cursor;
    };
    Mark mark() const;
    // Back to a mark of this report: later pages and primitives are dropped.
    void rewind(const Mark &mark);

private:
    double flushedY() const;
    void restartColumns(double y);
    bool across() const;

    const ReportPageSetup &m_setup;
    int m_columns;
    std::vector<ReportPage> m_pages;
    Mark::Cursor m_cursor;
};
