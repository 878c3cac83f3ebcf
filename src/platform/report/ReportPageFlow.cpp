/*
 * Lays bands out on pages with one cursor. Full-width bands flush the columns and go below
 * everything placed. Column bands either fill each column downward or fill a row of columns left
 * to right and wrap. Callers ask fits before place, add a page when a band does not fit, and can
 * take a mark and rewind to it to undo placements.
 */
#include "platform/report/ReportPageFlow.h"

#include <algorithm>

// Fewer than one column counts as one. The setup is held by reference, so it must outlive the
// flow.
ReportPageFlow::ReportPageFlow(const ReportPageSetup &setup) : m_setup(setup), m_columns(std::max(setup.columns, 1))
{
}

bool ReportPageFlow::across() const
{
    return m_setup.columnOrder == ReportPageSetup::ColumnOrder::Across && m_columns > 1;
}

ReportPage &ReportPageFlow::addPage()
{
    ReportPage page;
    page.size = m_setup.size();
    m_pages.push_back(std::move(page));
    // Each new page resets the bottom limit to the page bottom, so a lowered limit has to be set
    // again for every page.
    m_cursor.limit = pageBottom();
    restartColumns(m_setup.margins.top());
    m_cursor.placedSinceBodyTop = 0;
    return m_pages.back();
}

std::vector<ReportPage> ReportPageFlow::takePages()
{
    return std::exchange(m_pages, {});
}

void ReportPageFlow::restartColumns(double y)
{
    m_cursor.blockTop = y;
    m_cursor.columnY.assign(std::size_t(m_columns), y);
    m_cursor.column = 0;
    m_cursor.rowTop = y;
    m_cursor.rowHeight = 0;
}

double ReportPageFlow::flushedY() const
{
    if (across())
        return m_cursor.rowTop + m_cursor.rowHeight;
    return *std::max_element(m_cursor.columnY.begin(), m_cursor.columnY.end());
}

double ReportPageFlow::flush()
{
    const double y = flushedY();
    restartColumns(y);
    return y;
}

double ReportPageFlow::width(Placement placement) const
{
    return placement == Placement::FullWidth ? m_setup.printableWidth() : m_setup.effectiveColumnWidth();
}

bool ReportPageFlow::fits(double height, Placement placement) const
{
    // The 1e-6 tolerance lets a band that ends exactly at the limit fit despite rounding.
    const double limit = m_cursor.limit + 1e-6;
    if (placement == Placement::FullWidth || m_columns == 1)
        return flushedY() + height <= limit;
    if (across()) {
        // In a row already full, the band would start the next row, below the tallest band of the
        // current one.
        const double rowTop = m_cursor.column >= m_columns ? m_cursor.rowTop + m_cursor.rowHeight : m_cursor.rowTop;
        return rowTop + height <= limit;
    }
    const int column = m_cursor.column;
    // Going down, the band fits under the current column or, when another column follows, at the
    // top of the current block.
    return m_cursor.columnY[std::size_t(column)] + height <= limit ||
           (column + 1 < m_columns && m_cursor.blockTop + height <= limit);
}

QPointF ReportPageFlow::place(double height, Placement placement)
{
    ++m_cursor.placedSinceBodyTop;
    if (placement == Placement::FullWidth || m_columns == 1) {
        const double y = placement == Placement::FullWidth ? flush() : m_cursor.columnY[0];
        restartColumns(y + height);
        return {left(), y};
    }
    if (across()) {
        if (m_cursor.column >= m_columns) {
            m_cursor.rowTop += m_cursor.rowHeight;
            m_cursor.rowHeight = 0;
            m_cursor.column = 0;
        }
        const QPointF origin(m_setup.columnLeft(m_cursor.column), m_cursor.rowTop);
        m_cursor.rowHeight = std::max(m_cursor.rowHeight, height);
        ++m_cursor.column;
        return origin;
    }
    auto &column = m_cursor.column;
    // A band that overflows moves on to the next column at most once; in the last column it stays
    // there.
    if (m_cursor.columnY[std::size_t(column)] + height > m_cursor.limit + 1e-6 && column + 1 < m_columns)
        ++column;
    double &y = m_cursor.columnY[std::size_t(column)];
    const QPointF origin(m_setup.columnLeft(column), y);
    y += height;
    return origin;
}

std::vector<QPointF> ReportPageFlow::placeInEveryColumn(double height)
{
    ++m_cursor.placedSinceBodyTop;
    const double y = flush();
    std::vector<QPointF> origins;
    for (int column = 0; column < m_columns; ++column)
        origins.emplace_back(m_setup.columnLeft(column), y);
    restartColumns(y + height);
    return origins;
}

ReportPageFlow::Mark ReportPageFlow::mark() const
{
    Mark result;
    result.pages = m_pages.size();
    if (!m_pages.empty()) {
        result.items = m_pages.back().items.size();
        result.background = m_pages.back().background.size();
    }
    result.cursor = m_cursor;
    return result;
}

void ReportPageFlow::rewind(const Mark &mark)
{
    // Pages added after the mark are dropped whole, and the last kept page loses the items and
    // background added since.
    m_pages.resize(mark.pages);
    if (!m_pages.empty()) {
        m_pages.back().items.resize(mark.items);
        m_pages.back().background.resize(mark.background);
    }
    m_cursor = mark.cursor;
}
