#pragma once

#include "platform/report/ReportItem.h"

#include <QColor>
#include <QJsonArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ReportSection;

enum class ReportBandKind {
    PageHeader,    // top of every page (or the first only)
    Title,         // once, where its section starts
    ColumnHeader,  // where its section starts, and at the top of each later page while it runs
    GroupHeader,   // where a group starts
    Detail,        // once per record
    GroupFooter,   // where a group ends
    ColumnFooter,  // at the end of each page's part of its section, and at its end
    Summary,       // once, where its section ends
    PageFooter,    // bottom of every page (or once, on the last page)
};

// A horizontal strip of a report with its items. Its height is the designed
// height; items that grow make it taller when printed. Sub-reports of a band
// print right after it, each time it prints.
class ReportBand {
public:
    ReportBand(ReportBandKind bandKind, QString bandName, double bandHeight);
    ~ReportBand();
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    ReportBandKind kind;
    QString name;
    double height;
    bool visible = true;
    bool firstPageOnly = false;  // page headers and footers: only on the report's first page
    bool lastPageOnly = false;   // page footers: printed once, at the bottom of the last page
    QColor color;                // background, none when invalid
    std::vector<std::unique_ptr<ReportItem>> items;
    std::vector<std::unique_ptr<ReportSection>> subReports;

    template <typename Item>
    Item &add(const QString &itemName, const QRectF &rect)
    {
        auto item = std::make_unique<Item>(itemName);
        item->rect = rect;
        Item &result = *item;
        items.push_back(std::move(item));
        return result;
    }
    // A sub-report walking `pipeline` each time this band prints.
    ReportSection &addSubReport(const QString &pipeline);

    ReportItem *findItem(const QString &itemName) const;

    QJsonObject toJson() const;
    static std::unique_ptr<ReportBand> fromJson(ReportBandKind kind, const QJsonObject &json);
};

using ReportBands = std::vector<std::unique_ptr<ReportBand>>;

namespace ReportBandList {

ReportBand &add(ReportBands &bands, ReportBandKind kind, const QString &name, double height);
QJsonArray toJson(const ReportBands &bands);
ReportBands fromJson(ReportBandKind kind, const QJsonArray &json);
// Calls `visit` for each band of the list and of their sub-reports.
void forEach(const ReportBands &bands, const std::function<void(ReportBand &)> &visit);
// The item of that name in the bands (or their sub-reports); null when none.
ReportItem *findItem(const ReportBands &bands, const QString &name);

}  // namespace ReportBandList
