#pragma once

#include "platform/base/DateTime.h"
#include "platform/report/ReportCallbackPipeline.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportItemContext.h"
#include "platform/report/ReportPageFlow.h"
#include "platform/report/ReportSums.h"

#include <QSet>
#include <QStringList>

#include <vector>

class Report;
class ReportBand;
class ReportGroup;
class ReportLayout;
class ReportSection;

// Lays one report out into pages of primitives: walks the body section over
// its pipeline, with groups, sums, sub-reports, page and column headers and
// footers, keeping groups together and paging from 1. Page counts are filled
// in once the last page is known.
class ReportRenderer : private ReportItemContext {
public:
    ReportRenderer(Report &report, int reportIndex);

    std::vector<ReportPage> render();
    const QStringList &warnings() const { return m_warnings; }
    bool foundNoData() const { return m_noData; }

private:
    using Placement = ReportPageFlow::Placement;
    struct FooterPlan {
        ReportBand *band;
        double height;
    };
    struct Checkpoint {
        ReportPageFlow::Mark flow;
        ReportSums::State sums;
        int pageNumber = 0;
        std::vector<FooterPlan> footers;
        bool atBodyTop = false;
        std::size_t record = 0;
    };

    // ReportItemContext
    ReportPipeline *pipeline(const QString &name) const override;
    // The report's pipeline of that name, opened the first time it is asked for.
    ReportPipeline *namedPipeline(const QString &name) const;
    void closeOpenedPipelines();
    ReportPipeline *sectionPipeline(const ReportSection &section) const;
    QVariant fieldValue(const QString &pipelineName, const QString &field) const override;
    QVariant sumValue(const ReportItemDataSum &item) const override;
    int pageNumber() const override { return m_pageNumber; }
    TDateTime printDateTime() const override { return m_printTime; }
    const FormatSettings &formatSettings() const override;
    void warn(const QString &message) const override;

    void registerSums();
    void registerSums(const ReportSection &section, const QString &pipelineName);

    void startPage();
    void finishPage(const std::vector<FooterPlan> &endFooters = {});
    std::vector<FooterPlan> planFooters(bool lastPageOnly);
    double columnFooterRoom();

    double prepareBand(ReportBand &band);
    void emitBand(ReportBand &band, QPointF origin, double height, double width);
    bool printBand(ReportBand &band, Placement placement);
    void printBands(const std::vector<std::unique_ptr<ReportBand>> &bands, Placement placement);
    void printInEveryColumn(const std::vector<std::unique_ptr<ReportBand>> &bands);
    void printColumnHeaders(ReportSection &section);
    void printColumnFooters(ReportSection &section);

    std::vector<int> recordsOf(const ReportSection &section, ReportPipeline &source) const;
    void runSection(ReportSection &section, const std::vector<int> &records);
    // Column headers never stand alone at the bottom of a page: when they
    // and the first record's details do not fit, the section starts on a
    // new page.
    void keepColumnHeadersWithFirstRecord(ReportSection &section, const std::vector<int> &records,
                                          Placement placement);
    void runRecords(ReportSection &section, ReportPipeline &source, const std::vector<int> &records);
    Checkpoint checkpoint(std::size_t record) const;
    void restore(const Checkpoint &point);
    void resolvePageCounts(std::vector<ReportPage> &pages) const;

    Report &m_report;
    const ReportLayout &m_layout;
    int m_reportIndex;
    ReportPageFlow m_flow;
    ReportSums m_sums;
    mutable ReportCallbackPipeline m_singleRecord;  // the body of a report without a pipeline
    TDateTime m_printTime;
    int m_pageNumber = 0;
    std::vector<FooterPlan> m_footers;       // page footers of the current page
    std::vector<ReportSection *> m_running;  // sections in progress, outermost first
    ReportSection *m_section = nullptr;      // whose bands print now
    bool m_noData = false;
    bool m_startingPage = false;  // headers and footers of a page being made print where they fall
    mutable QStringList m_warnings;
    mutable std::vector<ReportPipeline *> m_opened;  // pipelines this run opened: closed when it ends
    mutable QSet<QPair<const ReportPipeline *, QString>> m_checkedFields;
};
