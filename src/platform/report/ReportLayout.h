#pragma once

#include "platform/report/ReportPageSetup.h"
#include "platform/report/ReportSection.h"

// A report's design: paper, page bands and the body section with its
// groups, details and sub-reports. This is what the layout text holds and
// what a stored layout replaces; data and event handlers stay with the
// Report.
class ReportLayout {
public:
    enum class NoDataMode {
        BlankReport,  // the report's bands without any record (titles, headers, footers, summary)
        BlankPage,    // one empty page
    };

    ReportLayout();
    ~ReportLayout();
    ReportLayout(ReportLayout &&) noexcept;
    ReportLayout &operator=(ReportLayout &&) noexcept;

    ReportPageSetup page;
    NoDataMode noDataMode = NoDataMode::BlankReport;
    // With no data, tell the user first (the report's OnNoData).
    bool noDataMessage = false;
    ReportBands pageHeaders;
    ReportBands pageFooters;
    std::unique_ptr<ReportSection> body;

    ReportBand &addPageHeader(const QString &name, double height);
    ReportBand &addPageFooter(const QString &name, double height);

    // Every band: page headers, the body (with its sub-reports), page footers.
    void forEachBand(const std::function<void(ReportBand &)> &visit) const;
    ReportBand *findBand(const QString &name) const;
    ReportItem *findItem(const QString &name) const;
    template <typename Item>
    Item *item(const QString &name) const
    {
        return dynamic_cast<Item *>(findItem(name));
    }

    QJsonObject toJson() const;
    static ReportLayout fromJson(const QJsonObject &json);
};
