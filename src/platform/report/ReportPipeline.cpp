/*
 * Implements the public cursor calls over the protected hooks and keeps calculated fields in step
 * with the cursor. Every move, open, close and newly added calculated field clears `m_calculated`,
 * so the next read of a calculated field runs OnCalcFields once for the current record. Calculated
 * values live in a map keyed by upper-case name.
 */
#include "platform/report/ReportPipeline.h"

ReportPipeline::~ReportPipeline() = default;

void ReportPipeline::open()
{
    // A second `open` does not call `doOpen` again, nor does a second `close` call `doClose`.
    if (m_open)
        return;
    doOpen();
    m_open = true;
    recordMoved();
}

void ReportPipeline::close()
{
    if (!m_open)
        return;
    doClose();
    m_open = false;
    recordMoved();
}

void ReportPipeline::first()
{
    doFirst();
    recordMoved();
}

void ReportPipeline::next()
{
    doNext();
    recordMoved();
}

void ReportPipeline::setPosition(int position)
{
    doSetPosition(position);
    recordMoved();
}

QVariant ReportPipeline::value(const QString &field) const
{
    if (!m_calculatedNames.isEmpty()) {
        const QString key = field.toUpper();
        if (m_calculatedNames.contains(key)) {
            // While OnCalcFields runs, `calculate` returns at once, so the callback reading a
            // calculated field gets whatever has been set so far, or an invalid value.
            calculate();
            return m_calculatedValues.value(key);
        }
    }
    return fieldValue(field);
}

bool ReportPipeline::hasField(const QString &field) const
{
    return m_calculatedNames.contains(field.toUpper()) || hasDataField(field);
}

bool ReportPipeline::hasDataField(const QString &field) const
{
    return dataFieldNames().contains(field, Qt::CaseInsensitive);
}

QStringList ReportPipeline::fieldNames() const
{
    return dataFieldNames() + m_calculatedNames;
}

void ReportPipeline::addCalculatedField(const QString &name)
{
    const QString key = name.toUpper();
    if (!m_calculatedNames.contains(key))
        m_calculatedNames.append(key);
    recordMoved();
}

void ReportPipeline::setCalculatedValue(const QString &name, const QVariant &value)
{
    m_calculatedValues.insert(name.toUpper(), value);
}

void ReportPipeline::calculate() const
{
    if (m_calculated || m_calculating)
        return;
    // Cleared before recomputing: a field the callback does not set reads as NULL, and without a
    // callback or records every calculated field does.
    m_calculatedValues.clear();
    if (OnCalcFields && recordCount() != 0) {
        m_calculating = true;
        try {
            OnCalcFields(const_cast<ReportPipeline &>(*this));
        } catch (...) {
            // The flag is reset before rethrowing, and `m_calculated` stays false, so the next
            // read tries again.
            m_calculating = false;
            throw;
        }
        m_calculating = false;
    }
    m_calculated = true;
}
