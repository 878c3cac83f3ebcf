#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

// The console table, then a summary computed from every run's real time
// (ratios against a reference in the same run).
class TimesReporter : public benchmark::ConsoleReporter {
public:
    using Times = std::map<std::string, double>;
    explicit TimesReporter(std::function<void(const Times &)> summary) : m_summary(std::move(summary)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        m_summary(m_times);
    }

private:
    std::function<void(const Times &)> m_summary;
    Times m_times;
};
