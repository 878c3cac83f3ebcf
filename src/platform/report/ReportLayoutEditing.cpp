/*
 * Makes editor-side changes to a ReportLayout: adding and removing items, bands and groups,
 * picking names no other part uses, and the Portuguese labels shown for item types and band kinds.
 * New parts are named through uniqueName, which scans every band, item and group of every section.
 * Removals find their target by address, not by name, so they act only on a part this layout
 * holds. sections lists the body first and then each sub-report in band order, and the group and
 * band-list walks build on it.
 */
#include "platform/report/ReportLayoutEditing.h"

#include "platform/report/ReportItemFactory.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportLayout.h"

#include <algorithm>

namespace ReportLayoutEditing {

namespace {

// The order here is the order itemTypes returns; each type string is passed to createReportItem
// and used as the new item's name prefix.
const struct {
    const char *type;
    const char *label;
} itemTypeNames[] = {
    {"label", "Texto"},
    {"dataText", "Campo"},
    {"dataSum", "Soma de campo"},
    {"memo", "Texto de várias linhas"},
    {"systemField", "Página, data e hora"},
    {"richText", "Texto formatado"},
    {"line", "Linha"},
    {"shape", "Retângulo"},
    {"image", "Imagem"},
    {"barcode", "Código de barras"},
};

// Removes the first band of the list that matches; false when none does.
template <typename Visit>
bool eraseFrom(ReportBands &bands, const Visit &matches)
{
    // Matches are tested on the band itself, not on the pointer that holds it.
    const auto it = std::find_if(bands.begin(), bands.end(), [&](const auto &band) { return matches(*band); });
    if (it == bands.end())
        return false;
    bands.erase(it);
    return true;
}

// Every list of bands of a section (group bands included).
std::vector<ReportBands *> bandLists(ReportSection &section)
{
    // Group header and footer lists are included, so removeBand also finds group bands.
    std::vector<ReportBands *> lists{&section.titles, &section.columnHeaders, &section.details,
                                     &section.columnFooters, &section.summaries};
    for (const auto &group : section.groups) {
        lists.push_back(&group->headers);
        lists.push_back(&group->footers);
    }
    return lists;
}

std::vector<ReportBands *> bandLists(ReportLayout &layout)
{
    // Page bands first, then every band list of every section, sub-reports included.
    std::vector<ReportBands *> lists{&layout.pageHeaders, &layout.pageFooters};
    for (ReportSection *section : sections(layout)) {
        for (ReportBands *list : bandLists(*section))
            lists.push_back(list);
    }
    return lists;
}

}  // namespace

bool nameInUse(const ReportLayout &layout, const QString &name)
{
    // Bands and items come from the layout's own lookups; group names need the section walk below,
    // since findBand and findItem do not look at groups.
    if (layout.findBand(name) || layout.findItem(name))
        return true;
    for (ReportSection *section : sections(layout)) {
        for (const auto &group : section->groups) {
            if (group->name == name)
                return true;
        }
    }
    return false;
}

ReportLayout copy(const ReportLayout &layout)
{
    // A full copy made by writing the layout to JSON and reading it back, so the copy holds
    // exactly what toJson writes and shares no parts with the original.
    return ReportLayout::fromJson(layout.toJson());
}

QString uniqueName(const ReportLayout &layout, const QString &prefix)
{
    // Returns the first free number, not the one after the highest: with "label2" taken and
    // "label1" free, prefix "label" gives "label1".
    for (int number = 1;; ++number) {
        const QString name = prefix + QString::number(number);
        if (!nameInUse(layout, name))
            return name;
    }
}

QStringList itemTypes()
{
    QStringList types;
    for (const auto &entry : itemTypeNames)
        types.append(QLatin1String(entry.type));
    return types;
}

QString itemTypeLabel(const QString &typeName)
{
    for (const auto &entry : itemTypeNames) {
        if (typeName == QLatin1String(entry.type))
            return QString::fromUtf8(entry.label);
    }
    // An unknown type name is shown as it stands.
    return typeName;
}

QString bandKindLabel(ReportBandKind kind)
{
    switch (kind) {
    case ReportBandKind::PageHeader:
        return QStringLiteral("Cabeçalho de página");
    case ReportBandKind::Title:
        return QStringLiteral("Título");
    case ReportBandKind::ColumnHeader:
        return QStringLiteral("Cabeçalho de colunas");
    case ReportBandKind::GroupHeader:
        return QStringLiteral("Cabeçalho de grupo");
    case ReportBandKind::Detail:
        return QStringLiteral("Detalhe");
    case ReportBandKind::GroupFooter:
        return QStringLiteral("Rodapé de grupo");
    case ReportBandKind::ColumnFooter:
        return QStringLiteral("Rodapé de colunas");
    case ReportBandKind::Summary:
        return QStringLiteral("Sumário");
    case ReportBandKind::PageFooter:
        return QStringLiteral("Rodapé de página");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

ReportItem &addItem(ReportLayout &layout, ReportBand &band, const QString &typeName)
{
    // An unknown type throws before the layout is touched.
    std::unique_ptr<ReportItem> item = createReportItem(typeName);
    if (!item)
        throw ReportLayoutError(QStringLiteral("Tipo de item desconhecido: \"%1\"").arg(typeName));
    // The name is picked before the item joins the band, and the item is not yet in the layout, so
    // it cannot collide with itself.
    item->name = uniqueName(layout, typeName);
    const bool line = typeName == QLatin1String("line");
    // 30 mm wide; a line gets no height, and other items fit the band up to 5 mm: a band of 8 mm
    // gives 5, of 3 mm gives 3, of 0 mm gives 1.
    item->rect = QRectF(0, 0, 30, line ? 0 : std::min(5.0, std::max(band.height, 1.0)));
    band.items.push_back(std::move(item));
    return *band.items.back();
}

ReportBand &addBand(ReportLayout &layout, ReportSection &section, ReportBandKind kind)
{
    // Every new band is named "bnd" plus a number and is 10 mm high.
    const QString name = uniqueName(layout, QStringLiteral("bnd"));
    constexpr double height = 10;
    switch (kind) {
    case ReportBandKind::PageHeader:
        return layout.addPageHeader(name, height);
    case ReportBandKind::PageFooter:
        return layout.addPageFooter(name, height);
    case ReportBandKind::Title:
        return section.addTitle(name, height);
    case ReportBandKind::ColumnHeader:
        return section.addColumnHeader(name, height);
    case ReportBandKind::ColumnFooter:
        return section.addColumnFooter(name, height);
    case ReportBandKind::Summary:
        return section.addSummary(name, height);
    case ReportBandKind::Detail:
    case ReportBandKind::GroupHeader:
    case ReportBandKind::GroupFooter:
        break;
    }
    // Group bands exist only through addGroup, so asking for them here throws; Detail is the only
    // kind that reaches addDetail.
    if (kind != ReportBandKind::Detail)
        throw ReportLayoutError(QStringLiteral("Faixas de grupo são criadas com o grupo."));
    return section.addDetail(name, height);
}

ReportGroup &addGroup(ReportLayout &layout, ReportSection &section, const QString &field)
{
    // A blank or all-space field throws; the stored field is trimmed.
    if (field.trimmed().isEmpty())
        throw ReportLayoutError(QStringLiteral("Informe o campo de quebra do grupo."));
    ReportGroup &group = section.addGroup(uniqueName(layout, QStringLiteral("grp")), field.trimmed());
    // Each name is picked after the previous part has been added to the section, and group header
    // and footer bands are 8 mm high.
    group.addHeader(uniqueName(layout, QStringLiteral("bnd")), 8);
    group.addFooter(uniqueName(layout, QStringLiteral("bnd")), 8);
    return group;
}

bool removeItem(ReportLayout &layout, const ReportItem &item)
{
    bool removed = false;
    // Once an item is erased the remaining bands are skipped, since forEachBand cannot stop the
    // walk.
    layout.forEachBand([&](ReportBand &band) {
        if (removed)
            return;
        const auto it = std::find_if(band.items.begin(), band.items.end(),
                                     [&](const auto &candidate) { return candidate.get() == &item; });
        if (it != band.items.end()) {
            band.items.erase(it);
            removed = true;
        }
    });
    return removed;
}

bool removeBand(ReportLayout &layout, const ReportBand &band)
{
    // Stops at the first list that held the band; the band's items go with it.
    for (ReportBands *list : bandLists(layout)) {
        if (eraseFrom(*list, [&](const ReportBand &candidate) { return &candidate == &band; }))
            return true;
    }
    return false;
}

bool removeGroup(ReportLayout &layout, const ReportGroup &group)
{
    // The group's header and footer bands go with it, as they are its own lists.
    for (ReportSection *section : sections(layout)) {
        auto &groups = section->groups;
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&](const auto &candidate) { return candidate.get() == &group; });
        if (it != groups.end()) {
            groups.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<ReportSection *> sections(const ReportLayout &layout)
{
    // The body first, then the sub-reports of each band in forEachBand order.
    std::vector<ReportSection *> result{layout.body.get()};
    layout.forEachBand([&](ReportBand &band) {
        for (const auto &section : band.subReports)
            result.push_back(section.get());
    });
    return result;
}

}  // namespace ReportLayoutEditing
