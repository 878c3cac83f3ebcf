/*
 * Turns a section's records into printed bands. recordsOf collects the record positions to print,
 * filtered by a master/detail link when one applies. runSection prints titles and column headers,
 * then the records, then column footers and summaries; while the records run it keeps room free
 * for the column footers. runRecords opens and closes groups by comparing break values of
 * neighbouring records. When a keepTogether group runs over a page break, it rewinds the flow,
 * sums, page number and footers to a checkpoint taken at the group's start, then prints the group
 * again from a new page.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"

#include <QSet>

#include <algorithm>

// The walk over a section's records: groups with their headers, footers and
// sums, details with their sub-reports, and groups kept together.

std::vector<int> ReportRenderer::recordsOf(const ReportSection &section, ReportPipeline &source) const
{
    source.open();
    // A link applies only when both fields are set and some section is already printing. The
    // master value is read once, before the source is walked.
    const bool linked = !section.masterField.isEmpty() && !section.detailField.isEmpty() && m_section;
    const QVariant master = linked ? pipeline(QString())->value(section.masterField) : QVariant();
    auto matches = [&] { return !linked || source.value(section.detailField) == master; };

    std::vector<int> records;
    // A CurrentRecord range yields at most one position: the one the source is on, if it has
    // records and matches.
    if (source.range() == ReportPipeline::Range::CurrentRecord) {
        if (source.recordCount() != 0 && matches())
            records.push_back(source.position());
        return records;
    }
    // Walks the whole source and leaves it at eof. Callers return to each record through
    // setPosition.
    for (source.first(); !source.eof(); source.next()) {
        if (matches())
            records.push_back(source.position());
    }
    return records;
}

void ReportRenderer::runSection(ReportSection &section, const std::vector<int> &records)
{
    // Saves the printing section so it can be restored at the end, which lets sub-reports nest.
    ReportSection *parent = std::exchange(m_section, &section);
    const Placement placement = &section == m_layout.body.get() ? Placement::FullWidth : Placement::Column;
    // Resets the totals this section owns, so a sub-report starts from zero each time it runs.
    m_sums.restart(&section);
    printBands(section.titles, placement);
    keepColumnHeadersWithFirstRecord(section, records, placement);
    printColumnHeaders(section);

    m_running.push_back(&section);
    double footerRoom = 0;
    for (const auto &band : section.columnFooters)
        footerRoom += std::max(0.0, prepareBand(*band));
    m_flow.setBottomLimit(m_flow.bottomLimit() - footerRoom);
    if (ReportPipeline *source = sectionPipeline(section))
        runRecords(section, *source, records);
    m_running.pop_back();
    m_flow.setBottomLimit(m_flow.bottomLimit() + footerRoom);

    printColumnFooters(section);
    printBands(section.summaries, placement);
    m_section = parent;
}

void ReportRenderer::keepColumnHeadersWithFirstRecord(ReportSection &section, const std::vector<int> &records,
                                                      Placement placement)
{
    // Nothing to keep together when there are no records or headers, while a page is being
    // started, or at the body top, where a new page would not help.
    if (records.empty() || section.columnHeaders.empty() || m_startingPage || m_flow.atBodyTop())
        return;
    ReportPipeline *source = sectionPipeline(section);
    if (!source)
        return;
    double room = 0;
    for (const auto &band : section.columnHeaders)
        room += std::max(0.0, prepareBand(*band));
    // Positions and calculates the first record so the details are measured with its values.
    source->setPosition(records.front());
    source->calculate();
    for (const auto &band : section.details)
        room += std::max(0.0, prepareBand(*band));
    if (!m_flow.fits(room, placement))
        startPage();
}

ReportRenderer::Checkpoint ReportRenderer::checkpoint(std::size_t record) const
{
    // The record index is stored so that a group moved to a new page resumes at its first record.
    return Checkpoint{m_flow.mark(), m_sums.state(), m_pageNumber, m_footers, m_flow.atBodyTop(), record};
}

void ReportRenderer::restore(const Checkpoint &point)
{
    // Only the state is rewound. The caller reads record and atBodyTop itself.
    m_flow.rewind(point.flow);
    m_sums.restore(point.sums);
    m_pageNumber = point.pageNumber;
    m_footers = point.footers;
}

void ReportRenderer::runRecords(ReportSection &section, ReportPipeline &source, const std::vector<int> &records)
{
    const auto &groups = section.groups;
    const std::size_t levels = groups.size();
    const std::size_t count = records.size();

    // The break values of every record, read once, so that a group's end is
    // known while its last record is still current.
    std::vector<QVariantList> keys(levels ? count : 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        source.setPosition(records[i]);
        for (const auto &group : groups)
            keys[i].append(source.value(group->field));
    }
    // A change at any outer level also starts every inner group. With keys [A,2],[B,2], record 1
    // starts level 1 as well, because level 0 changed.
    auto startsGroup = [&](std::size_t i, std::size_t level) {
        if (i == 0)
            return true;
        for (std::size_t l = 0; l <= level; ++l) {
            if (keys[i][l] != keys[i - 1][l])
                return true;
        }
        return false;
    };
    // The last record ends every open group.
    auto endsGroup = [&](std::size_t i, std::size_t level) { return i + 1 == count || startsGroup(i + 1, level); };

    std::vector<Checkpoint> groupStarts(levels);
    QSet<QPair<std::size_t, std::size_t>> retried;  // (level, first record) of groups moved to a new page
    std::size_t resumeLevel = 0;                    // after a move, the outer groups' headers are already printed
    std::size_t i = 0;
    while (i < count) {
        source.setPosition(records[i]);
        // After a move, starts at the moved level, because the outer headers lie before that
        // checkpoint and are kept.
        for (std::size_t level = resumeLevel; level < levels; ++level) {
            if (!startsGroup(i, level))
                continue;
            // Taken before the header prints, so the header moves with its group.
            groupStarts[level] = checkpoint(i);
            m_sums.restart(groups[level].get());
            printBands(groups[level]->headers, Placement::Column);
        }
        resumeLevel = 0;

        source.calculate();
        printBands(section.details, Placement::Column);
        m_sums.accumulate(section.pipeline, source);

        bool moved = false;
        // Footers print innermost group first.
        for (std::size_t level = levels; level-- > 0;) {
            if (!endsGroup(i, level))
                continue;
            printBands(groups[level]->footers, Placement::Column);
            const Checkpoint &start = groupStarts[level];
            const QPair<std::size_t, std::size_t> key(level, start.record);
            // A group is moved only once. The retried set stops a group taller than a page from
            // looping forever. A group that began at the body top is not moved either.
            if (groups[level]->keepTogether && m_flow.pageCount() > int(start.flow.pages) && !start.atBodyTop &&
                !retried.contains(key)) {
                retried.insert(key);
                restore(start);
                startPage();
                i = start.record;
                resumeLevel = level;
                moved = true;
                // Leaves the outer footers unprinted, since this record is printed again from the
                // group's start.
                break;
            }
        }
        if (!moved)
            ++i;
    }
}
