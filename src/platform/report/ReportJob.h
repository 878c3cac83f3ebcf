#pragma once

#include "platform/report/ReportDocument.h"

#include <vector>

class Report;

// Several reports chained into one print job or preview, in order, each
// paged from 1 (its "page n of m" counts only its own pages). The document
// information is the first report's unless set here.
class ReportJob {
public:
    void add(Report &report) { m_reports.push_back(&report); }
    const std::vector<Report *> &reports() const { return m_reports; }

    ReportDocumentInfo info;  // used when its title is set

    ReportDocument render() const;

private:
    std::vector<Report *> m_reports;
};
