// What a layout editor does to a layout: properties of every part, new and
// removed items, bands and groups, unique names.

#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportLayoutEditing.h"
#include "platform/report/ReportLayoutProperties.h"
#include "platform/report/ReportLayoutText.h"

#include <gtest/gtest.h>

namespace {

using namespace ReportLayoutEditing;
namespace Properties = ReportLayoutProperties;

// Looks up a property by its visible label and turns a miss into an exception, so a test that asks
// for a renamed or absent property fails at that call instead of dereferencing null.
const ReportProperty &property(const ReportProperties &properties, const QString &label)
{
    const ReportProperty *found = Properties::find(properties, label);
    if (!found)
        throw std::runtime_error("no property " + label.toStdString());
    return *found;
}

// A list report over "Itens" with a title, a detail and a page footer.
void buildReport(Report &report)
{
    // The tests below look up lblTitulo, dbtTX_ITEM, bndDetalhe and bndRodape by name, so they
    // depend on what this helper builds from the two field names.
    buildListReport(report, "Itens", "Lista de Itens", {"TX_ITEM", "NR_ITEM"});
}

}  // namespace

TEST(ReportLayoutEditing, NewItemsBandsAndGroupsGetUnusedNames)
{
    Report report("Lista");
    buildReport(report);
    ReportLayout &layout = report.layout;
    ReportBand &detail = *layout.body->details.front();

    // Item names are the type name plus the first unused number: the first two labels become
    // label1 and label2, and uniqueName later yields label3 for the next one.
    ReportItem &first = addItem(layout, detail, "label");
    ReportItem &second = addItem(layout, detail, "label");
    EXPECT_EQ(first.name, "label1");
    EXPECT_EQ(second.name, "label2");
    // A new line item starts with zero height, so it is drawn horizontal.
    EXPECT_EQ(addItem(layout, detail, "line").rect.height(), 0);  // a horizontal line
    // An unknown type name throws ReportLayoutError instead of adding anything.
    EXPECT_THROW(addItem(layout, detail, "nada"), ReportLayoutError);

    // addBand files each kind where it belongs: a page header goes into layout.pageHeaders and a
    // summary into the section's summaries, each under its own unused name.
    ReportBand &header = addBand(layout, *layout.body, ReportBandKind::PageHeader);
    EXPECT_EQ(layout.pageHeaders.back().get(), &header);
    ReportBand &summary = addBand(layout, *layout.body, ReportBandKind::Summary);
    EXPECT_EQ(layout.body->summaries.back().get(), &summary);
    EXPECT_NE(header.name, summary.name);
    // A group header cannot be added as a loose band; this call throws, and such bands come only
    // through addGroup.
    EXPECT_THROW(addBand(layout, *layout.body, ReportBandKind::GroupHeader), ReportLayoutError);

    // A break field of blanks is refused. The given field is trimmed, so " TX_ITEM " is stored as
    // TX_ITEM, and the new group starts with one header and one footer.
    EXPECT_THROW(addGroup(layout, *layout.body, "  "), ReportLayoutError);
    ReportGroup &group = addGroup(layout, *layout.body, " TX_ITEM ");
    EXPECT_EQ(group.field, "TX_ITEM");
    EXPECT_EQ(group.headers.size(), 1u);
    EXPECT_EQ(group.footers.size(), 1u);
    // nameInUse checks groups as well as items, and uniqueName skips every name it reports.
    EXPECT_TRUE(nameInUse(layout, group.name));
    EXPECT_TRUE(nameInUse(layout, "lblTitulo"));
    EXPECT_FALSE(nameInUse(layout, "label3"));
    EXPECT_EQ(uniqueName(layout, "label"), "label3");

    // What was added is a layout like any other.
    const ReportLayoutText::ReadResult again = ReportLayoutText::read(ReportLayoutText::write(layout));
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_NE(again.layout->findItem("label2"), nullptr);
}

TEST(ReportLayoutEditing, RemovesItemsBandsAndGroupsButNotTheBody)
{
    Report report("Lista");
    buildReport(report);
    ReportLayout &layout = report.layout;
    ReportGroup &group = addGroup(layout, *layout.body, "TX_ITEM");
    ReportItem *title = layout.findItem("lblTitulo");
    ASSERT_NE(title, nullptr);

    // removeItem returns true when it takes the item out and false once the item is no longer in
    // the layout.
    EXPECT_TRUE(removeItem(layout, *title));
    EXPECT_EQ(layout.findItem("lblTitulo"), nullptr);
    EXPECT_FALSE(removeItem(layout, *title));
    ReportBand *footer = layout.findBand("bndRodape");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(removeBand(layout, *footer));
    EXPECT_TRUE(layout.pageFooters.empty());
    EXPECT_TRUE(removeGroup(layout, group));
    EXPECT_TRUE(layout.body->groups.empty());
    // Only the body is left in sections(); none of these removals takes the body away.
    EXPECT_EQ(sections(layout).size(), 1u);
}

TEST(ReportLayoutEditing, ACopyIsEditedWithoutTouchingTheOriginal)
{
    Report report("Lista");
    buildReport(report);
    // copy gives a layout whose items are separate from the original's: changing the caption in
    // the copy leaves the original caption as built.
    ReportLayout copied = copy(report.layout);
    copied.item<ReportItemLabel>("lblTitulo")->caption = "Outro título";
    EXPECT_EQ(report.layout.item<ReportItemLabel>("lblTitulo")->caption, "Lista de Itens");
}

TEST(ReportLayoutProperties, ItemPositionSizeAndTextChangeTheItem)
{
    Report report("Lista");
    buildReport(report);
    auto &field = *report.layout.item<ReportItemDataText>("dbtTX_ITEM");
    const ReportProperties properties = Properties::ofItem(report.layout, field);
    const QRectF before = field.rect;

    // Each property's setter writes straight into the item, so the checks read the item's members
    // rather than the property list.
    property(properties, "Esquerda (mm)").set(50.0);
    EXPECT_EQ(field.rect.x(), 50);
    // Left moves x and keeps the width; setting the width then keeps x at 50.
    EXPECT_EQ(field.rect.width(), before.width());  // moving keeps the size
    property(properties, "Largura (mm)").set(12.5);
    EXPECT_EQ(field.rect.width(), 12.5);
    EXPECT_EQ(field.rect.x(), 50);
    // Field names are trimmed before being stored.
    property(properties, "Campo").set(" NR_ITEM ");
    EXPECT_EQ(field.data.field, "NR_ITEM");
    property(properties, "Máscara").set("#,0.00");
    EXPECT_EQ(field.mask, "#,0.00");
    // Alinhamento takes a choice index, and 2 maps to ReportHAlign::Right.
    property(properties, "Alinhamento").set(2);
    EXPECT_EQ(field.hAlign, ReportHAlign::Right);
    // Size and bold each change one part of the font; with the family left as built, the result
    // equals ReportFont("Arial", 14, true).
    property(properties, "Tamanho da fonte").set(14.0);
    property(properties, "Negrito").set(true);
    EXPECT_EQ(field.font, ReportFont("Arial", 14, true));
    // The colour is given as a #rrggbb string and read back in the same form.
    property(properties, "Cor da fonte").set("#ff0000");
    EXPECT_EQ(field.font.color, QColor(Qt::red));
    EXPECT_EQ(property(properties, "Cor da fonte").get().toString(), "#ff0000");
    property(properties, "Visível").set(false);
    EXPECT_FALSE(field.visible);
}

TEST(ReportLayoutProperties, ValuesThatDoNotFitAreRefusedAndLeaveTheLayoutAlone)
{
    Report report("Lista");
    buildReport(report);
    auto &field = *report.layout.item<ReportItemDataText>("dbtTX_ITEM");
    const ReportProperties item = Properties::ofItem(report.layout, field);
    // The layout's text before any attempt, so the end of the test can show that no refused value
    // left a trace.
    const QString before = ReportLayoutText::write(report.layout);

    // Each entry must be refused with ReportLayoutError: a negative width, a left far off the
    // page, a zero font size, an alignment index past the last choice, a colour string that does
    // not parse, a name another item already has, and a blank name.
    const struct {
        const char *label;
        QVariant value;
    } refused[] = {
        {"Largura (mm)", -1.0},          {"Esquerda (mm)", 5000.0}, {"Tamanho da fonte", 0.0},
        {"Alinhamento", 3},              {"Cor da fonte", "azulado"}, {"Nome", "lblTitulo"},
        {"Nome", "  "},
    };
    for (const auto &value : refused)
        EXPECT_THROW(property(item, value.label).set(value.value), ReportLayoutError) << value.label;
    // Bands and items share one set of names, so a band cannot take an item's name.
    EXPECT_THROW(property(Properties::ofBand(report.layout, *report.layout.findBand("bndDetalhe")), "Nome")
                     .set("dbtNR_ITEM"),
                 ReportLayoutError);
    // The group is added only to try an empty break field on it; the refusal must leave the text
    // as it was with the group.
    ReportGroup &group = addGroup(report.layout, *report.layout.body, "TX_ITEM");
    const QString withGroup = ReportLayoutText::write(report.layout);
    EXPECT_THROW(property(Properties::ofGroup(group), "Campo de quebra").set(""), ReportLayoutError);
    EXPECT_EQ(ReportLayoutText::write(report.layout), withGroup);
    removeGroup(report.layout, group);
    // Once the group is removed, the text is again exactly what it was before any attempt.
    EXPECT_EQ(ReportLayoutText::write(report.layout), before);

    // A free name is accepted, and findItem finds the same item under it.
    property(item, "Nome").set("dbtItem");  // a name nobody uses
    EXPECT_EQ(report.layout.findItem("dbtItem"), &field);
}

TEST(ReportLayoutProperties, PageBandAndSectionProperties)
{
    Report report("Lista");
    buildReport(report);
    ReportLayout &layout = report.layout;
    const ReportProperties page = Properties::ofPage(layout);
    // Kept to show that setting the left margin leaves the top margin untouched.
    const double top = layout.page.margins.top();
    property(page, "Margem esquerda (mm)").set(15.0);
    property(page, "Colunas").set(2);
    // Sem dados is a choice index; 1 maps to NoDataMode::BlankPage.
    property(page, "Sem dados").set(1);
    property(page, "Avisar quando não houver dados").set(true);
    EXPECT_EQ(layout.page.margins.left(), 15);
    EXPECT_EQ(layout.page.margins.top(), top);
    EXPECT_EQ(layout.page.columns, 2);
    EXPECT_EQ(layout.noDataMode, ReportLayout::NoDataMode::BlankPage);
    EXPECT_TRUE(layout.noDataMessage);
    // Zero columns is refused.
    EXPECT_THROW(property(page, "Colunas").set(0), ReportLayoutError);

    ReportBand &footer = *layout.findBand("bndRodape");
    const ReportProperties band = Properties::ofBand(layout, footer);
    property(band, "Altura (mm)").set(12.0);
    property(band, "Só na última página").set(true);
    property(band, "Cor de fundo").set("#eeeeee");
    EXPECT_EQ(footer.height, 12);
    EXPECT_TRUE(footer.lastPageOnly);
    EXPECT_EQ(footer.color, QColor("#eeeeee"));
    // An empty string clears the colour to an invalid QColor.
    property(band, "Cor de fundo").set("");
    EXPECT_FALSE(footer.color.isValid());
    // The last-page-only property is offered for the page footer but not for a detail band, where
    // find returns null.
    EXPECT_EQ(Properties::find(Properties::ofBand(layout, *layout.body->details.front()), "Só na última página"),
              nullptr);

    // The section's Dados property sets the pipeline name the body reads from.
    const ReportProperties section = Properties::ofSection(*layout.body);
    property(section, "Dados").set("Produtos");
    EXPECT_EQ(layout.body->pipeline, "Produtos");
}

// Every property of every item type reads back what it is given, and the
// layout stays one this engine reads.
TEST(ReportLayoutProperties, EveryItemTypeTakesBackItsOwnValues)
{
    // A fresh report for each type, so one type's item never affects another's check.
    for (const QString &type : itemTypes()) {
        Report report("Lista");
        buildReport(report);
        ReportItem &item = addItem(report.layout, *report.layout.body->details.front(), type);
        const ReportProperties properties = Properties::ofItem(report.layout, item);
        for (const char *common : {"Nome", "Esquerda (mm)", "Topo (mm)", "Largura (mm)", "Altura (mm)", "Visível"})
            EXPECT_NE(Properties::find(properties, common), nullptr) << type.toStdString() << ' ' << common;
        const QString before = ReportLayoutText::write(report.layout);
        for (const ReportProperty &each : properties) {
            // Setting each property to its own current value must leave the written text exactly
            // the same, which shows that get and set agree on format and units.
            each.set(each.get());
            EXPECT_EQ(ReportLayoutText::write(report.layout), before) << type.toStdString() << ' '
                                                                      << each.label.toStdString();
            // Every choice property must offer at least one choice.
            if (each.kind == ReportProperty::Kind::Choice) {
                EXPECT_FALSE(each.choices.isEmpty()) << each.label.toStdString();
            }
        }
        EXPECT_TRUE(ReportLayoutText::read(before).ok()) << type.toStdString();
    }
}

TEST(ReportLayoutProperties, BarcodeRotationGoesByQuarterTurns)
{
    Report report("Etiqueta");
    buildReport(report);
    auto &barcode = static_cast<ReportItemBarcode &>(
        addItem(report.layout, *report.layout.body->details.front(), ReportItemBarcode::TypeName));
    const ReportProperties properties = Properties::ofItem(report.layout, barcode);
    // The rotation property takes a quarter-turn index: 3 gives 270 degrees.
    property(properties, "Rotação (graus)").set(3);
    EXPECT_EQ(barcode.rotation, 270);
    // Tipo de código is a choice index, and 3 maps to ReportBarcodeType::QrCode.
    property(properties, "Tipo de código").set(3);
    EXPECT_EQ(barcode.type, ReportBarcodeType::QrCode);
}
