// Layouts as versioned text and the layout store: round trips, layouts that
// are not ours, and the built-in layout stored the first time.

#include "ReportTestSupport.h"

#include "platform/report/Report.h"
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
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Status = ReportLayoutText::ReadResult::Status;

// A layout with every band kind and item type, groups, columns and a sub-report.
ReportLayout fullLayout()
{
    ReportLayout layout;
    // A custom page with three columns of width 35, spaced 1.5 apart and filled across, so every
    // page-setup field holds a value other than its default.
    layout.page = ReportPageSetup::custom(172, 102);
    layout.page.columns = 3;
    layout.page.columnWidth = 35;
    layout.page.columnSpacing = 1.5;
    layout.page.columnOrder = ReportPageSetup::ColumnOrder::Across;
    layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    layout.noDataMessage = true;

    auto &header = layout.addPageHeader("bndCabecalho", 30);
    header.firstPageOnly = true;
    auto &company = header.add<ReportItemDataText>("dbtEmpresa", {0, 0, 100, 6});
    company.bind("Empresa", "TX_NOME");
    company.font = ReportFont("Times New Roman", 14, true);
    company.font.italic = true;
    // A colour with three different channels, so the round trip shows that each channel survives
    // on its own.
    company.font.color = QColor(0x12, 0x34, 0x56);
    auto &credit = header.add<ReportItemRichText>("rtfSistema", {100, 0, 60, 6});
    // Rich text with quotes and tags, which the text format must escape and restore.
    credit.html = "<p align=\"right\">Sistema <b>Ovani</b></p>";
    credit.stretch = true;
    auto &logo = header.add<ReportItemImage>("imgLogo", {0, 8, 20, 20});
    // A 4 by 3 red picture embedded in the layout; the round trip checks its size and one pixel.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    logo.picture = picture;
    logo.fit = ReportItemImage::Fit::Stretch;
    logo.background = true;
    auto &mark = header.add<ReportItemImage>("imgMarca", {30, 8, 20, 20});
    // The second image refers to a file by path instead of holding a picture.
    mark.fileName = "/caminho/marca.png";
    mark.center = false;

    auto &footer = layout.addPageFooter("bndObservacao", 20);
    footer.lastPageOnly = true;
    footer.color = QColor(0xE5, 0xE5, 0xE5);
    auto &page = footer.add<ReportItemSystemField>("sysPagina", {0, 0, 40, 5});
    page.kind = ReportItemSystemField::Kind::PageSet;
    // The system field's format holds {page} and {pages} placeholders, which must survive as
    // written.
    page.format = "FL. {page}/{pages}";
    auto &memo = footer.add<ReportItemMemo>("memObservacao", {0, 6, 160, 10});
    memo.lines = QStringList{"Primeira linha", "Segunda linha"};
    memo.font = ReportFont("Courier New", 7);

    auto &body = *layout.body;
    body.pipeline = "Cobranca";
    // A caption with characters outside ASCII; the round trip test requires the written text to
    // stay ASCII and still read the caption back unchanged.
    body.addTitle("bndTitulo", 10).add<ReportItemLabel>("lblTitulo", {0, 0, 50, 5}).caption = "RECIBO ✓ Cobrança €";
    body.addColumnHeader("bndColunas", 5);
    auto &group = body.addGroup("grpCliente", "TX_NOME");
    group.keepTogether = true;
    group.addHeader("bndCliente", 5);
    auto &total = group.addFooter("bndTotal", 5).add<ReportItemDataSum>("sumTotal", {0, 0, 30, 5});
    total.bind("", "VL_DOCUMENTO");
    total.mask = "#,0.00;-#,0.00";
    auto &detail = body.addDetail("bndDetalhe", 25);
    detail.visible = false;
    // Fractional sizes check that millimetre values are not rounded on the way through.
    auto &barcode = detail.add<ReportItemBarcode>("bcdBarras", {0, 0, 128.6, 13.5});
    barcode.type = ReportBarcodeType::Interleaved2of5;
    barcode.data.field = "TX_CODIGO_BARRAS";
    barcode.rotation = 90;
    auto &price = detail.add<ReportItemLabel>("lblPreco", {0, 14, 5, 10});
    price.rotation = 90;
    price.hAlign = ReportHAlign::Right;
    price.vAlign = ReportVAlign::Bottom;
    price.shrinkToFit = true;
    price.shrinkSpare = 2.5;
    price.visible = false;
    auto &rule = detail.add<ReportItemLine>("linDivisao", {0, 24, 160, 0});
    rule.pen.width = 0.3;
    rule.pen.color = Qt::blue;
    rule.stretchWithBand = true;
    auto &box = detail.add<ReportItemShape>("shpCaixa", {0, 0, 160, 25});
    box.fill = Qt::yellow;
    // An invalid pen colour must come back invalid, not as black.
    box.pen.color = QColor();
    // A sub-report inside the detail band, linked by ID_VENDA and holding its own detail band and
    // item, so reading reaches items nested at that depth.
    auto &sub = detail.addSubReport("Itens");
    sub.masterField = "ID_VENDA";
    sub.detailField = "ID_VENDA";
    sub.addDetail("bndItem", 4).add<ReportItemDataText>("dbtItem", {0, 0, 50, 4}).bind("", "TX_DESCRICAO");
    body.addColumnFooter("bndRodapeColunas", 5);
    body.addSummary("bndResumo", 5);
    return layout;
}

}  // namespace

TEST(ReportLayoutText, EveryBandAndItemSurvivesARoundTrip)
{
    const ReportLayout original = fullLayout();
    const QString text = ReportLayoutText::write(original);
    // Plain ASCII, whatever the captions hold, so that any column stores it.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }));
    ReportLayoutText::ReadResult result = ReportLayoutText::read(text);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Writing what was read reproduces the same text exactly, so the format is stable and not
    // merely readable.
    EXPECT_EQ(ReportLayoutText::write(*result.layout), text);
    EXPECT_EQ(result.layout->item<ReportItemLabel>("lblTitulo")->caption, "RECIBO ✓ Cobrança €");

    const ReportLayout &read = *result.layout;
    EXPECT_EQ(read.page, original.page);
    EXPECT_EQ(read.noDataMode, ReportLayout::NoDataMode::BlankPage);
    EXPECT_TRUE(read.noDataMessage);
    const auto *company = read.item<ReportItemDataText>("dbtEmpresa");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->font, original.item<ReportItemDataText>("dbtEmpresa")->font);
    EXPECT_EQ(company->data.pipeline, "Empresa");
    const auto *logo = read.item<ReportItemImage>("imgLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->picture.size(), QSize(4, 3));
    EXPECT_EQ(logo->picture.pixelColor(0, 0), QColor(Qt::red));
    const auto *barcode = read.item<ReportItemBarcode>("bcdBarras");
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->type, ReportBarcodeType::Interleaved2of5);
    EXPECT_EQ(barcode->rotation, 90);
    // checkDigit is never set in fullLayout, and it reads back false.
    EXPECT_FALSE(barcode->checkDigit);
    EXPECT_EQ(read.item<ReportItemMemo>("memObservacao")->lines, (QStringList{"Primeira linha", "Segunda linha"}));
    EXPECT_EQ(read.item<ReportItemDataSum>("sumTotal")->mask, "#,0.00;-#,0.00");
    EXPECT_EQ(read.item<ReportItemDataText>("dbtItem")->data.field, "TX_DESCRICAO");
    EXPECT_TRUE(read.body->groups.front()->keepTogether);
    EXPECT_EQ(read.findBand("bndDetalhe")->subReports.front()->masterField, "ID_VENDA");
    EXPECT_FALSE(read.findBand("bndDetalhe")->visible);
    EXPECT_TRUE(read.findBand("bndObservacao")->lastPageOnly);
    // Bands read back with their kinds, including a group footer nested in a group.
    EXPECT_EQ(read.findBand("bndDetalhe")->kind, ReportBandKind::Detail);
    EXPECT_EQ(read.findBand("bndTotal")->kind, ReportBandKind::GroupFooter);
}

TEST(ReportLayoutText, TextsThatAreNotOurLayoutsAreToldApart)
{
    const QString ours = ReportLayoutText::write(fullLayout());
    QString future = ours;
    // Each variant changes one token of a valid text. The replace calls match the writer's exact
    // spacing, so if that spacing changed, the variant would equal ours and its case would fail.
    future.replace("\"version\": 1", "\"version\": 7");
    QString unknownItem = ours;
    unknownItem.replace("\"type\": \"memo\"", "\"type\": \"chart\"");
    QString negativeHeight = ours;
    negativeHeight.replace("\"height\": 25", "\"height\": -25");
    QString wrongType = ours;
    wrongType.replace("\"keepTogether\": true", "\"keepTogether\": \"sim\"");

    // UnknownFormat is for text that is not this format at all, or a later version of it; Invalid
    // is for text in this format that is broken, cut off or holds values that do not fit.
    const struct {
        const char *what;
        QString text;
        Status status;
    } cases[] = {
        {"binary template", QString::fromLatin1("TPF0\x09TppReport\x07ppReport1"), Status::UnknownFormat},
        {"text template", "object ppReport1: TppReport\r\n  PrinterSetup.PaperName = 'A4'\r\nend",
         Status::UnknownFormat},
        {"empty", "", Status::UnknownFormat},
        {"other JSON", "{\"report\": {\"bands\": []}}", Status::UnknownFormat},
        {"other format", "{\"format\": \"Outro\", \"version\": 1, \"layout\": {}}", Status::UnknownFormat},
        {"later version", future, Status::UnknownFormat},
        {"cut short", ours.left(ours.size() / 2), Status::Invalid},
        {"unknown item type", unknownItem, Status::Invalid},
        {"negative height", negativeHeight, Status::Invalid},
        {"wrong value type", wrongType, Status::Invalid},
    };
    for (const auto &entry : cases) {
        const ReportLayoutText::ReadResult result = ReportLayoutText::read(entry.text);
        // In every case no layout is returned and the error message is not empty.
        EXPECT_EQ(result.status, entry.status) << entry.what;
        EXPECT_FALSE(result.layout.has_value()) << entry.what;
        EXPECT_FALSE(result.error.isEmpty()) << entry.what;
    }
}

TEST(ReportLayoutStore, TheBuiltInLayoutIsStoredTheFirstTimeAndTheStoredOneUsedAfterwards)
{
    MemoryReportLayoutStore store;
    QStringList log;
    // The logger only collects messages; this test expects none of them.
    auto logger = [&](const QString &message) { log.append(message); };
    auto rows = makeTable({"TX_ITEM"}, {{"Arroz"}});

    Report first("Relação de Produtos");
    buildListReport(first, "Itens", "Relação de Produtos", {"TX_ITEM"});
    // With an empty store, the built-in layout is written under the report's name and BuiltInSaved
    // is returned; the stored text equals the writer's output for that layout.
    EXPECT_EQ(applyStoredLayout(first, store, logger), ReportLayoutSource::BuiltInSaved);
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(*store.load("Relação de Produtos"), ReportLayoutText::write(first.layout));

    // A layout edited on another workstation: the stored one prints from then on.
    ReportLayoutText::ReadResult edited = ReportLayoutText::read(*store.load("Relação de Produtos"));
    ASSERT_TRUE(edited.ok());
    edited.layout->item<ReportItemLabel>("lblTitulo")->caption = "Produtos (layout editado)";
    store.save("Relação de Produtos", ReportLayoutText::write(*edited.layout));

    Report second("Relação de Produtos");
    buildListReport(second, "Itens", "Relação de Produtos", {"TX_ITEM"});
    int handled = 0;
    // The handler is registered by band name and counts each detail band printed.
    second.setBeforePrint("bndDetalhe", [&](ReportBand &, const ReportPrintState &) { ++handled; });
    second.setPipeline("Itens", rows.get());
    // Now the stored layout wins: the edited caption prints, then the one row, then the page text.
    EXPECT_EQ(applyStoredLayout(second, store, logger), ReportLayoutSource::Stored);
    EXPECT_EQ(documentTexts(second.render()), (QStringList{"Produtos (layout editado)", "Arroz", "Página 1 de 1"}));
    EXPECT_EQ(handled, 1);  // handlers attach to the stored layout's bands by name
    EXPECT_EQ(store.count(), 1);

    // Another name, even differing only in case, is another layout.
    Report other("relação de produtos");
    buildListReport(other, "Itens", "Outro", {"TX_ITEM"});
    EXPECT_EQ(applyStoredLayout(other, store, logger), ReportLayoutSource::BuiltInSaved);
    EXPECT_EQ(store.count(), 2);
    // Nothing is logged while every stored layout reads.
    EXPECT_TRUE(log.isEmpty());
}

TEST(ReportLayoutStore, AStoredLayoutOfAnotherFormatFallsBackToTheBuiltInAndIsLogged)
{
    MemoryReportLayoutStore store;
    // A text in another format stored under the report's name.
    const QString old = QString::fromLatin1("TPF0\x09TppReport\x07ppReport1");
    store.save("Cobrança Boletos Banco do Brasil", old);
    QStringList log;
    auto rows = makeTable({"TX_ITEM"}, {{"Parcela 1/3"}});

    Report report("Cobrança Boletos Banco do Brasil");
    buildListReport(report, "Itens", "Boleto", {"TX_ITEM"});
    report.setPipeline("Itens", rows.get());
    // Because the stored text cannot be read, the built-in layout prints and BuiltIn is returned,
    // not BuiltInSaved.
    EXPECT_EQ(applyStoredLayout(report, store, [&](const QString &message) { log.append(message); }),
              ReportLayoutSource::BuiltIn);
    EXPECT_EQ(documentTexts(report.render()), (QStringList{"Boleto", "Parcela 1/3", "Página 1 de 1"}));
    // Exactly one message is logged, and it names the report.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().contains("Cobrança Boletos Banco do Brasil"));
    // The unreadable stored text is not overwritten.
    EXPECT_EQ(*store.load("Cobrança Boletos Banco do Brasil"), old);  // left for whoever wrote it
}
