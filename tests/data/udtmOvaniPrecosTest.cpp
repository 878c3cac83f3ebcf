// Prices: the rounding modes of the settings, prices from margins and
// margins from prices, and the defaults and code of a new product.

#include "OvaniTestSupport.h"

#include "platform/base/Currency.h"

// Price tests that switch the rounding mode per case through the settings and drive the product
// dataset's price and margin calculations.
class OvaniPrecosTest : public OvaniTest {
protected:
    // Parses a literal written with '.' as the decimal separator into a Currency, dereferencing
    // the parse result directly, so each literal given must parse.
    static Currency valor(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), u'.'); }

    // The mode is written into TP_ARREDONDAMENTO as quoted text, so an empty string is stored as
    // '' rather than NULL.
    void modo(const char *arredondamento)
    {
        ovani();
        configurar(QStringLiteral("TP_ARREDONDAMENTO = '%1'").arg(QLatin1String(arredondamento)));
    }

    // A product being inserted that computes its prices, with a cost.
    Query &produtoCalculado(const char *custo)
    {
        Query &produtos = ovani().tblProdutos;
        produtos.Open();
        produtos.Append();
        produtos.FieldByName("TP_CALCULO").SetAsString("S");
        produtos.FieldByName("VL_CUSTO").SetAsCurrency(valor(custo));
        return produtos;
    }
};

// Modes 0, '' and 9 keep cents (12.5749 gives 12.57). Mode 1 goes up to the next 5 cents even from
// an exact step (12.50 to 12.55, 12.55 to 12.60). Mode 2 goes up to the next 10 cents but keeps
// exact ones (12.50 stays). Mode 3 goes up to the next half unit even from an exact one (12.50 to
// 13.00). Mode 4 goes up to the next whole unit but keeps exact ones.
TEST_F(OvaniPrecosTest, EachRoundingModeRaisesToItsStep)
{
    struct Caso {
        const char *modo;
        const char *valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {"0", "12.57", "12.57"}, {"0", "12.5749", "12.57"}, {"", "12.57", "12.57"},  {"9", "12.57", "12.57"},
        {"1", "12.53", "12.55"}, {"1", "12.57", "12.60"},   {"1", "12.50", "12.55"}, {"1", "12.55", "12.60"},
        {"1", "12.00", "12.05"}, {"1", "12.555", "12.60"}, // sub-cent digits: the second decimal is 5
        {"2", "12.57", "12.60"}, {"2", "12.51", "12.60"},   {"2", "12.50", "12.50"}, {"3", "12.00", "12.50"},
        {"3", "12.30", "12.50"}, {"3", "12.50", "13.00"},   {"3", "12.99", "13.00"}, {"4", "12.01", "13.00"},
        {"4", "12.00", "12.00"},
    };
    for (const Caso &caso : casos) {
        // Labels any failure with the mode and input, since every case shares one assertion.
        SCOPED_TRACE(std::string(caso.modo) + " " + caso.valor);
        modo(caso.modo);
        EXPECT_EQ(ovani().ArredondarPreco(valor(caso.valor)), valor(caso.esperado));
    }
}

TEST_F(OvaniPrecosTest, PricesFollowTheCostAndMargins)
{
    modo("2");
    Query &produtos = produtoCalculado("8.00");
    const char *margens[] = {"25", "10", "33.33", "0", "100", "12.5"};
    // Letters A to F pick the six margin fields and their matching price fields.
    const char *letras = "ABCDEF";
    for (int i = 0; i < 6; ++i)
        produtos.FieldByName(QStringLiteral("PR_MARGEM_") + QChar::fromLatin1(letras[i]))
            .SetAsFloat(QString(margens[i]).toDouble());
    // Price is cost × (1 + margin/100), then rounded by mode 2: 8 × 1.25 = 10.00; 8 × 1.1 = 8.80;
    // 8 × 1.3333 = 10.6664, rounded up to 10.70; 8 × 1.125 = 9.00.
    ovani().CalcularPrecos();
    const char *precos[] = {"10.00", "8.80", "10.70", "8.00", "16.00", "9.00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(produtos.FieldByName(QStringLiteral("VL_VENDA_") + QChar::fromLatin1(letras[i])).AsCurrency(),
                  valor(precos[i]))
            << letras[i];

    // Under mode 1 the same 10.00 rises to 10.05, because that mode moves even an exact step.
    modo("1");
    ovani().CalcularPrecos();
    EXPECT_EQ(produtos.FieldByName("VL_VENDA_A").AsCurrency(), valor("10.05"));
}

TEST_F(OvaniPrecosTest, MarginsFollowThePricesThroughTheSameRounding)
{
    // Margins are (price/cost − 1) × 100, rounded by the current mode: 4/3 gives 33.33…, which
    // mode 4 lifts to 34; 6/3 gives exactly 100; 2.70/3 gives −10, already whole.
    modo("4");
    Query &produtos = produtoCalculado("3.00");
    produtos.FieldByName("VL_VENDA_A").SetAsCurrency(valor("4.00")); // 33,33 %
    produtos.FieldByName("VL_VENDA_B").SetAsCurrency(valor("6.00")); // 100 %
    produtos.FieldByName("VL_VENDA_C").SetAsCurrency(valor("2.70")); // -10 %
    ovani().CalcularMargens();
    EXPECT_DOUBLE_EQ(produtos.FieldByName("PR_MARGEM_A").AsFloat(), 34);
    EXPECT_DOUBLE_EQ(produtos.FieldByName("PR_MARGEM_B").AsFloat(), 100);
    EXPECT_DOUBLE_EQ(produtos.FieldByName("PR_MARGEM_C").AsFloat(), -10);

    // Mode 0 keeps two decimals, so the same price gives a margin of 33.33.
    modo("0");
    ovani().CalcularMargens();
    EXPECT_DOUBLE_EQ(produtos.FieldByName("PR_MARGEM_A").AsFloat(), 33.33);
}

TEST_F(OvaniPrecosTest, NothingChangesUnlessTheProductComputesItsPricesAndIsBeingEdited)
{
    modo("0");
    Query &produtos = produtoCalculado("10.00");
    produtos.FieldByName("PR_MARGEM_A").SetAsFloat(50);
    produtos.FieldByName("TP_CALCULO").SetAsString("N");
    // TP_CALCULO 'N' leaves the prices untouched, even with a margin of 50 set.
    ovani().CalcularPrecos();
    EXPECT_TRUE(produtos.FieldByName("VL_VENDA_A").IsNull());

    produtos.FieldByName("TP_CALCULO").SetAsString("S");
    produtos.Post();
    // After Post the product is browsing, and nothing is computed either.
    ovani().CalcularPrecos(); // browsing
    EXPECT_TRUE(produtos.FieldByName("VL_VENDA_A").IsNull());

    // Without a cost the prices are the rounding of nothing and the margins
    // stay as they were.
    modo("3");
    // With a zero cost, margins cannot be derived, so margin A stays at 50. Prices become 0 × 1.5
    // = 0, and mode 3 lifts that to the next half unit, 0.50.
    produtos.Edit();
    produtos.FieldByName("VL_CUSTO").SetAsCurrency(Currency());
    produtos.FieldByName("VL_VENDA_A").SetAsCurrency(valor("5.00"));
    ovani().CalcularMargens();
    EXPECT_DOUBLE_EQ(produtos.FieldByName("PR_MARGEM_A").AsFloat(), 50);
    ovani().CalcularPrecos();
    EXPECT_EQ(produtos.FieldByName("VL_VENDA_A").AsCurrency(), valor("0.50"));
    // Cancel discards the edited record so it is not stored.
    produtos.Cancel();
}

TEST_F(OvaniPrecosTest, ANewProductTakesItsDefaultsAndItsCode)
{
    ovani();
    // The fiscal defaults come from the settings written here, after the module exists and before
    // the product is appended.
    configurar("CD_CSOSN = '102', CD_CLASSIFICACAO_FISCAL = '73181500'");
    TdtmOvani &o = ovani();
    o.tblTipos.Open();
    // The type named "Fabricado" is located so its id can be compared with the one the new product
    // is given.
    ASSERT_TRUE(o.tblTipos.Locate("TX_DESCRICAO", QStringLiteral("Fabricado")));
    o.tblProdutos.Open();
    o.tblProdutos.Append();
    auto texto = [&o](const char *campo) { return o.tblProdutos.FieldByName(campo).AsString(); };
    // The id comes from the empty table's first value; the listed flags and codes are the defaults
    // expected on Append.
    EXPECT_EQ(o.tblProdutos.FieldByName("ID_PRODUTO").AsInteger(), 1);
    for (const auto &[campo, esperado] :
         {std::pair{"TP_SITUACAO", "A"}, std::pair{"TP_VENDAS", "S"}, std::pair{"TP_COMPRAS", "S"},
          std::pair{"TP_ESTOQUE", "N"}, std::pair{"TP_CALCULO", "N"}, std::pair{"TP_ICMS_VENDA", "N"},
          std::pair{"CD_SITUACAO_TRIBUTARIA", "000"}, std::pair{"CD_CSOSN", "102"},
          std::pair{"CD_CLASSIFICACAO_FISCAL", "73181500"}})
        EXPECT_EQ(texto(campo), esperado) << campo;
    EXPECT_EQ(o.tblProdutos.FieldByName("ID_TIPO").AsInteger(), o.tblTipos.FieldByName("ID_TIPO").AsInteger());
    o.tblProdutos.FieldByName("TX_DESCRICAO").SetAsString("PARAFUSO");
    // On Post, automatic numbering gives the code as five zero-padded digits, "00001" for the
    // first product.
    o.tblProdutos.Post();
    EXPECT_EQ(texto("CD_PRODUTO"), "00001");

    // Under manual numbering the typed code stays.
    executar("UPDATE SIS_NUMERACAO SET TP_AUTOMATICO = 'N' WHERE TX_TABELA = 'OVN_PRODUTOS'");
    o.tblProdutos.Append();
    o.tblProdutos.FieldByName("CD_PRODUTO").SetAsString("PRF-8");
    o.tblProdutos.Post();
    EXPECT_EQ(texto("CD_PRODUTO"), "PRF-8");
}
