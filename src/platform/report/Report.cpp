/*
 * Keeps a report's named pipelines and per-band BeforePrint handlers in hashes, and renders the
 * report by handing it alone to a one-report ReportJob.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportJob.h"

Report::Report(QString layoutName) : name(std::move(layoutName))
{
}

Report::~Report() = default;

void Report::setPipeline(const QString &pipelineName, ReportPipeline *pipeline)
{
    // A null pipeline unbinds the name, so pipeline() then returns null for it.
    if (pipeline)
        m_pipelines.insert(pipelineName, pipeline);
    else
        m_pipelines.remove(pipelineName);
}

ReportPipeline *Report::pipeline(const QString &pipelineName) const
{
    return m_pipelines.value(pipelineName);
}

void Report::setBeforePrint(const QString &bandName, BandEvent handler)
{
    if (handler)
        m_beforePrint.insert(bandName, std::move(handler));
    else
        m_beforePrint.remove(bandName);
}

const Report::BandEvent *Report::beforePrint(const QString &bandName) const
{
    const auto it = m_beforePrint.constFind(bandName);
    // The pointer points into the hash, so it holds only until the next setBeforePrint change.
    return it == m_beforePrint.constEnd() ? nullptr : &*it;
}

ReportDocument Report::render()
{
    ReportJob job;
    job.add(*this);
    return job.render();
}
