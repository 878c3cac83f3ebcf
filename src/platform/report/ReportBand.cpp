/*
 * Builds and walks the tree of bands, items and nested sub-report sections, and turns it to and
 * from JSON. Bands own their items and sections. Searches and visits go depth-first, a band's own
 * items before its sections, so the first match in that order wins. Reading JSON rebuilds items
 * through the item factory by their type key. Any malformed entry throws ReportLayoutError.
 */
#include "platform/report/ReportBand.h"

#include "platform/report/ReportItemFactory.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportSection.h"

ReportBand::ReportBand(ReportBandKind bandKind, QString bandName, double bandHeight)
    : kind(bandKind), name(std::move(bandName)), height(bandHeight)
{
}

ReportBand::~ReportBand() = default;

ReportSection &ReportBand::addSubReport(const QString &pipeline)
{
    // The band owns the section; the returned reference stays valid as more sections are added,
    // since the vector holds pointers.
    subReports.push_back(std::make_unique<ReportSection>(pipeline));
    return *subReports.back();
}

ReportItem *ReportBand::findItem(const QString &itemName) const
{
    for (const auto &item : items) {
        if (item->name == itemName)
            return item.get();
    }
    for (const auto &section : subReports) {
        if (ReportItem *found = section->findItem(itemName))
            return found;
    }
    return nullptr;
}

QJsonObject ReportBand::toJson() const
{
    QJsonObject json{{"name", name}, {"height", height}};
    // Only values that differ from the defaults fromJson assumes are written, so visible appears
    // only as false and the page flags only as true.
    if (!visible)
        json.insert("visible", false);
    if (firstPageOnly)
        json.insert("firstPageOnly", true);
    if (lastPageOnly)
        json.insert("lastPageOnly", true);
    if (color.isValid())
        ReportJson::setColor(json, "color", color);
    QJsonArray itemList;
    for (const auto &item : items)
        itemList.append(item->toJson());
    json.insert("items", itemList);
    if (!subReports.empty()) {
        QJsonArray sections;
        for (const auto &section : subReports)
            sections.append(section->toJson());
        json.insert("subReports", sections);
    }
    return json;
}

std::unique_ptr<ReportBand> ReportBand::fromJson(ReportBandKind kind, const QJsonObject &json)
{
    auto band =
        std::make_unique<ReportBand>(kind, ReportJson::string(json, "name"), ReportJson::number(json, "height", 0));
    // Height is 0 when absent; only negative values are rejected.
    if (band->height < 0)
        throw ReportLayoutError(QStringLiteral("Altura negativa na faixa \"%1\"").arg(band->name));
    band->visible = ReportJson::boolean(json, "visible", true);
    band->firstPageOnly = ReportJson::boolean(json, "firstPageOnly", false);
    band->lastPageOnly = ReportJson::boolean(json, "lastPageOnly", false);
    band->color = ReportJson::color(json, "color", QColor());
    for (const QJsonValue &value : ReportJson::array(json, "items")) {
        if (!value.isObject())
            throw ReportLayoutError(QStringLiteral("Item inválido na faixa \"%1\"").arg(band->name));
        const QJsonObject itemJson = value.toObject();
        const QString type = ReportJson::string(itemJson, "type");
        // The factory returns null for an unknown type key, which fails the whole load rather than
        // dropping the item.
        auto item = createReportItem(type);
        if (!item)
            throw ReportLayoutError(QStringLiteral("Tipo de item desconhecido: \"%1\"").arg(type));
        item->readJson(itemJson);
        band->items.push_back(std::move(item));
    }
    for (const QJsonValue &value : ReportJson::array(json, "subReports")) {
        if (!value.isObject())
            throw ReportLayoutError(QStringLiteral("Sub-relatório inválido na faixa \"%1\"").arg(band->name));
        band->subReports.push_back(ReportSection::fromJson(value.toObject()));
    }
    return band;
}

namespace ReportBandList {

// The reference stays valid as more bands are appended, since the list holds pointers.
ReportBand &add(ReportBands &bands, ReportBandKind kind, const QString &name, double height)
{
    bands.push_back(std::make_unique<ReportBand>(kind, name, height));
    return *bands.back();
}

QJsonArray toJson(const ReportBands &bands)
{
    QJsonArray json;
    for (const auto &band : bands)
        json.append(band->toJson());
    return json;
}

ReportBands fromJson(ReportBandKind kind, const QJsonArray &json)
{
    ReportBands bands;
    // Every band of the array gets the same kind. toJson writes no kind, so the caller decides it
    // by where the array sits.
    for (const QJsonValue &value : json) {
        if (!value.isObject())
            throw ReportLayoutError(QStringLiteral("Faixa inválida"));
        bands.push_back(ReportBand::fromJson(kind, value.toObject()));
    }
    return bands;
}

ReportItem *findItem(const ReportBands &bands, const QString &name)
{
    for (const auto &band : bands) {
        if (ReportItem *found = band->findItem(name))
            return found;
    }
    return nullptr;
}

// Pre-order: a band is visited before the bands of its sub-reports, which forEachBand walks in
// turn.
void forEach(const ReportBands &bands, const std::function<void(ReportBand &)> &visit)
{
    for (const auto &band : bands) {
        visit(*band);
        for (const auto &section : band->subReports)
            section->forEachBand(visit);
    }
}

}  // namespace ReportBandList
