// What reports print from their data: masks, pipelines, calculated fields,
// groups and sums, sub-reports, no-data modes and chained jobs.

#include "ReportTestSupport.h"

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/report/Report.h"
#include "platform/report/ReportCallbackPipeline.h"
#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportValueFormat.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

// Sets an English default locale and invariant format settings to show that masks still print
// comma decimals and dot thousands; both are restored at the end so later tests see the old ones.
TEST(ReportData, MasksPrintCommaDecimalsWhateverTheLocale)
{
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const FormatSettings previousSettings = FormatSettings::current();
    FormatSettings::setCurrent(FormatSettings::invariant());

    // Each row is a value, a mask and the expected text. The part after ';' applies to negatives,
    // so -5 with $#,0.00;($#,0.00) prints ($5,00). An empty mask uses a default for the type, such
    // as the date form for QDate. Text ignores a numeric mask, and a null value prints nothing.
    const struct {
        QVariant value;
        const char *mask;
        const char *expected;
    } cases[] = {
        {moneyValue("1234.5"), "#,0.00;-#,0.00", "1.234,50"},
        {moneyValue("-1234.5"), "#,0.00;-#,0.00", "-1.234,50"},
        {moneyValue("-5"), "$#,0.00;($#,0.00)", "($5,00)"},
        {moneyValue("1234.5678"), ",0.0000", "1.234,5678"},
        {moneyValue("12.5"), "", "12,5"},
        {1234.5, ",0.000", "1.234,500"},
        {0.5, "", "0,5"},
        {1234567, "#,0;-#,0", "1.234.567"},
        {42, "", "42"},
        {QDate(2024, 3, 31), "dd/mm/yyyy", "31/03/2024"},
        {QDate(2024, 3, 31), "", "31/03/2024"},
        {QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)), "", "31/03/2024 14:05:09"},
        {QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)), "DD/MM/YYYY hh:nn", "31/03/2024 14:05"},
        {QVariant::fromValue(EncodeDate(2009, 2, 1)), "dd/mm/yyyy", "01/02/2009"},
        {QString("texto"), "#,0.00", "texto"},
        {QVariant(), "#,0.00", ""},
    };
    Report report("Máscaras");
    for (const auto &entry : cases) {
        // Each case gets a fresh one-row table and a fresh layout, so no band or item carries over
        // from the previous mask.
        auto rows = makeTable({"VALOR"}, {{entry.value}});
        report.layout = ReportLayout();
        report.layout.body->pipeline = "Dados";
        auto &text = report.layout.body->addDetail("bndDetalhe", 6).add<ReportItemDataText>("dbtValor", {0, 0, 50, 5});
        // An empty pipeline name binds to the body's pipeline, Dados.
        text.bind("", "VALOR");
        text.mask = entry.mask;
        report.setPipeline("Dados", rows.get());
        const QStringList texts = documentTexts(report.render());
        // A null value yields no text item at all, so the expected list is empty rather than
        // holding one empty string.
        const QStringList expected = QString(entry.expected).isEmpty() ? QStringList() : QStringList{entry.expected};
        EXPECT_EQ(texts, expected) << entry.mask << " " << entry.value.toString().toStdString();
    }
    FormatSettings::setCurrent(previousSettings);
    QLocale::setDefault(previousLocale);
}

TEST(ReportData, GroupSumsRestartPerGroupAndTheSummaryAddsEverything)
{
    auto rows = sales();
    Report report("Vendas por Cliente");
    buildGroupedReport(report);
    report.setPipeline("Vendas", rows.get());
    // Ana's three sales add to 60,00, Bruno's to 10,00 and Carla's to 1,00, because the group
    // footer sum restarts per client; the summary adds everything to 71,00.
    const QStringList texts = documentTexts(report.render());

    EXPECT_EQ(texts, (QStringList{"Ana",   "Arroz", "10,00", "Feijão", "20,00",       "Óleo", "30,00",
                                  "60,00", "Bruno", "Sal",   "5,50",   "Açúcar",      "4,50", "10,00",
                                  "Carla", "Café",  "1,00",  "1,00",   "Total Geral", "71,00"}));
}

TEST(ReportData, FloatingPointQuantitiesSumAsNumbers)
{
    // 1.5 + 2.25 + 0.1 + 0.2 drifts in binary floating point, yet the sum must print exactly 4,050
    // with the three-decimal mask.
    auto rows = makeTable({"NR_QUANTIDADE"}, {{1.5}, {2.25}, {0.1}, {0.2}});
    Report report("Quantidades");
    report.layout.body->pipeline = "Dados";
    // A zero-height detail band prints nothing but still steps through the records that the
    // summary adds.
    report.layout.body->addDetail("bndDetalhe", 0);
    addSum(report.layout.body->addSummary("bndResumo", 6), "sumQuantidade", "NR_QUANTIDADE").mask = ",0.000";
    report.setPipeline("Dados", rows.get());
    EXPECT_EQ(documentTexts(report.render()), QStringList{"4,050"});
}

TEST(ReportData, SumsOfOneFieldAddAloneAndASumGivenAnotherFieldOnTheWayAddsThatOne)
{
    auto rows = makeTable({"VL_A", "VL_B"}, {{moneyValue("1.00"), moneyValue("10.00")},
                                             {moneyValue("2.00"), moneyValue("20.00")},
                                             {moneyValue("3.00"), moneyValue("30.00")}});
    Report report("Somas");
    report.layout.body->pipeline = "Dados";
    report.layout.body->addDetail("bndDetalhe", 0);
    auto &summary = report.layout.body->addSummary("bndResumo", 6);
    addSum(summary, "sumA", "VL_A", 0);
    addSum(summary, "sumTambemA", "VL_A", 40);
    auto &switched = addSum(summary, "sumTrocada", "VL_A", 80);
    addSum(summary, "sumB", "VL_B", 120);
    // From the second record on, the third sum adds the other column.
    int records = 0;
    // The handler runs before each detail band, so the counter reaches 2 on the second record and
    // the field switches before that record is added.
    report.setBeforePrint("bndDetalhe", [&](ReportBand &, const ReportPrintState &) {
        if (++records == 2)
            switched.data.field = "VL_B";
    });
    report.setPipeline("Dados", rows.get());
    // The switched sum is 1 from the first record plus 20 + 30 from VL_B, giving 51,00; the others
    // give 6,00, 6,00 and 60,00.
    EXPECT_EQ(documentTexts(report.render()), (QStringList{"6,00", "6,00", "51,00", "60,00"}));
}

TEST(ReportData, PageSumsRestartOnEveryPage)
{
    // One hundred rows of 1,00 fill three pages, so the page footer sums must read 42,00, 42,00
    // and 16,00.
    QList<QVariantList> values;
    for (int i = 1; i <= 100; ++i)
        values.append({QStringLiteral("Item %1").arg(i), moneyValue("1.00")});
    auto rows = makeTable({"TX_ITEM", "VL_ITEM"}, values);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    addSum(*report.layout.pageFooters.front(), "sumPagina", "VL_ITEM", 0).mask = "0.00";
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(findTexts(document.pages[0], "42,00").size(), 1u);
    EXPECT_EQ(findTexts(document.pages[1], "42,00").size(), 1u);
    EXPECT_EQ(findTexts(document.pages[2], "16,00").size(), 1u);
}

TEST(ReportData, KeepTogetherStartsAGroupThatWouldBreakOnANewPage)
{
    // Runs once without and once with keepTogether, so any difference in placement comes from that
    // flag alone.
    for (const bool keepTogether : {false, true}) {
        QList<QVariantList> values;
        for (int i = 1; i <= 20; ++i)
            values.append({"Ana", QStringLiteral("Produto A%1").arg(i), moneyValue("1.00")});
        for (int i = 1; i <= 5; ++i)
            values.append({"Bruno", QStringLiteral("Produto B%1").arg(i), moneyValue("2.00")});
        auto rows = makeTable({"TX_CLIENTE", "TX_PRODUTO", "VL_TOTAL"}, values);
        Report report("Vendas por Cliente");
        buildGroupedReport(report);
        // 10 mm bands: Ana takes 220 mm of the 277; Bruno's 70 mm do not fit after it.
        report.layout.forEachBand([](ReportBand &band) { band.height = 10; });
        report.layout.body->groups.front()->keepTogether = keepTogether;
        report.setPipeline("Vendas", rows.get());
        const ReportDocument document = report.render();

        ASSERT_EQ(document.pageCount(), 2) << keepTogether;
        // Without the flag, Bruno's header follows Ana's rows at y 230 on page 1. With it, the
        // whole group moves to page 2 at y 10.
        const auto bruno = findTexts(document.pages[keepTogether ? 1 : 0], "Bruno");
        ASSERT_EQ(bruno.size(), 1u) << keepTogether;
        EXPECT_NEAR(bruno.front().rect.y(), keepTogether ? 10 : 230, 1e-6);
        // Sums stay right after the move: 20,00 for Ana, 10,00 for Bruno, 30,00 in all.
        const QStringList texts = documentTexts(document);
        // Bruno printed once shows the group was moved rather than started and then repeated.
        EXPECT_EQ(texts.count("Bruno"), 1);
        EXPECT_TRUE(containsInOrder(texts.join('|'),
                                    {"Produto A20", "20,00", "Bruno", "Produto B5|2,00|10,00", "Total Geral|30,00"}))
            << texts.join('|').toStdString();
    }
}

TEST(ReportData, AnInnerGroupMovedToANewPageKeepsItsOuterHeaderOnce)
{
    QList<QVariantList> values;
    for (int i = 1; i <= 20; ++i)
        values.append({"SP", "Campinas", moneyValue("1.00")});
    for (int i = 1; i <= 5; ++i)
        values.append({"SP", "Santos", moneyValue("1.00")});
    auto rows = makeTable({"TX_ESTADO", "TX_CIDADE", "VL_TOTAL"}, values);
    Report report("Vendas por Cidade");
    // With 10 mm bands, page 1 holds the SP header, the Campinas header, 20 details and its
    // footer, 230 mm in all. Santos' header, five details and footer need 70 mm more, which the
    // test expects not to fit.
    report.layout.page = ReportPageSetup::a4Portrait(10);
    auto &body = *report.layout.body;
    body.pipeline = "Vendas";
    auto &state = body.addGroup("grpEstado", "TX_ESTADO");
    state.addHeader("bndEstado", 10).add<ReportItemDataText>("dbtEstado", {0, 0, 50, 5}).bind("", "TX_ESTADO");
    addSum(state.addFooter("bndTotalEstado", 10), "sumEstado", "VL_TOTAL");
    auto &city = body.addGroup("grpCidade", "TX_CIDADE");
    city.keepTogether = true;
    city.addHeader("bndCidade", 10).add<ReportItemDataText>("dbtCidade", {0, 0, 50, 5}).bind("", "TX_CIDADE");
    addSum(city.addFooter("bndTotalCidade", 10), "sumCidade", "VL_TOTAL");
    body.addDetail("bndDetalhe", 10);
    report.setPipeline("Vendas", rows.get());
    const ReportDocument document = report.render();

    ASSERT_EQ(document.pageCount(), 2);
    // Details carry no text. Page 1 ends with the Campinas sum, and page 2 has Santos, its 5,00
    // and the state total 25,00, with no second SP header.
    EXPECT_EQ(document.pages[0].texts(), (QStringList{"SP", "Campinas", "20,00"}));
    EXPECT_EQ(document.pages[1].texts(), (QStringList{"Santos", "5,00", "25,00"}));
}

TEST(ReportData, SubReportPrintsTheDetailsOfEachMasterRecord)
{
    // Items are out of order by order id; for each master row the sub-report must still pick only
    // the items whose ID_PEDIDO matches.
    auto orders = makeTable({"ID_PEDIDO", "CD_PEDIDO"}, {{1, "00001"}, {2, "00002"}, {3, "00003"}});
    auto items = makeTable({"ID_PEDIDO", "TX_PRODUTO", "VL_TOTAL"}, {{2, "Sal", moneyValue("3.00")},
                                                                     {1, "Arroz", moneyValue("10.00")},
                                                                     {2, "Café", moneyValue("4.00")},
                                                                     {1, "Feijão", moneyValue("2.50")}});
    Report report("Pedidos");
    auto &body = *report.layout.body;
    body.pipeline = "Pedidos";
    auto &master = body.addDetail("bndPedido", 6);
    master.add<ReportItemDataText>("dbtPedido", {0, 0, 30, 5}).bind("", "CD_PEDIDO");
    auto &sub = master.addSubReport("Itens");
    sub.masterField = "ID_PEDIDO";
    sub.detailField = "ID_PEDIDO";
    sub.addDetail("bndItem", 5).add<ReportItemDataText>("dbtProduto", {10, 0, 40, 5}).bind("", "TX_PRODUTO");
    // The sub-report summary restarts per order: 12,50 for order 1, 7,00 for order 2, and 0,00 for
    // order 3, which has no items.
    addSum(sub.addSummary("bndTotalItens", 5), "sumItens", "VL_TOTAL");
    // This sum reads Itens directly, not the body's Pedidos, so it adds every item once: 10 + 2,50
    // + 3 + 4 = 19,50.
    addSum(body.addSummary("bndResumo", 5), "sumTodos", "VL_TOTAL").data.pipeline = "Itens";
    report.setPipeline("Pedidos", orders.get());
    report.setPipeline("Itens", items.get());

    EXPECT_EQ(documentTexts(report.render()), (QStringList{"00001", "Arroz", "Feijão", "12,50", "00002", "Sal", "Café",
                                                           "7,00", "00003", "0,00", "19,50"}));
}

TEST(ReportData, CallbackPipelineAnswersFieldsByName)
{
    QStringList asked;
    // The callback pipeline has no table of its own: each field read calls the lambda with the
    // name, and unknown names get a null QVariant.
    ReportCallbackPipeline configuration({"TX_TITULO", "TX_PERIODO"}, [&](const QString &field) -> QVariant {
        asked.append(field);
        if (field == "TX_TITULO")
            return QStringLiteral("Cliente: Ana");
        if (field == "TX_PERIODO")
            return QStringLiteral("Período: 01/03/2024 a 31/03/2024");
        return {};
    });
    auto rows = makeTable({"TX_ITEM"}, {{"Arroz"}});
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    auto &header = *report.layout.pageHeaders.front();
    header.add<ReportItemDataText>("dbtTitulo", {0, 6, 90, 5}).bind("Configuracao", "TX_TITULO");
    header.add<ReportItemDataText>("dbtPeriodo", {100, 6, 90, 5}).bind("Configuracao", "TX_PERIODO");
    // The lower-case name prints nothing here, but it must still reach the callback exactly as
    // written, as the last check shows.
    header.add<ReportItemDataText>("dbtOutro", {0, 0, 10, 5}).bind("Configuracao", "tx_titulo");
    report.setPipeline("Itens", rows.get());
    report.setPipeline("Configuracao", &configuration);

    EXPECT_EQ(documentTexts(report.render()),
              (QStringList{"Lista", "Cliente: Ana", "Período: 01/03/2024 a 31/03/2024", "Arroz", "Página 1 de 1"}));
    EXPECT_TRUE(asked.contains("tx_titulo"));  // asked as the layout wrote it
}

TEST(ReportData, CurrentRecordRangePrintsOnlyTheRecordTheCursorIsOn)
{
    auto rows = makeTable({"TX_ITEM"}, {{"Arroz"}, {"Feijão"}, {"Sal"}});
    // The cursor is opened and moved to the second row before rendering; with the CurrentRecord
    // range only Feijão prints, and the cursor is left at position 1.
    rows->open();
    rows->setPosition(1);
    rows->setRange(ReportPipeline::Range::CurrentRecord);
    Report report("Nota");
    report.layout.body->pipeline = "Itens";
    report.layout.body->addDetail("bndDetalhe", 6)
        .add<ReportItemDataText>("dbtItem", {0, 0, 50, 5})
        .bind("", "TX_ITEM");
    report.setPipeline("Itens", rows.get());

    EXPECT_EQ(documentTexts(report.render()), QStringList{"Feijão"});
    EXPECT_EQ(rows->position(), 1);
}

TEST(ReportData, CalculatedFieldsAreWorkedOutForEveryPrintedRecord)
{
    auto rows =
        makeTable({"NR_QUANTIDADE", "VL_UNITARIO"}, {{2, moneyValue("1.50")}, {3, moneyValue("0.25")}, {1, moneyValue("9.99")}});
    // VL_TOTAL is not a table column. OnCalcFields must fill it for each printed record, and the
    // counter checks three calls for three rows.
    rows->addCalculatedField("VL_TOTAL");
    int calculations = 0;
    rows->OnCalcFields = [&](ReportPipeline &pipeline) {
        ++calculations;
        pipeline.setCalculatedValue("VL_TOTAL", QVariant::fromValue(pipeline.value("VL_UNITARIO").value<Currency>() *
                                                                    pipeline.value("NR_QUANTIDADE").toInt()));
    };
    Report report("Itens");
    report.layout.body->pipeline = "Itens";
    auto &total = report.layout.body->addDetail("bndDetalhe", 6).add<ReportItemDataText>("dbtTotal", {0, 0, 50, 5});
    // Bound in lower case while declared in upper case, and the expected output shows the value is
    // still found.
    total.bind("", "vl_total");
    total.mask = "#,0.00";
    addSum(report.layout.body->addSummary("bndResumo", 6), "sumTotal", "VL_TOTAL");
    report.setPipeline("Itens", rows.get());

    // 2 × 1,50 = 3,00, 3 × 0,25 = 0,75 and 1 × 9,99 = 9,99; the summary adds the calculated values
    // to 13,74.
    EXPECT_EQ(documentTexts(report.render()), (QStringList{"3,00", "0,75", "9,99", "13,74"}));
    EXPECT_EQ(calculations, 3);
}

TEST(ReportData, WithoutDataABlankReportPrintsItsBandsWithoutRecords)
{
    // With or without noDataMessage, the bands print with no records: the title, a sum of 0,00 and
    // the page footer. OnNoData fires only when the flag is set.
    for (const bool message : {false, true}) {
        auto rows = makeTable({"TX_ITEM"}, {});
        Report report("Comissões de Vendedores");
        buildListReport(report, "Itens", "Comissões", {"TX_ITEM"});
        report.layout.noDataMessage = message;
        addSum(report.layout.body->addSummary("bndResumo", 6), "sumTotal", "VL_TOTAL");
        int told = 0;
        report.OnNoData = [&](const Report &) { ++told; };
        report.setPipeline("Itens", rows.get());
        const ReportDocument document = report.render();

        EXPECT_EQ(told, message ? 1 : 0);
        EXPECT_EQ(documentTexts(document), (QStringList{"Comissões", "0,00", "Página 1 de 1"}));
        // In both cases the report's name is listed among the reports that had no data.
        EXPECT_EQ(document.reportsWithoutData, QStringList{"Comissões de Vendedores"});
    }
}

TEST(ReportData, WithoutDataAMessageThenABlankPage)
{
    auto rows = makeTable({"TX_ITEM"}, {});
    Report report("Cobrança Boleto");
    buildListReport(report, "Itens", "Boleto", {"TX_ITEM"});
    // BlankPage mode must give one empty page of 210 by 297 after the single notice, with no bands
    // printed.
    report.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    report.layout.noDataMessage = true;
    QStringList told;
    report.OnNoData = [&](const Report &empty) { told.append(empty.name); };
    report.setPipeline("Itens", rows.get());
    const ReportDocument document = report.render();

    EXPECT_EQ(told, QStringList{"Cobrança Boleto"});
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_TRUE(document.pages[0].items.empty());
    EXPECT_EQ(document.pages[0].size, QSizeF(210, 297));
}

TEST(ReportData, ChainedReportsAreEachPagedFromOne)
{
    // 100 and 50 rows make three and two pages. Each report numbers its own pages from one, and
    // reportIndex records which report a page came from.
    auto first = numberedRows(100);
    auto second = numberedRows(50);
    Report danfe1("DANFE 1");
    buildListReport(danfe1, "Itens", "Primeira", {"TX_ITEM"});
    danfe1.setPipeline("Itens", first.get());
    danfe1.documentInfo.title = "DANFE - Nota fiscal nº 000.000.001";
    Report danfe2("DANFE 2");
    buildListReport(danfe2, "Itens", "Segunda", {"TX_ITEM"});
    danfe2.setPipeline("Itens", second.get());
    ReportJob job;
    job.add(danfe1);
    job.add(danfe2);
    const ReportDocument document = job.render();

    ASSERT_EQ(document.pageCount(), 5);
    const QStringList expected{"Página 1 de 3", "Página 2 de 3", "Página 3 de 3", "Página 1 de 2", "Página 2 de 2"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(document.pages[std::size_t(i)].texts().last(), expected[i]);
        EXPECT_EQ(document.pages[std::size_t(i)].reportIndex, i < 3 ? 0 : 1);
    }
    EXPECT_EQ(document.pages[3].texts().first(), "Segunda");
    // The title set only on the first report becomes the document's title.
    EXPECT_EQ(document.info.title, "DANFE - Nota fiscal nº 000.000.001");
}

TEST(ReportData, ProblemsThatDoNotStopTheReportAreWarnings)
{
    // Three problems that must not stop the render: letters that Interleaved 2 of 5 cannot encode,
    // an unregistered pipeline, and a field the body pipeline lacks.
    auto rows = makeTable({"TX_CODIGO"}, {{"12345ABC"}});
    Report report("Boleto");
    report.layout.body->pipeline = "Cobranca";
    auto &detail = report.layout.body->addDetail("bndDetalhe", 20);
    auto &barcode = detail.add<ReportItemBarcode>("bcdBarras", {0, 0, 100, 13.5});
    barcode.type = ReportBarcodeType::Interleaved2of5;
    barcode.data.field = "TX_CODIGO";
    detail.add<ReportItemDataText>("dbtBanco", {0, 15, 50, 5}).bind("ContaBancaria", "CD_BANCO");
    detail.add<ReportItemDataText>("dbtNosso", {0, 20, 50, 5}).bind("", "TX_NOSSO_NUMERO");
    detail.add<ReportItemDataText>("dbtCodigo", {0, 25, 50, 5}).bind("", "tx_codigo");
    report.setPipeline("Cobranca", rows.get());
    const ReportDocument document = report.render();

    ASSERT_EQ(document.pageCount(), 1);
    // Only the lower-case tx_codigo binding prints; the failed barcode and the two unresolved
    // fields produce no text.
    EXPECT_EQ(document.pages[0].texts(), QStringList{"12345ABC"});
    ASSERT_EQ(document.warnings.size(), 3) << document.warnings.join('\n').toStdString();
    EXPECT_TRUE(document.warnings[0].contains("12345ABC"));
    EXPECT_TRUE(document.warnings[1].contains("ContaBancaria"));
    EXPECT_TRUE(document.warnings[2].contains("TX_NOSSO_NUMERO"));
    // The missing-field warning names both the field and the pipeline it was looked up in.
    EXPECT_TRUE(document.warnings[2].contains("Cobranca"));
}

TEST(ReportData, PrintDateAndPageFieldsFollowTheirFormats)
{
    Report report("Rodapé");
    // The time is a fraction of a day: 14:05:09 is 50709 seconds out of 86400, added to the date
    // serial.
    report.printDateTime = EncodeDate(2024, 3, 31) + (14 * 3600 + 5 * 60 + 9) / 86400.0;
    auto &title = report.layout.body->addTitle("bndTitulo", 10);
    const struct {
        ReportItemSystemField::Kind kind;
        const char *format;
    } fields[] = {
        {ReportItemSystemField::Kind::Date, ""},
        {ReportItemSystemField::Kind::Time, ""},
        {ReportItemSystemField::Kind::DateTime, ""},
        {ReportItemSystemField::Kind::DateTime, "DD/MM/YYYY hh:nn"},
        {ReportItemSystemField::Kind::PageNumber, ""},
        {ReportItemSystemField::Kind::PageCount, ""},
        {ReportItemSystemField::Kind::PageSet, "FL. {page}/{pages}"},
    };
    for (const auto &field : fields) {
        // All items share one name and one rectangle; the expected output keeps their order of
        // addition.
        auto &item = title.add<ReportItemSystemField>("sys", {0, 0, 50, 5});
        item.kind = field.kind;
        item.format = field.format;
    }
    // Empty formats give the default date, time and date-time forms. In FL. {page}/{pages} the
    // placeholders become the page number and page count, 1 and 1 on this one-page report.
    EXPECT_EQ(documentTexts(report.render()),
              (QStringList{"31/03/2024", "14:05:09", "31/03/2024 14:05:09", "31/03/2024 14:05", "1", "1", "FL. 1/1"}));
}
