#pragma once

#include "platform/report/ReportPrimitives.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

struct ReportPage {
    QSizeF size;                              // millimetres, as the sheet prints
    std::vector<ReportPrimitive> background;  // watermarks, drawn under everything
    std::vector<ReportPrimitive> items;
    int reportIndex = 0;  // which report of a chained job
    int pageNumber = 1;   // within its report
    int pageCount = 1;    // pages of its report

    // Every text of the page (each text's lines joined by line feeds), in
    // the order they were laid out.
    QStringList texts() const;
};

// The PDF's document information.
struct ReportDocumentInfo {
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator;
};

// The pages of one report, or of several reports chained into one job.
struct ReportDocument {
    std::vector<ReportPage> pages;
    ReportDocumentInfo info;
    // Problems that did not stop the report (a barcode its data cannot
    // encode, a pipeline name that nothing supplies), for the log.
    QStringList warnings;
    // Reports of the job that found no data.
    QStringList reportsWithoutData;

    int pageCount() const { return int(pages.size()); }
};
