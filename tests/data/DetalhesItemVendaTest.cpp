// The sale item dialogs' rules: lots in six characters, components from the
// product's composition, the ICMS groups by regime and code, the ICMS from
// its base.
#include "OvaniTestSupport.h"

#include "data/vendas/DetalhesItemVenda.h"

using namespace Qt::StringLiterals;

// Tests the rules behind the sale item dialogs. LoteVenda and RegrasGruposIcmsVenda take plain
// values and are checked against tables of cases. The fixture for the rest appends a sale and an
// unsaved item of product 10, quantity 5, whose composition has components at positions 1, 1, 2,
// 3, 3 and 0. PrepararComponentesItemVenda, AbrirAlternativasComponente and
// RecalcularIcmsItemVenda then act on the current records of the open datasets.
TEST(DetalhesItemVenda, ALotIsKeptInSixCharacters)
{
    // Spaces are trimmed and the lot is left-padded with zeros to six characters. A longer lot
    // keeps only its last six ('1234567' becomes '234567'), and letters are kept.
    for (const auto &[digitado, guardado] : {std::pair{"42", "000042"}, std::pair{" 7 ", "000007"},
                                             std::pair{"1234567", "234567"}, std::pair{"ABC123", "ABC123"}}) {
        SCOPED_TRACE(digitado);
        EXPECT_EQ(LoteVenda(QString::fromLatin1(digitado)), QString::fromLatin1(guardado));
    }
}

TEST(DetalhesItemVenda, TheIcmsGroupsFollowTheRegimeAndTheCode)
{
    struct Caso {
        const char *crt, *cst, *csosn;
        bool icms, st, retido, credito;
        int esquerdaSt, larguraSt;
    };
    // CRT '2' shows no group even with CST '00'. Under CRT '3', an empty or unknown CST ('110')
    // shows none, while '70' shows both ICMS and ST.
    const Caso casos[] = {
        {"1", "", "500", false, false, true, false, 8, 793},
        {"1", "", "900", true, true, false, true, 408, 393},
        {"1", "", "101", false, false, false, true, 8, 793},
        {"1", "", "202", false, true, false, false, 8, 793},
        {"3", "30", "", false, true, false, false, 8, 793},
        {"3", "70", "", true, true, false, false, 408, 393},
        {"3", "00", "", true, false, false, false, 408, 393},
        {"3", "110", "", false, false, false, false, 408, 393},
        {"3", "", "", false, false, false, false, 8, 793},
        {"2", "00", "", false, false, false, false, 8, 793},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("CRT %1 CST %2 CSOSN %3").arg(caso.crt, caso.cst, caso.csosn).toStdString());
        const GruposIcmsVenda g = RegrasGruposIcmsVenda(QString::fromLatin1(caso.crt), QString::fromLatin1(caso.cst),
                                                       QString::fromLatin1(caso.csosn));
        EXPECT_EQ(g.icms, caso.icms);
        EXPECT_EQ(g.icmsSt, caso.st);
        EXPECT_EQ(g.retido, caso.retido);
        EXPECT_EQ(g.credito, caso.credito);
        // The ST group's position is only checked when that group is shown.
        if (g.icmsSt) {
            EXPECT_EQ(g.esquerdaSt, caso.esquerdaSt);
            EXPECT_EQ(g.larguraSt, caso.larguraSt);
        }
    }
    // The note of the ICMS group under the Simples Nacional only; the ST
    // note (and the taller group) for 201 and 202; 202's group goes up.
    EXPECT_TRUE(RegrasGruposIcmsVenda(u"1"_s, QString(), u"202"_s).notaIcms);
    // Under CRT '3' the ICMS group has no note, even with an ST code.
    EXPECT_FALSE(RegrasGruposIcmsVenda(u"3"_s, u"10"_s, QString()).notaIcms);
    const GruposIcmsVenda st202 = RegrasGruposIcmsVenda(u"1"_s, QString(), u"202"_s);
    EXPECT_TRUE(st202.notaSt);
    EXPECT_EQ(st202.topoSt, 87);
    EXPECT_EQ(st202.alturaSt, 200);
    // 203 also gets the taller ST group, but at 175 rather than 202's 200.
    EXPECT_EQ(RegrasGruposIcmsVenda(u"1"_s, QString(), u"203"_s).alturaSt, 175);
}

class DetalhesItemVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        for (int id : {10, 21, 22, 23, 24, 25})
            executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) "
                                    "VALUES (%1, '%1', 'PECA %1')")
                         .arg(id));
        // Positions 1, 1, 2, 3, 3 (and a row at position 0, never taken).
        const int composicao[][3] = {{1, 21, 1}, {2, 22, 1}, {3, 23, 2}, {4, 24, 3}, {5, 25, 3}, {6, 25, 0}};
        // Every composition row of product 10 has quantity 2.
        for (const auto &[id, componente, posicao] : composicao)
            executar(QStringLiteral("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, "
                                    "NR_ITEM, NR_QUANTIDADE, TX_UNIDADE) VALUES (%1, 10, %2, %3, 2, 'UN')")
                         .arg(id)
                         .arg(componente)
                         .arg(posicao));
        TdtmOvani &o = ovani();
        o.tblSeries.Open();
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblVendas.Open();
        o.tblVendasProdutos.Open();
        o.tblVendasComponentes.Open();
        // The sale and the item stay appended but not posted; only PrepararComponentesItemVenda
        // decides whether the item is saved.
        o.tblVendas.Append();
        o.tblVendasProdutos.Append();
        o.tblVendasProdutos.FieldByName("ID_PRODUTO").SetAsInteger(10);
        o.tblVendasProdutos.FieldByName("NR_QUANTIDADE").SetAsFloat(5);
    }
};

TEST_F(DetalhesItemVendaTest, AnItemTakesTheFirstAlternativeOfEachPositionOnce)
{
    // A second press must give the same three rows, not add more. Position 1 takes 21 over 22,
    // position 3 takes 24 over 25, and the position-0 row is skipped. The quantity stays 2
    // although the item's is 5.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(PrepararComponentesItemVenda());
        EXPECT_EQ(valores(u"SELECT ID_COMPONENTE || '/' || NR_ITEM || '/' || CAST(NR_QUANTIDADE AS INTEGER) FROM "
                          "OVN_VENDAS_COMPONENTES ORDER BY NR_ITEM"_s),
                  (QStringList{u"21/1/2"_s, u"23/2/2"_s, u"24/3/2"_s}))
            << "press " << vez + 1;
    }
    // The item was saved first, and the components are its own.
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_VENDAS_COMPONENTES C JOIN OVN_VENDAS_PRODUTOS I "
                      "ON I.ID_ITEM = C.ID_ITEM"_s),
              QStringList{u"3"_s});

    // Another alternative of the current position can be chosen.
    Query alternativas(database().connection());
    // The last component is at position 3, so its alternatives are the rows at that position.
    ovani().tblVendasComponentes.Last();
    AbrirAlternativasComponente(alternativas);
    QStringList ids;
    for (; !alternativas.Eof(); alternativas.Next())
        ids << alternativas.FieldByName("ID_PRODUTO").AsString();
    // 25 also appears at position 0, but only the position-3 rows are listed.
    EXPECT_EQ(ids, (QStringList{u"24"_s, u"25"_s}));
}

TEST_F(DetalhesItemVendaTest, AProductWithoutCompositionGetsNoComponentsAndStaysUnsaved)
{
    // Product 21 has no composition of its own.
    ovani().tblVendasProdutos.FieldByName("ID_PRODUTO").SetAsInteger(21);
    EXPECT_FALSE(PrepararComponentesItemVenda());
    // With no components, the item is not posted either.
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 0);
    EXPECT_EQ(contar(u"OVN_VENDAS_COMPONENTES"_s), 0);
}

TEST_F(DetalhesItemVendaTest, TheIcmsFollowsItsBaseAndRateRoundedToCents)
{
    Query &item = ovani().tblVendasProdutos;
    // 33.33 × 18% = 5.9994, which is stored as 6.00, so 600 cents.
    item.FieldByName("VL_ICMS_BC").SetAsFloat(33.33);
    item.FieldByName("PR_ICMS").SetAsFloat(18);
    // The recalculation posts the item, which leaves the dataset in Browse.
    RecalcularIcmsItemVenda();
    EXPECT_EQ(item.State(), DatasetState::Browse);
    EXPECT_EQ(valores(u"SELECT CAST(VL_ICMS * 100 AS INTEGER) FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"600"_s});
    // The item was posted above, so it has to be put back in edit before the next change.
    item.Edit();
    item.FieldByName("VL_ICMS_BC").SetAsFloat(100.25);
    RecalcularIcmsItemVenda();
    // 18.045 rounds half up.
    EXPECT_EQ(valores(u"SELECT CAST(VL_ICMS * 100 AS INTEGER) FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"1805"_s});
}
