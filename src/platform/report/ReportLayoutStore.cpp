/*
 * Keeps layouts by name in memory and applies a stored layout to a report. A missing layout is
 * written from the built-in one, and a readable one replaces the built-in one. An unreadable one
 * is logged and left untouched while the built-in layout stays.
 */
#include "platform/report/ReportLayoutStore.h"

#include "platform/report/Report.h"
#include "platform/report/ReportLayoutText.h"

ReportLayoutStore::~ReportLayoutStore() = default;

std::optional<QString> MemoryReportLayoutStore::load(const QString &name)
{
    const auto it = m_layouts.constFind(name);
    if (it == m_layouts.constEnd())
        return std::nullopt;
    return *it;
}

void MemoryReportLayoutStore::save(const QString &name, const QString &text)
{
    // QMap::insert replaces the text already saved under a name, so saving the same name twice
    // keeps one entry and count() does not grow.
    m_layouts.insert(name, text);
}

ReportLayoutSource applyStoredLayout(Report &report, ReportLayoutStore &store,
                                     const std::function<void(const QString &message)> &log)
{
    const std::optional<QString> stored = store.load(report.name);
    if (!stored) {
        store.save(report.name, ReportLayoutText::write(report.layout));
        return ReportLayoutSource::BuiltInSaved;
    }
    ReportLayoutText::ReadResult result = ReportLayoutText::read(*stored);
    if (result.ok()) {
        report.layout = std::move(*result.layout);
        return ReportLayoutSource::Stored;
    }
    if (log)
        log(QStringLiteral("O layout gravado do relatório \"%1\" não pôde ser lido (%2); usado o layout padrão.")
                .arg(report.name, result.error));
    return ReportLayoutSource::BuiltIn;
}
