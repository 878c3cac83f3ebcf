/*
 * Lays out a Report's bands into pages of primitives. `render` takes the body's records, starts
 * the first page, runs the body section and ends with the last-page footers. Each band goes
 * through `prepareBand` (BeforePrint handler, visibility, grown height), is placed by `m_flow`,
 * has its items emitted onto the current page, and then runs its sub-reports. `startPage` and
 * `finishPage` bracket each page with page headers, the running sections' column bands and page
 * footers, whose room is reserved at the start. `m_section` is swapped around these steps so items
 * read the right section's data, and pipelines opened here are closed at the end, also on failure.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportLayout.h"

#include <QSet>

#include <exception>

#include <algorithm>

ReportRenderer::ReportRenderer(Report &report, int reportIndex)
    : m_report(report), m_layout(report.layout), m_reportIndex(reportIndex), m_flow(report.layout.page)
{
}

// ---- what items read ----

ReportPipeline *ReportRenderer::namedPipeline(const QString &name) const
{
    // A pipeline opened here is remembered so it can be closed at the end; one already open is
    // left as it is.
    if (ReportPipeline *found = m_report.pipeline(name)) {
        if (!found->isOpen()) {
            found->open();
            m_opened.push_back(found);
        }
        return found;
    }
    warn(QStringLiteral("O relatório \"%1\" não recebeu os dados \"%2\"").arg(m_report.name, name));
    // Callers skip what needs a missing pipeline; the warning is kept once.
    return nullptr;
}

ReportPipeline *ReportRenderer::sectionPipeline(const ReportSection &section) const
{
    // A section without a pipeline name walks `m_singleRecord`.
    return section.pipeline.isEmpty() ? &m_singleRecord : namedPipeline(section.pipeline);
}

ReportPipeline *ReportRenderer::pipeline(const QString &name) const
{
    if (!name.isEmpty())
        return namedPipeline(name);
    // An empty name means the current section's pipeline, or the body's before any section is set.
    return sectionPipeline(m_section ? *m_section : *m_layout.body);
}

QVariant ReportRenderer::fieldValue(const QString &pipelineName, const QString &field) const
{
    const ReportPipeline *source = pipeline(pipelineName);
    if (!source)
        return {};
    // Each pipeline and field pair is checked and warned about once; the value is still read even
    // when the field is missing.
    const QPair<const ReportPipeline *, QString> key(source, field);
    if (!m_checkedFields.contains(key)) {
        m_checkedFields.insert(key);
        if (!source->hasField(field))
            warn(QStringLiteral("O relatório \"%1\" pede o campo \"%2\", que os dados \"%3\" não têm")
                     .arg(m_report.name, field,
                          pipelineName.isEmpty() && m_section ? m_section->pipeline : pipelineName));
    }
    return source->value(field);
}

QVariant ReportRenderer::sumValue(const ReportItemDataSum &item) const
{
    return m_sums.value(&item);
}

const FormatSettings &ReportRenderer::formatSettings() const
{
    return m_report.formatSettings;
}

void ReportRenderer::warn(const QString &message) const
{
    // Duplicate messages are dropped and the first order is kept.
    if (!m_warnings.contains(message))
        m_warnings.append(message);
}

// ---- sums ----

void ReportRenderer::registerSums()
{
    const QString bodyPipeline = m_layout.body->pipeline;
    auto addPageSums = [&](ReportBand &band) {
        for (const auto &item : band.items) {
            if (const auto *sum = dynamic_cast<const ReportItemDataSum *>(item.get()))
                m_sums.add(sum, sum->data.pipeline.isEmpty() ? bodyPipeline : sum->data.pipeline, nullptr);
        }
    };
    for (const auto &band : m_layout.pageHeaders)
        addPageSums(*band);
    for (const auto &band : m_layout.pageFooters)
        addPageSums(*band);
    registerSums(*m_layout.body, bodyPipeline);
}

void ReportRenderer::registerSums(const ReportSection &section, const QString &pipelineName)
{
    auto addBands = [&](const ReportBands &bands, const void *owner) {
        for (const auto &band : bands) {
            for (const auto &item : band->items) {
                if (const auto *sum = dynamic_cast<const ReportItemDataSum *>(item.get()))
                    m_sums.add(sum, sum->data.pipeline.isEmpty() ? pipelineName : sum->data.pipeline, owner);
            }
            // Sub-reports register their own sums against their own pipeline, recursively.
            for (const auto &sub : band->subReports)
                registerSums(*sub, sub->pipeline);
        }
    };
    // Section bands are owned by the section; group headers and footers by their group.
    for (const ReportBands *bands :
         {&section.titles, &section.columnHeaders, &section.details, &section.columnFooters, &section.summaries})
        addBands(*bands, &section);
    for (const auto &group : section.groups) {
        addBands(group->headers, group.get());
        addBands(group->footers, group.get());
    }
}

// ---- pages ----

void ReportRenderer::startPage()
{
    // The previous page gets its column and page footers before the new one begins.
    if (m_flow.hasPage())
        finishPage();
    ReportPage &page = m_flow.addPage();
    ++m_pageNumber;
    page.reportIndex = m_reportIndex;
    page.pageNumber = m_pageNumber;
    m_sums.restartPageSums();

    // Headers print with the body as the current section, and with `m_startingPage` set so
    // `printBand` never breaks the page again from inside here.
    ReportSection *current = std::exchange(m_section, m_layout.body.get());
    const bool starting = std::exchange(m_startingPage, true);
    for (const auto &band : m_layout.pageHeaders) {
        if (!band->firstPageOnly || m_pageNumber == 1)
            printBand(*band, Placement::FullWidth);
    }
    // Footers are planned now so their room can be kept: a page bottom at 287 with footers of 10
    // and 5 leaves the body a limit of 272.
    m_footers = planFooters(false);
    double footerRoom = 0;
    for (const FooterPlan &footer : m_footers)
        footerRoom += footer.height;
    m_flow.setBottomLimit(m_flow.pageBottom() - footerRoom);
    for (ReportSection *section : m_running) {
        m_section = section;
        printColumnHeaders(*section);
    }
    // Room for the running sections' column footers is kept as well, once their headers are
    // printed.
    m_flow.setBottomLimit(m_flow.bottomLimit() - columnFooterRoom());
    m_startingPage = starting;
    m_section = current;
    // Marks where the body starts, so a band too tall even there is printed cut instead of moving
    // from page to page.
    m_flow.markBodyTop();
}

std::vector<ReportRenderer::FooterPlan> ReportRenderer::planFooters(bool lastPageOnly)
{
    ReportSection *current = std::exchange(m_section, m_layout.body.get());
    std::vector<FooterPlan> plans;
    for (const auto &band : m_layout.pageFooters) {
        // Only footers with the matching last-page flag are taken; first-page-only ones are
        // planned only on page 1.
        if (band->lastPageOnly != lastPageOnly || (band->firstPageOnly && m_pageNumber > 1))
            continue;
        const double height = prepareBand(*band);
        // Hidden bands, with a height of -1, get no place.
        if (height >= 0)
            plans.push_back({band.get(), height});
    }
    m_section = current;
    return plans;
}

double ReportRenderer::columnFooterRoom()
{
    ReportSection *current = m_section;
    double room = 0;
    for (ReportSection *section : m_running) {
        m_section = section;
        for (const auto &band : section->columnFooters)
            room += std::max(0.0, prepareBand(*band));
    }
    m_section = current;
    return room;
}

void ReportRenderer::finishPage(const std::vector<FooterPlan> &endFooters)
{
    ReportSection *current = m_section;
    const bool starting = std::exchange(m_startingPage, true);
    // Column footers go in the reverse order of `m_running`.
    for (auto it = m_running.rbegin(); it != m_running.rend(); ++it) {
        m_section = *it;
        printColumnFooters(**it);
    }
    m_section = m_layout.body.get();

    // Page footers stand at the bottom of the page, in layout order.
    std::vector<FooterPlan> footers = m_footers;
    // Last-page footers join the ones planned at the page's start, then all are put in layout
    // order.
    footers.insert(footers.end(), endFooters.begin(), endFooters.end());
    // A footer's rank is its position in the layout's list of page footers.
    auto order = [&](const FooterPlan &plan) {
        return std::find_if(m_layout.pageFooters.begin(), m_layout.pageFooters.end(),
                            [&](const auto &band) { return band.get() == plan.band; });
    };
    std::stable_sort(footers.begin(), footers.end(),
                     [&](const FooterPlan &a, const FooterPlan &b) { return order(a) < order(b); });
    // The total height is taken off the page bottom first, then the footers go top to bottom:
    // heights 10 and 5 under a bottom of 287 stand at 272 and 282.
    double y = m_flow.pageBottom();
    for (const FooterPlan &footer : footers)
        y -= footer.height;
    for (const FooterPlan &footer : footers) {
        emitBand(*footer.band, QPointF(m_flow.left(), y), footer.height, m_flow.width(Placement::FullWidth));
        y += footer.height;
    }
    m_footers.clear();
    m_startingPage = starting;
    m_section = current;
}

// ---- bands ----

double ReportRenderer::prepareBand(ReportBand &band)
{
    // The handler runs at every preparation, also again after a page break; the page number given
    // is at least 1, even before the first page.
    if (const Report::BandEvent *handler = m_report.beforePrint(band.name))
        (*handler)(band, ReportPrintState{std::max(m_pageNumber, 1)});
    if (!band.visible)
        return -1;
    double height = band.height;
    for (const auto &item : band.items) {
        // A growing item stretches the band to its own bottom: a band of 8 with an item at y 2
        // needing 12 becomes 14.
        if (item->visible && item->grows())
            height = std::max(height, item->rect.y() + item->contentHeight(*this));
    }
    return height;
}

void ReportRenderer::emitBand(ReportBand &band, QPointF origin, double height, double width)
{
    ReportPage &page = m_flow.page();
    // The band colour is a borderless filled rectangle added before the items, so it lies under
    // them.
    if (band.color.isValid())
        page.items.push_back(ReportRectPrimitive{QRectF(origin, QSizeF(width, height)), 0, QColor(), band.color});
    const ReportItemArea area{origin, height};
    for (const auto &item : band.items) {
        if (item->visible)
            item->render(*this, area, page);
    }
}

bool ReportRenderer::printBand(ReportBand &band, Placement placement)
{
    double height = prepareBand(band);
    if (height < 0)
        return false;
    // A new page is started only outside page setup, when the band does not fit and the body is
    // not already at its top; it is prepared again because its handler sees the new page.
    if (!m_startingPage && !m_flow.fits(height, placement) && !m_flow.atBodyTop()) {
        startPage();
        height = prepareBand(band);
        if (height < 0)
            return false;
    }
    // Still too tall: it is placed anyway, cut, with a warning.
    if (!m_startingPage && !m_flow.fits(height, placement))
        warn(QStringLiteral("A faixa \"%1\" do relatório \"%2\" não cabe numa página e sai cortada")
                 .arg(band.name, m_report.name));
    const QPointF origin = m_flow.place(height, placement);
    emitBand(band, origin, height, m_flow.width(placement));
    // Sub-reports run after their band, from where it ends.
    for (const auto &sub : band.subReports) {
        if (ReportPipeline *source = sectionPipeline(*sub))
            runSection(*sub, recordsOf(*sub, *source));
    }
    return true;
}

void ReportRenderer::printBands(const ReportBands &bands, Placement placement)
{
    for (const auto &band : bands)
        printBand(*band, placement);
}

void ReportRenderer::printInEveryColumn(const ReportBands &bands)
{
    for (const auto &band : bands) {
        double height = prepareBand(*band);
        if (height < 0)
            continue;
        // Same page break as `printBand`, but the fit is tested at full width and the band is then
        // copied into every column.
        if (!m_startingPage && !m_flow.fits(height, Placement::FullWidth) && !m_flow.atBodyTop()) {
            startPage();
            height = prepareBand(*band);
            if (height < 0)
                continue;
        }
        const double width = m_flow.width(Placement::Column);
        for (const QPointF &origin : m_flow.placeInEveryColumn(height))
            emitBand(*band, origin, height, width);
    }
}

void ReportRenderer::printColumnHeaders(ReportSection &section)
{
    // Column bands of the body go in every column; those of sub-reports print once, in the current
    // column.
    if (&section == m_layout.body.get())
        printInEveryColumn(section.columnHeaders);
    else
        printBands(section.columnHeaders, Placement::Column);
}

void ReportRenderer::printColumnFooters(ReportSection &section)
{
    if (&section == m_layout.body.get())
        printInEveryColumn(section.columnFooters);
    else
        printBands(section.columnFooters, Placement::Column);
}

void ReportRenderer::resolvePageCounts(std::vector<ReportPage> &pages) const
{
    // The count is known only once all pages exist; pending texts have the placeholder replaced,
    // so 12 pages put "12" in place.
    const int count = int(pages.size());
    for (ReportPage &page : pages) {
        page.pageCount = count;
        for (ReportPrimitive &primitive : page.items) {
            auto *text = std::get_if<ReportTextPrimitive>(&primitive);
            if (!text || !text->pageCountPending)
                continue;
            for (QString &line : text->lines)
                line.replace(ReportPageCountPlaceholder, QString::number(count));
            text->pageCountPending = false;
        }
    }
}

void ReportRenderer::closeOpenedPipelines()
{
    // Last opened, first closed; one that fails does not keep the others
    // open, and the first failure is raised once all are closed.
    std::exception_ptr failure;
    while (!m_opened.empty()) {
        ReportPipeline *pipeline = m_opened.back();
        m_opened.pop_back();
        try {
            pipeline->close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

std::vector<ReportPage> ReportRenderer::render()
{
    // A run that fails still closes what it opened (the failure is the one raised).
    struct CloseOnFailure {
        ReportRenderer &renderer;
        // On a normal return nothing is left open and this does nothing; its own errors are
        // swallowed so the failure that unwound the run is the one raised.
        ~CloseOnFailure()
        {
            try {
                renderer.closeOpenedPipelines();
            } catch (...) {
            }
        }
    } closeOnFailure{*this};
    // The print time is fixed once for the whole run.
    m_printTime = m_report.printDateTime.value_or(Now());
    if (m_report.BeforeReport)
        m_report.BeforeReport(m_report);
    // Sums are registered after BeforeReport has run.
    registerSums();

    ReportSection &body = *m_layout.body;
    ReportPipeline *source = sectionPipeline(body);
    const std::vector<int> records = source ? recordsOf(body, *source) : std::vector<int>();
    // No pipeline or no records both count as no data; OnNoData is called only when the layout has
    // a no-data message.
    if (records.empty()) {
        m_noData = true;
        if (m_layout.noDataMessage && m_report.OnNoData)
            m_report.OnNoData(m_report);
    }

    // The blank-page mode gives one page numbered 1, with no bands at all.
    if (m_noData && m_layout.noDataMode == ReportLayout::NoDataMode::BlankPage) {
        ReportPage &page = m_flow.addPage();
        page.reportIndex = m_reportIndex;
        page.pageNumber = m_pageNumber = 1;
    } else {
        startPage();
        runSection(body, records);
        // The last-page footers are prepared with the body as the current section.
        m_section = &body;
        std::vector<FooterPlan> endFooters = planFooters(true);
        double room = 0;
        for (const FooterPlan &footer : endFooters)
            room += footer.height;
        // If the last-page footers do not fit above the limit left on this page, they go on a new
        // page of their own.
        if (room > 0 && !m_flow.fits(room, Placement::FullWidth)) {
            startPage();
            endFooters = planFooters(true);
        }
        finishPage(endFooters);
    }
    // Closed here so a closing error is raised; the guard then finds nothing left.
    closeOpenedPipelines();
    std::vector<ReportPage> pages = m_flow.takePages();
    resolvePageCounts(pages);
    return pages;
}
