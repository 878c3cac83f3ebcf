#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

// The console table, then a summary computed from every run's real time
// (ratios against a reference in the same run), and its counters. A benchmark run in
// repetitions counts by the median of its repetitions, under the name its
// runs have, so that one passing load spike on a shared machine does not
// decide its figure.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    using Times = std::map<std::string, double>;
    explicit TimesReporter(std::function<void(const Times &)> summary) : m_summary(std::move(summary)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                record(run.benchmark_name(), run);
            else if (run.aggregate_name == "median")
                record(run.run_name.str(), run);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        m_summary(m_times);
    }

private:
    // The run's time, and each of its counters as "name#counter".
    void record(const std::string &name, const Run &run)
    {
        m_times[name] = run.GetAdjustedRealTime();
        for (const auto &[counter, value] : run.counters)
            m_times[name + "#" + counter] = value;
    }

    std::function<void(const Times &)> m_summary;
    Times m_times;
};
