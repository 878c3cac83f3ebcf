/*
 * Tests how a lookup declared once on a dataset with AddLookupField drives the widgets built from
 * it: a grid column from ColunaLookup, a bound combo from NovoLookup and an unbound combo from
 * NovaEscolhaLookup. The fixture opens two queries on the same client table. One lists each key
 * and its name. The other lists the rows, and its TX_CLIENTE lookup maps ID_CLIENTE to that name.
 * A DataSource over the rows feeds the widgets, which are parented to a window made for each test.
 * Each widget must store the key field while showing the declared name, and a name that is not a
 * declared lookup must raise Exception.
 */
#include "SistemaTestSupport.h"

#include "core/JanelasCadastro.h"
#include "platform/base/Exception.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"

#include <QWidget>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

// A row naming another through a lookup declared once on its dataset: the
// grid column and the combo of a window read that declaration.
class JanelasCadastroPesquisasTest : public SistemaTest {
protected:
    // The rows are inserted before either query opens, and the lookup is declared before Open, so
    // both queries read the two clients. The rows come in descending ID order, so row 0 is client
    // 2 and row 1 is client 1.
    void SetUp() override
    {
        SistemaTest::SetUp();
        nomesProprios = std::make_unique<Query>(database().connection());
        linhasProprias = std::make_unique<Query>(database().connection());
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (1, 'Ana Souza', 'A')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (2, 'Bruno Lima', 'A')"_s);
        nomes().SetSQL(u"SELECT ID_CLIENTE AS ID, TX_NOME FROM QSV_CLIENTES ORDER BY TX_NOME"_s);
        linhas().SetSQL(u"SELECT ID_CLIENTE, TP_SITUACAO FROM QSV_CLIENTES ORDER BY ID_CLIENTE DESC"_s);
        // TX_CLIENTE takes ID_CLIENTE of the rows, finds it in column ID of the names query (an
        // alias of ID_CLIENTE), and shows that row's TX_NOME.
        linhas().AddLookupField(u"TX_CLIENTE"_s, u"ID_CLIENTE"_s, nomes(), u"ID"_s, u"TX_NOME"_s);
        nomes().Open();
        linhas().Open();
        fonte = std::make_unique<DataSource>();
        fonte->SetDataSet(&linhas());
        janela = std::make_unique<QWidget>();
    }
    // Destruction runs opposite to creation: first the window, which deletes the grids and combos
    // parented to it, then the source, then the queries, and only then the base teardown. No
    // widget is left reading a source or dataset that is already gone.
    void TearDown() override
    {
        janela.reset();
        fonte.reset();
        linhasProprias.reset();
        nomesProprios.reset();
        SistemaTest::TearDown();
    }

    // The queries are held by unique_ptr so TearDown can free them before the base class closes
    // the database. nomes() and linhas() give references to them.
    std::unique_ptr<Query> nomesProprios;
    std::unique_ptr<Query> linhasProprias;
    Query &nomes() { return *nomesProprios; }
    Query &linhas() { return *linhasProprias; }
    std::unique_ptr<DataSource> fonte;
    std::unique_ptr<QWidget> janela;
};

TEST_F(JanelasCadastroPesquisasTest, TheGridColumnHoldsTheKeyAndShowsTheDeclaredName)
{
    // The grid has the window as parent, so the window frees it in TearDown.
    auto *grade = new DBGrid(janela.get());
    grade->SetDataSource(fonte.get());
    ColunaLookup(grade, u"TX_CLIENTE"_s, 30, u"Cliente"_s);
    ASSERT_EQ(grade->Columns().size(), 1u);
    // The column is bound to the key field ID_CLIENTE, not to the lookup name. Its cells show the
    // name, row 0 first, which is client 2 because of the descending order.
    EXPECT_EQ(grade->Columns().front().field, u"ID_CLIENTE"_s);
    EXPECT_EQ(grade->Columns().front().title, u"Cliente"_s);
    EXPECT_EQ(grade->CellText(grade->model()->index(0, 0)), u"Bruno Lima"_s);
    EXPECT_EQ(grade->CellText(grade->model()->index(1, 0)), u"Ana Souza"_s);
}

TEST_F(JanelasCadastroPesquisasTest, TheComboStoresTheKeyAndListsTheDeclaredRows)
{
    // The combo is bound through fonte. Its current text follows the current record, the first
    // row, which is client 2.
    DBLookupCombo *combo = NovoLookup(janela.get(), u"cmbCliente"_s, fonte.get(), u"TX_CLIENTE"_s);
    EXPECT_EQ(combo->objectName(), u"cmbCliente"_s);
    EXPECT_EQ(combo->DataField(), u"ID_CLIENTE"_s);
    EXPECT_EQ(combo->LookupDataSet(), &nomes());
    EXPECT_EQ(combo->LookupField(), u"ID"_s);
    EXPECT_EQ(combo->LookupDisplay(), u"TX_NOME"_s);
    EXPECT_EQ(combo->currentText(), u"Bruno Lima"_s);

    // A window whose source gets its dataset last names the field itself.
    DataSource semDataset;
    // A source with no dataset cannot resolve a name, so the field object is passed instead. A
    // plain field such as TP_SITUACAO is refused with Exception.
    DBLookupCombo *antes = NovoLookup(janela.get(), u"cmbAntes"_s, &semDataset, linhas().FieldByName(u"TX_CLIENTE"_s));
    EXPECT_EQ(antes->DataField(), u"ID_CLIENTE"_s);
    EXPECT_EQ(antes->LookupDataSet(), &nomes());
    EXPECT_THROW(NovoLookup(janela.get(), u"cmbErrado"_s, &semDataset, linhas().FieldByName(u"TP_SITUACAO"_s)),
                 Exception);
    delete antes;
}

TEST_F(JanelasCadastroPesquisasTest, AFreeComboListsTheDeclaredRowsAndGivesTheChosenKey)
{
    // The unbound combo takes its list from the declared lookup. SetKeyValue selects the row with
    // ID 2 and KeyValue gives it back. The rows query stays in Browse, so choosing edits nothing.
    DBLookupCombo *combo = NovaEscolhaLookup(janela.get(), u"cmbSelCliente"_s, linhas().FieldByName(u"TX_CLIENTE"_s));
    EXPECT_EQ(combo->objectName(), u"cmbSelCliente"_s);
    EXPECT_TRUE(combo->DataField().isEmpty()) << "bound to no field";
    EXPECT_EQ(combo->LookupDataSet(), &nomes());
    combo->SetKeyValue(2);
    EXPECT_EQ(combo->currentText(), u"Bruno Lima"_s);
    EXPECT_EQ(combo->KeyValue().toInt(), 2);
    EXPECT_EQ(linhas().State(), DatasetState::Browse) << "the rows are left alone";
    EXPECT_THROW(NovaEscolhaLookup(janela.get(), u"cmbErrado"_s, linhas().FieldByName(u"TP_SITUACAO"_s)), Exception);
}

// The third argument replaces the list with another dataset, key and display. The column stays
// bound to ID_CLIENTE, and its editor uses the restricted query, which holds only client 2. Row 0
// is client 2, so its name still shows.
TEST_F(JanelasCadastroPesquisasTest, ANarrowedColumnKeepsTheDeclaredKeyAndListsFewerRows)
{
    Query restrita(database().connection());
    restrita.SetSQL(u"SELECT ID_CLIENTE AS CODIGO, TX_NOME AS NOME FROM QSV_CLIENTES WHERE ID_CLIENTE = 2"_s);
    restrita.Open();
    auto *grade = new DBGrid(janela.get());
    grade->SetDataSource(fonte.get());
    DBLookupCombo *editor = ColunaLookup(grade, u"TX_CLIENTE"_s, 30, u"Cliente"_s, {&restrita, u"CODIGO"_s, u"NOME"_s});
    ASSERT_EQ(grade->Columns().size(), 1u);
    EXPECT_EQ(grade->Columns().front().field, u"ID_CLIENTE"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->LookupDataSet(), &restrita);
    EXPECT_EQ(editor->LookupField(), u"CODIGO"_s);
    EXPECT_EQ(editor->LookupDisplay(), u"NOME"_s);
    EXPECT_EQ(grade->CellText(grade->model()->index(0, 0)), u"Bruno Lima"_s);
    // A dataset passed for the list does not make a plain field acceptable.
    EXPECT_THROW(ColunaLookup(grade, u"TP_SITUACAO"_s, 30, u"Errado"_s, {&restrita, u"CODIGO"_s, u"NOME"_s}),
                 Exception);
}

TEST_F(JanelasCadastroPesquisasTest, ANameNotDeclaredAsALookupIsRefused)
{
    auto *grade = new DBGrid(janela.get());
    grade->SetDataSource(fonte.get());
    // One name is absent from the dataset and the other is a plain field. Both are refused with
    // the same "not declared" message. The grid still has no columns, so a refused ColunaLookup
    // adds none.
    for (const QString &nome : {u"TX_VENDEDOR"_s, u"TP_SITUACAO"_s}) {
        SCOPED_TRACE(nome.toStdString());
        try {
            NovoLookup(janela.get(), u"cmbErrado"_s, fonte.get(), nome);
            ADD_FAILURE() << "the combo was made";
        } catch (const Exception &erro) {
            EXPECT_EQ(erro.message(), u"O campo de pesquisa %1 não foi declarado."_s.arg(nome));
        }
        EXPECT_THROW(ColunaLookup(grade, nome, 30, u"Errado"_s), Exception);
    }
    EXPECT_TRUE(grade->Columns().empty());
}

} // namespace
