// Rows read from the database a part at a time: counting, moving, locating,
// filtering, bookmarks and refreshing behave as if all were read, while
// only what is needed is.

#include "DbTestSupport.h"

#include "platform/db/DatasetModel.h"
#include "platform/db/TransactionScope.h"

namespace {

// Larger than one FetchBatch, so opening reads only part of the rows.
constexpr int ManyRows = 1000;

} // namespace

class FetchOnDemandTest : public DbLayerTest {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        {
            // One scope wraps all the inserts so they are committed together before the query
            // opens.
            TransactionScope scope(connection());
            Query insert(connection());
            insert.SetSQL("INSERT INTO TST_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (:ID, :NOME)");
            for (int i = 1; i <= ManyRows; ++i) {
                // The same Query runs once per row with new parameter values.
                insert.ParamByName("ID").SetAsInteger(i);
                insert.ParamByName("NOME").SetAsString(QStringLiteral("Cliente %1").arg(i));
                insert.ExecSQL();
            }
            scope.Commit();
        }
        // Each test starts with clientes open on its first row; the order by ID means row n holds
        // ID n.
        clientes = query("SELECT * FROM TST_CLIENTES ORDER BY ID_CLIENTE", "tblClientes");
        clientes->Open();
    }
    // ID_CLIENTE of the current row, used to tell where the cursor is.
    int id() const { return clientes->FieldByName("ID_CLIENTE").AsInteger(); }

    std::unique_ptr<Query> clientes;
};

TEST_F(FetchOnDemandTest, OpeningReadsOnePartAndCountingReadsNothingMore)
{
    EXPECT_EQ(clientes->FetchedCount(), Dataset::FetchBatch);
    EXPECT_FALSE(clientes->AllFetched());
    EXPECT_EQ(clientes->RecordCount(), ManyRows);
    // RecordCount gives the full count without reading more rows.
    EXPECT_EQ(clientes->FetchedCount(), Dataset::FetchBatch);
    // A row deleted among those read counts once.
    clientes->Delete();
    EXPECT_EQ(clientes->RecordCount(), ManyRows - 1);
    EXPECT_FALSE(clientes->IsEmpty());
}

TEST_F(FetchOnDemandTest, MovingLocatingAndBookmarksReachRowsNotReadYet)
{
    // Moving FetchBatch + 4 times from row 1 lands on row FetchBatch + 5, past the first part, so
    // Next must read more.
    for (int i = 1; i < Dataset::FetchBatch + 5; ++i)
        clientes->Next();
    EXPECT_EQ(id(), Dataset::FetchBatch + 5);
    EXPECT_FALSE(clientes->Eof());
    Bookmark mark = clientes->GetBookmark();

    ASSERT_TRUE(clientes->Locate("TX_NOME", "Cliente 777"));
    EXPECT_EQ(id(), 777);
    EXPECT_EQ(clientes->RecNo(), 777);
    EXPECT_FALSE(clientes->Locate("TX_NOME", "Cliente 5000"));
    // A Locate that finds nothing has read to the end, so every row is now fetched.
    EXPECT_TRUE(clientes->AllFetched());
    // The bookmark taken before the searches still finds its row.
    ASSERT_TRUE(clientes->GotoBookmark(mark));
    EXPECT_EQ(id(), Dataset::FetchBatch + 5);

    clientes->Close();
    clientes->Open();
    clientes->Last();
    EXPECT_EQ(id(), ManyRows);
    EXPECT_TRUE(clientes->Eof());
    clientes->SetRecNo(1);
    EXPECT_EQ(id(), 1);
}

TEST_F(FetchOnDemandTest, AFilterCountsTheRowsItShows)
{
    clientes->SetFilter("TX_NOME LIKE 'Cliente 99%'"); // 99 and 990..999
    clientes->SetFiltered(true);
    EXPECT_EQ(clientes->RecordCount(), 11);
    // Turning the filter on moves to the first row it shows.
    EXPECT_EQ(id(), 99);
    clientes->SetFiltered(false);
    EXPECT_EQ(clientes->RecordCount(), ManyRows);
}

TEST_F(FetchOnDemandTest, RefreshReadsAgainOnlyAsFarAsTheCurrentRow)
{
    exec("UPDATE TST_CLIENTES SET TX_NOME = 'Outro' WHERE ID_CLIENTE = 2");
    clientes->Next();
    // The update of row 2 is read back on the current row while the fetched count stays at one
    // part.
    connection().CommitAndRefresh();
    EXPECT_EQ(id(), 2);
    EXPECT_EQ(clientes->FieldByName("TX_NOME").AsString(), "Outro");
    EXPECT_EQ(clientes->FetchedCount(), Dataset::FetchBatch);

    ASSERT_TRUE(clientes->Locate("ID_CLIENTE", 450));
    clientes->Refresh();
    EXPECT_EQ(id(), 450);
    // Refresh from row 450 reads again only up to that row, not to the end.
    EXPECT_LT(clientes->FetchedCount(), ManyRows);
}

TEST_F(FetchOnDemandTest, InsertingReadsTheRestSoNoRowComesTwice)
{
    clientes->Append();
    clientes->FieldByName("ID_CLIENTE").SetAsInteger(ManyRows + 1);
    clientes->Post();
    // Posting the insert reads all remaining rows first, so the cursor can't later hand out the
    // new row a second time; the walk counts 1001.
    EXPECT_TRUE(clientes->AllFetched());
    EXPECT_EQ(clientes->RecordCount(), ManyRows + 1);
    clientes->First();
    int rows = 0;
    for (; !clientes->Eof(); clientes->Next())
        ++rows;
    EXPECT_EQ(rows, ManyRows + 1);
}

TEST_F(FetchOnDemandTest, SortingByAFieldReadsAllAndKeepsTheCurrentRow)
{
    ASSERT_TRUE(clientes->Locate("ID_CLIENTE", 10));
    // The second argument sorts descending: the current row 10 is kept, and First then gives 1000.
    clientes->SetSortField("ID_CLIENTE", true);
    EXPECT_EQ(id(), 10);
    clientes->First();
    EXPECT_EQ(id(), ManyRows);
    clientes->SetSortField("TX_NOME");
    clientes->First();
    EXPECT_EQ(clientes->FieldByName("TX_NOME").AsString(), "Cliente 1");
    clientes->Next();
    // The name sort is textual, so 'Cliente 10' follows 'Cliente 1'.
    EXPECT_EQ(clientes->FieldByName("TX_NOME").AsString(), "Cliente 10");
    // An empty field name goes back to the statement's own order.
    clientes->SetSortField(QString());
    clientes->First();
    EXPECT_EQ(id(), 1);
}

TEST_F(FetchOnDemandTest, AGridModelReadsAsTheViewScrolls)
{
    DatasetModel model(clientes.get());
    // The model's row count follows the fetched rows and grows by one part for each fetchMore.
    EXPECT_EQ(model.rowCount(), Dataset::FetchBatch);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 2 * Dataset::FetchBatch);
    ASSERT_TRUE(clientes->Locate("ID_CLIENTE", 900));
    // Locate reads up to ID 900 and the model grows with it, so row 899 shows ID 900.
    EXPECT_EQ(model.rowCount(), clientes->FetchedCount());
    EXPECT_EQ(model.index(899, 0).data().toString(), "900");
}

TEST_F(FetchOnDemandTest, InsideATransactionScopeEverythingIsReadAtOpen)
{
    TransactionScope scope(connection());
    auto other = query("SELECT * FROM TST_CLIENTES", "qryOutros");
    other->Open();
    // With a scope open, Open reads every row at once.
    EXPECT_TRUE(other->AllFetched());
    EXPECT_EQ(other->FetchedCount(), ManyRows);
    scope.Commit();
}

TEST_F(FetchOnDemandTest, TwoDatasetsOfTheSameStatementReadSideBySide)
{
    auto other = query("SELECT * FROM TST_CLIENTES ORDER BY ID_CLIENTE", "qryOutros");
    other->Open();
    // Two cursors on the same SQL each read to the end without disturbing the other.
    other->Last();
    clientes->Last();
    EXPECT_EQ(other->RecordCount(), ManyRows);
    EXPECT_EQ(id(), ManyRows);
}

TEST_F(FetchOnDemandTest, AChangeOfMetadataReadsTheRestFirst)
{
    exec("CREATE TABLE TST_NOVA (ID INTEGER)");
    // A DDL statement on the connection makes the open dataset read its remaining rows first; a
    // Refresh goes back to one part.
    EXPECT_TRUE(clientes->AllFetched());
    EXPECT_EQ(clientes->FetchedCount(), ManyRows);
    clientes->Refresh();
    EXPECT_EQ(clientes->FetchedCount(), Dataset::FetchBatch) << "read a part at a time again";
}

TEST_F(FetchOnDemandTest, ARowMovedByItsOwnPostIsNotReadASecondTime)
{
    exec("CREATE INDEX IX_TST_CLIENTES_NOME ON TST_CLIENTES (TX_NOME)");
    auto porNome = query("SELECT * FROM TST_CLIENTES ORDER BY TX_NOME", "tblClientesPorNome");
    porNome->Open();
    ASSERT_FALSE(porNome->AllFetched());
    porNome->Edit();
    porNome->FieldByName("TX_NOME").SetAsString("Zuleica");
    // Renamed to Zuleica, the first row sorts after every Cliente row, where the cursor would meet
    // it again; the walk counts it once among the 1000.
    porNome->Post();
    int rows = 0, zuleicas = 0;
    for (porNome->First(); !porNome->Eof(); porNome->Next()) {
        ++rows;
        zuleicas += porNome->FieldByName("TX_NOME").AsString() == "Zuleica";
    }
    EXPECT_EQ(rows, ManyRows);
    EXPECT_EQ(zuleicas, 1);
}

// A window's activation: the rows on screen are read again at once, the
// others when next read; nothing reads what others changed meanwhile as it
// was.
TEST_F(FetchOnDemandTest, ActivationReadsTheShownRowsNowAndTheOthersWhenNextRead)
{
    auto produtos = query("SELECT * FROM TST_CLIENTES WHERE ID_CLIENTE <= 10 ORDER BY ID_CLIENTE", "tblLista");
    produtos->Open();
    DatasetModel grade(produtos.get());
    exec("UPDATE TST_CLIENTES SET TX_NOME = 'Mudou' WHERE ID_CLIENTE = 1");

    connection().CommitAndRefresh();
    // produtos has a model showing it, so CommitAndRefresh reads it again at once and it isn't
    // stale.
    EXPECT_FALSE(produtos->Stale());
    EXPECT_EQ(grade.data(grade.index(0, produtos->FieldByName("TX_NOME").Index())).toString(), "Mudou");
    // The one no window shows was not read; any read brings the change.
    EXPECT_TRUE(clientes->Stale());
    // Reading a field of the stale dataset refreshes it first, after which it is no longer stale.
    EXPECT_EQ(clientes->FieldByName("TX_NOME").AsString(), "Mudou");
    EXPECT_FALSE(clientes->Stale());

    // Each kind of read sees the change: a search, a count, a move.
    exec("UPDATE TST_CLIENTES SET TX_NOME = 'Outra' WHERE ID_CLIENTE = 2");
    exec("DELETE FROM TST_CLIENTES WHERE ID_CLIENTE = 3");
    connection().CommitAndRefresh();
    // Each CommitAndRefresh marks clientes stale again, so Locate, RecordCount and the moves each
    // start by reading again: the count drops to 999, and the third row now holds ID 4.
    EXPECT_TRUE(clientes->Locate("TX_NOME", "Outra"));
    connection().CommitAndRefresh();
    EXPECT_EQ(clientes->RecordCount(), ManyRows - 1);
    connection().CommitAndRefresh();
    clientes->First();
    clientes->Next();
    clientes->Next();
    EXPECT_EQ(id(), 4);

    // A row being edited keeps what was typed.
    clientes->Edit();
    clientes->FieldByName("TX_NOME").SetAsString("Digitado");
    connection().CommitAndRefresh();
    // A dataset in Edit isn't marked stale, and the typed value survives.
    EXPECT_FALSE(clientes->Stale());
    EXPECT_EQ(clientes->FieldByName("TX_NOME").AsString(), "Digitado");
    clientes->Cancel();
}

TEST_F(FetchOnDemandTest, LookingUpOneKeyReadsNoMoreRows)
{
    EXPECT_EQ(clientes->LookupKey("ID_CLIENTE", 10, "TX_NOME").toString(), "Cliente 10");
    EXPECT_EQ(clientes->LookupKey("ID_CLIENTE", 900, "TX_NOME").toString(), "Cliente 900");
    EXPECT_FALSE(clientes->LookupKey("ID_CLIENTE", 5000, "TX_NOME").isValid());
    EXPECT_EQ(clientes->FetchedCount(), Dataset::FetchBatch);
    // LookupKey finds keys beyond the fetched part, gives an invalid QVariant when no row matches,
    // and neither reads more rows nor moves the cursor.
    EXPECT_EQ(id(), 1);
    // With the statement's own parameters.
    auto acima = query("SELECT * FROM TST_CLIENTES WHERE ID_CLIENTE > :MINIMO ORDER BY TX_NOME", "tblAcima");
    acima->ParamByName("MINIMO").SetAsInteger(100);
    acima->Open();
    EXPECT_EQ(acima->LookupKey("ID_CLIENTE", 950, "TX_NOME").toString(), "Cliente 950");
    // The lookup keeps the MINIMO of 100, so key 50 isn't found.
    EXPECT_FALSE(acima->LookupKey("ID_CLIENTE", 50, "TX_NOME").isValid());
    EXPECT_EQ(acima->FetchedCount(), Dataset::FetchBatch);
    // A filter decides what the list holds: its rows are read.
    clientes->SetFilter("ID_CLIENTE < 500");
    clientes->SetFiltered(true);
    // With the filter on, key 900 lies outside it and isn't found, while 450 inside it is.
    EXPECT_FALSE(clientes->LookupKey("ID_CLIENTE", 900, "TX_NOME").isValid());
    EXPECT_EQ(clientes->LookupKey("ID_CLIENTE", 450, "TX_NOME").toString(), "Cliente 450");
}
