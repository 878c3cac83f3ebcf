// A sale item's figures from its price, quantity or dimensions, discount,
// addition and rates.
#include "OvaniTestSupport.h"

#include "data/vendas/CalculoItemVenda.h"

class CalculoItemVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
        TdtmOvani &o = ovani();
        o.tblSeries.Open();
        EXPECT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblProdutos.Open();
        o.tblVendas.Open();
        o.tblVendasProdutos.Open();
        o.tblVendas.Append();
        o.tblVendasProdutos.Append();
    }

    Field &item(const char *campo) { return ovani().tblVendasProdutos.FieldByName(QString::fromLatin1(campo)); }
    void escrever(std::initializer_list<std::pair<const char *, double>> valores)
    {
        for (const auto &[campo, valor] : valores)
            item(campo).SetAsFloat(valor);
    }
    void conferir(std::initializer_list<std::pair<const char *, double>> esperados)
    {
        for (const auto &[campo, valor] : esperados)
            EXPECT_NEAR(item(campo).AsFloat(), valor, 1e-9) << campo;
    }
};

TEST_F(CalculoItemVendaTest, DiscountAdditionAndTaxesFollowTheRoundingOfEachStep)
{
    escrever({{"VL_UNITARIO", 10}, {"NR_QUANTIDADE", 3}, {"PR_DESCONTO", 5}, {"PR_ICMS", 18}, {"PR_IPI", 10}});
    CalcularItemVenda(ovani().tblVendasProdutos, {true, true, 0, 2.5});
    conferir({{"VL_SUBTOTAL", 30}, {"VL_UNITARIO_DESCONTO", 9.5}, {"VL_TOTAL", 28.5}, {"VL_DESCONTO", 1.5},
              {"VL_ICMS_BC", 28.5}, {"VL_ICMS", 5.13}, {"VL_IPI_BC", 28.5}, {"PR_COMISSAO", 2.5}});

    // A 10 % addition: after the ICMS, which keeps its base; the IPI on the
    // total with the addition.
    escrever({{"PR_ACRESCIMO", 10}});
    CalcularItemVenda(ovani().tblVendasProdutos, {true, true, 4, 2.5});
    conferir({{"VL_TOTAL", 31.35}, {"VL_ICMS_BC", 28.5}, {"VL_ICMS", 5.13}, {"VL_IPI_BC", 31.35}, {"PR_COMISSAO", 4}});

    // A CFOP that charges neither IPI nor ICMS.
    CalcularItemVenda(ovani().tblVendasProdutos, {false, false, 0, 0});
    conferir({{"PR_IPI", 0}, {"PR_ICMS", 0}, {"VL_ICMS", 0}, {"VL_TOTAL", 31.35}});
}

TEST_F(CalculoItemVendaTest, TheDiscountPerUnitIsRoundedToCents)
{
    escrever({{"VL_UNITARIO", 0.333}, {"NR_QUANTIDADE", 1}, {"PR_DESCONTO", 10}});
    CalcularItemVenda(ovani().tblVendasProdutos, {});
    conferir({{"VL_UNITARIO_DESCONTO", 0.303}, {"VL_TOTAL", 0.303}});
}

TEST_F(CalculoItemVendaTest, DimensionsMakeTheQuantity)
{
    struct Caso {
        double altura, quantidade;
    };
    for (const Caso &caso : {Caso{0, 6}, Caso{0.5, 3}}) {
        escrever({{"VL_UNITARIO", 2}, {"NR_COMPRIMENTO", 2}, {"NR_LARGURA", 3}, {"NR_ALTURA", caso.altura}});
        CalcularItemVenda(ovani().tblVendasProdutos, {});
        SCOPED_TRACE(caso.altura);
        conferir({{"NR_QUANTIDADE", caso.quantidade}, {"VL_TOTAL", 2 * caso.quantidade}});
    }
}

// The ICMS rate by the client's state: which regime, product, CFOP and
// client apply it, the settings' rate for a state without a row, and a
// complementary note or an item not being edited left alone.
TEST_F(CalculoItemVendaTest, TheIcmsRateFollowsTheClientsStateWhenTheRulesAskForIt)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_ICMS_VENDA) VALUES (11, '11', 'TINTA', 'S')");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO, TP_NFE_CRT) VALUES (30, 'ANA', 'SP', '1')");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO, TP_NFE_CRT) VALUES (31, 'BIA', 'MG', '3')");
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO, TP_NFE_CRT) VALUES (32, 'CAIO', 'AC', '3')");
    executar("INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS) VALUES (1, 'SP', 18)");
    executar("INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS) VALUES (2, 'MG', 12)");
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_DEVOLUCAO) VALUES (1, '1202', 'S')");
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_DEVOLUCAO) VALUES (2, '5102', 'N')");
    ovani().tblCFOP.Close();
    ovani().tblCFOP.Open();
    struct Caso {
        const char *regime;
        int produto, cliente, cfop;
        bool complementar;
        double esperado;
    };
    const Caso casos[] = {
        {"3", 10, 30, 2, false, 18},  // regime 3: the client's state
        {"3", 10, 32, 2, false, 17},  // a state without a row: the settings' rate
        {"1", 10, 30, 2, false, 99},  // regime 1, nothing asks for it
        {"1", 11, 31, 2, false, 12},  // the product's ICMS charged on sale
        {"1", 10, 31, 1, false, 12},  // a return CFOP for a regime-3 client
        {"1", 10, 30, 1, false, 99},  // a return CFOP for a regime-1 client
        {"3", 10, 30, 2, true, 99},   // a complementary note
    };
    for (const Caso &caso : casos) {
        configurar(QStringLiteral("TP_NFE_CRT = '%1', PR_ICMS_VENDA = 17").arg(QString::fromLatin1(caso.regime)));
        ovani().tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(caso.cliente);
        ovani().tblVendas.FieldByName("ID_CFOP").SetAsInteger(caso.cfop);
        item("ID_PRODUTO").SetAsInteger(caso.produto);
        escrever({{"PR_ICMS", 99}});
        IcmsEstadoItemVendaAtual(caso.complementar);
        EXPECT_DOUBLE_EQ(item("PR_ICMS").AsFloat(), caso.esperado)
            << "regime " << caso.regime << ", product " << caso.produto << ", client " << caso.cliente << ", CFOP "
            << caso.cfop;
    }

    // The item no longer being edited: nothing to change (and no failure).
    configurar(QStringLiteral("TP_NFE_CRT = '3'"));
    ovani().tblVendasProdutos.Cancel();
    EXPECT_NO_THROW(IcmsEstadoItemVendaAtual(false));
    EXPECT_EQ(ovani().tblVendasProdutos.State(), DatasetState::Browse);
}

// A product put on an item: its price of the sale's table and its stock
// unit always; its IPI rate on sale and a zero quantity made 1 unless the
// note is a complementary one.
TEST_F(CalculoItemVendaTest, AProductOnTheItemBringsItsPriceAndUnlessComplementaryItsIpiAndAQuantity)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
             "PR_IPI_VENDA) VALUES (12, '12', 'TINTA', 7.5, 'LT', 5)");
    struct Caso {
        bool complementar;
        double quantidade, quantidadeEsperada, ipiEsperado;
    };
    const Caso casos[] = {
        {false, 0, 1, 5},   // a zero quantity becomes 1, the product's IPI
        {false, 3, 3, 5},   // a quantity typed stays
        {true, 0, 0, 99},   // complementary: quantity and IPI as they were
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.complementar ? "complementary" : "normal");
        item("ID_PRODUTO").SetAsInteger(12);
        item("TX_UNIDADE").SetAsString(QString());
        escrever({{"NR_QUANTIDADE", caso.quantidade}, {"PR_IPI", 99}, {"VL_UNITARIO", 0}});
        PrecoItemVendaAtual(caso.complementar);
        conferir({{"VL_UNITARIO", 7.5}, {"NR_QUANTIDADE", caso.quantidadeEsperada}, {"PR_IPI", caso.ipiEsperado}});
        EXPECT_EQ(item("TX_UNIDADE").AsString(), QStringLiteral("LT"));
    }
    EXPECT_EQ(ovani().tblVendas.FieldByName("TP_TABELA").AsString(), QStringLiteral("A"))
        << "a sale without a table takes table A";
}

// The product put on an item brings its dimensions, CSOSN and CST too, and
// the item shows its code, description and NCM at once; after the post the
// NCM is still the product's (the items read it from the product).
TEST_F(CalculoItemVendaTest, AProductOnTheItemBringsItsDimensionsTaxCodesAndNcm)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, VL_VENDA_B, "
             "TX_UNIDADE_ESTOQUE, NR_COMPRIMENTO, NR_LARGURA, NR_ALTURA, CD_CSOSN, CD_SITUACAO_TRIBUTARIA, "
             "CD_CLASSIFICACAO_FISCAL) VALUES (13, '13', 'CHAPA', 20, 18.456, 'M2', 2, 1.5, 0, '102', '060', "
             "'72085100')");
    ovani().tblVendas.FieldByName("TP_TABELA").SetAsString(QStringLiteral("B"));
    item("ID_PRODUTO").SetAsInteger(13);
    PrecoItemVendaAtual(false);
    // The table price keeps its four decimals.
    conferir({{"VL_UNITARIO", 18.456}, {"NR_COMPRIMENTO", 2}, {"NR_LARGURA", 1.5}, {"NR_ALTURA", 0}});
    for (const auto &[campo, esperado] : {std::pair{"CD_CSOSN", "102"}, std::pair{"CD_CST", "060"},
                                          std::pair{"CD_PRODUTO", "13"}, std::pair{"TX_PRODUTO", "CHAPA"},
                                          std::pair{"CD_NCM", "72085100"}, std::pair{"TX_UNIDADE", "M2"}})
        EXPECT_EQ(item(campo).AsString(), QString::fromLatin1(esperado)) << campo;

    // Posted with the first product, then moved to another: after each
    // post the NCM read back is the product's.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, CD_CLASSIFICACAO_FISCAL) "
             "VALUES (14, '14', 'BARRA', '72142000')");
    Query &itens = ovani().tblVendasProdutos;
    itens.Post();
    EXPECT_EQ(item("CD_NCM").AsString(), QStringLiteral("72085100"));
    itens.Edit();
    item("ID_PRODUTO").SetAsInteger(14);
    PrecoItemVendaAtual(false);
    itens.Post();
    EXPECT_EQ(item("CD_NCM").AsString(), QStringLiteral("72142000"));
    EXPECT_EQ(item("TX_PRODUTO").AsString(), QStringLiteral("BARRA"));
    EXPECT_EQ(valores(QStringLiteral("SELECT ID_PRODUTO FROM OVN_VENDAS_PRODUTOS")), QStringList{QStringLiteral("14")});
}

// The price of each unit a product is sold in, from its table price.
TEST(PrecoPorUnidadeTest, EachUnitTurnsTheTablePriceItsWay)
{
    const UnidadesProduto caixa{QStringLiteral("UN"), QStringLiteral("CX"), 12, QStringLiteral("FD"), 4,
                                QStringLiteral("*")};
    UnidadesProduto divide = caixa;
    divide.tipoFator = QStringLiteral("/");
    UnidadesProduto semFator = divide;
    semFator.fatorCompra = 0;
    struct Caso {
        const char *nome;
        const UnidadesProduto &produto;
        const char *unidade;
        double preco, esperado;
    };
    const Caso casos[] = {
        {"stock unit, rounded", caixa, "UN", 2.345, 2.35},
        {"packaging: times its quantity", caixa, "CX", 2.345, 28.14},
        {"purchase, factor type *: times the factor", caixa, "FD", 2.345, 9.38},
        {"purchase, factor type /: divided", divide, "FD", 10, 2.5},
        {"purchase, factor type /: divided, rounded", divide, "FD", 10.01, 2.5},
        {"purchase with a zero factor keeps the price", semFator, "FD", 10.005, 10.01},
        {"a unit the product lacks keeps the price", caixa, "KG", 3.333, 3.33},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(PrecoPorUnidade(Currency::fromDouble(caso.preco), QString::fromLatin1(caso.unidade), caso.produto),
                  Currency::fromDouble(caso.esperado));
    }
}

// The unit editor: the product's units that are not empty, and the unit
// price of the one chosen from the sale's table.
TEST_F(CalculoItemVendaTest, TheUnitEditorOffersTheProductsUnitsAndPricesTheChosenOne)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
             "TX_UNIDADE_EMBALAGEM, NR_QUANTIDADE_EMBALAGEM, TX_UNIDADE_COMPRA, NR_FATOR_COMPRA, TP_FATOR_COMPRA) "
             "VALUES (15, '15', 'AZULEJO', 1.5, 'UN', 'CX', 20, '', 0, '/')");
    item("ID_PRODUTO").SetAsInteger(15);
    EXPECT_EQ(UnidadesItemVendaAtual(), (QStringList{QStringLiteral("UN"), QStringLiteral("CX")}));
    for (const auto &[unidade, preco] : {std::pair{"CX", 30.0}, std::pair{"UN", 1.5}}) {
        item("TX_UNIDADE").SetAsString(QString::fromLatin1(unidade));
        PrecoUnidadeItemVendaAtual();
        conferir({{"VL_UNITARIO", preco}});
    }
    item("ID_PRODUTO").SetAsInteger(999);
    EXPECT_TRUE(UnidadesItemVendaAtual().isEmpty()) << "no product, no units";
}

// The whole step of a product put on an item: the price of the sale's
// table, the rules of the sale's CFOP and the product's or seller's
// commission, and the header sums (only when the item has a total).
TEST_F(CalculoItemVendaTest, AProductPutOnTheItemIsPricedCalculatedAndSummedIntoTheHeader)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, VL_VENDA_B, "
             "TX_UNIDADE_ESTOQUE, PR_IPI_VENDA, PR_COMISSAO, NR_PESO_BRUTO) VALUES (13, '13', 'TINTA', 10, 20, 'CX', 10, 3, 2)");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, VL_VENDA_B, "
             "TX_UNIDADE_ESTOQUE, PR_IPI_VENDA, PR_COMISSAO) VALUES (14, '14', 'LIXA', 4, 5, 'UN', 10, 0)");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE) "
             "VALUES (15, '15', 'BRINDE', 'UN')");
    executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (5, 'RUI', 2)");
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_IPI, TP_ICMS) VALUES (3, '5102', 'S', 'S')");
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_IPI, TP_ICMS) VALUES (4, '5949', 'N', 'S')");
    ovani().tblCFOP.Close();
    ovani().tblVendedores.Close();
    Field &cabecalho = ovani().tblVendas.FieldByName("VL_SUBTOTAL");
    struct Caso {
        const char *tabela;
        int produto, cfop;
        double quantidade;
        double unitario, ipi, comissao, subtotalVenda;
        const char *unidade;
    };
    const Caso casos[] = {
        {"B", 13, 3, 2, 20, 10, 3, 40, "CX"}, // table B, the product's commission
        {"A", 13, 3, 2, 10, 10, 3, 20, "CX"}, // table A
        {"B", 14, 4, 3, 5, 0, 2, 15, "UN"},   // a CFOP without IPI, the seller's commission
        {"A", 15, 3, 1, 0, 0, 2, -1, "UN"},   // no price: no total, the header sums not run
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.produto);
        ovani().tblVendas.FieldByName("TP_TABELA").SetAsString(QString::fromLatin1(caso.tabela));
        ovani().tblVendas.FieldByName("ID_CFOP").SetAsInteger(caso.cfop);
        ovani().tblVendas.FieldByName("ID_VENDEDOR").SetAsInteger(5);
        cabecalho.SetAsFloat(-1);
        item("ID_PRODUTO").SetAsInteger(caso.produto);
        escrever({{"NR_QUANTIDADE", caso.quantidade}, {"PR_IPI", 99}, {"PR_COMISSAO", 99}});
        LancarProdutoItemVenda(false);
        conferir({{"VL_UNITARIO", caso.unitario},
                  {"VL_TOTAL", caso.unitario * caso.quantidade},
                  {"PR_IPI", caso.ipi},
                  {"PR_COMISSAO", caso.comissao}});
        EXPECT_EQ(item("TX_UNIDADE").AsString(), QString::fromLatin1(caso.unidade));
        EXPECT_DOUBLE_EQ(cabecalho.AsFloat(), caso.subtotalVenda);
    }
}
