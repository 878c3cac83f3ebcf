// Reports over the data layer's datasets on a real database: the dataset
// pipeline (types, ranges, the dataset's position and controls) and the
// layouts kept in a table.

#include "ReportTestSupport.h"
#include "support/DbTestDatabase.h"

#include "platform/base/Currency.h"
#include "platform/db/DatasetObserver.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetLayoutStore.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayoutText.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

class ReportDatasetTest : public DbTest<ReportDatasetTest> {
public:
    // Static hook that the CRTP base can look up. It names an extra SQL script for this fixture
    // only.
    static QString extraSqlFile() { return QStringLiteral("tests/platform/report/report_tables.sql"); }

protected:
    // Runs a statement that returns no rows on the fixture's connection. The tests use it only for
    // setup inserts.
    void exec(const QString &sql)
    {
        Query statement(connection());
        statement.SetSQL(sql);
        statement.ExecSQL();
    }

    // Ana 0,10 + Bruno 0,20 + Carla 0,05 (dialect 1 keeps the money as doubles).
    void addSales()
    {
        // The first row fills every column, including the text and blob ones the type test reads
        // back. The date literal is month/day/year, which is why the test expects 31 March at
        // 14:30.
        exec("INSERT INTO RPT_VENDAS (ID_VENDA, TX_CLIENTE, DT_VENDA, VL_TOTAL, PR_DESCONTO, NR_PESO, TL_OBSERVACAO, "
             "BL_FOTO) VALUES (1, 'Ana', '03/31/2024 14:30:00', 0.1, 12.5, 1.25, 'Entregar à tarde', 'PNG')");
        exec("INSERT INTO RPT_VENDAS (ID_VENDA, TX_CLIENTE, DT_VENDA, VL_TOTAL) VALUES (2, 'Bruno', '04/01/2024', 0.2)");
        // The third row omits DT_VENDA and PR_DESCONTO, so both are NULL. The type test checks
        // that they come back as invalid variants.
        exec("INSERT INTO RPT_VENDAS (ID_VENDA, TX_CLIENTE, VL_TOTAL) VALUES (3, 'Carla', 0.05)");
    }

    // Returns a new, unopened query ordered by ID_VENDA, so records come in insert order 1, 2, 3.
    // The caller owns it and must keep it alive as long as any pipeline or observer built on it.
    std::unique_ptr<Query> sales()
    {
        auto query = std::make_unique<Query>(connection());
        query->SetName("qryVendas");
        query->SetSQL("SELECT * FROM RPT_VENDAS ORDER BY ID_VENDA");
        query->SetKeyLinks("RPT_VENDAS.ID_VENDA");
        return query;
    }
};

// Counts what a dataset tells its controls.
class CountingObserver : public DatasetObserver {
public:
    // Registers itself in the constructor and unregisters in the destructor, through a reference
    // to the dataset. It must therefore not outlive that dataset: the test declares it after the
    // query so it is destroyed first.
    explicit CountingObserver(Dataset &dataset) : m_dataset(dataset) { dataset.addObserver(this); }
    ~CountingObserver() override { m_dataset.removeObserver(this); }
    // Only Scrolled and Reset are counted; every other change kind is ignored.
    void datasetChanged(Dataset &, DatasetChange change, int) override
    {
        if (change == DatasetChange::Scrolled)
            ++scrolls;
        else if (change == DatasetChange::Reset)
            ++resets;
    }
    void datasetDestroyed(Dataset &) override {}
    int scrolls = 0;
    int resets = 0;

private:
    Dataset &m_dataset;
};


TEST_F(ReportDatasetTest, FieldsComeWithTheirNaturalTypesAndMoneyAsCurrency)
{
    addSales();
    auto query = sales();
    ReportDatasetPipeline pipeline(query.get());
    // open() comes before first(); the pipeline is driven directly here, without a report.
    pipeline.open();
    pipeline.first();
    EXPECT_EQ(pipeline.recordCount(), 3);
    EXPECT_EQ(pipeline.value("TX_CLIENTE").toString(), "Ana");
    EXPECT_EQ(pipeline.value("tx_cliente").toString(), "Ana");  // names without regard to case
    // Currency raw values are ten-thousandths: 0.1 gives 1000 and 12.5 gives 125000. So VL_TOTAL
    // and PR_DESCONTO come back as money, while NR_PESO stays a double.
    EXPECT_EQ(pipeline.value("VL_TOTAL").value<Currency>(), Currency::fromRaw(1000));
    EXPECT_EQ(pipeline.value("PR_DESCONTO").value<Currency>(), Currency::fromRaw(125000));
    EXPECT_EQ(pipeline.value("NR_PESO").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(pipeline.value("NR_PESO").toDouble(), 1.25);
    EXPECT_EQ(pipeline.value("DT_VENDA").toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(14, 30)));
    EXPECT_EQ(pipeline.value("TL_OBSERVACAO").toString(), "Entregar à tarde");
    EXPECT_EQ(pipeline.value("BL_FOTO").toByteArray(), QByteArray("PNG"));
    EXPECT_TRUE(pipeline.hasField("VL_TOTAL"));
    EXPECT_FALSE(pipeline.hasField("VL_NADA"));
    // An unknown field yields an invalid QVariant rather than an error.
    EXPECT_FALSE(pipeline.value("VL_NADA").isValid());
    EXPECT_TRUE(pipeline.fieldNames().contains("TL_OBSERVACAO"));

    // Two steps from the first record land on the third.
    pipeline.next();
    pipeline.next();
    EXPECT_EQ(pipeline.value("TX_CLIENTE").toString(), "Carla");
    EXPECT_FALSE(pipeline.value("DT_VENDA").isValid());  // NULL
    EXPECT_FALSE(pipeline.value("PR_DESCONTO").isValid());
    EXPECT_FALSE(pipeline.eof());
    // Stepping past the last record sets eof without leaving the last record.
    pipeline.next();
    EXPECT_TRUE(pipeline.eof());
    EXPECT_EQ(pipeline.value("TX_CLIENTE").toString(), "Carla");  // stays on the last record
    pipeline.close();
}

TEST_F(ReportDatasetTest, AReportWalksEveryRowAndAddsMoneyExactly)
{
    addSales();
    auto query = sales();
    ReportDatasetPipeline pipeline(query.get());
    Report report("Vendas");
    buildListReport(report, "Vendas", "Vendas", {"TX_CLIENTE", "VL_TOTAL"});
    // A 6 mm summary band at the end of the body sums VL_TOTAL through the support helper.
    addSum(report.layout.body->addSummary("bndTotal", 6), "sumTotal", "VL_TOTAL");
    // The pipeline is bound by name; the name must match the one given to buildListReport for the
    // body to find its data.
    report.setPipeline("Vendas", &pipeline);
    const ReportDocument document = report.render();
    // 0,10 + 0,20 + 0,05 as doubles is 0,35000000000000003; as money 0,35.
    EXPECT_TRUE(containsInOrder(documentTexts(document).join('|'), {"Ana", "Bruno", "Carla", "0,35"}))
        << documentTexts(document).join('|').toStdString();
    EXPECT_TRUE(document.warnings.isEmpty()) << document.warnings.join('|').toStdString();
    // The test never opened the pipeline, so render both opened and closed it.
    EXPECT_FALSE(pipeline.isOpen());  // the report closes what it opened
}

TEST_F(ReportDatasetTest, TheDatasetStaysWhereItWasAndItsControlsAreNotToldOfTheWalk)
{
    addSales();
    auto query = sales();
    // The dataset is open and standing on the second record before the report. Render must walk
    // all three records and then put the dataset back there.
    query->Open();
    query->SetRecNo(2);
    CountingObserver observer(*query);
    ReportDatasetPipeline pipeline(query.get());
    Report report("Vendas");
    buildListReport(report, "Vendas", "Vendas", {"TX_CLIENTE"});
    report.setPipeline("Vendas", &pipeline);
    const ReportDocument document = report.render();

    EXPECT_TRUE(containsInOrder(documentTexts(document).join('|'), {"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(query->FieldByName("TX_CLIENTE").AsString(), "Bruno");
    // Controls are not left disabled after the walk.
    EXPECT_FALSE(query->ControlsDisabled());
    EXPECT_EQ(observer.scrolls, 0);  // the walk and the way back, told once at the end
    EXPECT_EQ(observer.resets, 1);
}

TEST_F(ReportDatasetTest, AClosedDatasetIsOpenedForTheReportAndClosedAgain)
{
    addSales();
    auto query = sales();
    ReportDatasetPipeline pipeline(query.get());
    Report report("Vendas");
    buildListReport(report, "Vendas", "Vendas", {"TX_CLIENTE"});
    report.setPipeline("Vendas", &pipeline);
    EXPECT_EQ(documentTexts(report.render()).filter("Carla").size(), 1);
    // The test never opened the query, so Active being false after render shows that the report
    // closed it again.
    EXPECT_FALSE(query->Active());
}

TEST_F(ReportDatasetTest, TheCurrentRecordPrintsAloneAsTypedWithoutMoving)
{
    addSales();
    auto query = sales();
    query->Open();
    query->SetRecNo(3);
    // The record is in Edit with an unposted change. The CurrentRecord range must print the edit
    // buffer's value and must neither post nor move.
    query->Edit();
    query->FieldByName("TX_CLIENTE").SetAsString("Carla Souza");
    ReportDatasetPipeline pipeline(query.get());
    // Limits the pipeline to the one record the dataset stands on.
    pipeline.setRange(ReportPipeline::Range::CurrentRecord);
    Report report("Venda");
    buildListReport(report, "Venda", "Venda", {"TX_CLIENTE", "VL_TOTAL"});
    report.setPipeline("Venda", &pipeline);
    const QStringList texts = documentTexts(report.render());

    EXPECT_TRUE(texts.contains("Carla Souza"));
    EXPECT_FALSE(texts.contains("Ana"));
    EXPECT_FALSE(texts.contains("Bruno"));
    EXPECT_EQ(query->State(), DatasetState::Edit);  // nothing posted
    EXPECT_EQ(query->RecNo(), 3);
    // Cancel discards the edit, which shows that the report printed data that was never posted.
    query->Cancel();
    EXPECT_EQ(query->FieldByName("TX_CLIENTE").AsString(), "Carla");
}

TEST_F(ReportDatasetTest, AnEmptyDatasetHasNoRecords)
{
    // No addSales here, so the table is empty.
    auto query = sales();
    ReportDatasetPipeline pipeline(query.get());
    Report report("Vendas");
    buildListReport(report, "Vendas", "Vendas", {"TX_CLIENTE"});
    report.setPipeline("Vendas", &pipeline);
    const ReportDocument document = report.render();
    // An empty pipeline does not fail the render; the report's name is listed in
    // reportsWithoutData instead.
    EXPECT_EQ(document.reportsWithoutData, QStringList{"Vendas"});
    // A pipeline without any dataset behaves as an empty one: eof at once, zero records and
    // invalid values.
    ReportDatasetPipeline nothing;
    nothing.open();
    nothing.first();
    EXPECT_TRUE(nothing.eof());
    EXPECT_EQ(nothing.recordCount(), 0);
    EXPECT_FALSE(nothing.value("TX_CLIENTE").isValid());
}

// ---- layouts kept in a table ----


class ReportLayoutTableTest : public DbTest<ReportLayoutTableTest> {
protected:
    // SIS_RELATORIOS as the program reads it; new rows take the next id.
    std::unique_ptr<Query> layouts(Connection &connection)
    {
        // The connection is a parameter so the same table can be opened from a second connection.
        auto query = std::make_unique<Query>(connection);
        query->SetName("tblRelatorios");
        query->SetSQL("SELECT * FROM SIS_RELATORIOS ORDER BY TX_RELATORIO");
        query->SetKeyLinks("SIS_RELATORIOS.ID_RELATORIO");
        // The lambda captures this, so every table the fixture builds draws ids from the one
        // m_lastId counter. The counter starts at 0, so the first insert gets 1.
        query->AfterInsert = [this](Dataset &dataset) {
            dataset.FieldByName("ID_RELATORIO").SetAsInteger(++m_lastId);
        };
        return query;
    }

    QStringList column(const QString &sql)
    {
        // Reads the table directly with plain SQL, bypassing the store. Returns the first column
        // of every row as a string.
        Query query(connection());
        query.SetSQL(sql);
        query.Open();
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.Fields().front()->AsString();
        return values;
    }

private:
    // Last id handed out by AfterInsert. There is one counter per fixture instance.
    int m_lastId = 0;
};

// Builds a one-label layout captioned with the title and returns its text. The same text serves as
// the stored value and the expected value, so each comparison covers a whole written layout.
QString layoutWithTitle(const QString &title)
{
    Report report("Lista");
    report.layout.addPageHeader("bndCabecalho", 10).add<ReportItemLabel>("lblTitulo", {0, 0, 100, 8}).caption = title;
    return ReportLayoutText::write(report.layout);
}


TEST_F(ReportLayoutTableTest, ALayoutIsKeptByNameAndChangedInItsOwnRow)
{
    auto table = layouts(connection());
    // TX_RELATORIO holds the layout's name and TL_RELATORIO its text.
    ReportDatasetLayoutStore store(*table, "TX_RELATORIO", "TL_RELATORIO");
    // Loading a name that is not there yields nullopt, and the load leaves the table active.
    EXPECT_EQ(store.load("Relação de Produtos"), std::nullopt);
    EXPECT_TRUE(table->Active());

    store.save("Relação de Produtos", layoutWithTitle("Primeiro"));
    store.save("Relação de Clientes", layoutWithTitle("Outro"));
    EXPECT_EQ(store.load("Relação de Produtos"), layoutWithTitle("Primeiro"));
    EXPECT_EQ(table->FieldByName("TX_RELATORIO").AsString(), "Relação de Produtos");  // stands on its row
    EXPECT_EQ(store.load("relação de produtos"), std::nullopt);  // case counts

    // Saving an existing name rewrites its own row. The id-ordered names show no third row and the
    // first save order kept.
    store.save("Relação de Produtos", layoutWithTitle("Segundo"));
    EXPECT_EQ(column("SELECT TX_RELATORIO FROM SIS_RELATORIOS ORDER BY ID_RELATORIO"),
              (QStringList{"Relação de Produtos", "Relação de Clientes"}));

    // Another workstation reads what was kept, and keeps its own change.
    auto other = database().newConnection();
    // A second store on its own connection loads what the first saved, and the first store then
    // loads the second's change. So load does not answer from a stale row.
    auto otherTable = layouts(*other);
    ReportDatasetLayoutStore otherStore(*otherTable, "TX_RELATORIO", "TL_RELATORIO");
    EXPECT_EQ(otherStore.load("Relação de Produtos"), layoutWithTitle("Segundo"));
    otherStore.save("Relação de Produtos", layoutWithTitle("Terceiro"));
    EXPECT_EQ(store.load("Relação de Produtos"), layoutWithTitle("Terceiro"));
}

TEST_F(ReportLayoutTableTest, AFilterOrALongNameNeverKeepsALayoutTwice)
{
    auto table = layouts(connection());
    ReportDatasetLayoutStore store(*table, "TX_RELATORIO", "TL_RELATORIO");
    const QString longName = QString("Relatório ").repeated(12);  // 120 characters, the column has 100
    // Loading with the same long name finds the row again, even though the column is narrower than
    // the name.
    store.save(longName, layoutWithTitle("Longo"));
    EXPECT_EQ(store.load(longName), layoutWithTitle("Longo"));
    store.save("Etiquetas", layoutWithTitle("Etiquetas"));
    // This filter hides every existing row from the dataset. The save must still find "Etiquetas"
    // and update it rather than insert a duplicate.
    table->SetFilter("TX_RELATORIO = 'Outro'");
    table->SetFiltered(true);
    store.save("Etiquetas", layoutWithTitle("Etiquetas 2"));
    // Only two rows exist: the long name and "Etiquetas".
    EXPECT_EQ(column("SELECT COUNT(*) FROM SIS_RELATORIOS"), QStringList{"2"});
    EXPECT_EQ(store.load("Etiquetas"), layoutWithTitle("Etiquetas 2"));
}

TEST_F(ReportLayoutTableTest, ATemplateOfAnOlderProgramIsNotTakenForALayout)
{
    Query insert(connection());
    // This row is written with plain SQL, with id 7 and the content bound as a byte parameter.
    insert.SetSQL("INSERT INTO SIS_RELATORIOS (ID_RELATORIO, TX_RELATORIO, TL_RELATORIO) VALUES (7, 'Lista', :L)");
    // The bytes include an embedded zero. sizeof minus one drops only the terminator and keeps the
    // inner zeros.
    static const char oldTemplate[] = "TPF0\x0bTppReport\x0arepLista\x00\x01\xff";
    insert.ParamByName("L").SetValue(QByteArray(oldTemplate, int(sizeof oldTemplate) - 1));
    insert.ExecSQL();
    auto table = layouts(connection());
    ReportDatasetLayoutStore store(*table, "TX_RELATORIO", "TL_RELATORIO");

    Report report("Lista");
    report.layout.addPageHeader("bndCabecalho", 10).add<ReportItemLabel>("lblTitulo", {0, 0, 100, 8}).caption = "Padrão";
    QStringList log;
    // Stored content that is not layout text is rejected. The built-in layout stays, BuiltIn is
    // returned, and exactly one message names the report in quotes.
    EXPECT_EQ(applyStoredLayout(report, store, [&](const QString &message) { log << message; }),
              ReportLayoutSource::BuiltIn);
    EXPECT_EQ(report.layout.item<ReportItemLabel>("lblTitulo")->caption, "Padrão");
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().contains("\"Lista\"")) << log.front().toStdString();
    // The old row is left as it was.
    EXPECT_EQ(column("SELECT COUNT(*) FROM SIS_RELATORIOS"), QStringList{"1"});
}

} // namespace
