// The status of an order from its items, and a client's available credit
// and purchase statistics.

#include "OvaniTestSupport.h"

#include "platform/base/Currency.h"

class OvaniPedidosTest : public OvaniTest {
protected:
    static Currency valor(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), u'.'); }
};

TEST_F(OvaniPedidosTest, TheOrderStatusFollowsItsInvoicedItems)
{
    // Product 10 and sale 1 exist so that the items inserted below can point at an existing
    // product and, later, at sale 1 as their invoice.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA) VALUES (1)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (1, '00001', 'A')");
    TdtmOvani &o = ovani();
    // Both the order and its items are opened before the status is computed, since the status
    // comes from the current order and the item rows the test refreshes.
    o.tblPedidos.Open();
    o.tblPedidosProdutos.Open();
    // Each call recomputes the status, then expects the order back in Browse, meaning the new
    // status was posted rather than left pending, and returns the status code read from the
    // dataset.
    const auto situacao = [&o] {
        o.AtualizarSituacaoPedido();
        EXPECT_EQ(o.tblPedidos.State(), DatasetState::Browse);
        return o.tblPedidos.FieldByName("TP_SITUACAO").AsString();
    };
    // An order with no items at all keeps the status 'A' it was inserted with.
    EXPECT_EQ(situacao(), "A"); // no items
    // Item 1 gets a sale id of 0 and items 2 and 3 get NULL, so none of the three is tied to a
    // real sale yet.
    for (int item = 1; item <= 3; ++item)
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, ID_VENDA) "
                                "VALUES (%1, 1, 10, %2)")
                     .arg(item)
                     .arg(item == 1 ? "0" : "NULL"));
    // The rows were inserted by plain SQL behind the dataset's back, so the items are refreshed
    // before each recomputation or the status would be judged on stale rows.
    o.tblPedidosProdutos.Refresh();
    // Zero is treated like NULL: with sale ids 0, NULL, NULL nothing counts as invoiced and the
    // status stays 'A'.
    EXPECT_EQ(situacao(), "A"); // a zero sale is no invoice
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 1 WHERE ID_ITEM = 2");
    o.tblPedidosProdutos.Refresh();
    // One item of three invoiced gives the partial status 'P'.
    EXPECT_EQ(situacao(), "P");
    // The recomputation leaves the items cursor past the last row; that row is item 3, still
    // without a sale, so its invoiced flag reads 'N'.
    EXPECT_TRUE(o.tblPedidosProdutos.Eof());
    EXPECT_EQ(o.tblPedidosProdutos.FieldByName("TP_FATURADO").AsString(), "N");
    // All three items now point at sale 1, including item 1, which had 0.
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 1");
    o.tblPedidosProdutos.Refresh();
    EXPECT_EQ(situacao(), "T");
    // The new status is written to the table, not just shown in the dataset.
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{"T"});
    EXPECT_EQ(o.tblPedidos.FieldByName("TX_SITUACAO").AsString(), "Faturado Total");
    EXPECT_EQ(o.tblPedidosProdutos.FieldByName("TP_FATURADO").AsString(), "S");
}

// Credit tests on client 30 (ANA, account 501, limit 1000, purchase total 9), with form 5 marked
// TP_LIMITE 'S' and form 6 marked 'N', so that only some receivables weigh on the limit.
class OvaniCreditoTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (501, 'ANA')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (77, 'BETO')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, ID_PLANOCONTA, VL_LIMITE, VL_COMPRAS_TOTAL) "
                 "VALUES (30, 'ANA', 501, 1000, 9)");
        executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_LIMITE) "
                 "VALUES (5, 'CREDIARIO', 'S')");
        executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_LIMITE) "
                 "VALUES (6, 'DINHEIRO', 'N')");
        // The client query runs on the test's own connection and is opened once here; tests that
        // change the client row by SQL must Refresh it before recomputing.
        m_clientes = std::make_unique<Query>(database().connection());
        m_clientes->SetSQL("SELECT * FROM QSV_CLIENTES");
        m_clientes->Open();
    }

    // A receivable of an account and form, due some days from today.
    void recebimento(int id, int conta, int forma, int dias, const char *valor, const char *situacao = "A")
    {
        // The due date is today plus `dias`, written as yyyy-MM-dd, so the five-day window under
        // test holds on whatever day the suite runs.
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, ID_FORMA_DEBITO, "
                                "DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO) VALUES (%1, %2, %3, '%4', %5, '%6')")
                     .arg(id)
                     .arg(conta)
                     .arg(forma)
                     .arg(QDate::currentDate().addDays(dias).toString("yyyy-MM-dd"), valor, situacao));
    }
    // Every sale belongs to client 30; the status defaults to 'A' and the movement flag to 'S',
    // the values that count as a purchase.
    void venda(int id, const QString &data, const char *total, const char *situacao = "A", const char *movimento = "S")
    {
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, ID_CLIENTE, DT_VENDA, VL_TOTAL, TP_SITUACAO, "
                                "TP_MOVIMENTO) VALUES (%1, 30, '%2', %3, '%4', '%5')")
                     .arg(id)
                     .arg(data, total, situacao, movimento));
    }
    // The client row is put in Edit before the recomputation and posted after it, so the computed
    // values reach the table where the assertions read them by SQL.
    void atualizar()
    {
        m_clientes->Edit();
        ovani().AtualizarCreditoCliente(*m_clientes);
        m_clientes->Post();
    }

    // The client query is released before the base teardown runs, the reverse of the order in
    // which SetUp built things.
    void TearDown() override
    {
        m_clientes.reset();
        OvaniTest::TearDown();
    }

    std::unique_ptr<Query> m_clientes;
};

// Available 750 is the limit 1000 minus receivables 2 (200) and 3 (50). Receivable 1 is too old, 4
// uses the form without credit, and 5 is on account 77.
TEST_F(OvaniCreditoTest, CreditCountsInstalmentsDueFromFiveDaysAgoAndTheSalesThatCount)
{
    recebimento(1, 501, 5, -6, "100");      // due six days ago: no longer counts
    recebimento(2, 501, 5, -5, "200", "B"); // five days ago: counts, even settled
    recebimento(3, 501, 5, 10, "50");
    recebimento(4, 501, 6, 1, "300"); // a form that takes no credit
    recebimento(5, 77, 5, 1, "400");  // another account
    // Sales 1 to 3 count: total 100 + 40 + 60.5 = 200.5, which replaces the stored 9, and average
    // 200.5 / 3 = 66.8333. Sale 4 ('X') and sale 5 (movement 'N') are left out.
    venda(1, "2024-03-01", "100");
    venda(2, "2024-03-05", "40", "E");
    venda(3, "2024-03-05", "60.5", "C");
    venda(4, "2024-03-09", "1000", "X");     // cancelled
    venda(5, "2024-03-10", "500", "A", "N"); // outside the movement
    atualizar();
    // The last purchase, 100.5, is 40 + 60.5, both on 2024-03-05, the latest counted date, so
    // sales sharing that date are summed.
    EXPECT_EQ(valores("SELECT VL_DISPONIVEL || '/' || VL_COMPRAS_TOTAL || '/' || VL_COMPRAS_MEDIO || '/' || "
                      "VL_COMPRAS_ULTIMA || '/' || VL_SALDO FROM QSV_CLIENTES"),
              QStringList{"750.0000/200.5000/66.8333/100.5000/200.0000"});
    EXPECT_EQ(m_clientes->FieldByName("DT_COMPRA").AsDateTime(), dia(5, 3, 2024).toQDateTime());
    // DT_SALDO is set to today's date.
    EXPECT_EQ(m_clientes->FieldByName("DT_SALDO").AsDateTime(), Date().toQDateTime());
}

TEST_F(OvaniCreditoTest, WithoutPurchasesTheLastPurchaseIsEmptyAndTheTotalsStay)
{
    // With no receivables and no sales the full limit stays available, the stored total of 9 is
    // kept, and the last purchase and balance become 0.
    atualizar();
    EXPECT_EQ(valores("SELECT VL_DISPONIVEL || '/' || VL_COMPRAS_TOTAL || '/' || VL_COMPRAS_ULTIMA || '/' || "
                      "VL_SALDO FROM QSV_CLIENTES"),
              QStringList{"1000.0000/9.0000/0.0000/0.0000"});
    // The purchase date becomes an empty date-time rather than any real day.
    EXPECT_EQ(m_clientes->FieldByName("DT_COMPRA").AsDateTime(), TDateTime().toQDateTime());
}

TEST_F(OvaniCreditoTest, AClientWithoutLimitIsLeftAlone)
{
    // The limit is set by SQL, so the client query is refreshed before recomputing, or it would
    // still hold 1000.
    executar("UPDATE QSV_CLIENTES SET VL_LIMITE = 0");
    m_clientes->Refresh();
    recebimento(1, 501, 5, 1, "100");
    venda(1, "2024-03-01", "100");
    atualizar();
    // A zero limit makes the update skip the client entirely: the available value and balance stay
    // NULL (shown as 'vazio'), and the total stays 9 despite a sale of 100.
    EXPECT_EQ(valores("SELECT COALESCE(VL_DISPONIVEL, 'vazio') || '/' || VL_COMPRAS_TOTAL || '/' || "
                      "COALESCE(VL_SALDO, 'vazio') FROM QSV_CLIENTES"),
              QStringList{"vazio/9.0000/vazio"});
}
