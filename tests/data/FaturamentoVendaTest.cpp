// Orders, service orders and manufacturing orders billed into a sale:
// pending lines only, each taken once, all or nothing, and freed again.
#include "OvaniTestSupport.h"

#include "data/vendas/FaturamentoVenda.h"
#include "data/vendas/ItensVenda.h"
#include "platform/base/NumberFormatting.h"

using namespace Qt::StringLiterals;

class FaturamentoVendaTest : public OvaniTest {
protected:
    // Every test starts with one NF-e-less series, one stock, ICMS rates for SP and RJ, clients 30
    // in SP and 31 in RJ, products 10 to 12 priced 7 in table A, and order 5 of client 30 in
    // status A.
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS) VALUES (1, 'SP', 18)");
        executar("INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS) VALUES (2, 'RJ', 20)");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO) VALUES (30, 'ANA', 'SP')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO) VALUES (31, 'RUI', 'RJ')");
        for (int id : {10, 11, 12})
            executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, "
                                    "TX_UNIDADE_ESTOQUE) VALUES (%1, '%1', 'PECA %1', 7, 'UN')")
                         .arg(id));
        // Order 5 of client 30 with three pending lines of 10.00 × 2 at 10 %.
        executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE, ID_ESTOQUE, TP_TABELA, "
                 "VL_FRETE, TX_CONTATO) VALUES (5, '00005', 'A', 30, 1, 'B', 12, 'JOSE')");
        // The product of each line is the line minus 41: 51 takes product 10, 52 takes 11, 53
        // takes 12.
        for (int linha : {51, 52, 53})
            executar(QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, "
                                    "NR_QUANTIDADE, VL_UNITARIO, PR_DESCONTO, PR_IPI, CD_LOTE) "
                                    "VALUES (%1, 5, %2, 'UN', 2, 10, 10, 5, 'L%1')")
                         .arg(linha)
                         .arg(linha - 41));
        executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_ITEM, "
                 "NR_QUANTIDADE, TX_UNIDADE) VALUES (1, 51, 12, 1, 3, 'UN')");
        TdtmOvani &o = ovani();
        o.tblSeries.Open();
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        // The sale datasets are opened before the append, so the billing functions find a sale in
        // insert state for client 30 to fill and to link their rows to.
        for (Query *dataset : {&o.tblVendas, &o.tblVendasProdutos, &o.tblVendasComponentes, &o.tblVendasRecebimentos,
                               &o.tblVendasPedidos, &o.tblVendasOrdens})
            dataset->Open();
        o.tblVendas.Append();
        o.tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(30);
    }

    // Each entry reads line/sale, with 0 for a line no sale has taken, so a pending line shows as
    // "51/0".
    QStringList linhas()
    {
        return valores(u"SELECT ID_ITEM || '/' || COALESCE(ID_VENDA, 0) FROM OVN_PEDIDOS_PRODUTOS ORDER BY ID_ITEM"_s);
    }
    QString situacaoPedido() { return valores(u"SELECT TP_SITUACAO FROM OVN_PEDIDOS WHERE ID_PEDIDO = 5"_s).value(0); }
    // Reads the ID_VENDA of the sale being edited; the tests compare it with the lines' ID_VENDA
    // to prove that this sale took them.
    QString venda() { return ovani().tblVendas.FieldByName("ID_VENDA").AsString(); }
};

TEST_F(FaturamentoVendaTest, AnOrdersPendingLinesBecomeItemsWithTheOrdersHeaderValues)
{
    Query pedidos(database().connection());
    // The order appears among the pending orders while it has unbilled lines.
    SelecionarPedidosPendentesVenda(pedidos);
    ASSERT_EQ(pedidos.RecordCount(), 1);

    const FaturamentoVenda resultado = FaturarPedidoVenda(5);
    EXPECT_EQ(resultado.faturadas, 3);
    EXPECT_TRUE(resultado.tomadas.isEmpty());
    EXPECT_FALSE(resultado.limite);
    EXPECT_EQ(linhas(), (QStringList{u"51/"_s + venda(), u"52/"_s + venda(), u"53/"_s + venda()}));
    // T once every line is billed; a partly billed order is P and a freed one goes back to A, as
    // the later checks show.
    EXPECT_EQ(situacaoPedido(), u"T"_s);
    Query &venda = ovani().tblVendas;
    EXPECT_EQ(venda.FieldByName("TP_TABELA").AsString(), u"B"_s);
    EXPECT_EQ(venda.FieldByName("TX_CONTATO").AsString(), u"JOSE"_s);
    EXPECT_EQ(venda.FieldByName("ID_ESTOQUE").AsInteger(), 1);
    // 10.00 × 2 less 10 %: 18.00; a client in SP: ICMS 18 %, ST base with
    // the 34.17 % margin, base reduction 6.
    EXPECT_EQ(valores(u"SELECT ID_PEDIDO || '/' || ID_PEDIDO_ITEM || '/' || CD_LOTE || '/' || VL_TOTAL || '/' || "
                      "PR_ICMS || '/' || PR_ICMS_ST_REDUCAO || '/' || CAST(VL_BASE_CALCULO_SUB * 10000 AS INTEGER) "
                      "FROM OVN_VENDAS_PRODUTOS ORDER BY ID_PEDIDO_ITEM"_s)
                  .first(),
              u"5/51/L51/18.0000/18.00/6.00/241506"_s);
    EXPECT_EQ(valores(u"SELECT C.ID_COMPONENTE || '/' || CAST(C.NR_QUANTIDADE AS INTEGER) FROM OVN_VENDAS_COMPONENTES C JOIN "
                      "OVN_VENDAS_PRODUTOS I ON I.ID_ITEM = C.ID_ITEM WHERE I.ID_PEDIDO_ITEM = 51"_s),
              QStringList{u"12/3"_s});
    // Billing records the order once in the sale's list of orders.
    EXPECT_EQ(ovani().tblVendasPedidos.RecordCount(), 1);

    // Billed again: no line is pending, nothing is added.
    EXPECT_EQ(FaturarPedidoVenda(5).faturadas, 0);
    // The three items from the first billing are still the only ones.
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 3);

    // Removed: the items go and the lines are pending again.
    RemoverPedidoVenda(5);
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 0);
    EXPECT_EQ(contar(u"OVN_VENDAS_COMPONENTES"_s), 0);
    EXPECT_EQ(linhas(), (QStringList{u"51/0"_s, u"52/0"_s, u"53/0"_s}));
    EXPECT_EQ(situacaoPedido(), u"A"_s);
}

TEST_F(FaturamentoVendaTest, TheLineLimitStopsTheBillingAndLeavesTheRestPending)
{
    configurar(u"NR_LINHAS_VENDA = 2"_s);
    const FaturamentoVenda resultado = FaturarPedidoVenda(5);
    EXPECT_EQ(resultado.faturadas, 2);
    EXPECT_TRUE(resultado.limite);
    EXPECT_EQ(linhas(), (QStringList{u"51/"_s + venda(), u"52/"_s + venda(), u"53/0"_s}));
    EXPECT_EQ(situacaoPedido(), u"P"_s);

    // A deleted item leaves its line pending again.
    Query &itens = ovani().tblVendasProdutos;
    ASSERT_TRUE(itens.Locate("ID_PEDIDO_ITEM", 51));
    ApagarItemVenda();
    EXPECT_EQ(linhas(), (QStringList{u"51/0"_s, u"52/"_s + venda(), u"53/0"_s}));
    EXPECT_EQ(situacaoPedido(), u"P"_s);
}

TEST_F(FaturamentoVendaTest, ALineAnotherWorkstationTookIsSkippedAndReported)
{
    // The other workstation takes line 53 between this one's reading of the
    // order and its taking of the line.
    executar("CREATE TRIGGER TST_OUTRA_ESTACAO FOR OVN_VENDAS_PRODUTOS AFTER INSERT AS BEGIN "
             "UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = 999 WHERE ID_ITEM = 53; END");
    const FaturamentoVenda resultado = FaturarPedidoVenda(5);
    EXPECT_EQ(resultado.faturadas, 2);
    EXPECT_EQ(resultado.tomadas, QStringList{u"12 - PECA 12"_s});
    EXPECT_EQ(linhas(), (QStringList{u"51/"_s + venda(), u"52/"_s + venda(), u"53/999"_s}));
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 2);
}

TEST_F(FaturamentoVendaTest, RefusalsAndTheClientsStateDecideWhatIsBilled)
{
    // Lots required: a line without lot refuses the whole order.
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET CD_LOTE = NULL WHERE ID_ITEM = 52");
    // With lots required, the refusal names each lotless line's product as code - description
    // after the message. No item is written and no line is taken.
    configurar(u"TP_VENDAS_LOTE = 'S'"_s);
    EXPECT_EQ(FaturarPedidoVenda(5).recusa, u"PRODUTO LANÇADO NO PEDIDO SEM LOTE: \r\r11 - PECA 11"_s);
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 0);
    EXPECT_EQ(linhas(), (QStringList{u"51/0"_s, u"52/0"_s, u"53/0"_s}));

    // A client in RJ: no base reduction, the state's rate.
    configurar(u"TP_VENDAS_LOTE = 'N'"_s);
    // The update has no WHERE clause and changes the only order in the fixture to client 31.
    executar("UPDATE OVN_PEDIDOS SET ID_CLIENTE = 31");
    EXPECT_EQ(FaturarPedidoVenda(5).faturadas, 3);
    EXPECT_EQ(valores(u"SELECT DISTINCT PR_ICMS || '/' || PR_ICMS_ST_REDUCAO FROM OVN_VENDAS_PRODUTOS"_s),
              QStringList{u"20.00/0.00"_s});
}

TEST_F(FaturamentoVendaTest, ServiceAndManufacturingOrdersAreBilledOnceAndFreedOnRemoval)
{
    // Service order 8 has one product line of 3 × 4.00 with no discount. Manufacturing order 9
    // made 4 units of product 12 for client 30.
    executar("INSERT INTO ZNT_ORDENS (ID_ORDEMSERVICO, CD_ORDEMSERVICO, ID_CLIENTE, TP_SITUACAO, "
             "TP_SITUACAO_PRODUTOS, PR_PRODUTOS_DESCONTO) VALUES (8, '00008', 30, 'E', 'A', 0)");
    executar("INSERT INTO ZNT_ORDENS_PRODUTOS (ID_ITEM, ID_ORDEMSERVICO, ID_PRODUTO, NR_QUANTIDADE, TX_UNIDADE, "
             "VL_UNITARIO, PR_DESCONTO) VALUES (81, 8, 11, 3, 'UN', 4, 0)");
    executar("INSERT INTO GRV_ORDENS (ID_ORDEM, CD_ORDEM, ID_PRODUTO, TP_SITUACAO, ID_CLIENTE, NR_FABRICADA) "
             "VALUES (9, '00009', 12, 'E', 30, 4)");
    Query ordens(database().connection());
    SelecionarOrdensServicoPendentesVenda(ordens);
    EXPECT_EQ(ordens.RecordCount(), 1);
    EXPECT_EQ(FaturarOrdemServicoVenda(8).faturadas, 1);
    // A second billing finds the service order's line taken and adds nothing.
    EXPECT_EQ(FaturarOrdemServicoVenda(8).faturadas, 0);
    SelecionarOrdensFabricacaoPendentesVenda(ordens);
    EXPECT_EQ(ordens.RecordCount(), 1);
    EXPECT_EQ(FaturarOrdemFabricacaoVenda(9).faturadas, 1);
    // Billing the manufacturing order again reports it as taken, by its product's code and
    // description.
    EXPECT_EQ(FaturarOrdemFabricacaoVenda(9).tomadas, QStringList{u"12 - PECA 12"_s});
    // Four made, at table A's price.
    EXPECT_EQ(valores(u"SELECT COALESCE(ID_ORDEMSERVICO, 0) || '/' || COALESCE(ID_ORDEMFABRICACAO, 0) || '/' || "
                      "VL_TOTAL FROM OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM"_s),
              (QStringList{u"8/0/12.0000"_s, u"0/9/28.0000"_s}));
    // The manufacturing order records the sale that billed it.
    EXPECT_EQ(valores(u"SELECT ID_VENDA FROM GRV_ORDENS"_s), QStringList{venda()});

    // "Remover Ordem" of the manufacturing dialog frees the manufacturing
    // order it names and nothing else.
    RemoverOrdemFabricacaoVenda(9);
    EXPECT_EQ(valores(u"SELECT COALESCE(ID_VENDA, 0) FROM GRV_ORDENS"_s), QStringList{u"0"_s});
    EXPECT_EQ(valores(u"SELECT ID_ORDEMSERVICO FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"8"_s});
    // Removing the service order deletes its item and clears ID_VENDA on its product line.
    RemoverOrdemServicoVenda(8);
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 0);
    EXPECT_EQ(valores(u"SELECT COALESCE(ID_VENDA, 0) FROM ZNT_ORDENS_PRODUTOS"_s), QStringList{u"0"_s});
}

// An item billed from an order line of 10 takes a new quantity: lowered,
// the line splits into what was billed and an unbilled rest; raised past
// the line, it is refused and nothing is written.
TEST_F(FaturamentoVendaTest, ALoweredQuantitySplitsTheOrderLineAndARaisedOneIsRefused)
{
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET VL_TOTAL = 20");
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET NR_QUANTIDADE = 10, VL_TOTAL = 100 WHERE ID_ITEM = 51");
    ASSERT_EQ(FaturarPedidoVenda(5).faturadas, 3);
    ASSERT_EQ(situacaoPedido(), u"T"_s);
    Query &itens = ovani().tblVendasProdutos;
    const auto linhasPedido = [this] {
        // The billed lines first, then the unbilled ones.
        return valores(u"SELECT ID_PEDIDO || '/' || ID_PRODUTO || '/' || TX_UNIDADE || '/' || "
                       "CAST(NR_QUANTIDADE AS INTEGER) || '/' || VL_UNITARIO || '/' || PR_DESCONTO || '/' || "
                       "VL_TOTAL || '/' || COALESCE(ID_VENDA, 0) "
                       "FROM OVN_PEDIDOS_PRODUTOS ORDER BY COALESCE(ID_VENDA, 0) DESC, ID_ITEM"_s);
    };
    const auto quantidade = [&itens](double nova) {
        ASSERT_TRUE(itens.Locate("ID_PEDIDO_ITEM", 51));
        itens.Edit();
        itens.FieldByName("NR_QUANTIDADE").SetAsFloat(nova);
    };

    // Raised past the line's 10: refused with the line's quantity, nothing written.
    const QStringList antes = linhasPedido();
    quantidade(12);
    // A raise past the line returns the line's quantity, 10, for the caller to show, and writes
    // nothing.
    EXPECT_EQ(DividirLinhaPedidoVenda(), std::optional<double>(10));
    EXPECT_EQ(linhasPedido(), antes);
    // Equal to the line: nothing to split.
    quantidade(10);
    EXPECT_EQ(DividirLinhaPedidoVenda(), std::nullopt);
    EXPECT_EQ(linhasPedido(), antes);

    // Lowered to 6 at the item's 9.50 less 5 %: the line keeps 6 at its own
    // price, a new unbilled line of the same order, product and unit takes
    // the 4 left at the item's price and discount; the order is partly billed.
    quantidade(6);
    itens.FieldByName("VL_UNITARIO").SetAsFloat(9.5);
    itens.FieldByName("PR_DESCONTO").SetAsFloat(5);
    // With nullopt, the split has been written: 6 × 10.00 = 60.00 stay on the billed line, and 4 ×
    // 9.50 = 38.00 go to a new free line that keeps the item's 5 % discount.
    EXPECT_EQ(DividirLinhaPedidoVenda(), std::nullopt);
    const QString v = venda();
    // The order of the rows follows the lambda's ORDER BY: sale id descending puts the three
    // billed lines first, and the new free line, with 0, comes last.
    EXPECT_EQ(linhasPedido(), (QStringList{u"5/10/UN/6/10.0000/10.00000000/60.0000/"_s + v,
                                           u"5/11/UN/2/10.0000/10.00000000/20.0000/"_s + v,
                                           u"5/12/UN/2/10.0000/10.00000000/20.0000/"_s + v,
                                           u"5/10/UN/4/9.5000/5.00000000/38.0000/0"_s}));
    EXPECT_EQ(situacaoPedido(), u"P"_s);
    EXPECT_EQ(ovani().tblVendasPedidos.RecordCount(), 1) << "the sale still lists the order";
    EXPECT_EQ(itens.State(), DatasetState::Edit) << "the item stays as the user is typing it";
    itens.Post();

    // Raised past the 6 the line now holds: refused with 6.
    quantidade(7);
    // The limit is now the 6 the line holds after the split, and no fifth line is written.
    EXPECT_EQ(DividirLinhaPedidoVenda(), std::optional<double>(6));
    EXPECT_EQ(contar(u"OVN_PEDIDOS_PRODUTOS"_s), 4);
    itens.Cancel();

    // An item from no order splits nothing.
    itens.Append();
    itens.FieldByName("ID_PRODUTO").SetAsInteger(11);
    itens.FieldByName("NR_QUANTIDADE").SetAsFloat(1);
    EXPECT_EQ(DividirLinhaPedidoVenda(), std::nullopt);
    EXPECT_EQ(contar(u"OVN_PEDIDOS_PRODUTOS"_s), 4);
    itens.Cancel();
}

// Reuses the billing fixture for its open sale and datasets; none of these tests bills an order.
class ItensVendaTest : public FaturamentoVendaTest {};

TEST_F(ItensVendaTest, EqualConsecutiveLinesAreGroupedIntoOne)
{
    Query &itens = ovani().tblVendasProdutos;
    // Product, lot, quantity, total.
    const std::tuple<int, const char *, double, double> linhasVenda[] = {
        {10, "A", 1, 7}, {10, "A", 2, 14}, {10, "B", 1, 7}, {11, "", 1, 7}, {11, "", 3, 21}, {10, "A", 1, 7}};
    // Each row is posted on its own so that AgruparItensVenda receives the six rows in this order.
    for (const auto &[produto, lote, quantidade, total] : linhasVenda) {
        itens.Append();
        itens.FieldByName("ID_PRODUTO").SetAsInteger(produto);
        itens.FieldByName("CD_LOTE").SetAsString(QString::fromLatin1(lote));
        itens.FieldByName("NR_QUANTIDADE").SetAsFloat(quantidade);
        itens.FieldByName("VL_TOTAL").SetAsFloat(total);
        itens.Post();
    }
    // Only neighbouring rows of the same product and lot merge, adding quantities and totals: 1+2
    // of (10,A) give 3 and 21, 1+3 of (11,"") give 4 and 28. (10,B) stays alone, and the last
    // (10,A) is not merged into the first group.
    AgruparItensVenda();
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '/' || COALESCE(CD_LOTE, '') || '/' || CAST(NR_QUANTIDADE AS INTEGER) "
                      "|| '/' || VL_TOTAL FROM OVN_VENDAS_PRODUTOS ORDER BY ID_ITEM"_s),
              (QStringList{u"10/A/3/21.0000"_s, u"10/B/1/7.0000"_s, u"11//4/28.0000"_s, u"10/A/1/7.0000"_s}));
}

TEST_F(ItensVendaTest, ChequesAreCopiedWithNumbersCountingUp)
{
    Query &parcelas = ovani().tblVendasRecebimentos;
    // Three instalments due on 1, 2 and 3 March; only the first carries the bank, branch, cheque
    // and issuer.
    for (int i = 0; i < 3; ++i) {
        parcelas.Append();
        parcelas.FieldByName("DT_VENCIMENTO").SetAsDateTime(QDateTime(QDate(2024, 3, 1 + i), QTime()));
        if (i == 0) {
            parcelas.FieldByName("TX_BANCO").SetAsString(u"001"_s);
            parcelas.FieldByName("TX_AGENCIA").SetAsString(u"1234"_s);
            parcelas.FieldByName("TX_CHEQUE").SetAsString(u"123"_s);
            parcelas.FieldByName("TX_EMITENTE").SetAsString(u"ANA"_s);
        }
        parcelas.Post();
    }
    // The bank data of the first instalment goes to the others. The cheque number counts up with
    // the due-date order and is padded to six digits: 123 gives 000123, 000124, 000125.
    CopiarChequesVenda();
    EXPECT_EQ(valores(u"SELECT TX_BANCO || '/' || TX_AGENCIA || '/' || TX_CHEQUE || '/' || TX_EMITENTE FROM "
                      "QSV_RECEBIMENTOS ORDER BY DT_VENCIMENTO"_s),
              (QStringList{u"001/1234/000123/ANA"_s, u"001/1234/000124/ANA"_s, u"001/1234/000125/ANA"_s}));
}

TEST_F(ItensVendaTest, ATableChangeRepricesTheItemsThatHaveAPriceThere)
{
    // Only product 10 gets a price in table B; product 11 has none there.
    executar("UPDATE OVN_PRODUTOS SET VL_VENDA_B = 5 WHERE ID_PRODUTO = 10");
    Query &itens = ovani().tblVendasProdutos;
    for (int produto : {10, 11}) {
        itens.Append();
        itens.FieldByName("ID_PRODUTO").SetAsInteger(produto);
        itens.FieldByName("NR_QUANTIDADE").SetAsFloat(3);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(7);
        itens.FieldByName("PR_DESCONTO").SetAsFloat(10);
        itens.FieldByName("VL_TOTAL").SetAsFloat(18.9);
        itens.Post();
    }
    // The table is changed on the sale header while the items are already posted.
    ovani().tblVendas.FieldByName("TP_TABELA").SetAsString(u"B"_s);
    ReprecarItensVenda();
    // 5.00 × 3 less 10 %: 13.50; the porca has no price in B and keeps its own.
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '/' || VL_UNITARIO || '/' || VL_TOTAL FROM OVN_VENDAS_PRODUTOS "
                      "ORDER BY ID_ITEM"_s),
              (QStringList{u"10/5.0000/13.5000"_s, u"11/7.0000/18.9000"_s}));
}

TEST_F(ItensVendaTest, LeavingTheGridDropsLinesWithoutProductAndGivesTheSellerToEveryItem)
{
    executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (3, 'RITA')");
    Query &itens = ovani().tblVendasProdutos;
    // The 0 entry leaves ID_PRODUTO unset, giving a row without a product.
    for (int produto : {10, 0}) {
        itens.Append();
        if (produto != 0)
            itens.FieldByName("ID_PRODUTO").SetAsInteger(produto);
        itens.FieldByName("NR_QUANTIDADE").SetAsFloat(2);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(7);
        itens.Post();
    }
    ovani().tblVendas.FieldByName("ID_VENDEDOR").SetAsInteger(3);
    // The row without a product is deleted. The remaining item takes the header's seller 3, and
    // its total is computed as 2 × 7.00 = 14.00.
    LimparItensVenda();
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO || '/' || ID_VENDEDOR || '/' || VL_TOTAL FROM OVN_VENDAS_PRODUTOS"_s),
              QStringList{u"10/3/14.0000"_s});
}

TEST_F(ItensVendaTest, TheQuantityBoxShowsTheStockLessWhatOpenOrdersHold)
{
    Query &itens = ovani().tblVendasProdutos;
    itens.Append();
    itens.FieldByName("ID_PRODUTO").SetAsInteger(10);
    ovani().tblVendas.FieldByName("ID_ESTOQUE").SetAsInteger(1);
    // The expected text is built from the same two module calls: the stock at the sale's date
    // minus the quantity held by open orders for product 10 in stock 1.
    const double esperado = -ovani().QuantidadePedidos(10, 1) + ovani().EstoqueData(10, 1, dia(1, 3, 2024), QString());
    EXPECT_EQ(EstoqueItemVenda(QDate(2024, 3, 1)), u"Estoque: "_s + FloatToStr(esperado));
    EXPECT_LT(esperado, 0) << "the open order of the fixture holds two pieces of it";
    // The appended item is cancelled so the sale keeps no row.
    itens.Cancel();
}
