// The deliveries-by-lot window: the period's deliveries and their items
// listed, a lot given to the current item, and a route asked for when
// "Todos" is unticked without one.

#include "support/JanelasCadastroTestSupport.h"

#include "forms/movements/ufrmEntregasLotes.h"
#include "core/FiltrosRelatorio.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Two routes, and two sales to ANA on route NORTE. Sale 1 is issued ('E') and sale 2 has situation
// 'X'. Each sale has one item of product 10, item 1 in sale 1 and item 2 in sale 2.
class EntregasLotesJanelaTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar("INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO) VALUES (1, 'CENTRO')");
        executar("INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO) VALUES (2, 'NORTE')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME) VALUES (30, '30', 'ANA')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
        // Both sales are dated for today. The tests set no dates, so the window's own opening
        // period is what must take them in.
        const QString hoje = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_CLIENTE, DT_VENDA, DT_ENTREGA, TP_SITUACAO, ID_ROTA) "
                 "VALUES (1, '1', 30, '%1', '%1', 'E', 2)"_s.arg(hoje));
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_CLIENTE, DT_VENDA, DT_ENTREGA, TP_SITUACAO, ID_ROTA) "
                 "VALUES (2, '2', 30, '%1', '%1', 'X', 2)"_s.arg(hoje));
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE) VALUES (1, 1, 10, 4)");
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE) VALUES (2, 2, 10, 5)");
    }
};

TEST_F(EntregasLotesJanelaTest, TheDeliveriesOfTodayAreListedAndTheLotIsGivenToTheItem)
{
    auto &entregas = abrir<TfrmEntregasLotes>();
    EXPECT_TRUE(entregas.rota->chkTodos->isChecked());
    EXPECT_TRUE(entregas.motorista->chkTodos->isChecked());
    clicar(u"btnVisualizar"_s);
    ASSERT_EQ(entregas.grdEntregas->model()->rowCount(), 1); // the cancelled sale is not delivered
    EXPECT_EQ(celula(entregas.grdEntregas, 0, u"TX_CLIENTE"_s), u"ANA"_s);
    // The items grid follows the current delivery, so it shows only item 1 of sale 1.
    ASSERT_EQ(entregas.grdProdutos->model()->rowCount(), 1);
    EXPECT_EQ(celula(entregas.grdProdutos, 0, u"TX_PRODUTO"_s), u"PARAFUSO"_s);

    digitar(entregas.edtLote, u"L77"_s);
    // The lot goes only to the current item. Item 2, of sale 2, keeps NULL, which the COALESCE
    // below shows as '-'.
    clicar(u"btnLancar"_s);
    EXPECT_EQ(valores("SELECT COALESCE(CD_LOTE, '-') FROM OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM"),
              (QStringList{u"L77"_s, u"-"_s}));
    // The grid is reread after the launch, so it shows the lot just written.
    EXPECT_EQ(celula(entregas.grdProdutos, 0, u"CD_LOTE"_s), u"L77"_s);
}

TEST_F(EntregasLotesJanelaTest, AnUntickedRouteFiltersByTheRouteChosenAndAsksForOneWhenNone)
{
    auto &entregas = abrir<TfrmEntregasLotes>();
    entregas.rota->chkTodos->setChecked(false);
    // Queued so the warning raised by the click is answered.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnVisualizar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Selecione a Rota."_s);
    // The empty route stops the search before the query is opened.
    EXPECT_FALSE(entregas.qryEntregas.Active());

    // Route 1 (CENTRO) has no sales, so nothing is listed. Route 2 then gives the issued sale and
    // its one item, and sale 2 stays out as before.
    entregas.rota->edtCombo->SetKeyValue(1);
    clicar(u"btnVisualizar"_s);
    EXPECT_EQ(entregas.grdEntregas->model()->rowCount(), 0);
    entregas.rota->edtCombo->SetKeyValue(2);
    clicar(u"btnVisualizar"_s);
    EXPECT_EQ(entregas.grdEntregas->model()->rowCount(), 1);
    EXPECT_EQ(entregas.grdProdutos->model()->rowCount(), 1);
}
