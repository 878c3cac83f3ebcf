/*
 * Builds a new, default-constructed report item from its layout-text type name. It looks the name
 * up in a fixed table of the item classes the factory knows.
 */
#include "platform/report/ReportItemFactory.h"

#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemRichText.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportItemSystemField.h"

namespace {

// Each instantiation gives a plain function pointer that the table can hold.
template <typename Item>
std::unique_ptr<ReportItem> make()
{
    return std::make_unique<Item>();
}

}  // namespace

std::unique_ptr<ReportItem> createReportItem(const QString &typeName)
{
    // Static, so the table is built once. Each entry pairs a class's TypeName constant with its
    // creator, which keeps the names written by typeName and the names looked up here the same.
    static const struct {
        const char *name;
        std::unique_ptr<ReportItem> (*create)();
    } types[] = {
        {ReportItemLabel::TypeName, make<ReportItemLabel>},
        {ReportItemDataText::TypeName, make<ReportItemDataText>},
        {ReportItemDataSum::TypeName, make<ReportItemDataSum>},
        {ReportItemMemo::TypeName, make<ReportItemMemo>},
        {ReportItemSystemField::TypeName, make<ReportItemSystemField>},
        {ReportItemRichText::TypeName, make<ReportItemRichText>},
        {ReportItemImage::TypeName, make<ReportItemImage>},
        {ReportItemLine::TypeName, make<ReportItemLine>},
        {ReportItemShape::TypeName, make<ReportItemShape>},
        {ReportItemBarcode::TypeName, make<ReportItemBarcode>},
    };
    for (const auto &type : types) {
        // Exact, case-sensitive match; the first matching entry wins.
        if (typeName == QLatin1String(type.name))
            return type.create();
    }
    // An unknown name returns null for the caller to handle.
    return nullptr;
}
