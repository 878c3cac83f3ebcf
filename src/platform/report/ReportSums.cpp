/*
 * Keeps running totals for sum items. Each item gets an Entry holding its owner, whose restart
 * resets it. Entries that read the same pipeline field are gathered into a Reading, so the field
 * is read once per record. state and restore copy the totals by entry index, which lets the
 * renderer rewind sums along with the page flow.
 */
#include "platform/report/ReportSums.h"

#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportValueFormat.h"

#include <algorithm>
#include <utility>

void ReportSums::Total::add(const QVariant &value)
{
    // Invalid and null values are skipped rather than counted.
    if (!value.isValid() || value.isNull())
        return;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        exact += value.value<Currency>();
        return;
    }
    // Currency and integer values add exactly. Other numbers add separately as doubles.
    if (isIntegerValue(value)) {
        exact += Currency(std::int64_t(value.toLongLong()));
        return;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok) {
        floating += number;
        anyFloating = true;
    }
}

QVariant ReportSums::Total::value() const
{
    // One floating value makes the result a double. For example, 2 and 1.5 give exact 2 plus
    // floating 1.5, which is 3.5.
    if (anyFloating)
        return exact.toDouble() + floating;
    return QVariant::fromValue(exact);
}

void ReportSums::add(const ReportItemDataSum *item, const QString &pipeline, const void *owner)
{
    const std::size_t entry = m_entries.size();
    // Adding the same item again points the index at the newer entry.
    m_index.insert(item, entry);
    m_entries.push_back(Entry{item, owner, {}});
    const QString &field = item->data.field;
    auto reading = std::find_if(m_readings.begin(), m_readings.end(), [&](const Reading &r) {
        return r.pipeline == pipeline && r.field == field;
    });
    if (reading == m_readings.end())
        reading = m_readings.insert(m_readings.end(), Reading{pipeline, field, {}});
    reading->entries.push_back(entry);
}

void ReportSums::restart(const void *owner)
{
    for (Entry &entry : m_entries) {
        if (entry.owner == owner)
            entry.total = Total();
    }
}

void ReportSums::accumulate(const QString &pipelineName, const ReportPipeline &pipeline)
{
    for (const Reading &reading : m_readings) {
        if (reading.pipeline != pipelineName)
            continue;
        QVariant value;
        bool read = false;
        for (const std::size_t index : reading.entries) {
            Entry &entry = m_entries[index];
            const QString &field = entry.item->data.field;
            if (field.isEmpty())
                continue;
            // A sum whose field was changed while the report runs reads its own.
            if (field != reading.field) {
                entry.total.add(pipeline.value(field));
                continue;
            }
            // The shared field is read at most once per record, and only if an entry needs it.
            if (!std::exchange(read, true))
                value = pipeline.value(field);
            entry.total.add(value);
        }
    }
}

QVariant ReportSums::value(const ReportItemDataSum *item) const
{
    const auto it = m_index.constFind(item);
    // An item never added sums to a zero Currency.
    return it == m_index.constEnd() ? QVariant::fromValue(Currency()) : m_entries[*it].total.value();
}

ReportSums::State ReportSums::state() const
{
    State result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.push_back(entry.total);
    return result;
}

void ReportSums::restore(const State &state)
{
    // Copies only as many totals as both sides hold. Any extra entries keep their current totals.
    for (std::size_t i = 0; i < m_entries.size() && i < state.size(); ++i)
        m_entries[i].total = state[i];
}
