// The order picking window: an order opened by its number, a lot typed in
// the grid zero-filled, an item split and merged back through the buttons,
// the components window, and the refusals.

#include "support/JanelasCadastroTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"

#include "data/comercial/udtmOvani.h"
#include "data/documentos/SeparacaoPedidos.h"
#include "forms/movements/umovSeparacao.h"
#include "forms/movements/umovSeparacaoComponentes.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Fixture and tests that drive the order picking window against a seeded database. SetUp sets a
// lot width of 6 and adds two products and order 00001 with one item: 10 units at 5 each, total
// 50. Each test opens that order through abrirPedido, which types the number and presses
// btnVisualizar. itens reads every item row back as "quantity/total/lot", so a split shows up as
// two strings whose totals add up to the original. Dialog answers are queued on dialogs before the
// click that raises them.
class SeparacaoJanelaTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        // NR_DIGITOS_LOTE = 6 is the width that the typed lot "123" is padded to, which gives
        // "000123" in the lot test.
        executar("UPDATE OVN_CONFIGURACAO SET NR_DIGITOS_LOTE = 6, TP_ORDEM_PRODUTOS = 'I'");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (11, '11', 'ARRUELA')");
        executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, TP_SEPARACAO) "
                 "VALUES (1, '00001', 'A', 'A')");
        // This is the only item. The split test expects 4/20 and 6/30 from it, so the total is
        // divided in proportion to quantity at the unit price of 5.
        executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_UNITARIO, PR_DESCONTO, VL_TOTAL) VALUES (1001, 1, 10, 'UN', 10, 5, 0, 50)");
    }
    // The default number matches the order inserted in SetUp. Any other number takes the not-found
    // path.
    TmovSeparacao &abrirPedido(const QString &numero = u"00001"_s)
    {
        auto &separacao = abrir<TmovSeparacao>();
        digitar(separacao.edtPedido, numero);
        clicar(u"btnVisualizar"_s);
        return separacao;
    }
    QStringList itens()
    {
        // A null lot reads as "-". Ordering by quantity keeps the split rows in a fixed order,
        // with 4 before 6.
        return valores("SELECT CAST(NR_QUANTIDADE AS INTEGER) || '/' || VL_TOTAL || '/' || COALESCE(CD_LOTE, '-') "
                       "FROM OVN_PEDIDOS_PRODUTOS ORDER BY NR_QUANTIDADE");
    }
};

TEST_F(SeparacaoJanelaTest, AnOrderNotFoundIsSaidAndTheNumberBoxTakesTheFocusAgain)
{
    // The Ok answer is queued before the click, so the not-found message box is dismissed without
    // blocking.
    dialogs->Answer(DialogService::Ok);
    auto &separacao = abrirPedido(u"99999"_s);
    EXPECT_EQ(dialogs->lastText(), u"PEDIDO NÃO ENCONTRADO"_s);
    EXPECT_TRUE(separacao.edtPedido->hasFocus());
    // With no order loaded, the split button stays disabled.
    EXPECT_FALSE(separacao.btnDuplicar->isEnabled());
}

TEST_F(SeparacaoJanelaTest, ALotTypedInTheGridIsFilledWithZerosWhenPosted)
{
    auto &separacao = abrirPedido();
    // The grid must show the item row before a cell can be typed into.
    ASSERT_EQ(celula(separacao.grdProdutos, 0, u"TX_PRODUTO"_s), u"PARAFUSO"_s);
    digitarNaCelula(separacao.grdProdutos, 0, u"CD_LOTE"_s, u"123"_s);
    // Posting the row pads the lot to NR_DIGITOS_LOTE digits. With 6 digits, "123" becomes
    // "000123" in both the table and the grid.
    clicar(u"btnConfirmarProduto"_s);
    EXPECT_EQ(valores("SELECT CD_LOTE FROM OVN_PEDIDOS_PRODUTOS"), QStringList{u"000123"_s});
    EXPECT_EQ(celula(separacao.grdProdutos, 0, u"CD_LOTE"_s), u"000123"_s);
}

TEST_F(SeparacaoJanelaTest, APickOfTenIsSplitWithFourAndMergedBack)
{
    auto &separacao = abrirPedido();
    // A quantity equal to the whole 10 is refused with QuantidadeInvalida.
    dialogs->AnswerInput(u"10"_s).Answer(DialogService::Ok);
    clicar(u"btnDuplicar"_s);
    EXPECT_EQ(dialogs->lastText(), QuantidadeInvalida);
    dialogs->AnswerInput(u"abc"_s).Answer(DialogService::Ok); // not a number: 0
    clicar(u"btnDuplicar"_s);
    EXPECT_EQ(dialogs->lastText(), QuantidadeInvalida);
    dialogs->AnswerInput(std::nullopt); // cancelled: nothing
    clicar(u"btnDuplicar"_s);
    // After two refusals and one cancel, the line is still the original 10/50.
    EXPECT_EQ(itens(), QStringList{u"10/50.0000/-"_s});

    dialogs->AnswerInput(u"4"_s);
    // Splitting 4 off 10 at a unit price of 5 gives a new line of 4 × 5 = 20 and leaves 6 × 5 =
    // 30, and the grid shows both rows.
    clicar(u"btnDuplicar"_s);
    EXPECT_EQ(itens(), (QStringList{u"4/20.0000/-"_s, u"6/30.0000/-"_s}));
    EXPECT_EQ(separacao.grdProdutos->model()->rowCount(), 2);

    // btnUnir merges the two rows back into a single 10/50 line.
    clicar(u"btnUnir"_s);
    EXPECT_EQ(itens(), QStringList{u"10/50.0000/-"_s});
    EXPECT_EQ(separacao.grdProdutos->model()->rowCount(), 1);
}

TEST_F(SeparacaoJanelaTest, AnInvoicedLineIsNotSplit)
{
    executar("INSERT INTO OVN_VENDAS (ID_VENDA) VALUES (7)");
    // Linking the item to sale 7 makes it invoiced, so the split is refused and the rows stay
    // unchanged.
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 7");
    abrirPedido();
    dialogs->AnswerInput(u"4"_s).Answer(DialogService::Ok);
    clicar(u"btnDuplicar"_s);
    EXPECT_EQ(dialogs->lastText(), ProdutoFaturado);
    EXPECT_EQ(itens(), QStringList{u"10/50.0000/-"_s});
}

TEST_F(SeparacaoJanelaTest, ThePackingDataIsPostedAndTheOrdersStatementGivenBackOnClosing)
{
    // The orders table's SQL is saved before the window opens, so the end of the test can check
    // that closing puts it back.
    const QString sql = dtmOvani()->tblPedidos.SQL();
    auto &separacao = abrirPedido();
    digitar(separacao.edtVolumes, u"3"_s);
    digitar(separacao.edtEspecie, u"CAIXA"_s);
    // Focus, index and the activated signal are applied together, as a user's pick would be. Index
    // 2 is posted as TP_SEPARACAO 'E'.
    separacao.cmbSeparacao->setFocus();
    separacao.cmbSeparacao->setCurrentIndex(2);
    Q_EMIT separacao.cmbSeparacao->activated(2);
    clicar(u"btnConfirmarPedido"_s);
    EXPECT_EQ(valores("SELECT NR_VOLUMES || '/' || TX_ESPECIE || '/' || TP_SEPARACAO FROM OVN_PEDIDOS"),
              QStringList{u"3/CAIXA/E"_s});
    // A lot still being typed keeps the window open.
    digitarNaCelula(separacao.grdProdutos, 0, u"CD_LOTE"_s, u"9"_s);
    // Ok is queued for the message that a refused close may show.
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(fecharJanela());
    // Cancelling the pending row lets the window close, and the typed lot "9" is never written, so
    // CD_LOTE stays null.
    clicar(u"btnCancelarProduto"_s);
    EXPECT_TRUE(fecharJanela());
    EXPECT_EQ(dtmOvani()->tblPedidos.SQL(), sql);
    EXPECT_EQ(valores("SELECT COALESCE(CD_LOTE, '-') FROM OVN_PEDIDOS_PRODUTOS"), QStringList{u"-"_s});
}

TEST_F(SeparacaoJanelaTest, TheComponentsOfAnItemArePickedInTheirOwnWindow)
{
    abrirPedido();
    // Before any component rows exist, btnComponentes only reports that the product has no
    // components.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnComponentes"_s);
    EXPECT_EQ(dialogs->lastText(), u"Este produto não é formado por componentes."_s);

    // One component row for item 1001: product 11, quantity 3, unit PC.
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_ITEM, "
             "NR_QUANTIDADE, TX_UNIDADE) VALUES (1001, 1001, 11, 1, 3, 'PC')");
    // Closing the components table makes its next open read it again, so the row just inserted is
    // seen.
    dtmOvani()->tblPedidosComponentes.Close();
    QString produto;
    // RespostasModais runs this handler on the modal components window. The handler reads the
    // label, types lot "45" into the first row, posts it, splits 1 off the 3 and then closes the
    // window.
    RespostasModais respostas({[&](QWidget *janela) {
        auto *componentes = qobject_cast<TmovSeparacaoComponentes *>(janela);
        ASSERT_NE(componentes, nullptr);
        produto = componentes->lblProduto->text();
        componentes->grdComponentes->setFocus();
        componentes->grdComponentes->setCurrentIndex(componentes->grdComponentes->model()->index(
            0, componentes->grdComponentes->ColumnOf(u"CD_LOTE"_s)));
        TypeText(componentes->grdComponentes, u"45"_s);
        componentes->navComponentes->Click(DBNavigator::Post);
        // Splitting 1 off 3 is expected to leave a row of 1 with lot "000045" and a row of 2 with
        // no lot.
        dialogs->AnswerInput(u"1"_s);
        componentes->btnDuplicar->click();
        componentes->close();
    }});
    clicar(u"btnComponentes"_s);
    // todasUsadas confirms that the components window really opened and the handler ran.
    EXPECT_TRUE(respostas.todasUsadas());
    EXPECT_EQ(produto, u"10 - PARAFUSO"_s);
    EXPECT_EQ(valores("SELECT CAST(NR_QUANTIDADE AS INTEGER) || '/' || COALESCE(CD_LOTE, '-') FROM OVN_PEDIDOS_COMPONENTES "
                      "ORDER BY NR_QUANTIDADE"),
              (QStringList{u"1/000045"_s, u"2/-"_s}));
}

TEST_F(SeparacaoJanelaTest, TheStatusBarShowsTheWindowsQualityIdentification)
{
    // This identification belongs to another form name, 'Pedidos', and must not show in this
    // window.
    executar("INSERT INTO QLT_IDENTIFICACOES (ID_IDENTIFICACAO, TX_FORMULARIO, TX_IDENTIFICACAO) "
             "VALUES (1, 'Pedidos', 'FOR-VEN-003 Rev. 1')");
    // The first pass has no row for this window, so the status bar is empty. The second pass
    // inserts the row for 'Separação de Pedidos', and its text appears.
    for (const bool registrada : {false, true}) {
        SCOPED_TRACE(registrada);
        if (registrada)
            executar("INSERT INTO QLT_IDENTIFICACOES (ID_IDENTIFICACAO, TX_FORMULARIO, TX_IDENTIFICACAO) "
                     "VALUES (2, 'Separação de Pedidos', 'FOR-EXP-012 Rev. 3')");
        QString barra;
        // The window is opened through the main window's menu entry, so the status bar is filled
        // on the program's real opening path.
        ASSERT_TRUE(AbrirPelaJanelaPrincipal(u"mnuMovSeparacao"_s, [&](QWidget *aberta) {
            auto *separacao = qobject_cast<TmovSeparacao *>(aberta);
            ASSERT_NE(separacao, nullptr);
            barra = separacao->stbStatus->SimpleText();
        }));
        EXPECT_EQ(barra, registrada ? u"FOR-EXP-012 Rev. 3"_s : QString());
    }
}
