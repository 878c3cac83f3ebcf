/*
 * Lays out and prints the text of items whose text a subclass supplies. layoutText picks the font
 * and the lines; contentHeight and render both use it, one to report how tall the item needs to
 * be, the other to push a text primitive onto the page. writeProperties and readProperties map the
 * text settings to and from JSON, leaving defaults out when writing.
 */
#include "platform/report/ReportTextItem.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPrimitives.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportTextMeasure.h"

#include <algorithm>
#include <cmath>

namespace {

// The names written to and read from JSON for the alignment values.
const char *const hAlignNames[] = {"left", "center", "right"};
const char *const vAlignNames[] = {"top", "center", "bottom"};

}  // namespace

ReportTextItem::Layout ReportTextItem::layoutText(const QString &value) const
{
    const QSizeF box = reportTextBox(rect.size(), rotation);

    Layout layout{font, {}};
    // Word wrap wins over shrinkToFit: wrapped text always keeps the item's own font size.
    if (wordWrap) {
        layout.lines = ReportTextMeasure::of(layout.font).wrap(value, box.width());
        return layout;
    }
    layout.lines = reportTextLines(value);
    if (shrinkToFit) {
        const double room = box.width() - shrinkSpare;
        auto widest = [&] {
            const ReportTextMeasure &measure = ReportTextMeasure::of(layout.font);
            double width = 0;
            for (const QString &line : layout.lines)
                width = std::max(width, measure.width(line));
            return width;
        };
        // Each step drops to the whole point below: 10.5 becomes ceil 11 minus 1, so 10, then 9,
        // and so on. The loop stops at 1 point even if a line is still too wide.
        while (layout.font.size > 1 && widest() > room)
            layout.font.size = std::max(1.0, std::ceil(layout.font.size) - 1);
    }
    return layout;
}

double ReportTextItem::contentHeight(const ReportItemContext &context) const
{
    const Layout layout = layoutText(text(context));
    // Never less than the designed height: 3 lines at 4.5 mm spacing give 13.5 mm for a 10 mm
    // item. This does not check grows(); render does.
    return std::max(rect.height(), layout.lines.size() * ReportTextMeasure::of(layout.font).lineSpacing());
}

void ReportTextItem::render(const ReportItemContext &context, const ReportItemArea &area, ReportPage &page) const
{
    const QString value = text(context);
    // Empty text adds no primitive to the page at all.
    if (value.isEmpty())
        return;
    Layout layout = layoutText(value);
    ReportTextPrimitive primitive;
    primitive.rect = pageRect(area);
    // Only a growing item (stretch and unrotated) extends its rect downward; otherwise all lines
    // are still handed over in the designed rect.
    if (grows())
        primitive.rect.setHeight(
            std::max(primitive.rect.height(), layout.lines.size() * ReportTextMeasure::of(layout.font).lineSpacing()));
    primitive.rotation = rotation;
    primitive.font = layout.font;
    primitive.lines = std::move(layout.lines);
    primitive.hAlign = hAlign;
    primitive.vAlign = vAlign;
    // Marks primitives whose text still holds the page-count placeholder.
    primitive.pageCountPending = value.contains(ReportPageCountPlaceholder);
    page.items.push_back(std::move(primitive));
}

void ReportTextItem::writeProperties(QJsonObject &json) const
{
    json.insert("font", font.toJson());
    json.insert("align", ReportJson::enumName(hAlign, hAlignNames));
    json.insert("valign", ReportJson::enumName(vAlign, vAlignNames));
    // Default values are left out; shrinkSpare is written only together with shrinkToFit.
    if (rotation != 0)
        json.insert("rotation", rotation);
    if (wordWrap)
        json.insert("wordWrap", true);
    if (stretch)
        json.insert("stretch", true);
    if (shrinkToFit) {
        json.insert("shrinkToFit", true);
        json.insert("shrinkSpare", shrinkSpare);
    }
}

void ReportTextItem::readProperties(const QJsonObject &json)
{
    // Every property is reset, and missing keys take the same defaults that writeProperties omits.
    font = ReportFont::fromJson(ReportJson::object(json, "font"));
    hAlign = ReportJson::enumeration(json, "align", hAlignNames, ReportHAlign::Left);
    vAlign = ReportJson::enumeration(json, "valign", vAlignNames, ReportVAlign::Top);
    rotation = ReportJson::number(json, "rotation", 0);
    wordWrap = ReportJson::boolean(json, "wordWrap", false);
    stretch = ReportJson::boolean(json, "stretch", false);
    shrinkToFit = ReportJson::boolean(json, "shrinkToFit", false);
    shrinkSpare = ReportJson::number(json, "shrinkSpare", 0);
}
