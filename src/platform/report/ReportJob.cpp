/*
 * Renders each report of the job in order into one document. It appends each report's pages,
 * merges warnings while dropping duplicates, and records the names of reports that found no data.
 */
#include "platform/report/ReportJob.h"

#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"

ReportDocument ReportJob::render() const
{
    ReportDocument document;
    for (std::size_t index = 0; index < m_reports.size(); ++index) {
        Report &report = *m_reports[index];
        ReportRenderer renderer(report, int(index));
        std::vector<ReportPage> pages = renderer.render();
        for (ReportPage &page : pages)
            document.pages.push_back(std::move(page));
        for (const QString &warning : renderer.warnings()) {
            if (!document.warnings.contains(warning))
                document.warnings.append(warning);
        }
        if (renderer.foundNoData())
            document.reportsWithoutData.append(report.name);
    }
    // The job's own title wins. Otherwise the first report's document info is used, and an empty
    // job keeps the document's default info.
    if (!info.title.isEmpty())
        document.info = info;
    else if (!m_reports.empty())
        document.info = m_reports.front()->documentInfo;
    return document;
}
