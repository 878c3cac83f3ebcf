/*
 * Drives the product registration windows end to end through their widgets and checks the outcome
 * in the database, on a fixture whose SetUp names price tables A and B and sets a rounding mode.
 * Each test seeds rows with plain SQL, opens a window, and clicks buttons by object name.
 * Confirmation boxes are answered in advance: queued answers are used in the order queued, and a
 * test checks the last text shown. Results are read back with SQL, often joined with '|' into one
 * string per row so a whole row is compared at once. A second fixture adds a temporary image
 * folder for the photo tests.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"

#include "data/comercial/udtmOvani.h"
#include "data/producao/udtmGorvash.h"
#include "forms/registrations/ucadClasses.h"
#include "data/comercial/FotosProdutos.h"
#include "forms/registrations/ucadProdutos.h"
#include "forms/registrations/ucadProdutosGaleria.h"
#include "forms/registrations/ucadProdutosGrades.h"
#include "forms/registrations/ucadProdutosSeries.h"
#include "forms/registrations/ufrmAcoesEmLote.h"
#include "forms/registrations/ufrmReajustePrecoCompra.h"
#include "forms/registrations/ufrmSelecionarProduto.h"
#include "core/JanelasModaisTestSupport.h"
#include "core/udtmSistema.h"
#include "VisualizacaoEmPdf.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

using namespace Qt::StringLiterals;

// Shared fixture for every product test: it seeds rows, reads money values back and opens the
// products window with fresh data.
class ProdutosTest : public JanelasCadastroTest {
protected:
    // Runs the base setup first, so the database exists before the configuration row is updated.
    // The names Varejo and Atacado are what the window later shows as the labels of price tables A
    // and B.
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'Varejo', TX_TABELA_B = 'Atacado', "
                 "TP_ARREDONDAMENTO = '4'"_s);
    }
    // Adds one active product. extra and valores are appended as they are, so each must start with
    // ", " and list the same columns in the same order, as in inserirProduto(1, "Caneta", ",
    // ID_CLASSE", ", 3"). The description goes into the SQL unescaped, so callers double any quote
    // themselves, as O''Brien does further down.
    void inserirProduto(int id, const QString &descricao, const QString &extra = {}, const QString &valores = {})
    {
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, TP_SITUACAO%1) VALUES (%2, '%3', 'A'%4)"_s.arg(
            extra, QString::number(id), descricao, valores));
    }
    // Every value of every row of a query, as money.
    QList<Currency> moedas(const QString &sql)
    {
        // Reads every field of every row in order, so a two-column query over two rows gives four
        // values: row 1 first, then row 2. That is why the expected lists pair VL_UNITARIO and
        // VL_TOTAL item by item.
        Query lido(database().connection());
        lido.SetSQL(sql);
        lido.Open();
        QList<Currency> lidas;
        for (lido.First(); !lido.Eof(); lido.Next())
            for (const Field *campo : lido.Fields())
                lidas << campo->AsCurrency();
        return lidas;
    }
    // Reads VL_CUSTO of one product through a bound parameter, so the value compared is the stored
    // currency rather than its text form.
    Currency custo(int idProduto)
    {
        Query lido(database().connection());
        lido.SetSQL(u"SELECT VL_CUSTO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s);
        lido.ParamByName(u"ID"_s).SetAsInteger(idProduto);
        lido.Open();
        return lido.FieldByName(u"VL_CUSTO"_s).AsCurrency();
    }
    // Refreshes the shared products dataset if a previous step left it open, so rows that executar
    // has inserted since then are visible to the window opened next.
    TcadProdutos &abrirProdutos()
    {
        Query &produtos = dtmOvani()->tblProdutos;
        if (produtos.Active())
            produtos.Refresh();
        return abrir<TcadProdutos>();
    }
};

// Cost 10 with margins 35 % and 50 % gives 13,50 and 15,00. Under the rounding mode set in SetUp
// these are stored as 14 and 15.
TEST_F(ProdutosTest, APriceTableFollowsCostAndMarginUnderTheRoundingMode)
{
    auto &produtos = abrirProdutos();
    // Each label is the table name from the configuration with one space added on each side.
    EXPECT_EQ(produtos.lblTabelas.value(0)->text(), u" Varejo "_s);
    EXPECT_EQ(produtos.lblTabelas.value(1)->text(), u" Atacado "_s);
    clicar(u"btnNovo"_s);
    ASSERT_EQ(dtmOvani()->tblProdutos.State(), DatasetState::Insert);
    EXPECT_TRUE(produtos.edtDescricao->hasFocus());
    digitar(produtos.edtDescricao, u"Cadeira de Praia"_s);
    // The price controls sit on the prices page, so it is made active before the calculation box
    // is ticked.
    produtos.pcClientes->SetActivePage(produtos.tsPrecos);
    produtos.chkCalculo->click();
    digitar(produtos.edtCustoFixo, u"10"_s);
    digitar(produtos.edtMargens[0], u"35"_s);
    digitar(produtos.edtMargens[1], u"50"_s);
    // Moving the focus off the last margin commits its text before Confirmar posts the record.
    produtos.edtVendas[2]->setFocus();
    clicar(u"btnConfirmar"_s);
    // 13,50 and 15,00 rounded up to the next whole amount.
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO || '|' || VL_CUSTO || '|' || VL_VENDA_A || '|' || VL_VENDA_B "
                      "FROM OVN_PRODUTOS"_s),
              QStringList{u"Cadeira de Praia|10.0000|14.0000|15.0000"_s});
}

// The same checks run first while browsing and then in edit mode. Only the input fields change
// state: the page control stays enabled in both.
TEST_F(ProdutosTest, WhileBrowsingThePricePagesCanBeChosenAndNothingTakesInput)
{
    inserirProduto(1, u"Caneta"_s);
    auto &produtos = abrirProdutos();
    // false comes first, so the check in browse mode runs before Modificar switches the dataset to
    // edit.
    for (const bool editando : {false, true}) {
        if (editando)
            clicar(u"btnModificar"_s);
        EXPECT_TRUE(produtos.pcPrecos->isEnabled()) << "its tabs, editing " << editando;
        for (QWidget *entrada : {static_cast<QWidget *>(produtos.edtCustoFixo), static_cast<QWidget *>(produtos.edtEAN),
                                 static_cast<QWidget *>(produtos.grdPrecos),
                                 static_cast<QWidget *>(produtos.edtQuantidadeFabricada)})
            EXPECT_EQ(entrada->isEnabled(), editando) << entrada->objectName().toStdString();
    }
}

// Three groups are seeded, two of class 1 and one of class 2. Product 1 belongs to class 1 and
// product 2 has no class.
TEST_F(ProdutosTest, TheGroupBoxListsTheGroupsOfTheChosenClassWhileItHasTheFocus)
{
    executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (1, 'Escritório')"_s);
    executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (2, 'Limpeza')"_s);
    for (const QString &grupo : {u"10, 1, 'Canetas'"_s, u"11, 1, 'Papéis'"_s, u"20, 2, 'Panos'"_s})
        executar(u"INSERT INTO OVN_GRUPOS (ID_GRUPO, ID_CLASSE, TX_DESCRICAO) VALUES (%1)"_s.arg(grupo));
    inserirProduto(1, u"Caneta"_s, u", ID_CLASSE, ID_GRUPO"_s, u", 1, 10"_s);
    inserirProduto(2, u"Vassoura"_s);
    auto &produtos = abrirProdutos();
    Query &grupos = dtmOvani()->tblGrupos;
    const struct {
        int produto;
        int listados;
    } casos[] = {{1, 2}, {2, 3}};
    // Product 1 expects the 2 groups of its class. Product 2 has no class and expects all 3.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.produto);
        ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, caso.produto));
        clicar(u"btnModificar"_s);
        // Giving the combo the focus is what narrows tblGrupos. Moving the focus to edtEAN must
        // lift the filter again, so 3 rows are counted and Filtered() is false.
        produtos.cmbGrupo->setFocus();
        EXPECT_EQ(grupos.RecordCount(), caso.listados) << "a product without class lists every group";
        produtos.edtEAN->setFocus();
        EXPECT_EQ(grupos.RecordCount(), 3);
        EXPECT_FALSE(grupos.Filtered());
        // The queued Yes answers the question that Cancelar asks, so the edit is dropped and the
        // next case starts from browse mode.
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    }
    // After the loop product 2 is current, and it has no group. Going back to product 1 must show
    // its group name again, which proves the lookup still works once the filter is lifted.
    EXPECT_EQ(produtos.cmbGrupo->currentText(), QString());
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    EXPECT_EQ(produtos.cmbGrupo->currentText(), u"Canetas"_s);
}

// Product 1 already holds the EAN that is typed last, with product code 100, so that step triggers
// the duplicate question.
TEST_F(ProdutosTest, TheEanLengthIsCheckedAndADuplicateAnsweredNoDiscardsTheNewProduct)
{
    inserirProduto(1, u"Parafuso"_s, u", CD_PRODUTO, CD_EAN"_s, u", '100', '7891234567895'"_s);
    auto &produtos = abrirProdutos();
    clicar(u"btnNovo"_s);
    digitar(produtos.edtDescricao, u"Porca"_s);
    struct Caso {
        QString ean;
        QString aviso;
    };
    // Each EAN is paired with the warning it should raise. An empty warning means no message at
    // all: 5 and 13 digits pass, 14 and 8 digits warn, and 3 digits are refused.
    const Caso casos[] = {
        {u"12345"_s, QString()},
        {u"7890000000017"_s, QString()},
        {u"17890000000014"_s, u"ESTE CÓDIGO EAN TEM MAIS DE 13 DÍGITOS - POR FAVOR VERIFIQUE"_s},
        {u"12345678"_s, u"ESTE CÓDIGO EAN NÃO SEGUE O PADRÃO DE 13 DÍGITOS"_s},
        {u"123"_s, u"NÃO SÃO PERMITIDOS CÓDIGOS EAN COM MENOS DE 5 DÍGITOS"_s},
    };
    for (const Caso &caso : casos) {
        // The number of texts shown so far is saved, so a case that expects no warning can check
        // that nothing new appeared.
        const qsizetype antes = dialogs->texts().size();
        if (!caso.aviso.isEmpty())
            dialogs->Answer(DialogService::Ok);
        digitar(produtos.edtEAN, caso.ean);
        // Leaving the EAN field is what runs the check, so the focus moves to another field after
        // each value is typed.
        produtos.edtCodigoFabricante->setFocus();
        if (caso.aviso.isEmpty())
            EXPECT_EQ(dialogs->texts().size(), antes) << caso.ean.toStdString();
        else
            EXPECT_EQ(dialogs->lastText(), caso.aviso) << caso.ean.toStdString();
    }
    // Product 1's EAN: No discards the new product, and the cancel question follows.
    dialogs->Answer(DialogService::No).Answer(DialogService::Yes);
    digitar(produtos.edtEAN, u"7891234567895"_s);
    produtos.edtCodigoFabricante->setFocus();
    // contains is used rather than lastText because the cancel question is shown after this
    // message.
    EXPECT_TRUE(dialogs->texts().contains(u"Código EAN JÁ CADASTRADO para o código 100. Deseja continuar cadastrando?"_s))
        << dialogs->texts().join(u" / "_s).toStdString();
    // Answering No leaves the window in browse mode, and only product 1 remains in the table: the
    // new product was never posted.
    EXPECT_EQ(dtmOvani()->tblProdutos.State(), DatasetState::Browse);
    EXPECT_EQ(contar(u"OVN_PRODUTOS"_s), 1);
}

// Product 1 has the lot and component flags on and the manufacturing flag off. Product 2 only
// serves as the component.
TEST_F(ProdutosTest, ALotASerialNumberAndAComponentAreKeptWithTheProduct)
{
    inserirProduto(1, u"Kit Ferramentas"_s, u", TP_LOTE, TP_COMPONENTES"_s, u", 'S', 'S'"_s);
    inserirProduto(2, u"Martelo"_s, u", TP_FABRICACAO"_s, u", 'S'"_s);
    auto &produtos = abrirProdutos();
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    // The lots, components and manufacturing tabs are shown or hidden from the flags of the
    // current product.
    EXPECT_TRUE(produtos.tsLotes->TabVisible());
    EXPECT_TRUE(produtos.tsComponentes->TabVisible());
    EXPECT_FALSE(produtos.tsFabricacao->TabVisible()) << "the flag is off";
    clicar(u"btnModificar"_s);
    produtos.pcClientes->SetActivePage(produtos.tsLotes);
    clicar(u"btnNovoLote"_s);
    digitarNaCelula(produtos.grdLotes, 0, u"CD_LOTE"_s, u"L0001"_s);
    clicar(u"btnConfirmarLote"_s);
    // The component row is written straight to its dataset, not typed in a grid. It must be posted
    // before Confirmar so it is saved with the product.
    Query &componentes = dtmOvani()->tblProdutosComponentes;
    componentes.Append();
    componentes.FieldByName(u"ID_COMPONENTE"_s).SetAsInteger(2);
    componentes.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(2);
    componentes.Post();
    clicar(u"btnConfirmar"_s);

    // The serials window opens while the product edit has been confirmed, so the new serial is
    // linked to product 1 and to lot L0001 just created.
    auto &series = abrir<TcadProdutosSeries>();
    clicar(u"btnNovaSerie"_s);
    digitarNaCelula(series.grdSeries, 0, u"CD_SERIE"_s, u"SN-778"_s);
    clicar(u"btnConfirmarSerie"_s);
    // The join on ID_LOTE proves that the serial points to the lot typed on the lots page, not
    // just to the product.
    EXPECT_EQ(valores(u"SELECT L.CD_LOTE || '|' || S.CD_SERIE || '|' || S.ID_PRODUTO FROM OVN_PRODUTOS_SERIES S "
                      "JOIN OVN_PRODUTOS_LOTES L ON L.ID_LOTE = S.ID_LOTE"_s),
              QStringList{u"L0001|SN-778|1"_s});
    EXPECT_EQ(valores(u"SELECT ID_COMPONENTE || '|' || CAST(NR_QUANTIDADE AS INTEGER) FROM OVN_PRODUTOS_COMPONENTES "
                      "WHERE ID_PRODUTO = 1"_s),
              QStringList{u"2|2"_s});
}

// Product 2 has two lots that made 3 and 12,7 units. Lot L2 is the one made current before the
// button is clicked.
TEST_F(ProdutosTest, TheLotsLabelButtonOpensTheLabelWindowWithTheProductMarkedForItsLot)
{
    inserirProduto(1, u"Abajur"_s);
    inserirProduto(2, u"Vaso"_s, u", TP_LOTE"_s, u", 'S'"_s);
    for (const QString &lote : {u"1, 'L1', 3"_s, u"2, 'L2', 12.7"_s})
        executar(u"INSERT INTO OVN_PRODUTOS_LOTES (ID_LOTE, CD_LOTE, NR_TOTAL_FABRICADO, ID_PRODUTO) VALUES (%1, 2)"_s
                     .arg(lote));
    {
        // No label window installed: the button is there, disabled even while editing.
        auto &semJanela = abrirProdutos();
        // isEnabledTo on the lots tab tests the button's own enabled state, whether or not the tab
        // is shown.
        EXPECT_FALSE(semJanela.btnEtiquetas->isEnabledTo(semJanela.tsLotes));
        EXPECT_EQ(semJanela.btnEtiquetas->text(), u"Etiquetas"_s);
        // The first window is closed and freed before the hook is set, so the window used below is
        // a new one.
        semJanela.close();
        FreeClosedWindows();
    }
    QStringList vistos;
    QWidget *donoVisto = nullptr;
    // A static hook stands in for the label window. It records its owner and what it finds, then
    // posts the product and moves to the first record, the way the real window leaves the list.
    // This lets the test check that the products window restores its state afterwards.
    TcadProdutos::AbrirEtiquetasProdutos = [&](QWidget *dono) {
        donoVisto = dono;
        Query &lista = dtmOvani()->tblProdutos;
        // What the label window finds, then what it does: it posts the
        // product and leaves another one current.
        vistos << lista.FieldByName(u"TX_DESCRICAO"_s).AsString() + u'|' + lista.FieldByName(u"TP_IMPRIMIR"_s).AsString()
                      + u'|' + lista.FieldByName(u"NR_ETIQUETAS"_s).AsString();
        lista.Post();
        // valores returns a list, so << appends each of its rows: here the one product still
        // marked for printing.
        vistos << valores(u"SELECT ID_PRODUTO || '|' || CAST(NR_ETIQUETAS AS INTEGER) FROM OVN_PRODUTOS "
                          "WHERE TP_IMPRIMIR = 'S'"_s);
        lista.First();
    };
    // The scope guard clears the static hook on any exit, including a failed ASSERT, so no later
    // test sees this lambda.
    const auto semJanela = qScopeGuard([] { TcadProdutos::AbrirEtiquetasProdutos = nullptr; });
    auto &produtos = abrirProdutos();
    Query &lista = dtmOvani()->tblProdutos;
    ASSERT_TRUE(lista.Locate(u"ID_PRODUTO"_s, 2));
    clicar(u"btnModificar"_s);
    ASSERT_TRUE(produtos.btnEtiquetas->isEnabled());
    produtos.pcClientes->SetActivePage(produtos.tsLotes);
    ASSERT_TRUE(dtmOvani()->tblProdutosLotes.Locate(u"ID_LOTE"_s, 2));
    clicar(u"btnEtiquetas"_s);

    EXPECT_EQ(donoVisto, &produtos);
    // 12 labels come from lot L2's 12,7 units with the fraction dropped. The second entry shows
    // the mark was already saved when the hook posted.
    EXPECT_EQ(vistos, (QStringList{u"Vaso|S|12"_s, u"2|12"_s})) << "as many labels as the current lot made";
    // Back: the same product and lot, in edit, the mark taken off.
    EXPECT_EQ(lista.FieldByName(u"ID_PRODUTO"_s).AsInteger(), 2);
    EXPECT_EQ(dtmOvani()->tblProdutosLotes.FieldByName(u"CD_LOTE"_s).AsString(), u"L2"_s);
    EXPECT_EQ(lista.State(), DatasetState::Edit);
    EXPECT_EQ(lista.FieldByName(u"TP_IMPRIMIR"_s).AsString(), u"N"_s);
    EXPECT_TRUE(lista.FieldByName(u"NR_ETIQUETAS"_s).IsNull());
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE TP_IMPRIMIR = 'S' OR NR_ETIQUETAS IS NOT NULL"_s),
              QStringList{u"0"_s});
}

// Mesa makes 2 units from 1 Tampo plus 4 Pernas with a 10 % loss. Both components start at cost 0,
// and Mesa's own cost is 99.
TEST_F(ProdutosTest, TheCompositionCostGoesToTheProductUnlessItsComponentsCostNothing)
{
    inserirProduto(1, u"Mesa"_s, u", TP_FABRICACAO, VL_CUSTO, NR_FABRICACAO_QUANTIDADE"_s, u", 'S', 99, 2"_s);
    inserirProduto(2, u"Tampo"_s, u", TP_FABRICACAO, VL_CUSTO"_s, u", 'S', 0"_s);
    inserirProduto(3, u"Perna"_s, u", TP_FABRICACAO, VL_CUSTO"_s, u", 'S', 0"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
             "VALUES (1, 1, 1, 2, 1)"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE, "
             "NR_PERDA) VALUES (2, 1, 2, 3, 4, 10)"_s);
    auto &produtos = abrirProdutos();
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    EXPECT_TRUE(produtos.tsFabricacao->TabVisible());
    // With every component costing 0 the update keeps Mesa's cost at 99 and leaves
    // VL_FABRICACAO_CUSTO empty, which is checked next.
    clicar(u"btnAtualizarCusto"_s);
    EXPECT_EQ(custo(1), Currency::fromDouble(99)) << "components without cost change nothing";
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE ID_PRODUTO = 1 AND VL_FABRICACAO_CUSTO IS NULL"_s),
              QStringList{u"1"_s});

    executar(u"UPDATE OVN_PRODUTOS SET VL_CUSTO = 40.555 WHERE ID_PRODUTO = 2"_s);
    executar(u"UPDATE OVN_PRODUTOS SET VL_CUSTO = 3.333 WHERE ID_PRODUTO = 3"_s);
    // The second run uses the new component costs. Each line total comes from the unrounded cost:
    // 4 x 3,333 = 13,332, stored as 13,33, whereas 4 x 3,33 would give 13,32.
    clicar(u"btnAtualizarCusto"_s);
    // 40,56 + 4 x 3,333 = 13,33 (the loss does not count): 53,89 for 2 units.
    const auto c = [](double valor) { return Currency::fromDouble(valor); };
    // The four values are, per item in order: unit price and line total for Tampo (40,56 and
    // 40,56), then for Perna (3,33 and 13,33).
    EXPECT_EQ(moedas(u"SELECT VL_UNITARIO, VL_TOTAL FROM GRV_PRODUTOS_COMPOSICAO ORDER BY ID_ITEM"_s),
              (QList<Currency>{c(40.56), c(40.56), c(3.33), c(13.33)}));
    // 53,89 / 2 units = 26,945, stored as 26,95. The product's cost becomes the unit cost of
    // manufacture.
    EXPECT_EQ(moedas(u"SELECT VL_FABRICACAO_CUSTO, VL_FABRICACAO_UNITARIO, VL_CUSTO FROM OVN_PRODUTOS "
                     "WHERE ID_PRODUTO = 1"_s),
              (QList<Currency>{c(53.89), c(26.95), c(26.95)}));
}

TEST_F(ProdutosTest, UpdatingTheManufacturingPricesCostsEveryLoadedProductAndKeepsTheOneShown)
{
    // The products window shows one type: Banco, Mesa and Cadeira are
    // "Fabricado" (Cadeira without a composition); Tábua and Prego, of
    // which they are made, "Matéria-Prima"; Kit, made of Prego too, another
    // type, is not loaded.
    const auto tipo = [this](const char *descricao) {
        return valores(u"SELECT ID_TIPO FROM OVN_TIPOS WHERE TX_DESCRICAO = '%1'"_s.arg(QString::fromUtf8(descricao)))
            .value(0);
    };
    const QString fabricado = tipo("Fabricado"), materiaPrima = tipo("Matéria-Prima"), revenda = tipo("Revenda");
    ASSERT_FALSE(fabricado.isEmpty() || materiaPrima.isEmpty() || revenda.isEmpty());
    // Only Mesa has TP_CALCULO on and margin A at 50 %, so only Mesa gets a new price for table A.
    // Banco's VL_VENDA_A stays empty.
    inserirProduto(1, u"Mesa"_s, u", ID_TIPO, TP_FABRICACAO, NR_FABRICACAO_QUANTIDADE, TP_CALCULO, PR_MARGEM_A"_s,
                   u", %1, 'S', 1, 'S', 50"_s.arg(fabricado));
    inserirProduto(2, u"Banco"_s, u", ID_TIPO, TP_FABRICACAO, NR_FABRICACAO_QUANTIDADE"_s, u", %1, 'S', 3"_s.arg(fabricado));
    inserirProduto(3, u"Tábua"_s, u", ID_TIPO, TP_FABRICACAO, VL_CUSTO"_s, u", %1, 'S', 10"_s.arg(materiaPrima));
    inserirProduto(4, u"Prego"_s, u", ID_TIPO, TP_FABRICACAO, VL_CUSTO"_s, u", %1, 'S', 0.5"_s.arg(materiaPrima));
    inserirProduto(5, u"Cadeira"_s, u", ID_TIPO, VL_CUSTO"_s, u", %1, 7"_s.arg(fabricado));
    inserirProduto(6, u"Kit"_s, u", ID_TIPO, TP_FABRICACAO, NR_FABRICACAO_QUANTIDADE, VL_CUSTO"_s,
                   u", %1, 'S', 1, 99"_s.arg(revenda));
    // The three composition rows are: Mesa uses 2 Tábuas, Banco uses 30 Pregos, and Kit uses 4
    // Pregos.
    for (const char *linha : {"1, 1, 1, 3, 2", "2, 2, 1, 4, 30", "3, 6, 1, 4, 4"})
        executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, "
                 "NR_QUANTIDADE) VALUES (%1)"_s.arg(QString::fromLatin1(linha)));
    Query &produtos = dtmOvani()->tblProdutos;
    // Banco comes first in the list: when the interface gets its first turn,
    // Banco alone has been costed.
    QStringList custeadosNaPrimeiraVez;
    bool chamado = false;
    int mostrado = 0;
    // The answer for the type picker that opens before the products window. It makes the Fabricado
    // type current and confirms, so only products of that type are loaded.
    const auto escolherFabricado = [&fabricado](QWidget *seletor) {
        ASSERT_TRUE(dtmOvani()->tblTipos.Locate(u"ID_TIPO"_s, fabricado.toInt()));
        ClicarDepois(seletor->findChild<QPushButton *>(u"btnConfirmar"_s));
    };
    ASSERT_TRUE(AbrirPelaJanelaPrincipal(
        u"mnuCadProdutos"_s,
        [&](QWidget *aberta) {
            // Keeps the window opened through the menu, so later steps such as achar and
            // fecharJanela act on it.
            janela = aberta;
            ASSERT_TRUE(produtos.Locate(u"ID_PRODUTO"_s, 5));
            // A zero-delay timer runs only when the event loop gets a turn. The rows it finds
            // costed at that moment show how far the update has gone when it first yields.
            QTimer::singleShot(0, [&] {
                chamado = true;
                custeadosNaPrimeiraVez =
                    valores(u"SELECT TX_DESCRICAO FROM OVN_PRODUTOS WHERE VL_FABRICACAO_CUSTO IS NOT NULL"_s);
            });
            QAction *atualizar = achar<QAction>(u"mnuAtualizarFabricacao"_s);
            ASSERT_NE(atualizar, nullptr);
            // The Ok answers the closing message of the update, which is checked after the window
            // closes.
            dialogs->Answer(DialogService::Ok);
            atualizar->trigger();
            // Read right after the update, to check that the record that was current before it
            // (product 5) is current again.
            mostrado = produtos.FieldByName(u"ID_PRODUTO"_s).AsInteger();
            EXPECT_EQ(produtos.State(), DatasetState::Browse);
        },
        {escolherFabricado}));

    EXPECT_TRUE(chamado);
    EXPECT_EQ(custeadosNaPrimeiraVez, QStringList{u"Banco"_s});
    EXPECT_EQ(dialogs->lastText(), u"Fim da Atualização dos Preços de Fabricação"_s);
    // Mesa: 2 x 10,00 for one unit, sold at 50 % over its cost; Banco: 30 x
    // 0,50 for three units; the others have no composition or are not loaded.
    const auto c = [](double valor) { return Currency::fromDouble(valor); };
    // The rows, in order: Mesa 20, 20, 20, 30 (2 x 10 for 1 unit, plus 50 %), then Banco 15, 5, 5
    // and an empty price (30 x 0,50 for 3 units). The empty values read as a default Currency.
    EXPECT_EQ(moedas(u"SELECT VL_FABRICACAO_CUSTO, VL_FABRICACAO_UNITARIO, VL_CUSTO, VL_VENDA_A FROM OVN_PRODUTOS "
                     "WHERE ID_PRODUTO IN (1, 2) ORDER BY ID_PRODUTO"_s),
              (QList<Currency>{c(20), c(20), c(20), c(30), c(15), c(5), c(5), Currency()}));
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO || '|' || VL_CUSTO FROM OVN_PRODUTOS "
                      "WHERE VL_FABRICACAO_CUSTO IS NULL ORDER BY ID_PRODUTO"_s),
              (QStringList{u"Tábua|10.0000"_s, u"Prego|0.5000"_s, u"Cadeira|7.0000"_s, u"Kit|99.0000"_s}));
    // Kit's row keeps empty values because Kit, of another type, was not loaded.
    EXPECT_EQ(moedas(u"SELECT VL_UNITARIO, VL_TOTAL FROM GRV_PRODUTOS_COMPOSICAO ORDER BY ID_COMPOSICAO"_s),
              (QList<Currency>{c(10), c(20), c(0.5), c(15), Currency(), Currency()}));
    EXPECT_EQ(mostrado, 5) << "the product shown before";
    // Every busy state begun during the update has been ended.
    EXPECT_EQ(dialogs->busyDepth(), 0);
}

// A sale item refers to product 1, which also has a lot and a stock row.
TEST_F(ProdutosTest, AProductSoldIsRefusedOnDeleteWithItsLotsAndStockKept)
{
    executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'Loja', 'A')"_s);
    inserirProduto(1, u"Mesa"_s, u", TP_LOTE"_s, u", 'S'"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_LOTES (ID_LOTE, ID_PRODUTO, CD_LOTE) VALUES (1, 1, 'L1')"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_ESTOQUES (ID_ITEM, ID_PRODUTO, ID_ESTOQUE) VALUES (1, 1, 1)"_s);
    executar(u"INSERT INTO OVN_VENDAS (ID_VENDA) VALUES (1)"_s);
    executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO) VALUES (1, 1, 1)"_s);
    abrirProdutos();
    // Yes confirms the delete and Ok closes the failure message. The product, its lot and its
    // stock row all survive.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Não foi possível apagar completamente este PRODUTO."_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS"_s), 1);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_LOTES"_s), 1);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_ESTOQUES"_s), 1);

    // Once the sale item is gone, the same delete goes through and takes the lot with it.
    executar(u"DELETE FROM OVN_VENDAS_PRODUTOS"_s);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS"_s), 0);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_LOTES"_s), 0);
}

// The groups box is disabled while browsing, and disabled again once the class is confirmed.
TEST_F(ProdutosTest, AClassIsAddedWithItsGroups)
{
    auto &classes = abrir<TcadClasses>();
    EXPECT_FALSE(classes.GroupBox1->isEnabled());
    clicar(u"btnNovo"_s);
    digitar(classes.edtDescricao, u"Ferragens"_s);
    clicar(u"btnNovoGrupo"_s);
    digitarNaCelula(classes.grdGrupos, 0, u"TX_DESCRICAO"_s, u"Parafusos"_s);
    clicar(u"btnConfirmarGrupo"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT C.TX_DESCRICAO || '|' || G.TX_DESCRICAO FROM OVN_GRUPOS G "
                      "JOIN OVN_CLASSES C ON C.ID_CLASSE = G.ID_CLASSE"_s),
              QStringList{u"Ferragens|Parafusos"_s});
    EXPECT_FALSE(classes.GroupBox1->isEnabled());
}

// Positions 01, 02 and 05 of size 7 are filled while 03 and 04 are empty. Three products are
// expected, each code being the typed code plus the position number.
TEST_F(ProdutosTest, ASizeGridMakesOneProductPerFilledPosition)
{
    // Codes typed, not numbered.
    executar(u"UPDATE OR INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
             "VALUES ('OVN_PRODUTOS', '00000', 'N') MATCHING (TX_TABELA)"_s);
    executar(u"INSERT INTO OVN_TAMANHOS (ID_TAMANHO, TX_DESCRICAO, CD_TAMANHO_01, CD_TAMANHO_02, CD_TAMANHO_05) "
             "VALUES (7, 'Camisetas', 'P', 'M', 'GG')"_s);
    abrirProdutos();
    auto &grade = abrir<TcadProdutosGrades>();
    // The first Confirmar has no code and the second no size. Each raises one message, answered by
    // the Ok queued before it.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Insira o CÓDIGO do produto"_s);
    EXPECT_TRUE(grade.edtCodigo->hasFocus());
    grade.edtCodigo->setText(u"CAM"_s);
    grade.edtDescricao->setText(u"Camiseta Lisa"_s);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Selecione um TAMANHO"_s);
    grade.cmbTamanhos->SetKeyValue(7);
    // The cost is typed with a comma as the decimal mark, and it is stored as 12.5000 on every
    // product made.
    grade.edtCusto->setText(u"12,50"_s);
    grade.edtMargem->setText(u"100"_s);
    grade.edtVenda->setText(u"25"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT CD_PRODUTO || '|' || TX_DESCRICAO || '|' || TX_TAMANHO || '|' || VL_CUSTO || '|' || "
                      "VL_VENDA_A || '|' || ID_TAMANHO FROM OVN_PRODUTOS ORDER BY CD_PRODUTO"_s),
              (QStringList{u"CAM01|Camiseta Lisa P|P|12.5000|25.0000|7"_s, u"CAM02|Camiseta Lisa M|M|12.5000|25.0000|7"_s,
                           u"CAM05|Camiseta Lisa GG|GG|12.5000|25.0000|7"_s}));
}

// Group 5 and class 3 exist. All three products are in class 3, and two of them have Parafuso in
// their description.
TEST_F(ProdutosTest, BatchActionsFilterByTypedTextAndAskBeforeClearing)
{
    executar(u"INSERT INTO OVN_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (5, 'Fixadores')"_s);
    executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (3, 'Ferragens')"_s);
    inserirProduto(1, u"Parafuso O''Brien"_s, u", ID_CLASSE"_s, u", 3"_s);
    inserirProduto(2, u"Parafuso Sextavado"_s, u", ID_CLASSE"_s, u", 3"_s);
    inserirProduto(3, u"Martelo"_s, u", ID_CLASSE"_s, u", 3"_s);
    abrirProdutos();
    auto &acoes = abrir<TfrmAcoesEmLote>();
    // "o'b" finds nothing and "O'B" finds the product with O'Brien in its description. So the
    // filter is case sensitive and takes a quote as a plain character.
    acoes.edtFiltro->setText(u"o'b"_s);
    EXPECT_EQ(acoes.grdProdutos->model()->rowCount(), 0) << "the filter compares with regard to case";
    acoes.edtFiltro->setText(u"O'B"_s);
    EXPECT_EQ(acoes.grdProdutos->model()->rowCount(), 1) << "a quote is text";
    acoes.edtFiltro->setText(u"Parafuso"_s);
    EXPECT_EQ(acoes.grdProdutos->model()->rowCount(), 2);
    // The group is applied only to the two products that the Parafuso filter shows.
    acoes.cmbGrupo->SetKeyValue(5);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnExecutarGrupo"_s);
    EXPECT_EQ(dialogs->lastText(), u"Fim da execução"_s);
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO FROM OVN_PRODUTOS WHERE ID_GRUPO = 5 ORDER BY 1"_s),
              (QStringList{u"1"_s, u"2"_s}));

    // No class chosen: asked first; No changes nothing.
    dialogs->Answer(DialogService::No);
    // With no class chosen, the question counts the 2 filtered products. No leaves all 3 products
    // in class 3.
    clicar(u"btnExecutarClasse"_s);
    EXPECT_EQ(dialogs->lastText(), u"Nenhum valor foi escolhido: o campo será limpo em 2 produtos. Confirma?"_s);
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE ID_CLASSE = 3"_s), QStringList{u"3"_s});
    // Yes runs the clearing and Ok closes its closing message. Only the two filtered products lose
    // their class.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnExecutarClasse"_s);
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO FROM OVN_PRODUTOS WHERE ID_CLASSE IS NULL ORDER BY 1"_s),
              (QStringList{u"1"_s, u"2"_s}));
    // Closing the window must leave the shared products dataset unfiltered for the other windows.
    EXPECT_TRUE(fecharJanela());
    EXPECT_FALSE(dtmOvani()->tblProdutos.Filtered());
}

// Only Parafuso is in group 5, and it uses margin A at 50 % with calculation on. Martelo is in no
// group.
TEST_F(ProdutosTest, ThePurchasePriceAdjustmentKeepsFourDecimalsAndRecomputesThePrices)
{
    executar(u"INSERT INTO OVN_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (5, 'Fixadores')"_s);
    inserirProduto(1, u"Parafuso"_s, u", CD_PRODUTO, VL_CUSTO, PR_MARGEM_A, TP_CALCULO, ID_GRUPO"_s,
                   u", '100', 10.005, 50, 'S', 5"_s);
    inserirProduto(2, u"Martelo"_s, u", CD_PRODUTO, VL_CUSTO"_s, u", '200', 20"_s);
    abrirProdutos();
    auto &reajuste = abrir<TfrmReajustePrecoCompra>();
    // With no percentage typed, Confirmar shows a message, answered by this Ok, and adjusts
    // nothing.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Informe o Percentual para Reajuste"_s);
    reajuste.cmbGrupo->SetKeyValue(5);
    // activated is emitted as a user's choice would emit it, so the form's reaction to a chosen
    // group runs.
    Q_EMIT reajuste.cmbGrupo->activated(reajuste.cmbGrupo->currentIndex());
    reajuste.chkTodosGrupos->setChecked(false);
    reajuste.edtPercentual->setText(u"10"_s);
    clicar(u"btnConfirmar"_s);
    // 10,005 + 1,0005; the price of table A from it: 16,5083 rounded up to 17.
    EXPECT_EQ(custo(1), Currency::fromDouble(11.0055));
    EXPECT_EQ(valores(u"SELECT CAST(VL_VENDA_A AS INTEGER) FROM OVN_PRODUTOS WHERE ID_PRODUTO = 1"_s),
              QStringList{u"17"_s});
    EXPECT_EQ(custo(2), Currency::fromDouble(20));
    // The output lists each product adjusted, by code and description, and then a closing line.
    EXPECT_EQ(reajuste.memSaida->toPlainText(), u"100 - Parafuso\n\nFim do Reajuste"_s);

    // With all groups ticked, Martelo is also adjusted: 20 x 1,10 = 22.
    reajuste.chkTodosGrupos->setChecked(true);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(custo(2), Currency::fromDouble(22))
        << "both \"Todos\" ticked: every product of the selection";
}

} // namespace

namespace {

// Adds a temporary image folder to the product fixture. The folder is deleted with the fixture,
// once each test is done.
class FotosProdutosTest : public ProdutosTest {
protected:
    void SetUp() override
    {
        ProdutosTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The configuration points to the temporary folder. That is the folder the image lookup
        // resolves stored names against.
        executar(u"UPDATE OVN_CONFIGURACAO SET TX_PASTA_IMAGENS = '%1'"_s.arg(pasta.path()));
        for (const QString &nome : {u"caneta.png"_s, u"lapis.png"_s}) {
            // Two small solid images are written to the folder, so any label that loads one gets a
            // non-null pixmap.
            QImage figura(40, 30, QImage::Format_RGB32);
            figura.fill(Qt::blue);
            ASSERT_TRUE(figura.save(pasta.filePath(nome)));
        }
    }
    // A missing label counts as having no picture, so a failed findChild fails the check instead
    // of crashing.
    static bool temFigura(const QLabel *imagem) { return imagem && !imagem->pixmap().isNull(); }
    QTemporaryDir pasta;
};

// Only the bare file names end up in OVN_PRODUTOS_FOTOS, although the chooser returns full paths.
TEST_F(FotosProdutosTest, TheGalleryKeepsBareFileNamesAndShowsThemFromTheImageFolder)
{
    inserirProduto(1, u"Caneta"_s);
    abrirProdutos();
    auto &galeria = abrir<TcadProdutosGaleria>();
    EXPECT_TRUE(galeria.paineis.isEmpty());
    // No photo row yet: the first image makes one.
    dialogs->AnswerPath(pasta.filePath(u"caneta.png"_s));
    clicar(u"btnInserirImagem"_s);
    // Another photo beside it: the navigator's insert first.
    clicar(u"btnNovaFoto"_s);
    // The path answer is queued after btnNovaFoto, so it is the one used by the second
    // btnInserirImagem.
    dialogs->AnswerPath(pasta.filePath(u"lapis.png"_s));
    clicar(u"btnInserirImagem"_s);
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '|' || TX_IMAGEM FROM OVN_PRODUTOS_FOTOS ORDER BY TX_IMAGEM"_s),
              (QStringList{u"1|caneta.png"_s, u"1|lapis.png"_s}));
    // One panel is built per photo row, and each panel's imgFoto label must show its image from
    // the folder.
    ASSERT_EQ(galeria.paineis.size(), 2);
    for (QFrame *painel : galeria.paineis)
        EXPECT_TRUE(temFigura(painel->findChild<QLabel *>(u"imgFoto"_s))) << painel->objectName().toStdString();
    // The description of the current photo.
    digitar(galeria.edtDescricao, u"Azul"_s);
    clicar(u"btnConfirmarFoto"_s);
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM OVN_PRODUTOS_FOTOS WHERE TX_IMAGEM = 'lapis.png'"_s),
              QStringList{u"Azul"_s});
    // A cancelled choice changes nothing.
    dialogs->AnswerPath(QString());
    clicar(u"btnInserirImagem"_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_FOTOS"_s), 2);
}

// Each stored name is paired with the file it should resolve to. Surrounding spaces are trimmed,
// while an empty name, "..", a parent step with either slash and an absolute path all resolve to
// an empty string.
TEST_F(FotosProdutosTest, AStoredNameNeverLeadsOutsideTheImageFolder)
{
    const struct {
        QString nome;
        QString arquivo;
    } casos[] = {
        {u"caneta.png"_s, pasta.filePath(u"caneta.png"_s)},
        {u" caneta.png "_s, pasta.filePath(u"caneta.png"_s)},
        {QString(), QString()},
        {u".."_s, QString()},
        {u"../caneta.png"_s, QString()},
        {u"/etc/passwd"_s, QString()},
        {u"..\\caneta.png"_s, QString()},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(ArquivoImagemProduto(caso.nome), caso.arquivo) << caso.nome.toStdString();
    // Without a folder configured, even a valid name resolves to nothing.
    executar(u"UPDATE OVN_CONFIGURACAO SET TX_PASTA_IMAGENS = NULL"_s);
    EXPECT_EQ(ArquivoImagemProduto(u"caneta.png"_s), QString());
}

// Products 1 and 2 have one photo each and product 3 has none.
TEST_F(FotosProdutosTest, WhileBrowsingThePhotoBoxFollowsTheProductAndItsButtonsAct)
{
    inserirProduto(1, u"Caneta"_s);
    inserirProduto(2, u"Lapis"_s);
    inserirProduto(3, u"Borracha"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_FOTOS (ID_FOTO, ID_PRODUTO, TX_IMAGEM) VALUES (1, 1, 'caneta.png')"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_FOTOS (ID_FOTO, ID_PRODUTO, TX_IMAGEM) VALUES (2, 2, 'lapis.png')"_s);
    auto &produtos = abrirProdutos();
    Query &lista = dtmOvani()->tblProdutos;
    ASSERT_EQ(lista.State(), DatasetState::Browse);
    // The fields wait for "Modificar"; the photo box does not.
    EXPECT_FALSE(produtos.edtEAN->isEnabled());
    for (QWidget *ativo : {static_cast<QWidget *>(produtos.imgProduto), static_cast<QWidget *>(produtos.btnGaleria),
                           static_cast<QWidget *>(produtos.btnLimparFoto)})
        EXPECT_TRUE(ativo->isEnabled()) << ativo->objectName().toStdString();
    const struct {
        int produto;
        bool figura;
    } casos[] = {{1, true}, {3, false}, {2, true}};
    for (const auto &caso : casos) {
        ASSERT_TRUE(lista.Locate(u"ID_PRODUTO"_s, caso.produto));
        EXPECT_EQ(temFigura(produtos.imgProduto), caso.figura) << caso.produto;
    }
    // The gallery opens over the product browsed.
    RespostasModais galeria({[](QWidget *janela) {
        EXPECT_EQ(dtmOvani()->tblProdutosFotos.FieldByName(u"TX_IMAGEM"_s).AsString(), u"lapis.png"_s);
        janela->close();
    }});
    clicar(u"btnGaleria"_s);
    EXPECT_EQ(galeria.janelas(), QStringList{u"cadProdutosGaleria"_s});
    // Clearing works while browsing: the Yes removes product 2's photo row, caneta.png stays, and
    // the dataset is still in browse mode after it.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnLimparFoto"_s);
    EXPECT_EQ(valores(u"SELECT TX_IMAGEM FROM OVN_PRODUTOS_FOTOS"_s), QStringList{u"caneta.png"_s});
    EXPECT_FALSE(temFigura(produtos.imgProduto));
    EXPECT_EQ(lista.State(), DatasetState::Browse);
}

// No keeps the photo row. Yes deletes the row and clears the picture, while the image file stays
// in the folder.
TEST_F(FotosProdutosTest, ThePhotoBoxShowsTheCurrentPhotoAndLimparAsksBeforeRemovingIt)
{
    inserirProduto(1, u"Caneta"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_FOTOS (ID_FOTO, ID_PRODUTO, TX_IMAGEM) VALUES (1, 1, 'caneta.png')"_s);
    auto &produtos = abrirProdutos();
    EXPECT_TRUE(temFigura(produtos.imgProduto));
    clicar(u"btnModificar"_s);
    dialogs->Answer(DialogService::No);
    clicar(u"btnLimparFoto"_s);
    EXPECT_EQ(dialogs->lastText(), u"Deseja retirar essa foto da galeria?"_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_FOTOS"_s), 1);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnLimparFoto"_s);
    EXPECT_EQ(contar(u"OVN_PRODUTOS_FOTOS"_s), 0);
    EXPECT_FALSE(temFigura(produtos.imgProduto));
    // The picture file stays where it was.
    EXPECT_TRUE(QFile::exists(pasta.filePath(u"caneta.png"_s)));
}

} // namespace

namespace {

// Product 2 has two formats and product 1 has none. After the copy, product 1 has its own two
// rows, which makes four rows in all.
TEST_F(ProdutosTest, FormatsAreCopiedFromAnotherProductInTheSolvetaEdition)
{
    inserirProduto(1, u"Lona Azul"_s);
    inserirProduto(2, u"Lona Verde"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_FORMATOS (ID_FORMATO, ID_PRODUTO, NR_QUANTIDADE, NR_LARGURA, NR_COMPRIMENTO) "
             "VALUES (101, 2, 10, 1.5, 3)"_s);
    executar(u"INSERT INTO OVN_PRODUTOS_FORMATOS (ID_FORMATO, ID_PRODUTO, NR_QUANTIDADE, NR_LARGURA, NR_COMPRIMENTO) "
             "VALUES (102, 2, 20, 2, 4.25)"_s);
    // The formats tab is shown only when this module name is set.
    dtmSistema()->Modulo = u"SOLVETA"_s;
    auto &produtos = abrirProdutos();
    EXPECT_TRUE(produtos.tsFormatos->TabVisible());
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    clicar(u"btnModificar"_s);
    // The picker lists every product by description: Lona Verde is the second.
    RespostasModais respostas({[](QWidget *janela) {
        auto *seletor = qobject_cast<TfrmSelecionarProduto *>(janela);
        ASSERT_NE(seletor, nullptr);
        EXPECT_EQ(seletor->windowTitle(), u"Selecione o Produto"_s);
        // The picker's grid is moved to Lona Verde through its dataset, and OK then confirms that
        // choice.
        seletor->grdLista->GetDataSource()->DataSet()->Locate(u"TX_DESCRICAO"_s, u"Lona Verde"_s);
        seletor->btnOK->click();
    }});
    clicar(u"btnCopiarFormatos"_s);
    // Confirms that the picker handler really ran, so the copy was not skipped with no window
    // shown.
    EXPECT_TRUE(respostas.todasUsadas());
    clicar(u"btnConfirmar"_s);
    // Widths and lengths are multiplied by 100 and cast to integers, so 1.5 and 4.25 compare as
    // 150 and 425 whatever the decimal format.
    EXPECT_EQ(valores(u"SELECT NR_QUANTIDADE || '|' || CAST(NR_LARGURA * 100 AS INTEGER) || '|' || "
                      "CAST(NR_COMPRIMENTO * 100 AS INTEGER) FROM OVN_PRODUTOS_FORMATOS "
                      "WHERE ID_PRODUTO = 1 ORDER BY NR_QUANTIDADE"_s),
              (QStringList{u"10|150|300"_s, u"20|200|425"_s}));
    EXPECT_EQ(contar(u"OVN_PRODUTOS_FORMATOS"_s), 4);
}

TEST_F(ProdutosTest, ThePagesFollowTheProductAndThePriceRowsTheSettingsNames)
{
    // With table C's name cleared, its label shows only the two padding spaces.
    executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_C = NULL"_s);
    executar(u"INSERT INTO OVN_TAMANHOS (ID_TAMANHO, TX_DESCRICAO, CD_TAMANHO_01) VALUES (7, 'Camisetas', 'P')"_s);
    inserirProduto(1, u"Camiseta P"_s, u", ID_TAMANHO, TX_TAMANHO"_s, u", 7, 'P'"_s);
    inserirProduto(2, u"Caneca"_s);
    // With this module name the formats tab stays hidden.
    dtmSistema()->Modulo = u"OVANI"_s;
    auto &produtos = abrirProdutos();
    // "Formatos" belongs to another edition.
    EXPECT_FALSE(produtos.tsFormatos->TabVisible());
    EXPECT_EQ(produtos.lblTabelas.value(0)->text(), u" Varejo "_s);
    EXPECT_EQ(produtos.lblTabelas.value(2)->text(), u"  "_s);
    const struct {
        int id;
        bool tamanhos;
    } casos[] = {{1, true}, {2, false}};
    // The sizes tab is shown only for the product that has a size, product 1.
    for (const auto &caso : casos) {
        ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, caso.id));
        EXPECT_EQ(produtos.tsTamanhos->TabVisible(), caso.tamanhos) << caso.id;
    }
    // The prices by quantity and the applications are kept with the product.
    clicar(u"btnModificar"_s);
    produtos.pcClientes->SetActivePage(produtos.tsPrecos);
    produtos.pcPrecos->SetActivePage(produtos.tsVariavel);
    clicar(u"btnNovoPreco"_s);
    digitarNaCelula(produtos.grdPrecos, 0, u"NR_MINIMO"_s, u"10"_s);
    digitarNaCelula(produtos.grdPrecos, 0, u"VL_VENDA_A"_s, u"4,5"_s);
    clicar(u"btnConfirmarPreco"_s);
    produtos.pcPrecos->SetActivePage(produtos.tsAplicacoes);
    clicar(u"btnNovaAplicacao"_s);
    digitarNaCelula(produtos.grdAplicacoes, 0, u"TX_DESCRICAO"_s, u"Brinde"_s);
    clicar(u"btnConfirmarAplicacao"_s);
    produtos.pcPrecos->SetActivePage(produtos.tsHistorico);
    // The loss field is found by object name on the history page and is saved with the product
    // itself.
    digitar(produtos.tsHistorico->findChild<QWidget *>(u"edtPerdaLargura"_s), u"2"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '|' || CAST(NR_MINIMO AS INTEGER) || '|' || VL_VENDA_A FROM OVN_PRODUTOS_PRECOS"_s),
              QStringList{u"2|10|4.5000"_s});
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '|' || TX_DESCRICAO FROM OVN_PRODUTOS_APLICACOES"_s),
              QStringList{u"2|Brinde"_s});
    EXPECT_EQ(valores(u"SELECT CAST(NR_PERDA_LARGURA AS INTEGER) FROM OVN_PRODUTOS WHERE ID_PRODUTO = 2"_s), QStringList{u"2"_s});
}

} // namespace

namespace {

// Product 1 has manufacturing on, so its process page is available for the operation and machine
// typed later.
TEST_F(ProdutosTest, AClassOperationOrMachineTypedThatIsNotListedIsAdded)
{
    inserirProduto(1, u"Parafuso"_s, u", TP_FABRICACAO"_s, u", 'S'"_s);
    auto &produtos = abrirProdutos();
    clicar(u"btnModificar"_s);
    // No: the text is refused and nothing is added.
    dialogs->Answer(DialogService::No);
    digitar(produtos.cmbClasse, u"Ferragens"_s);
    produtos.edtEAN->setFocus();
    EXPECT_EQ(dialogs->lastText(), u"A classe \"Ferragens\" não está cadastrada.\nDeseja cadastrá-la automaticamente?"_s);
    EXPECT_EQ(contar(u"OVN_CLASSES"_s), 0);
    // Typing the same text again with Yes queued adds the class and selects it for the product, as
    // the join after Confirmar shows.
    dialogs->Answer(DialogService::Yes);
    digitar(produtos.cmbClasse, u"Ferragens"_s);
    produtos.edtEAN->setFocus();
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO FROM OVN_CLASSES"_s), QStringList{u"Ferragens"_s});

    produtos.pcClientes->SetActivePage(produtos.tsFabricacao);
    clicar(u"btnNovoProcesso"_s);
    // The operation and the machine are typed as text in lookup cells. The join checks that a row
    // was added for each and that the process points to them.
    digitarNaCelula(produtos.grdProcesso, 0, u"NR_SEQUENCIA"_s, u"1"_s);
    digitarNaCelula(produtos.grdProcesso, 0, u"ID_OPERACAO"_s, u"Corte"_s);
    digitarNaCelula(produtos.grdProcesso, 0, u"ID_MAQUINA"_s, u"Serra"_s);
    clicar(u"btnConfirmarProcesso"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT C.TX_DESCRICAO FROM OVN_PRODUTOS P JOIN OVN_CLASSES C ON C.ID_CLASSE = P.ID_CLASSE"_s),
              QStringList{u"Ferragens"_s});
    EXPECT_EQ(valores(u"SELECT O.TX_DESCRICAO || '|' || M.TX_DESCRICAO FROM GRV_PRODUTOS_PROCESSOS P "
                      "JOIN GRV_OPERACOES O ON O.ID_OPERACAO = P.ID_OPERACAO "
                      "JOIN GRV_MAQUINAS M ON M.ID_MAQUINA = P.ID_MAQUINA WHERE P.ID_PRODUTO = 1"_s),
              QStringList{u"Corte|Serra"_s});
}

} // namespace

namespace {

// The PDF view records each printed form's name and text, so printing can be checked without a
// printer.
TEST_F(ProdutosTest, TheCompositionAndProcessFormsPrintTheCurrentProduct)
{
    VisualizacaoEmPdf visualizacao;
    const QStringList &nomes = visualizacao.nomes;
    const QStringList &textos = visualizacao.textos;
    // Product 3's composition also uses Tampo de Vidro, which is why the first form must not show
    // Cadeira Alta.
    inserirProduto(1, u"Mesa Redonda"_s, u", CD_PRODUTO, TP_FABRICACAO, TX_PROCESSO_VERSAO"_s,
                   u", 'ME01', 'S', 'Versão 3'"_s);
    inserirProduto(2, u"Tampo de Vidro"_s, u", CD_PRODUTO, TP_FABRICACAO"_s, u", 'TV02', 'S'"_s);
    inserirProduto(3, u"Cadeira Alta"_s, u", CD_PRODUTO, TP_FABRICACAO"_s, u", 'CA03', 'S'"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, TX_UNIDADE, "
             "NR_QUANTIDADE) VALUES (1, 1, 1, 2, 'PC', 1)"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_COMPOSICAO (ID_COMPOSICAO, ID_PRODUTO, ID_ITEM, ID_COMPONENTE, TX_UNIDADE, "
             "NR_QUANTIDADE) VALUES (2, 3, 1, 2, 'PC', 4)"_s);
    executar(u"INSERT INTO GRV_OPERACOES (ID_OPERACAO, TX_DESCRICAO) VALUES (1, 'Lixar')"_s);
    executar(u"INSERT INTO GRV_MAQUINAS (ID_MAQUINA, TX_DESCRICAO) VALUES (1, 'Lixadeira')"_s);
    executar(u"INSERT INTO GRV_PRODUTOS_PROCESSOS (ID_PROCESSO, ID_PRODUTO, NR_SEQUENCIA, ID_OPERACAO, ID_MAQUINA, "
             "HR_TEMPO, TL_DESCRICAO) VALUES (1, 1, 1, 1, 1, '00:15', 'Lixar as bordas')"_s);
    abrirProdutos();
    ASSERT_TRUE(dtmOvani()->tblProdutos.Locate(u"ID_PRODUTO"_s, 1));
    // The two forms come out in click order, so textos[0] is the composition form and textos[1]
    // the process form.
    clicar(u"btnImprimirComposicao"_s);
    clicar(u"btnImprimirProcesso"_s);
    ASSERT_EQ(nomes, (QStringList{u"Formulário de Composição de Produtos"_s, u"Formulário de Processo de Fabricação"_s}));
    for (const QString &texto : {u"Formulário de Composição de Produtos"_s, u"ME01"_s, u"Mesa Redonda"_s, u"TV02"_s,
                                 u"Tampo de Vidro"_s, u"PC"_s})
        EXPECT_TRUE(textos.value(0).contains(texto)) << texto.toStdString() << textos.value(0).toStdString();
    EXPECT_FALSE(textos.value(0).contains(u"Cadeira Alta"_s)) << "another product's composition";
    for (const QString &texto : {u"Formulário de Processo de Fabricação"_s, u"Versão 3"_s, u"Lixadeira"_s, u"Lixar"_s,
                                 u"00:15"_s, u"Lixar as bordas"_s})
        EXPECT_TRUE(textos.value(1).contains(texto)) << texto.toStdString() << textos.value(1).toStdString();
}

} // namespace
