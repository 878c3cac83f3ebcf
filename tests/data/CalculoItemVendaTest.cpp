// A sale item's figures from its price, quantity or dimensions, discount,
// addition and rates.
#include "OvaniTestSupport.h"

#include "data/CalculoItemVenda.h"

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
