/*
 * Builds, searches and reads or writes a section's band lists and its groups. Each add helper
 * appends a band of the matching kind to its list and returns it for further setup. findItem and
 * forEachBand walk the lists in fixed orders. toJson and fromJson map each list to a key of the
 * same name. fromJson throws ReportLayoutError for a group without a break field or a group entry
 * that is not an object.
 */
#include "platform/report/ReportSection.h"

#include "platform/report/ReportJson.h"

ReportGroup::ReportGroup(QString groupName, QString breakField)
    : name(std::move(groupName)), field(std::move(breakField))
{
}

ReportBand &ReportGroup::addHeader(const QString &bandName, double height)
{
    // The kind marks the band as a group header for whatever later reads it.
    return ReportBandList::add(headers, ReportBandKind::GroupHeader, bandName, height);
}

ReportBand &ReportGroup::addFooter(const QString &bandName, double height)
{
    return ReportBandList::add(footers, ReportBandKind::GroupFooter, bandName, height);
}

QJsonObject ReportGroup::toJson() const
{
    return QJsonObject{
        {"name", name},
        {"field", field},
        {"keepTogether", keepTogether},
        {"headers", ReportBandList::toJson(headers)},
        {"footers", ReportBandList::toJson(footers)},
    };
}

std::unique_ptr<ReportGroup> ReportGroup::fromJson(const QJsonObject &json)
{
    // The break field is required, because records cannot be compared on an empty field. The
    // group's name only goes into the message.
    auto group = std::make_unique<ReportGroup>(ReportJson::string(json, "name"), ReportJson::string(json, "field"));
    if (group->field.isEmpty())
        throw ReportLayoutError(QStringLiteral("Grupo \"%1\" sem campo de quebra").arg(group->name));
    // Absent keepTogether means the group may split across pages.
    group->keepTogether = ReportJson::boolean(json, "keepTogether", false);
    group->headers = ReportBandList::fromJson(ReportBandKind::GroupHeader, ReportJson::array(json, "headers"));
    group->footers = ReportBandList::fromJson(ReportBandKind::GroupFooter, ReportJson::array(json, "footers"));
    return group;
}

ReportSection::ReportSection(QString pipelineName) : pipeline(std::move(pipelineName))
{
}

ReportSection::~ReportSection() = default;

ReportBand &ReportSection::addTitle(const QString &name, double height)
{
    return ReportBandList::add(titles, ReportBandKind::Title, name, height);
}

ReportBand &ReportSection::addColumnHeader(const QString &name, double height)
{
    return ReportBandList::add(columnHeaders, ReportBandKind::ColumnHeader, name, height);
}

ReportBand &ReportSection::addDetail(const QString &name, double height)
{
    return ReportBandList::add(details, ReportBandKind::Detail, name, height);
}

ReportBand &ReportSection::addColumnFooter(const QString &name, double height)
{
    return ReportBandList::add(columnFooters, ReportBandKind::ColumnFooter, name, height);
}

ReportBand &ReportSection::addSummary(const QString &name, double height)
{
    return ReportBandList::add(summaries, ReportBandKind::Summary, name, height);
}

ReportGroup &ReportSection::addGroup(const QString &name, const QString &field)
{
    // Appended last, which makes it the innermost group.
    groups.push_back(std::make_unique<ReportGroup>(name, field));
    // The group lives in its own allocation, so the returned reference stays valid when the vector
    // grows.
    return *groups.back();
}

ReportItem *ReportSection::findItem(const QString &name) const
{
    // Searches titles, column headers, details, column footers and summaries, then each group's
    // headers and footers. The first match wins, so a duplicated name resolves to the earliest
    // list.
    for (const ReportBands *bands : {&titles, &columnHeaders, &details, &columnFooters, &summaries}) {
        if (ReportItem *found = ReportBandList::findItem(*bands, name))
            return found;
    }
    for (const auto &group : groups) {
        for (const ReportBands *bands : {&group->headers, &group->footers}) {
            if (ReportItem *found = ReportBandList::findItem(*bands, name))
                return found;
        }
    }
    return nullptr;
}

void ReportSection::forEachBand(const std::function<void(ReportBand &)> &visit) const
{
    // Visits groups between column headers and details, an order that differs from findItem's.
    ReportBandList::forEach(titles, visit);
    ReportBandList::forEach(columnHeaders, visit);
    for (const auto &group : groups) {
        ReportBandList::forEach(group->headers, visit);
        ReportBandList::forEach(group->footers, visit);
    }
    ReportBandList::forEach(details, visit);
    ReportBandList::forEach(columnFooters, visit);
    ReportBandList::forEach(summaries, visit);
}

QJsonObject ReportSection::toJson() const
{
    QJsonObject json{{"pipeline", pipeline}};
    // Both link fields are written together whenever either is set.
    if (!masterField.isEmpty() || !detailField.isEmpty()) {
        json.insert("masterField", masterField);
        json.insert("detailField", detailField);
    }
    QJsonArray groupList;
    for (const auto &group : groups)
        groupList.append(group->toJson());
    json.insert("titles", ReportBandList::toJson(titles));
    json.insert("columnHeaders", ReportBandList::toJson(columnHeaders));
    json.insert("groups", groupList);
    json.insert("details", ReportBandList::toJson(details));
    json.insert("columnFooters", ReportBandList::toJson(columnFooters));
    json.insert("summaries", ReportBandList::toJson(summaries));
    return json;
}

std::unique_ptr<ReportSection> ReportSection::fromJson(const QJsonObject &json)
{
    // fromJson reads every key through the ReportJson helpers, with the same names toJson writes.
    auto section = std::make_unique<ReportSection>(ReportJson::string(json, "pipeline"));
    section->masterField = ReportJson::string(json, "masterField");
    section->detailField = ReportJson::string(json, "detailField");
    section->titles = ReportBandList::fromJson(ReportBandKind::Title, ReportJson::array(json, "titles"));
    section->columnHeaders =
        ReportBandList::fromJson(ReportBandKind::ColumnHeader, ReportJson::array(json, "columnHeaders"));
    for (const QJsonValue &value : ReportJson::array(json, "groups")) {
        // A group entry that is not an object rejects the whole layout rather than being skipped.
        if (!value.isObject())
            throw ReportLayoutError(QStringLiteral("Grupo inválido"));
        section->groups.push_back(ReportGroup::fromJson(value.toObject()));
    }
    section->details = ReportBandList::fromJson(ReportBandKind::Detail, ReportJson::array(json, "details"));
    section->columnFooters =
        ReportBandList::fromJson(ReportBandKind::ColumnFooter, ReportJson::array(json, "columnFooters"));
    section->summaries = ReportBandList::fromJson(ReportBandKind::Summary, ReportJson::array(json, "summaries"));
    return section;
}
