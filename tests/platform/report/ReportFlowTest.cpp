// Where bands and items land on the page: margins, page breaks, page and
// column headers and footers, columns, growing bands, runtime changes.

#include "ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportTextMeasure.h"

#include <gtest/gtest.h>

namespace {

QRectF rectOf(const ReportPage &page, const QString &text)
{
    // Expects exactly one text primitive matching the text. A missing or repeated text fails the
    // test; when none is found, an empty rect is returned.
    const auto found = findTexts(page, text);
    EXPECT_EQ(found.size(), 1u) << "text " << text.toStdString();
    return found.empty() ? QRectF() : found.front().rect;
}

void expectRect(const QRectF &actual, const QRectF &expected)
{
    // Each coordinate is compared within 1e-6 mm because layout positions are doubles.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

// A 30 mm footer "Observação" printed once, at the bottom of the last page.
void addObservationAtTheEnd(Report &report)
{
    // This is added after the page footer that buildListReport makes, so it stands below that
    // footer at the very bottom.
    auto &observation = report.layout.addPageFooter("bndObservacao", 30);
    observation.lastPageOnly = true;
    observation.add<ReportItemLabel>("lblObservacao", {0, 0, 100, 5}).caption = "Observação";
}

}  // namespace

TEST(ReportFlow, BandsStackFromTheMarginsAndFootersStandAtTheBottom)
{
    auto rows = numberedRows(100);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista de Itens", {"NR_ITEM", "TX_ITEM"});
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    // Header 10..22, details of 6 mm from 22 down to the footer at 279: 42 a page.
    ASSERT_EQ(document.pageCount(), 3);
    const ReportPage &first = document.pages[0];
    // A4 portrait in millimetres.
    EXPECT_EQ(first.size, QSizeF(210, 297));
    expectRect(rectOf(first, "Lista de Itens"), {10, 10, 190, 8});
    // The second column starts halfway across the 190 mm usable width, at 10 + 95.
    expectRect(rectOf(first, "Item 1"), {10 + 95, 22, 93, 6});
    // The 42nd detail sits at 22 + 41 * 6 = 268 and ends at 274. A 43rd would end at 280, past the
    // footer at 279.
    expectRect(rectOf(first, "Item 42"), {10 + 95, 22 + 41 * 6, 93, 6});
    // The page footer is 8 mm: 297 - 10 - 8 = 279. The page total is already known on page 1.
    expectRect(rectOf(first, "Página 1 de 3"), {110, 279, 90, 6});
    EXPECT_TRUE(findTexts(first, "Item 43").empty());

    const ReportPage &second = document.pages[1];
    expectRect(rectOf(second, "Lista de Itens"), {10, 10, 190, 8});
    expectRect(rectOf(second, "Item 43"), {105, 22, 93, 6});
    EXPECT_EQ(findTexts(document.pages[2], "Item 100").size(), 1u);
    EXPECT_EQ(document.pages[2].pageNumber, 3);
    EXPECT_EQ(document.pages[2].pageCount, 3);
}

TEST(ReportFlow, TitleOnceColumnHeadersOnEveryPageSummaryAtTheEnd)
{
    auto rows = numberedRows(60);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    auto &body = *report.layout.body;
    body.addTitle("bndTitulo", 10).add<ReportItemLabel>("lblPeriodo", {0, 0, 100, 5}).caption = "Período";
    body.addColumnHeader("bndColunas", 6).add<ReportItemLabel>("lblColuna", {0, 0, 100, 5}).caption = "Descrição";
    body.addSummary("bndResumo", 6).add<ReportItemLabel>("lblTotal", {0, 0, 100, 5}).caption = "Total Geral";
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    // Page 1 holds 40 details: (257 - 10 - 6) / 6. Page 2 holds the other 20, with room left for
    // the summary.
    ASSERT_EQ(document.pageCount(), 2);
    const QStringList first = document.pages[0].texts();
    const QStringList second = document.pages[1].texts();
    EXPECT_EQ(first.count("Período"), 1);
    EXPECT_EQ(second.count("Período"), 0);
    EXPECT_EQ(first.count("Descrição"), 1);
    EXPECT_EQ(second.count("Descrição"), 1);
    EXPECT_TRUE(containsInOrder(first.join('|'), {"Lista", "Período", "Descrição", "Item 1", "Item 2"}));
    EXPECT_TRUE(containsInOrder(second.join('|'), {"Lista", "Descrição", "Item 60", "Total Geral", "Página 2 de 2"}));
    // The repeated column header sits right under the page header.
    EXPECT_NEAR(rectOf(document.pages[1], "Descrição").y(), 22, 1e-6);
}

TEST(ReportFlow, FirstPageOnlyHeaderAndFooterPrintedAtTheEnd)
{
    auto rows = numberedRows(100);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    // A 20 mm page header printed only on page 1.
    auto &stub = report.layout.addPageHeader("bndCanhoto", 20);
    stub.firstPageOnly = true;
    stub.add<ReportItemLabel>("lblCanhoto", {0, 0, 100, 5}).caption = "Canhoto";
    addObservationAtTheEnd(report);
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    ASSERT_GE(document.pageCount(), 3);
    EXPECT_EQ(findTexts(document.pages[0], "Canhoto").size(), 1u);
    for (std::size_t i = 1; i < document.pages.size(); ++i)
        EXPECT_TRUE(findTexts(document.pages[i], "Canhoto").empty());
    // Page 1 loses 20 mm to the stub: 39 details instead of 42.
    EXPECT_EQ(findTexts(document.pages[0], "Item 39").size(), 1u);
    EXPECT_TRUE(findTexts(document.pages[0], "Item 40").empty());

    const ReportPage &last = document.pages.back();
    for (std::size_t i = 0; i + 1 < document.pages.size(); ++i)
        EXPECT_TRUE(findTexts(document.pages[i], "Observação").empty());
    // Footers stand at the bottom in layout order: the ordinary one, then this.
    expectRect(rectOf(last, "Observação"), {10, 297 - 10 - 30, 100, 5});
    // The ordinary 8 mm footer sits directly above the observation: 297 - 10 - 30 - 8 = 249.
    EXPECT_NEAR(rectOf(last, QStringLiteral("Página %1 de %1").arg(document.pageCount())).y(), 297 - 10 - 30 - 8, 1e-6);
}

TEST(ReportFlow, FooterPrintedAtTheEndMovesToANewPageWhenTheLastIsFull)
{
    auto rows = numberedRows(42);  // fills page 1 exactly
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    addObservationAtTheEnd(report);
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    // 42 details fill page 1 with no room for the 30 mm footer. So the footer gets a page of its
    // own, and that page counts in the total.
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(findTexts(document.pages[0], "Item 42").size(), 1u);
    EXPECT_EQ(findTexts(document.pages[1], "Observação").size(), 1u);
    EXPECT_EQ(findTexts(document.pages[1], "Página 2 de 2").size(), 1u);
}

TEST(ReportFlow, BeforePrintShowsHidesAndResizesBandsPerPage)
{
    auto rows = numberedRows(100);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    auto &modal = report.layout.addPageHeader("bndModal", 30);
    modal.add<ReportItemLabel>("lblModal", {0, 0, 100, 5}).caption = "MODAL RODOVIÁRIO";
    // The callback runs before each printing of the band, so the modal header shows on page 1
    // only.
    report.setBeforePrint(
        "bndModal", [](ReportBand &band, const ReportPrintState &state) { band.visible = state.pageNumber == 1; });
    // Reads the pipeline's current record, so each detail's height depends on the record about to
    // print.
    report.setBeforePrint("bndDetalhe", [&](ReportBand &band, const ReportPrintState &) {
        band.height = rows->value("NR_ITEM").toInt() % 2 ? 6 : 4;
    });
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    EXPECT_EQ(findTexts(document.pages[0], "MODAL RODOVIÁRIO").size(), 1u);
    EXPECT_TRUE(findTexts(document.pages[1], "MODAL RODOVIÁRIO").empty());
    // Odd records take 6 mm, even ones 4 mm.
    const double firstY = rectOf(document.pages[0], "Item 1").y();
    EXPECT_NEAR(rectOf(document.pages[0], "Item 2").y() - firstY, 6, 1e-6);
    // Item 3 sits 6 + 4 = 10 mm below item 1.
    EXPECT_NEAR(rectOf(document.pages[0], "Item 3").y() - firstY, 10, 1e-6);
    // Without the modal band, page 2 starts right under the title.
    const QString firstOnSecond = document.pages[1].texts().at(1);
    // 22 is the top of the body, right under the 12 mm page header.
    EXPECT_NEAR(rectOf(document.pages[1], firstOnSecond).y(), 22, 1e-6);
}

TEST(ReportFlow, MemoGrowsItsBandAndStretchedLinesFollow)
{
    const QString longText = QStringLiteral(
        "Informações complementares que não cabem numa linha só e por isso quebram em várias linhas dentro da caixa");
    auto rows = makeTable({"TX_OBS"}, {{longText}, {"Curto"}});
    Report report("Memo");
    // 10 mm margins put the first detail at y 10.
    report.layout.page = ReportPageSetup::a4Portrait(10);
    report.layout.body->pipeline = "Dados";
    auto &detail = report.layout.body->addDetail("bndDetalhe", 5);
    // 40 mm wide, word-wrapped and stretching, inside a band only 5 mm tall.
    auto &memo = detail.add<ReportItemDataText>("dbtObs", {2, 0, 40, 5});
    memo.bind("", "TX_OBS");
    memo.wordWrap = true;
    memo.stretch = true;
    // A zero-width vertical line that stretches with the band.
    auto &border = detail.add<ReportItemLine>("linBorda", {0, 0, 0, 5});
    border.stretchWithBand = true;
    detail.add<ReportItemShape>("shpCaixa", {45, 0, 10, 5}).stretchWithBand = true;
    report.setPipeline("Dados", rows.get());
    const ReportDocument document = report.render();

    ASSERT_EQ(document.pageCount(), 1);
    const ReportPage &page = document.pages[0];
    const auto texts = findTexts(page, QString());  // none empty
    EXPECT_TRUE(texts.empty());
    const ReportTextPrimitive *wrapped = nullptr;
    // Picks the multi-line text primitive, which is the wrapped memo.
    for (const auto &primitive : page.items) {
        if (const auto *text = std::get_if<ReportTextPrimitive>(&primitive); text && text->lines.size() > 1)
            wrapped = text;
    }
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->lines.join(' '), longText);
    const ReportTextMeasure &measure = ReportTextMeasure::of(memo.font);
    for (const QString &line : wrapped->lines)
        EXPECT_LE(measure.width(line), 40 + 1e-6) << line.toStdString();
    // The band's growth is the line count times the font's line spacing.
    const double grown = wrapped->lines.size() * measure.lineSpacing();
    EXPECT_NEAR(wrapped->rect.height(), grown, 1e-6);
    // The next record starts below the grown band; the line and the box reach its bottom.
    EXPECT_NEAR(rectOf(page, "Curto").y(), 10 + grown, 1e-6);
    // Primitives come in layout order (memo text, line, box), so the line is at index 1 and the
    // box at index 2.
    const auto &line = std::get<ReportLinePrimitive>(page.items[1]);
    EXPECT_NEAR(line.to.y() - line.from.y(), grown, 1e-6);
    const auto &box = std::get<ReportRectPrimitive>(page.items[2]);
    EXPECT_NEAR(box.rect.height(), grown, 1e-6);
}

TEST(ReportFlow, ShrinkToFitMakesTheFontSmallerUntilTheCaptionFits)
{
    Report report("Chave");
    auto &title = report.layout.body->addTitle("bndTitulo", 10);
    auto &key = title.add<ReportItemLabel>("lblChave", {0, 0, 60, 6});
    key.caption = "3524 0112 3456 7800 0190 5500 1000 0012 3410 0012 3458";
    key.font.size = 12;
    key.shrinkToFit = true;
    // The spare is taken off the width, so the caption must fit in 60 mm minus 10 px.
    key.shrinkSpare = ReportUnits::px(10);
    auto &fits = title.add<ReportItemLabel>("lblCurta", {70, 0, 60, 6});
    fits.caption = "Curta";
    fits.font.size = 12;
    fits.shrinkToFit = true;
    const ReportDocument document = report.render();

    const ReportTextPrimitive shrunk = findTexts(document.pages[0], key.caption).front();
    EXPECT_LT(shrunk.font.size, 12);
    // The size drops in whole points, to the largest size that fits; one point more would
    // overflow.
    EXPECT_EQ(shrunk.font.size, std::floor(shrunk.font.size));
    EXPECT_LE(ReportTextMeasure::of(shrunk.font).width(key.caption), 60 - ReportUnits::px(10));
    ReportFont onePointMore = shrunk.font;
    onePointMore.size += 1;
    EXPECT_GT(ReportTextMeasure::of(onePointMore).width(key.caption), 60 - ReportUnits::px(10));
    // A caption that already fits keeps its size.
    EXPECT_EQ(findTexts(document.pages[0], "Curta").front().font.size, 12);
}

TEST(ReportFlow, ShrinkToFitFitsTheWidestLineOfATextOfSeveralLines)
{
    Report report("Quantidades");
    auto &title = report.layout.body->addTitle("bndTitulo", 10);
    auto &values = title.add<ReportItemLabel>("lblValores", {0, 0, 20, 10});
    // CRLF splits the caption into lines, and the widest line decides the size.
    values.caption = "1.234,5678\r\n12.345.678,9012";
    values.font.size = 12;
    values.shrinkToFit = true;
    const ReportDocument document = report.render();

    const ReportTextPrimitive shrunk = document.pages[0].items.empty()
                                           ? ReportTextPrimitive()
                                           : std::get<ReportTextPrimitive>(document.pages[0].items.front());
    // Each line on its own, the longer one fitting the width.
    EXPECT_EQ(shrunk.lines, (QStringList{"1.234,5678", "12.345.678,9012"}));
    EXPECT_LT(shrunk.font.size, 12);
    EXPECT_LE(ReportTextMeasure::of(shrunk.font).width("12.345.678,9012"), 20);
    ReportFont onePointMore = shrunk.font;
    onePointMore.size += 1;
    EXPECT_GT(ReportTextMeasure::of(onePointMore).width("12.345.678,9012"), 20);
}

TEST(ReportFlow, ColumnHeadersGoToTheNextPageWithTheFirstRecord)
{
    auto rows = numberedRows(3);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    auto &body = *report.layout.body;
    // A title that leaves room for the column header but not for a record.
    body.addTitle("bndTitulo", 251).add<ReportItemLabel>("lblPeriodo", {0, 0, 100, 5}).caption = "Período";
    body.addColumnHeader("bndColunas", 6).add<ReportItemLabel>("lblColuna", {0, 0, 100, 5}).caption = "Descrição";
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[0].texts().count("Descrição"), 0);
    EXPECT_TRUE(containsInOrder(document.pages[1].texts().join('|'), {"Descrição", "Item 1", "Item 3"}));
}

TEST(ReportFlow, RotatedTextKeepsItsAngleAndTurnsItsBox)
{
    Report report("Etiqueta");
    auto &title = report.layout.body->addTitle("bndTitulo", 40);
    auto &price = title.add<ReportItemLabel>("lblPreco", {0, 0, 6, 30});
    price.caption = "R$ 12,34";
    price.rotation = 90;
    auto &stamp = title.add<ReportItemLabel>("lblCancelada", {20, 0, 60, 10});
    stamp.caption = "CANCELADA";
    stamp.rotation = 45;
    const ReportDocument document = report.render();

    const ReportTextPrimitive turned = findTexts(document.pages[0], "R$ 12,34").front();
    EXPECT_EQ(turned.rotation, 90);
    // At 90 degrees the text box swaps width and height, so the 6 x 30 item gives 30 x 6. At 45
    // degrees the box keeps its size.
    EXPECT_EQ(turned.textBox(), QSizeF(30, 6));
    const ReportTextPrimitive slanted = findTexts(document.pages[0], "CANCELADA").front();
    EXPECT_EQ(slanted.rotation, 45);
    EXPECT_EQ(slanted.textBox(), QSizeF(60, 10));
}

TEST(ReportFlow, LabelsFlowAcrossColumnsThenRowsThenSheets)
{
    // The expected page index (from 0) and top-left corner of one label.
    struct Place {
        int item;
        int page;
        QPointF at;
    };
    const struct {
        const char *what;
        ReportPageSetup sheet;
        double labelHeight;
        int labels;
        int pages;
        std::vector<Place> places;
    } cases[] = {
        // Product labels: a 105 x 60 mm strip of three 35 mm labels per sheet.
        {"strip",
         ReportPageSetup::labelSheet(105, 60, 3, 35),
         60,
         7,
         3,
         {{1, 0, {1, 1}}, {2, 0, {36, 1}}, {3, 0, {71, 1}}, {4, 1, {1, 1}}, {7, 2, {1, 1}}}},
        // Billing labels: Letter, two columns of 108 mm, rows of 25 mm.
        {"letter",
         ReportPageSetup::labelSheet(215.9, 279.4, 2, 108),
         25,
         5,
         1,
         {{1, 0, {1, 1}}, {2, 0, {109, 1}}, {3, 0, {1, 26}}, {5, 0, {1, 51}}}},
    };
    // Strip: three 35 mm columns in a single row per sheet, so 7 labels take 3, 3 and 1 sheets,
    // and item 2 sits at 35 + 1. Letter: two columns of 108 mm and rows of 25 mm, so items fall at
    // y 1, 26 and 51 on one sheet.
    for (const auto &entry : cases) {
        auto rows = numberedRows(entry.labels);
        Report report("Etiquetas");
        report.layout.page = entry.sheet;
        report.layout.body->pipeline = "Etiquetas";
        report.layout.body->addDetail("bndEtiqueta", entry.labelHeight)
            .add<ReportItemDataText>("dbtItem", {1, 1, 30, 5})
            .bind("", "TX_ITEM");
        report.setPipeline("Etiquetas", rows.get());
        const ReportDocument document = report.render();

        ASSERT_EQ(document.pageCount(), entry.pages) << entry.what;
        // Each page takes its size from the sheet setup.
        EXPECT_EQ(document.pages[0].size, entry.sheet.size()) << entry.what;
        for (const Place &place : entry.places) {
            const QRectF at =
                rectOf(document.pages[std::size_t(place.page)], QStringLiteral("Item %1").arg(place.item));
            EXPECT_EQ(at.topLeft(), place.at) << entry.what << " item " << place.item;
        }
    }
}

TEST(ReportFlow, ColumnsDownFillTheFirstColumnBeforeTheSecond)
{
    auto rows = numberedRows(30);
    Report report("Colunas");
    auto &page = report.layout.page;
    // A 100 x 100 page with no margin. Two columns make each one 50 mm wide.
    page = ReportPageSetup::custom(100, 100, 0);
    page.columns = 2;
    report.layout.body->pipeline = "Itens";
    report.layout.body->addColumnHeader("bndColunas", 10).add<ReportItemLabel>("lblColuna", {0, 0, 40, 5}).caption =
        "Código";
    report.layout.body->addDetail("bndDetalhe", 10)
        .add<ReportItemDataText>("dbtItem", {0, 0, 40, 5})
        .bind("", "TX_ITEM");
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    // A column header over each column, then 9 details down each column.
    ASSERT_EQ(document.pageCount(), 2);
    const ReportPage &first = document.pages[0];
    EXPECT_EQ(findTexts(first, "Código").size(), 2u);
    expectRect(rectOf(first, "Item 1"), {0, 10, 40, 5});
    expectRect(rectOf(first, "Item 9"), {0, 90, 40, 5});
    expectRect(rectOf(first, "Item 10"), {50, 10, 40, 5});
    expectRect(rectOf(first, "Item 18"), {50, 90, 40, 5});
    expectRect(rectOf(document.pages[1], "Item 19"), {0, 10, 40, 5});
}

TEST(ReportFlow, BandColourAndShapesBecomeRectangles)
{
    Report report("Caixas");
    auto &title = report.layout.body->addTitle("bndTitulo", 20);
    // The band colour becomes a filled, penless rectangle, drawn before the band's items.
    title.color = QColor(0xE5, 0xE5, 0xE5);
    auto &box = title.add<ReportItemShape>("shpCaixa", {5, 5, 50, 10});
    box.pen.width = 0.5;
    box.fill = Qt::yellow;
    const ReportDocument document = report.render();

    const auto &items = document.pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    const auto &background = std::get<ReportRectPrimitive>(items[0]);
    // The default page has 6 mm margins. The band starts at (6, 6) and spans 210 - 12 = 198, and
    // the shape's offset of (5, 5) puts it at (11, 11).
    EXPECT_EQ(background.rect, QRectF(6, 6, 198, 20));
    EXPECT_EQ(background.fill, QColor(0xE5, 0xE5, 0xE5));
    EXPECT_FALSE(background.penColor.isValid());
    const auto &shape = std::get<ReportRectPrimitive>(items[1]);
    EXPECT_EQ(shape.rect, QRectF(11, 11, 50, 10));
    EXPECT_EQ(shape.penWidth, 0.5);
    EXPECT_EQ(shape.fill, QColor(Qt::yellow));
}

TEST(ReportFlow, ABandTallerThanAPageStartsAPageOfItsOwnAndIsReported)
{
    auto rows = numberedRows(3);
    Report report("Alta");
    buildListReport(report, "Itens", "Alta", {"TX_ITEM"});
    report.setBeforePrint("bndDetalhe", [&](ReportBand &band, const ReportPrintState &) {
        // The second record's band is 400 mm, taller than the 257 mm body.
        band.height = rows->value("NR_ITEM").toInt() == 2 ? 400 : 6;
    });
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    // Item 2 gets page 2 to itself and item 3 moves to page 3. A single warning names the
    // oversized band.
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.pages[1].texts(), (QStringList{"Alta", "Item 2", "Página 2 de 3"}));
    EXPECT_EQ(document.pages[2].texts(), (QStringList{"Alta", "Item 3", "Página 3 de 3"}));
    ASSERT_EQ(document.warnings.size(), 1);
    EXPECT_TRUE(document.warnings.front().contains("bndDetalhe"));
}
