#pragma once

#include "platform/base/Currency.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

class ReportItemDataSum;
class ReportPipeline;

// The running sums of a report's sum items. Each sum belongs to an owner
// (its section, its group, or the page) that starts it again, and adds the
// field of every record printed by its pipeline.
class ReportSums {
public:
    // `owner` is the section or group that restarts the sum; null for page sums.
    void add(const ReportItemDataSum *item, const QString &pipeline, const void *owner);
    void restart(const void *owner);
    void restartPageSums() { restart(nullptr); }
    // A record of the pipeline of that name was printed.
    void accumulate(const QString &pipelineName, const ReportPipeline &pipeline);
    // Currency when only money and whole numbers were added, else a double.
    QVariant value(const ReportItemDataSum *item) const;

    struct Total {
        Currency exact;
        double floating = 0;
        bool anyFloating = false;
        void add(const QVariant &value);
        QVariant value() const;
    };
    using State = std::vector<Total>;
    State state() const;
    void restore(const State &state);

private:
    struct Entry {
        const ReportItemDataSum *item;
        const void *owner;
        Total total;
    };
    // A field of a pipeline that sums add up: read once per record however
    // many sums (group, page, report) add it.
    struct Reading {
        QString pipeline;
        QString field;
        std::vector<std::size_t> entries;
    };
    std::vector<Entry> m_entries;
    std::vector<Reading> m_readings;
    QHash<const ReportItemDataSum *, std::size_t> m_index;
};
