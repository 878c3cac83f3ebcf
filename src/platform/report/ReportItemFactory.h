#pragma once

#include <QString>

#include <memory>

class ReportItem;

// A new, empty item of a layout-text type name ("label", "dataText" ...);
// null for a name the engine does not know.
std::unique_ptr<ReportItem> createReportItem(const QString &typeName);
