/*
 * Tests MemTable, a dataset held in memory and defined field by field, and DatasetModel, which
 * shows a dataset as a Qt item model. Helpers in the anonymous namespace declare one five-field
 * layout and append a row through Append, the field setters and Post. Each test defines that
 * layout before Open, because the field list cannot change once the table is open. The tests cover
 * editing and locating, ordering by an index field, saving and loading tab-separated text, filters
 * with calculated fields, and the model following the dataset.
 */
#include "support/DbTestDatabase.h"
#include "support/TempDir.h"

#include "platform/base/Exception.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemTable.h"

#include <QFile>

namespace {

// Every test uses this layout; the widths 20, 1 and 60 are the limits the string setters cut to.
void defineAccounts(MemTable &table)
{
    table.SetName("memPlano");
    table.AddField("CD_CLASSIFICACAO", FieldType::String, 20);
    table.AddField("TP_CONTA", FieldType::String, 1);
    table.AddField("TX_TITULO", FieldType::String, 60);
    table.AddField("VL_SALDO", FieldType::Numeric);
    table.AddField("NR_ORDEM", FieldType::Integer);
}

// Leaves TP_CONTA and VL_SALDO NULL, which the saved file below shows as empty fields; after Post
// the cursor rests on the new row.
void add(MemTable &table, const QString &code, const QString &title, int order)
{
    table.Append();
    table.FieldByName("CD_CLASSIFICACAO").SetAsString(code);
    table.FieldByName("TX_TITULO").SetAsString(title);
    table.FieldByName("NR_ORDEM").SetAsInteger(order);
    table.Post();
}

// Returns the bytes as written, so the comparison sees the exact line ends and encoding the table
// produced.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(MemTableTest, AppendsEditsDeletesAndLocates)
{
    MemTable table;
    defineAccounts(table);
    table.Open();
    add(table, "1", "Ativo", 3);
    add(table, "1.1", "Circulante", 1);
    add(table, "2", "Passivo", 2);
    EXPECT_EQ(table.RecordCount(), 3);
    // PartialKey with CaseInsensitive lets "circ" match the start of "Circulante"; Locate moves
    // the cursor there, so the Edit below changes that row.
    ASSERT_TRUE(table.Locate("TX_TITULO", "circ", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    table.Edit();
    // Raw currency is in units of 1/10000, so 12345678 is 1234,5678, just as 15000 is written as
    // 1,5 in the file test.
    table.FieldByName("VL_SALDO").SetAsCurrency(Currency::fromRaw(12345678));
    // Seventy characters into a field declared 60 wide; the setter cuts the value, which the
    // length check after Post confirms.
    table.FieldByName("TX_TITULO").SetAsString(QString(70, u'x'));
    table.Post();
    EXPECT_EQ(table.FieldByName("VL_SALDO").AsCurrency(), Currency::fromRaw(12345678));
    EXPECT_EQ(table.FieldByName("TX_TITULO").AsString().size(), 60);
    // Delete while walking.
    for (table.First(); !table.Eof();)
        if (table.FieldByName("CD_CLASSIFICACAO").AsString().startsWith("1"))
            table.Delete();
        else
            table.Next();
    // Delete leaves the cursor on the following row, so that branch does no Next; "1" and "1.1" go
    // and the cursor ends on the one row left.
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldByName("TX_TITULO").AsString(), "Passivo");
    table.EmptyTable();
    EXPECT_TRUE(table.IsEmpty());
    // With no rows left the table is still open, and adding a field to an open table throws.
    EXPECT_THROW(table.AddField("X", FieldType::Integer), Exception);
}

TEST(MemTableTest, KeepsRowsOrderedByAnIndexField)
{
    MemTable table;
    defineAccounts(table);
    table.Open();
    add(table, "1", "Ativo", 3);
    add(table, "1.1", "Circulante", 1);
    add(table, "2", "Passivo", 2);
    // Setting an index field sorts the rows already there by NR_ORDEM: 1 Circulante, 2 Passivo, 3
    // Ativo.
    table.SetIndexFieldNames("NR_ORDEM");
    QStringList titles;
    for (table.First(); !table.Eof(); table.Next())
        titles << table.FieldByName("TX_TITULO").AsString();
    EXPECT_EQ(titles, QStringList({"Circulante", "Passivo", "Ativo"}));
    add(table, "3", "Receitas", 0); // a new row takes its place in the order
    // NR_ORDEM 0 sorts before 1, so the new row comes first.
    table.First();
    EXPECT_EQ(table.FieldByName("TX_TITULO").AsString(), "Receitas");
    // An empty name drops the ordering and goes back to insertion order, where Receitas, appended
    // last, is the last row.
    table.SetIndexFieldNames("");
    table.Last();
    EXPECT_EQ(table.FieldByName("TX_TITULO").AsString(), "Receitas");
}

TEST(MemTableTest, SavesAndLoadsTabSeparatedTextFiles)
{
    TempDir dir;
    MemTable table;
    defineAccounts(table);
    table.Open();
    add(table, "1", "Ativo\tcirculante", 1); // a TAB inside a value cannot break the file
    add(table, "1.1", "Caixa e equivalentes", 2);
    // The first row is "1"; only it gets a balance, so the other row's VL_SALDO stays NULL.
    table.First();
    table.Edit();
    table.FieldByName("VL_SALDO").SetAsCurrency(Currency::fromRaw(15000));
    table.Post();
    QString path = dir.file("plano.txt");
    table.SaveToTextFile(path);
    // A header of field names in declared order, CRLF line ends, NULL as an empty field, a decimal
    // comma, and the TAB inside the title written as a space.
    QByteArray expected = "CD_CLASSIFICACAO\tTP_CONTA\tTX_TITULO\tVL_SALDO\tNR_ORDEM\r\n"
                          "1\t\tAtivo circulante\t1,5\t1\r\n"
                          "1.1\t\tCaixa e equivalentes\t\t2\r\n";
    EXPECT_EQ(readFile(path), expected);

    // Columns the file names and the table lacks are ignored; missing ones stay NULL.
    QFile file(dir.file("segmentos.txt"));
    file.open(QIODevice::WriteOnly);
    // Columns in another order than the table's plus one it lacks; the title holds non-ASCII bytes
    // that must read back as the accented text checked below.
    file.write("TX_TITULO\tCOLUNA_ESTRANHA\tCD_CLASSIFICACAO\r\nConfec\xe7\xf5" "es\tx\t9\r\nAlimentos\ty\t8\r\n");
    file.close();
    MemTable loaded;
    defineAccounts(loaded);
    // The table was only defined, never opened; loading matches the file's columns to fields by
    // header name.
    loaded.LoadFromTextFile(dir.file("segmentos.txt"));
    ASSERT_EQ(loaded.RecordCount(), 2);
    loaded.First();
    EXPECT_EQ(loaded.FieldByName("TX_TITULO").AsString(), "Confecções");
    EXPECT_EQ(loaded.FieldByName("CD_CLASSIFICACAO").AsString(), "9");
    EXPECT_TRUE(loaded.FieldByName("NR_ORDEM").IsNull());
    loaded.LoadFromTextFile(path); // replaces the rows
    EXPECT_EQ(loaded.RecordCount(), 2);
    // The cursor is on the first loaded row, whose saved 1,5 reads back as raw 15000.
    EXPECT_EQ(loaded.FieldByName("VL_SALDO").AsCurrency(), Currency::fromRaw(15000));
    // A file that does not exist makes the load throw.
    EXPECT_THROW(loaded.LoadFromTextFile(dir.file("nao-existe.txt")), Exception);
}

TEST(MemTableTest, FiltersAndCalculatedFieldsWorkAsOnQueries)
{
    MemTable table;
    defineAccounts(table);
    // A calculated field is declared before Open like the stored ones; OnCalcFields is what gives
    // it a value.
    table.AddCalculatedField("TX_NIVEL", FieldType::String, 10);
    table.OnCalcFields = [](Dataset &ds) {
        ds.FieldByName("TX_NIVEL").SetAsString(
            QString::number(ds.FieldByName("CD_CLASSIFICACAO").AsString().count(u'.') + 1));
    };
    table.Open();
    add(table, "1", "Ativo", 1);
    add(table, "1.1", "Circulante", 2);
    add(table, "1.1.1", "Caixa", 3);
    // LIKE '1.%' needs a dot after the 1, so "1" is left out and "1.1" and "1.1.1" stay.
    table.SetFilter("CD_CLASSIFICACAO LIKE '1.%'");
    // The text set above takes effect only once filtering is switched on; RecordCount then counts
    // the visible rows alone.
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 2);
    table.Last();
    // "1.1.1" has two dots, so its level is 2 + 1 = 3.
    EXPECT_EQ(table.FieldByName("TX_NIVEL").AsString(), "3");
}

TEST(DatasetModelTest, ShowsRowsAndFollowsChanges)
{
    MemTable table;
    defineAccounts(table);
    table.Open();
    add(table, "1", "Ativo", 1);
    DatasetModel model(&table);
    // Three fields but only two headers: the third column falls back to its field name.
    model.setColumns({"CD_CLASSIFICACAO", "TX_TITULO", "NR_ORDEM"}, {"Classificação", "Título"});
    // -2 marks that the signal has not fired yet.
    int current = -2;
    QObject::connect(&model, &DatasetModel::currentRowChanged, [&](int row) { current = row; });
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Título");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "NR_ORDEM");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Ativo");
    // The integer column is aligned right and centred vertically.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    add(table, "2", "Passivo", 2);
    EXPECT_EQ(model.rowCount(), 2);
    // Append made the new row current, model row 1, and the model passed that on through its
    // signal.
    EXPECT_EQ(current, 1);
    // Editing through the model goes through the dataset.
    EXPECT_TRUE(model.setData(model.index(0, 1), "Ativo total"));
    EXPECT_EQ(table.State(), DatasetState::Edit);
    // RecNo counts from 1, so model row 0 is record 1; setData moved the dataset there and put it
    // in Edit.
    EXPECT_EQ(table.RecNo(), 1);
    table.Post();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Ativo total");
    // The cursor is still on the edited first row, so that is the row deleted.
    table.Delete();
    EXPECT_EQ(model.rowCount(), 1);
    table.Close();
    // Closing the dataset leaves the model with no rows.
    EXPECT_EQ(model.rowCount(), 0);
}
