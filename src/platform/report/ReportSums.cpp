#include "platform/report/ReportSums.h"

#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportValueFormat.h"

void ReportSums::Total::add(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        exact += value.value<Currency>();
        return;
    }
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
    if (anyFloating)
        return exact.toDouble() + floating;
    return QVariant::fromValue(exact);
}

void ReportSums::add(const ReportItemDataSum *item, const QString &pipeline, const void *owner)
{
    m_index.insert(item, m_entries.size());
    m_entries.push_back(Entry{item, pipeline, owner, {}});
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
    for (Entry &entry : m_entries) {
        if (entry.pipeline == pipelineName && !entry.item->data.field.isEmpty())
            entry.total.add(pipeline.value(entry.item->data.field));
    }
}

QVariant ReportSums::value(const ReportItemDataSum *item) const
{
    const auto it = m_index.constFind(item);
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
    for (std::size_t i = 0; i < m_entries.size() && i < state.size(); ++i)
        m_entries[i].total = state[i];
}
