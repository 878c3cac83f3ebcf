/*
 * Serves a set number of identical records whose field values all come from one callback, keeping
 * only a position and an end-of-data flag.
 */
#include "platform/report/ReportCallbackPipeline.h"

#include <algorithm>

ReportCallbackPipeline::ReportCallbackPipeline(QStringList fields, GetFieldValue getFieldValue)
    : OnGetFieldValue(std::move(getFieldValue)), m_fields(std::move(fields))
{
}

void ReportCallbackPipeline::setRecordCount(int count)
{
    // Negative counts become 0, and setting the count rewinds to the first record.
    m_count = std::max(count, 0);
    doFirst();
}

void ReportCallbackPipeline::doFirst()
{
    m_position = 0;
    m_eof = m_count == 0;
}

void ReportCallbackPipeline::doNext()
{
    // Moving past the last record sets eof but leaves the position on the last one.
    if (m_position + 1 < m_count)
        ++m_position;
    else
        m_eof = true;
}

void ReportCallbackPipeline::doSetPosition(int position)
{
    m_position = std::clamp(position, 0, std::max(m_count - 1, 0));
    m_eof = m_count == 0;
}

QVariant ReportCallbackPipeline::fieldValue(const QString &field) const
{
    return OnGetFieldValue ? OnGetFieldValue(field) : QVariant();
}

bool ReportCallbackPipeline::hasDataField(const QString &field) const
{
    return m_fields.isEmpty() || m_fields.contains(field, Qt::CaseInsensitive);
}
