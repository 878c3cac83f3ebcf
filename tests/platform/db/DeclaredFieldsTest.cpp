// Fields declared before the dataset opens, and the rules a data module
// declares once on a dataset (new-record values, master first, post rules).

#include "DbTestSupport.h"

#include "platform/base/Exception.h"

#include <QStringList>

namespace {

// Runs the action and returns the message of an Exception it throws, or an empty string when it
// returns normally; exceptions of other types pass through.
QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST_F(DbLayerTest, DeclaredFieldKeepsItsPropertiesAndObjectAcrossOpens)
{
    // WHERE 1=2 opens with no rows, so the test only appends; the field declared before Open must
    // still be matched to the real column.
    auto q = query("SELECT * FROM TST_PRODUTOS WHERE 1=2", "tblProdutos");
    int changes = 0;
    Field &descricao = q->DeclareField("TX_DESCRICAO");
    // The setters return the field, so they chain; width 5 and the required flag are set before
    // any Open.
    descricao.SetDisplayLabel("Descrição").SetSize(5).SetRequired(true);
    descricao.OnChange = [&](Field &) { ++changes; };

    q->Open();
    // Open takes the declared object as the column's field instead of making a new one, so the
    // addresses match.
    EXPECT_EQ(&q->FieldByName("TX_DESCRICAO"), &descricao);
    EXPECT_EQ(descricao.Size(), 5);
    q->Append();
    q->FieldByName("ID_PRODUTO").SetAsInteger(10);
    q->FieldByName("CD_PRODUTO").SetAsString("P10");
    // The declared width cuts before the column's (60) would.
    descricao.SetAsString("Sabonete");
    EXPECT_EQ(descricao.AsString(), "Sabon");
    // OnChange ran once for the one assignment to this field; the assignments through FieldByName
    // went to other fields.
    EXPECT_EQ(changes, 1);
    descricao.Clear();
    // The cleared field fails the required rule on Post, and the message names it by its display
    // label, not by its column name.
    EXPECT_EQ(messageOf([&] { q->Post(); }), "O campo Descrição precisa ser preenchido.");
    q->Cancel();

    q->Close();
    q->SetSQL("SELECT * FROM TST_PRODUTOS");
    q->Open();
    // After Close and a new SQL text, the same object comes back with its declared size and
    // required flag kept.
    EXPECT_EQ(&q->FieldByName("TX_DESCRICAO"), &descricao);
    EXPECT_TRUE(descricao.Required());
    EXPECT_EQ(descricao.Size(), 5);
}

TEST_F(DbLayerTest, OpeningWithoutADeclaredColumnFailsNamingDatasetAndField)
{
    auto q = query("SELECT ID_GRUPO FROM TST_GRUPOS", "tblGrupos");
    q->DeclareField("TX_DESCRICAO");
    // Open fails because the declared column is absent from the result; the message names both the
    // query name and the field, and the dataset stays inactive.
    QString message = messageOf([&] { q->Open(); });
    EXPECT_TRUE(message.contains("tblGrupos")) << message.toStdString();
    EXPECT_TRUE(message.contains("TX_DESCRICAO")) << message.toStdString();
    EXPECT_FALSE(q->Active());
}

TEST_F(DbLayerTest, DeclaredReadOnlyAndValidateWinOverTheColumn)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO", "tblGrupos");
    // The declared read-only flag wins over the column, so setting ID_GRUPO while editing throws.
    q->DeclareField("ID_GRUPO").SetReadOnly(true);
    Field &descricao = q->DeclareField("TX_DESCRICAO");
    QStringList seen;
    // Throwing from OnValidate rejects the assignment and leaves the earlier value, as the check
    // after the failed set shows.
    descricao.OnValidate = [&](Field &field) {
        seen << field.AsString(); // the new value is in place
        if (field.AsString().isEmpty())
            throw Exception("A descrição não pode ficar vazia.");
    };
    q->Open();
    q->Edit();
    EXPECT_THROW(q->FieldByName("ID_GRUPO").SetAsInteger(9), Exception);
    descricao.SetAsString("Bebidas e sucos");
    EXPECT_THROW(descricao.SetAsString(""), Exception);
    EXPECT_EQ(descricao.AsString(), "Bebidas e sucos");
    // Both assignments reached the validator, the rejected empty one included.
    EXPECT_EQ(seen, QStringList({"Bebidas e sucos", ""}));
    q->Post();
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 1").toString(), "Bebidas e sucos");
}

TEST_F(DbLayerTest, NewRecordValuesAreNoChangeOfTheUser)
{
    auto q = query("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO", "tblProdutos");
    int counter = 100;
    // counter starts at 100, so the first new row gets 101 and the next 102.
    q->AddNewRecordRule([&](Dataset &ds) { ds.FieldByName("ID_PRODUTO").SetAsInteger(++counter); });
    q->SetDefault("TP_SITUACAO", "I");
    q->OnNewRecord = [](Dataset &ds) { ds.FieldByName("CD_PRODUTO").SetAsString("NOVO"); };
    QStringList afterInsert;
    q->AfterInsert = [&](Dataset &ds) { afterInsert << ds.FieldByName("ID_PRODUTO").AsString(); };
    q->Open();

    q->Append();
    EXPECT_EQ(q->FieldByName("ID_PRODUTO").AsInteger(), 101);
    EXPECT_EQ(q->FieldByName("TP_SITUACAO").AsString(), "I");
    EXPECT_EQ(q->FieldByName("CD_PRODUTO").AsString(), "NOVO");
    // Values set by the new-record rule, the default and OnNewRecord don't count as user changes,
    // so Modified stays false.
    EXPECT_FALSE(q->Modified());
    // Leaving an untouched new row drops it ...
    q->CheckBrowseMode();
    EXPECT_EQ(q->State(), DatasetState::Browse);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS WHERE ID_PRODUTO > 100").toInt(), 0);

    // ... while posting it stores it with its values.
    q->Append();
    q->Post();
    EXPECT_EQ(scalar("SELECT TP_SITUACAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 102").toString(), "I");
    // AfterInsert ran for both appends, the dropped row 101 included.
    EXPECT_EQ(afterInsert, QStringList({"101", "102"}));

    // A touched row is posted when left.
    q->Append();
    q->FieldByName("CD_PRODUTO").SetAsString("P103");
    q->CheckBrowseMode();
    EXPECT_EQ(scalar("SELECT CD_PRODUTO FROM TST_PRODUTOS WHERE ID_PRODUTO = 103").toString(), "P103");
}

TEST_F(DbLayerTest, AFailingNewRecordRuleLeavesNoNewRow)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO", "tblGrupos");
    q->AddNewRecordRule([](Dataset &) { throw Exception("sem contador"); });
    q->Open();
    // The throwing rule makes Append fail; the dataset returns to Browse with its three rows and
    // no new one.
    EXPECT_THROW(q->Append(), Exception);
    EXPECT_EQ(q->State(), DatasetState::Browse);
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(DbLayerTest, DetailInsertPostsAnInsertingMasterFirst)
{
    auto vendas = query("SELECT * FROM TST_VENDAS ORDER BY ID_VENDA", "tblVendas");
    auto itens = query("SELECT * FROM TST_VENDAS_ITENS WHERE ID_VENDA = :ID_VENDA", "tblVendasItens");
    // itens follows vendas by ID_VENDA and is told to post vendas first when it inserts a row.
    itens->SetMasterSource(vendas.get(), "ID_VENDA");
    itens->PostMasterFirst(*vendas);
    int nextItem = 0;
    itens->AddNewRecordRule([&](Dataset &ds) { ds.FieldByName("ID_ITEM").SetAsInteger(++nextItem); });
    vendas->Open();
    itens->Open();

    vendas->Append();
    vendas->FieldByName("ID_VENDA").SetAsInteger(7);
    // Appending a detail while the master is inserting stores the master, leaves it in Edit, and
    // the detail takes the master's ID_VENDA of 7.
    itens->Append();
    EXPECT_EQ(vendas->State(), DatasetState::Edit);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_VENDAS WHERE ID_VENDA = 7").toInt(), 1);
    EXPECT_EQ(itens->FieldByName("ID_VENDA").AsInteger(), 7);
    itens->Post();
    EXPECT_EQ(scalar("SELECT ID_VENDA FROM TST_VENDAS_ITENS WHERE ID_ITEM = 1").toInt(), 7);

    // A master already stored is left as it is.
    vendas->Post();
    itens->Append();
    EXPECT_EQ(vendas->State(), DatasetState::Browse);
    itens->Cancel();
}

TEST_F(DbLayerTest, PostRulesRunAfterBeforePostInTheirOrder)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO", "tblGrupos");
    QStringList log;
    q->BeforePost = [&](Dataset &) { log << "BeforePost"; };
    q->AddBeforePostRule([&](Dataset &ds) {
        log << "codigo";
        ds.FieldByName("TX_DESCRICAO").SetAsString(ds.FieldByName("TX_DESCRICAO").AsString().toUpper());
    });
    q->AddBeforePostRule([&](Dataset &) { log << "carimbo"; });
    q->Open();
    q->Edit();
    q->FieldByName("TX_DESCRICAO").SetAsString("bebidas");
    q->Post();
    // BeforePost runs before the post rules, and the rules run in the order added; the first
    // rule's upper-casing reaches the stored row.
    EXPECT_EQ(log, QStringList({"BeforePost", "codigo", "carimbo"}));
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 1").toString(), "BEBIDAS");
}
