#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class ReportBand;
class ReportGroup;
class ReportItem;
class ReportLayout;
class ReportSection;

// One property of a part of a layout as a layout editor shows it: its label,
// the kind of value, and reading and writing it on the layout itself.
struct ReportProperty {
    enum class Kind {
        Text,      // QString
        LongText,  // QString of several lines
        Number,    // double (millimetres, points, degrees)
        Integer,   // int
        Boolean,   // bool
        Choice,    // int: the index of `choices`
        Color,     // QString "#rrggbb", empty for none
    };

    QString label;
    Kind kind = Kind::Text;
    QStringList choices;
    double minimum = 0;
    double maximum = 10000;
    std::function<QVariant()> get;
    // Throws ReportLayoutError when the value does not fit (a name already
    // used, a size out of range ...); the layout is then left as it was.
    std::function<void(const QVariant &value)> set;
};

using ReportProperties = std::vector<ReportProperty>;

// The editable properties of each part of a layout: the page and the
// behaviour without data, a section (its pipeline and master link), a
// group, a band, an item (position and size in millimetres, visibility and
// what its type has: text, field, mask, font, alignment, pen, picture,
// barcode ...). Names of bands and items stay unique in the layout, since
// code finds them by name.
namespace ReportLayoutProperties {

ReportProperties ofPage(ReportLayout &layout);
ReportProperties ofSection(ReportSection &section);
ReportProperties ofGroup(ReportGroup &group);
ReportProperties ofBand(ReportLayout &layout, ReportBand &band);
ReportProperties ofItem(ReportLayout &layout, ReportItem &item);

// The property with that label; null when there is none.
const ReportProperty *find(const ReportProperties &properties, const QString &label);

}  // namespace ReportLayoutProperties
