#pragma once

#include "platform/report/ReportBand.h"

#include <QString>
#include <QStringList>

class ReportGroup;
class ReportLayout;
class ReportSection;

// Changes a layout editor makes to a layout: copies, new and removed items,
// bands and groups, unique names, and the names shown for item types and
// band kinds.
namespace ReportLayoutEditing {

ReportLayout copy(const ReportLayout &layout);

// Whether a band, group or item of the layout has that name.
bool nameInUse(const ReportLayout &layout, const QString &name);
// `prefix` followed by the first number from 1 that no band, group or item
// of the layout uses as its name.
QString uniqueName(const ReportLayout &layout, const QString &prefix);

// Item types in the order an editor offers them ("label", "dataText" ...)
// and their names for the user ("Texto", "Campo" ...).
QStringList itemTypes();
QString itemTypeLabel(const QString &typeName);
QString bandKindLabel(ReportBandKind kind);

// A new item of the type at the top-left corner of the band, named after
// its type ("label1").
ReportItem &addItem(ReportLayout &layout, ReportBand &band, const QString &typeName);
// A new band of the kind: page headers and footers go to the layout, the
// others to the section (group bands: use addGroup).
ReportBand &addBand(ReportLayout &layout, ReportSection &section, ReportBandKind kind);
// A new group breaking on `field`, with a header and a footer band.
ReportGroup &addGroup(ReportLayout &layout, ReportSection &section, const QString &field);

// False when the layout does not hold it. The body section stays.
bool removeItem(ReportLayout &layout, const ReportItem &item);
bool removeBand(ReportLayout &layout, const ReportBand &band);
bool removeGroup(ReportLayout &layout, const ReportGroup &group);

// Every section of the layout: the body first, then the sub-reports.
std::vector<ReportSection *> sections(const ReportLayout &layout);

}  // namespace ReportLayoutEditing
