/*
 * Tests a detail query of sale items tied by SetMasterSource to a master query of sales, with the
 * detail's :ID_VENDA taken from the master's current row. The fixture stores sale 1 with two items
 * and sale 2 with one. Moving the master re-reads the detail and first posts any pending detail
 * edit. A new detail row takes the master's key, and a new master is stored before its first item,
 * whether through PostMasterFirst or through hand-written event handlers. The last test, on the
 * plain fixture, checks lookup and calculated fields on every row.
 */
#include "DbTestSupport.h"

#include "platform/base/Exception.h"

class MasterDetailTest : public DbLayerTest {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        exec("INSERT INTO TST_VENDAS (ID_VENDA, CD_VENDA) VALUES (1, '00001')");
        exec("INSERT INTO TST_VENDAS (ID_VENDA, CD_VENDA) VALUES (2, '00002')");
        exec("INSERT INTO TST_VENDAS_ITENS (ID_ITEM, ID_VENDA, NR_QUANTIDADE) VALUES (1, 1, 1)");
        exec("INSERT INTO TST_VENDAS_ITENS (ID_ITEM, ID_VENDA, NR_QUANTIDADE) VALUES (2, 1, 2)");
        exec("INSERT INTO TST_VENDAS_ITENS (ID_ITEM, ID_VENDA, NR_QUANTIDADE) VALUES (3, 2, 5)");
        sales = query("SELECT * FROM TST_VENDAS ORDER BY ID_VENDA", "tblVendas");
        items = query("SELECT * FROM TST_VENDAS_ITENS WHERE ID_VENDA = :ID_VENDA ORDER BY ID_ITEM", "tblItens");
        // The binding is made before either query opens, so the detail's first open already uses
        // the master's first row.
        items->SetMasterSource(sales.get(), "ID_VENDA");
    }
    std::unique_ptr<Query> sales, items;
};

TEST_F(MasterDetailTest, DetailFollowsTheMastersRow)
{
    sales->Open();
    items->Open();
    // Sale 1 has items 1 and 2.
    EXPECT_EQ(items->RecordCount(), 2);
    int scrolls = 0;
    // Counts the detail's scrolls to show how many times it is re-read.
    items->AfterScroll = [&](Dataset &) { ++scrolls; };
    sales->Next();
    EXPECT_EQ(items->RecordCount(), 1);
    EXPECT_EQ(items->FieldByName("NR_QUANTIDADE").AsFloat(), 5.0);
    // One move of the master gives exactly one re-read of the detail; sale 2 holds the single item
    // with quantity 5.
    EXPECT_EQ(scrolls, 1);
    sales->Next(); // no move, no re-read
    EXPECT_EQ(scrolls, 1);
    // A master with no row gives an empty detail.
    sales->SetSQL("SELECT * FROM TST_VENDAS WHERE 1=2");
    // Reopening the master on an empty result leaves the detail with no rows.
    sales->Open();
    EXPECT_EQ(items->RecordCount(), 0);
}

TEST_F(MasterDetailTest, NewDetailRowTakesTheMastersKey)
{
    sales->Open();
    items->Open();
    sales->Last();
    items->Append();
    // Append copies the master's current ID_VENDA, which is 2 after Last.
    EXPECT_EQ(items->FieldByName("ID_VENDA").AsInteger(), 2);
    items->FieldByName("ID_ITEM").SetAsInteger(4);
    items->Post();
    EXPECT_EQ(scalar("SELECT ID_VENDA FROM TST_VENDAS_ITENS WHERE ID_ITEM = 4").toInt(), 2);
}

TEST_F(MasterDetailTest, ANewMasterRowHasAnEmptyDetailUntilItsRowsAreAdded)
{
    sales->Open();
    items->Open();
    sales->Append();
    sales->FieldByName("ID_VENDA").SetAsInteger(3);
    EXPECT_TRUE(items->Active());
    // While the master is still being inserted, the detail stays open but empty.
    EXPECT_TRUE(items->IsEmpty());
    // The sale is stored before the item is; the read at ID_ITEM 10 then shows the item tied to
    // sale 3.
    items->PostMasterFirst(*sales);
    items->Append(); // the master is stored first; the row takes its key
    items->FieldByName("ID_ITEM").SetAsInteger(10);
    items->FieldByName("NR_QUANTIDADE").SetAsFloat(4);
    items->Post();
    EXPECT_EQ(scalar("SELECT ID_VENDA FROM TST_VENDAS_ITENS WHERE ID_ITEM = 10").toInt(), 3);
    EXPECT_EQ(items->RecordCount(), 1);
    sales->First(); // posts the sale put back in edit
    // Back on sale 1, the detail shows its two items; Last returns to sale 3 and its item 10.
    EXPECT_EQ(items->RecordCount(), 2);
    sales->Last();
    EXPECT_EQ(items->FieldByName("ID_ITEM").AsInteger(), 10);
}

TEST_F(MasterDetailTest, DetailBeforeInsertPostsANewMasterAndPutsItBackIntoEdit)
{
    sales->AfterInsert = [](Dataset &ds) { ds.FieldByName("ID_VENDA").SetAsInteger(3); };
    // Does by hand what PostMasterFirst does: a master still in Insert is posted, so sale 3 exists
    // in the table, and then put back into Edit so it can still be changed.
    items->BeforeInsert = [&](Dataset &) {
        if (sales->State() == DatasetState::Insert) {
            sales->Post();
            sales->Edit();
        }
    };
    int nextItem = 10;
    // Each new item takes the next ID: 10, then 11.
    items->AfterInsert = [&](Dataset &ds) { ds.FieldByName("ID_ITEM").SetAsInteger(nextItem++); };
    sales->Open();
    items->Open();
    sales->Append();
    EXPECT_EQ(items->RecordCount(), 0);
    items->Append();
    EXPECT_EQ(sales->State(), DatasetState::Edit);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_VENDAS WHERE ID_VENDA = 3").toInt(), 1);
    EXPECT_EQ(items->State(), DatasetState::Insert);
    EXPECT_EQ(items->FieldByName("ID_VENDA").AsInteger(), 3);
    items->FieldByName("NR_QUANTIDADE").SetAsFloat(1.5);
    // Append while a row is being inserted posts that row first.
    items->Append(); // posts the first item, inserts the second
    items->FieldByName("NR_QUANTIDADE").SetAsFloat(2);
    items->Post();
    sales->FieldByName("CD_VENDA").SetAsString("00003");
    // The sale is already stored, so this Post writes CD_VENDA as a change to row 3, which the
    // last check reads back.
    sales->Post();
    EXPECT_EQ(items->RecordCount(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_VENDAS_ITENS WHERE ID_VENDA = 3").toInt(), 2);
    EXPECT_EQ(scalar("SELECT CD_VENDA FROM TST_VENDAS WHERE ID_VENDA = 3").toString(), "00003");
}

TEST_F(MasterDetailTest, ScrollingTheMasterPostsAPendingDetailRow)
{
    sales->Open();
    items->Open();
    items->Edit();
    items->FieldByName("NR_QUANTIDADE").SetAsFloat(9);
    // Moving the master posts the pending detail edit before the detail is re-read, so quantity 9
    // reaches the table.
    sales->Next();
    EXPECT_EQ(items->State(), DatasetState::Browse);
    EXPECT_EQ(scalar("SELECT NR_QUANTIDADE FROM TST_VENDAS_ITENS WHERE ID_ITEM = 1").toDouble(), 9.0);
}

TEST_F(DbLayerTest, LookupAndCalculatedFieldsAreComputedForEveryRow)
{
    addProduct(1, "A1", "Água", 1);
    addProduct(2, "B2", "Biscoito", 2);
    addProduct(3, "C3", "Café", 9 - 9 + 3);
    auto groups = query("SELECT * FROM TST_GRUPOS", "tblGrupos");
    groups->Open();
    auto products = query("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO", "tblProdutos");
    // TX_GRUPO is taken from the groups row whose ID_GRUPO equals the product's, reading
    // TX_DESCRICAO; the groups query is opened beforehand.
    products->AddLookupField("TX_GRUPO", "ID_GRUPO", *groups, "ID_GRUPO", "TX_DESCRICAO");
    products->AddCalculatedField("VL_DOBRO", FieldType::Numeric);
    // Size 8 cuts the text: "A1 - Bebidas" becomes "A1 - Beb".
    products->AddCalculatedField("TX_RESUMO", FieldType::String, 8);
    products->OnCalcFields = [&](Dataset &ds) {
        // The handler runs in the CalcFields state, and the dataset returns to Browse afterwards.
        EXPECT_EQ(ds.State(), DatasetState::CalcFields);
        ds.FieldByName("VL_DOBRO").SetAsCurrency(ds.FieldByName("VL_VENDA").AsCurrency() * 2);
        ds.FieldByName("TX_RESUMO").SetAsString(ds.FieldByName("CD_PRODUTO").AsString() + " - " +
                                                ds.FieldByName("TX_GRUPO").AsString());
    };
    products->Open();
    EXPECT_EQ(products->FieldByName("TX_GRUPO").AsString(), "Bebidas");
    EXPECT_EQ(products->FieldByName("VL_DOBRO").AsCurrency(), Currency(3));
    EXPECT_EQ(products->FieldByName("TX_RESUMO").AsString(), "A1 - Beb"); // cut at 8
    EXPECT_EQ(products->State(), DatasetState::Browse);
    // Every row, as a grid reads them.
    int lookup = products->FieldByName("TX_GRUPO").Index();
    int doubled = products->FieldByName("VL_DOBRO").Index();
    EXPECT_EQ(products->textAt(1, lookup), "Padaria");
    EXPECT_EQ(products->textAt(2, lookup), "Limpeza");
    EXPECT_EQ(products->textAt(2, doubled), "7");
    // A change of the row recomputes it.
    products->Edit();
    products->FieldByName("VL_VENDA").SetAsCurrency(Currency(10));
    products->FieldByName("ID_GRUPO").SetAsInteger(2);
    // Each assignment in Edit recomputes the row: the price 10 doubles to 20, and group 2 is
    // looked up as Padaria.
    EXPECT_EQ(products->FieldByName("VL_DOBRO").AsCurrency(), Currency(20));
    EXPECT_EQ(products->FieldByName("TX_GRUPO").AsString(), "Padaria");
    // A lookup field takes no value of its own; setting one throws.
    EXPECT_THROW(products->FieldByName("TX_GRUPO").SetAsString("x"), Exception);
    products->Post(); // calculated and lookup values are not columns: not written
    EXPECT_EQ(scalar("SELECT VL_VENDA FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toDouble(), 10.0);
}
