#pragma once

#include "platform/report/ReportBand.h"

// Records of a section that share the value of `field` form a group: its
// header bands print before the first of them, its footer bands after the
// last. With `keepTogether` a group that would run over a page break starts
// on a new page instead (unless it starts at the top of one already).
class ReportGroup {
public:
    ReportGroup(QString groupName, QString breakField);

    QString name;
    QString field;
    bool keepTogether = false;
    ReportBands headers;
    ReportBands footers;

    ReportBand &addHeader(const QString &bandName, double height);
    ReportBand &addFooter(const QString &bandName, double height);

    QJsonObject toJson() const;
    static std::unique_ptr<ReportGroup> fromJson(const QJsonObject &json);
};

// The bands that walk one pipeline: the body of a report, or a sub-report
// placed in a band. A sub-report with `masterField` and `detailField` prints
// only the records whose detail field equals the master field of the record
// its parent is printing (pipelines that already follow their master need
// no link; a detail dataset does not follow while a dataset pipeline walks
// its master, so it needs one, over a pipeline of all the detail rows).
class ReportSection {
public:
    explicit ReportSection(QString pipelineName = {});
    ~ReportSection();
    ReportSection(const ReportSection &) = delete;
    ReportSection &operator=(const ReportSection &) = delete;

    QString pipeline;
    QString masterField;
    QString detailField;
    ReportBands titles;
    ReportBands columnHeaders;
    std::vector<std::unique_ptr<ReportGroup>> groups;  // outermost first
    ReportBands details;
    ReportBands columnFooters;
    ReportBands summaries;

    ReportBand &addTitle(const QString &name, double height);
    ReportBand &addColumnHeader(const QString &name, double height);
    ReportBand &addDetail(const QString &name, double height);
    ReportBand &addColumnFooter(const QString &name, double height);
    ReportBand &addSummary(const QString &name, double height);
    ReportGroup &addGroup(const QString &name, const QString &field);

    ReportItem *findItem(const QString &name) const;
    // Every band of the section, its groups and its sub-reports.
    void forEachBand(const std::function<void(ReportBand &)> &visit) const;

    QJsonObject toJson() const;
    static std::unique_ptr<ReportSection> fromJson(const QJsonObject &json);
};
