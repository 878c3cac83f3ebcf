// Order picking by lot: lots zero-filled, an item or a component split in
// two, neighbouring lines of one product and lot merged, and the lines that
// must not change refused.

#include "OvaniTestSupport.h"

#include "data/documentos/SeparacaoPedidos.h"

using namespace Qt::StringLiterals;

// Order 1 is open (status A) and open for picking (A); the picking tests change those two columns
// to reach the closed cases.
class SeparacaoPedidosTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        ovani(); // seeds the settings row
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (11, '11', 'ARRUELA')");
        executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, TP_SEPARACAO) "
                 "VALUES (1, '00001', 'A', 'A')");
    }
    // An item of order 1: product, quantity, lot (NULL when null), unit price 5.00, 10 % off;
    // its id 1000 + `id`, above those the module gives.
    void item(int id, int produto, double quantidade, const char *lote, const char *venda = "NULL")
    {
        // The total is quantity × 5 less 10 %, so quantity × 4.5: 10 gives 45 and 4 gives 18. The
        // lot is quoted only when given, and the sale is spliced as raw SQL, so "7" links the item
        // to sale 7.
        executar(QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, "
                                "NR_QUANTIDADE, VL_UNITARIO, PR_DESCONTO, VL_TOTAL, CD_LOTE, ID_VENDA) "
                                "VALUES (%1, 1, %2, 'UN', %3, 5, 10, %4, %5, %6)")
                     .arg(1000 + id)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(quantidade * 4.5)
                     .arg(lote ? u"'%1'"_s.arg(QString::fromLatin1(lote)) : u"NULL"_s, QString::fromLatin1(venda)));
    }
    TdtmOvani &abrir()
    {
        // Opens order 00001 for picking in the shared module; a failure is reported, but the test
        // goes on with the module as it is.
        TdtmOvani &o = ovani();
        EXPECT_TRUE(AbrirPedidoSeparacao(o, u"00001"_s));
        return o;
    }
    // "quantity/total/lot/product" of each item of the order, by quantity.
    QStringList itens()
    {
        // Quantity is cast to an integer and ID_ITEM breaks ties, so each expected list is sorted
        // by quantity whatever ids the module gives new lines.
        return valores("SELECT CAST(NR_QUANTIDADE AS INTEGER) || '/' || VL_TOTAL || '/' || COALESCE(CD_LOTE, '-') || '/' || ID_PRODUTO "
                       "FROM OVN_PEDIDOS_PRODUTOS WHERE ID_PEDIDO = 1 ORDER BY NR_QUANTIDADE, ID_ITEM");
    }
};

TEST(LoteSeparacaoTest, TrimsAndFillsWithZerosToTheWidthButNeverBlanks)
{
    // At width 4, "0012345" keeps its last four characters, "2345". " 77 " is trimmed before being
    // filled to "077", and a lot already at the width, letters included, is kept.
    const struct {
        const char *lote;
        int digitos;
        const char *esperado;
    } casos[] = {
        {"123", 6, "000123"},  {"0012345", 4, "2345"}, {" 77 ", 3, "077"}, {"ABC123", 6, "ABC123"},
        // An empty, zero or wrong width setting keeps the lot as typed.
        {"123", 0, "123"},     {" 45 ", -1, "45"},
        // A cleared lot stays empty rather than becoming a lot of zeros.
        {"  ", 6, ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(LoteSeparacao(QString::fromLatin1(caso.lote), caso.digitos), QString::fromLatin1(caso.esperado))
            << caso.lote << " " << caso.digitos;
}

TEST_F(SeparacaoPedidosTest, TheOrderIsFoundByItsNumberAsABoundValue)
{
    item(1, 10, 2, nullptr);
    TdtmOvani &o = ovani();
    // A quoted number that would match any order if spliced finds none, and a number with no order
    // is refused; padding around an existing number is ignored.
    EXPECT_FALSE(AbrirPedidoSeparacao(o, u"1' OR '1'='1"_s));
    EXPECT_FALSE(AbrirPedidoSeparacao(o, u"00002"_s));
    ASSERT_TRUE(AbrirPedidoSeparacao(o, u" 00001 "_s));
    EXPECT_EQ(o.tblPedidos.FieldByName("ID_PEDIDO").AsInteger(), 1);
    // Opening also loads the order's items, item 1 alone here.
    EXPECT_EQ(o.tblPedidosProdutos.RecordCount(), 1);
}

TEST_F(SeparacaoPedidosTest, TheItemsFollowTheOrderOfTheSettings)
{
    item(1, 10, 1, nullptr); // PARAFUSO, code 10
    item(2, 11, 1, nullptr); // ARRUELA, code 11
    const struct {
        const char *ordem;
        QList<int> itens;
    } casos[] = {{"I", {1, 2}}, {"C", {1, 2}}, {"D", {2, 1}}, {"NULL", {1, 2}}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ordem);
        configurar(QString::fromLatin1(caso.ordem) == u"NULL" ? u"TP_ORDEM_PRODUTOS = NULL"_s
                                                               : u"TP_ORDEM_PRODUTOS = '%1'"_s.arg(caso.ordem));
        TdtmOvani &o = abrir();
        QList<int> lidos;
        for (o.tblPedidosProdutos.First(); !o.tblPedidosProdutos.Eof(); o.tblPedidosProdutos.Next())
            lidos << o.tblPedidosProdutos.FieldByName("ID_ITEM").AsInteger() - 1000;
        EXPECT_EQ(lidos, caso.itens);
    }
}

TEST_F(SeparacaoPedidosTest, SplittingTenWithFourLeavesFourAndAddsSixAtTheSamePriceAndDiscount)
{
    item(1, 10, 10, "000001");
    TdtmOvani &o = abrir();
    ASSERT_TRUE(DividirItemPedido(o, 4).Feito());
    // The original line keeps 4 and its lot, total 4 × 4.5 = 18; the new line takes the other 6,
    // total 27, without a lot.
    EXPECT_EQ(itens(), (QStringList{u"4/18.0000/000001/10"_s, u"6/27.0000/-/10"_s}));
    EXPECT_EQ(valores("SELECT VL_UNITARIO || '/' || PR_DESCONTO || '/' || TX_UNIDADE FROM OVN_PEDIDOS_PRODUTOS "
                      "ORDER BY ID_ITEM"),
              (QStringList{u"5.0000/10.00000000/UN"_s, u"5.0000/10.00000000/UN"_s}));
    // The module's items query already shows both lines, without reopening the order.
    EXPECT_EQ(o.tblPedidosProdutos.RecordCount(), 2);
}

TEST_F(SeparacaoPedidosTest, ASplitThatLeavesNothingForOneOfTheLotsIsRefused)
{
    item(1, 10, 10, nullptr);
    const QStringList antes = itens();
    TdtmOvani &o = abrir();
    // 10 leaves nothing on the original, 0 and -1 move nothing, and 12 exceeds the 10 held; each
    // is refused and the rows stay as they were.
    for (double quantidade : {10.0, 0.0, -1.0, 12.0}) {
        SCOPED_TRACE(quantidade);
        EXPECT_EQ(DividirItemPedido(o, quantidade).recusa, QuantidadeInvalida);
        EXPECT_EQ(itens(), antes);
    }
}

TEST_F(SeparacaoPedidosTest, InvoicedLinesAndClosedOrdersAreNeitherSplitNorMerged)
{
    // Sale 7 exists so that item 1 can be invoiced into it.
    executar("INSERT INTO OVN_VENDAS (ID_VENDA) VALUES (7)");
    const struct {
        const char *pedido;  // the order's status and picking status
        const char *venda;   // the item's sale
        QString recusa;
    } casos[] = {
        {"TP_SITUACAO = 'P', TP_SEPARACAO = 'A'", "7", ProdutoFaturado},
        {"TP_SITUACAO = 'X', TP_SEPARACAO = 'A'", "NULL", PedidoEncerrado},
        {"TP_SITUACAO = 'T', TP_SEPARACAO = 'A'", "NULL", PedidoEncerrado},
        {"TP_SITUACAO = 'A', TP_SEPARACAO = 'E'", "NULL", PedidoEncerrado},
        {"TP_SITUACAO = 'A', TP_SEPARACAO = 'X'", "NULL", PedidoEncerrado},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pedido);
        executar("DELETE FROM OVN_PEDIDOS_PRODUTOS");
        executar(u"UPDATE OVN_PEDIDOS SET "_s + QString::fromLatin1(caso.pedido));
        // Two lines of one product and lot, 5 and 3, which would merge were nothing refused.
        item(1, 10, 5, "000001", caso.venda);
        item(2, 10, 3, "000001");
        const QStringList antes = itens();
        TdtmOvani &o = abrir();
        EXPECT_EQ(DividirItemPedido(o, 2).recusa, caso.recusa);
        const ResultadoSeparacao uniao = UnirMesmoLote(o);
        // A closed order refuses the merge as well; an open one merges, but the invoiced line is
        // left out, so nothing changes.
        if (caso.recusa == PedidoEncerrado)
            EXPECT_EQ(uniao.recusa, PedidoEncerrado);
        else
            EXPECT_TRUE(uniao.Feito()); // the invoiced line merges with none
        EXPECT_EQ(itens(), antes);
        // Item 1001 keeps its sale, or stays without one.
        EXPECT_EQ(valores("SELECT ID_VENDA FROM OVN_PEDIDOS_PRODUTOS WHERE ID_ITEM = 1001"),
                  QStringList{QString::fromLatin1(caso.venda) == u"NULL" ? QString() : u"7"_s});
    }
}

TEST_F(SeparacaoPedidosTest, NeighbouringLinesOfOneProductAndLotMergeAndOthersStayApart)
{
    // The first two lines merge although the walk starts again from the top.
    item(1, 10, 5, "000001");
    item(2, 10, 3, "000001");
    item(3, 10, 2, "000002"); // another lot
    item(4, 11, 1, "000002"); // another product
    item(5, 11, 4, "000002");
    // A component on item 1001; after the merge it sits on 1002, so 1002 is the line kept and 1001
    // the one removed.
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE) "
             "VALUES (1, 1001, 11, 1, 5)");
    TdtmOvani &o = abrir();
    ASSERT_TRUE(UnirMesmoLote(o).Feito());
    EXPECT_EQ(itens(), (QStringList{u"2/9.0000/000002/10"_s, u"5/22.5000/000002/11"_s,
                                    u"8/36.0000/000001/10"_s}));
    // The merged line's components stay with the order, on the line kept.
    EXPECT_EQ(valores("SELECT ID_ITEM FROM OVN_PEDIDOS_COMPONENTES"), QStringList{u"1002"_s});
    // The cursor ends on the first record after the merge.
    EXPECT_EQ(o.tblPedidosProdutos.RecNo(), 1);
}

TEST_F(SeparacaoPedidosTest, ASplitLineGivenTheSameLotMergesBack)
{
    item(1, 10, 10, nullptr);
    TdtmOvani &o = abrir();
    ASSERT_TRUE(DividirItemPedido(o, 4).Feito());
    // Both halves get lot 000009 by direct SQL, so the refresh is what lets the merge see it; 4 +
    // 6 then become one line of 10, total 45.
    executar("UPDATE OVN_PEDIDOS_PRODUTOS SET CD_LOTE = '000009'");
    o.tblPedidosProdutos.Refresh();
    ASSERT_TRUE(UnirMesmoLote(o).Feito());
    EXPECT_EQ(itens(), QStringList{u"10/45.0000/000009/10"_s});
}

TEST_F(SeparacaoPedidosTest, SplittingAComponentOfThreeWithOneKeepsItsPosition)
{
    item(1, 10, 1, nullptr);
    executar("INSERT INTO OVN_PEDIDOS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE, CD_LOTE) VALUES (1001, 1001, 11, 2, 3, 'PC', '000005')");
    TdtmOvani &o = abrir();
    o.tblPedidosComponentes.Open();
    // Splitting with all 3 would leave nothing on the original and is refused.
    EXPECT_EQ(DividirComponentePedido(o, 3).recusa, QuantidadeInvalida);
    ASSERT_TRUE(DividirComponentePedido(o, 1).Feito());
    // The original keeps 1 and its lot; the new row takes 2 with the same item, component,
    // position and unit but no lot.
    EXPECT_EQ(valores("SELECT ID_ITEM || '/' || ID_COMPONENTE || '/' || NR_ITEM || '/' || CAST(NR_QUANTIDADE AS INTEGER) || '/' || "
                      "TX_UNIDADE || '/' || COALESCE(CD_LOTE, '-') FROM OVN_PEDIDOS_COMPONENTES "
                      "ORDER BY NR_QUANTIDADE"),
              (QStringList{u"1001/11/2/1/PC/000005"_s, u"1001/11/2/2/PC/-"_s}));
}

TEST_F(SeparacaoPedidosTest, ALotTypedIsFilledWhenPostedAndAnEmptyWidthNeverBlanksIt)
{
    item(1, 10, 1, nullptr);
    const struct {
        const char *digitos;
        const char *esperado;
    } casos[] = {{"6", "000123"}, {"NULL", "123"}, {"0", "123"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitos);
        configurar(u"NR_DIGITOS_LOTE = "_s + QString::fromLatin1(caso.digitos));
        TdtmOvani &o = abrir();
        {
            // While the guard lives, posting the items query fills the typed lot to the configured
            // width: 6 gives 000123, while NULL or 0 keeps 123.
            AjusteLoteAoGravar ajuste(o.tblPedidosProdutos, DigitosLoteSeparacao(o));
            o.tblPedidosProdutos.Edit();
            o.tblPedidosProdutos.FieldByName("CD_LOTE").SetAsString(u"123"_s);
            o.tblPedidosProdutos.Post();
        }
        EXPECT_EQ(valores("SELECT CD_LOTE FROM OVN_PEDIDOS_PRODUTOS"), QStringList{QString::fromLatin1(caso.esperado)});
        // Clears the lot so the next width starts from a row without one.
        executar("UPDATE OVN_PEDIDOS_PRODUTOS SET CD_LOTE = NULL");
    }
    // Gone, the rule no longer touches the lots.
    TdtmOvani &o = abrir();
    // Width 6 would turn 77 into 000077, yet it is stored as typed.
    configurar(u"NR_DIGITOS_LOTE = 6"_s);
    o.tblPedidosProdutos.Edit();
    o.tblPedidosProdutos.FieldByName("CD_LOTE").SetAsString(u"77"_s);
    o.tblPedidosProdutos.Post();
    EXPECT_EQ(valores("SELECT CD_LOTE FROM OVN_PEDIDOS_PRODUTOS"), QStringList{u"77"_s});
}
