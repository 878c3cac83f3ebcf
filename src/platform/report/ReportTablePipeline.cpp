/*
 * Keeps rows in memory and serves them through the pipeline's cursor hooks: doFirst rewinds,
 * doNext advances, doSetPosition jumps, and fieldValue reads a column of the current row by name,
 * ignoring case. setFields rebuilds the name-to-column map that fieldValue and hasDataField look
 * up. The cursor is m_row plus the m_eof flag, and m_row stays on the last row once the end is
 * reached.
 */
#include "platform/report/ReportTablePipeline.h"

#include <algorithm>

ReportTablePipeline::ReportTablePipeline(QStringList fields)
{
    setFields(fields);
}

void ReportTablePipeline::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_columns.clear();
    // Names are keyed upper-case, so "Total" and "TOTAL" find the same column; a name listed twice
    // keeps the later index.
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_columns.insert(fields[i].toUpper(), int(i));
}

void ReportTablePipeline::appendRow(const QVariantList &values)
{
    m_rows.append(values);
}

void ReportTablePipeline::clear()
{
    m_rows.clear();
    m_row = 0;
    m_eof = true;
}

void ReportTablePipeline::doFirst()
{
    m_row = 0;
    m_eof = m_rows.isEmpty();
}

void ReportTablePipeline::doNext()
{
    // With 3 rows and the cursor on row 2, only m_eof is set: m_row stays 2, so fieldValue still
    // reads the last row.
    if (m_row + 1 < m_rows.size())
        ++m_row;
    else
        m_eof = true;
}

void ReportTablePipeline::doSetPosition(int position)
{
    if (m_rows.isEmpty()) {
        m_row = 0;
        m_eof = true;
        return;
    }
    // Out-of-range positions are clamped: with 5 rows, 7 lands on row 4 and -2 on row 0.
    m_row = std::clamp(position, 0, int(m_rows.size()) - 1);
    m_eof = false;
}

QVariant ReportTablePipeline::fieldValue(const QString &field) const
{
    // Covers the empty table, where m_row is 0 but no row exists.
    if (m_row >= m_rows.size())
        return {};
    const auto column = m_columns.constFind(field.toUpper());
    if (column == m_columns.constEnd())
        return {};
    // QList::value gives an invalid QVariant past the row's end, which is how a short row reads as
    // NULL.
    return m_rows[m_row].value(*column);
}
