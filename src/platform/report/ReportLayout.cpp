/*
 * Holds one report's design and converts it to and from JSON. The layout owns its page setup, the
 * page header and footer band lists, and a body section. Lookups search page headers, then the
 * body, then page footers, and the first match in that order wins. fromJson builds every part
 * through the ReportJson readers, so any malformed value aborts the whole read with
 * ReportLayoutError.
 */
#include "platform/report/ReportLayout.h"

#include "platform/report/ReportJson.h"

namespace {

// Index i names NoDataMode value i, so the order must follow the enum's declaration.
const char *const noDataModeNames[] = {"blankReport", "blankPage"};

}  // namespace

// The body is created here and replaced only by fromJson, so callers can dereference it without a
// null check.
ReportLayout::ReportLayout() : body(std::make_unique<ReportSection>())
{
}

ReportLayout::~ReportLayout() = default;
ReportLayout::ReportLayout(ReportLayout &&) noexcept = default;
ReportLayout &ReportLayout::operator=(ReportLayout &&) noexcept = default;

ReportBand &ReportLayout::addPageHeader(const QString &name, double height)
{
    return ReportBandList::add(pageHeaders, ReportBandKind::PageHeader, name, height);
}

ReportBand &ReportLayout::addPageFooter(const QString &name, double height)
{
    return ReportBandList::add(pageFooters, ReportBandKind::PageFooter, name, height);
}

void ReportLayout::forEachBand(const std::function<void(ReportBand &)> &visit) const
{
    ReportBandList::forEach(pageHeaders, visit);
    body->forEachBand(visit);
    ReportBandList::forEach(pageFooters, visit);
}

ReportBand *ReportLayout::findBand(const QString &name) const
{
    ReportBand *found = nullptr;
    // forEachBand cannot stop early; the !found test keeps the first band with that name when
    // several share it.
    forEachBand([&](ReportBand &band) {
        if (!found && band.name == name)
            found = &band;
    });
    return found;
}

ReportItem *ReportLayout::findItem(const QString &name) const
{
    // Same order as forEachBand, so a name found in a page header hides one in the body or the
    // page footers.
    if (ReportItem *found = ReportBandList::findItem(pageHeaders, name))
        return found;
    if (ReportItem *found = body->findItem(name))
        return found;
    return ReportBandList::findItem(pageFooters, name);
}

QJsonObject ReportLayout::toJson() const
{
    return QJsonObject{
        {"page", page.toJson()},
        {"noData",
         QJsonObject{{"mode", ReportJson::enumName(noDataMode, noDataModeNames)}, {"message", noDataMessage}}},
        {"pageHeaders", ReportBandList::toJson(pageHeaders)},
        {"body", body->toJson()},
        {"pageFooters", ReportBandList::toJson(pageFooters)},
    };
}

ReportLayout ReportLayout::fromJson(const QJsonObject &json)
{
    ReportLayout layout;
    // A missing "page" or "noData" object reads as empty, and every value inside it then takes its
    // default.
    layout.page = ReportPageSetup::fromJson(ReportJson::object(json, "page"));
    const QJsonObject noData = ReportJson::object(json, "noData");
    // An unknown mode name throws; a missing one gives BlankReport.
    layout.noDataMode = ReportJson::enumeration(noData, "mode", noDataModeNames, NoDataMode::BlankReport);
    // Read as a boolean, matching the bool toJson writes under "message".
    layout.noDataMessage = ReportJson::boolean(noData, "message", false);
    // Each list reader is told its band kind, so bands read from "pageHeaders" are always page
    // headers.
    layout.pageHeaders = ReportBandList::fromJson(ReportBandKind::PageHeader, ReportJson::array(json, "pageHeaders"));
    layout.body = ReportSection::fromJson(ReportJson::object(json, "body"));
    layout.pageFooters = ReportBandList::fromJson(ReportBandKind::PageFooter, ReportJson::array(json, "pageFooters"));
    return layout;
}
