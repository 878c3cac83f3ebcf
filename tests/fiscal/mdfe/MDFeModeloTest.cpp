/*
 * Checks the manifest model on its own: what a new manifest holds, that the version attribute is
 * written the same in every locale, and that collections keep their items at fixed addresses while
 * they grow.
 */
#include "support/QtGTest.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/uMDFe.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace mdfe;

TEST(MDFeModelo, NewManifestHasEveryGroupEmptyAndTheTwoIndicatorsAtNo)
{
    const TMDFe mdfe;
    // A version of 0 is still written as layout "1.00". The cases below show that any version of
    // zero or less falls back to 1.00.
    EXPECT_EQ(mdfe.infMDFe.versao, 0.0);
    EXPECT_EQ(mdfe.infMDFe.TextoVersao(), QStringLiteral("versao=\"1.00\""));
    EXPECT_EQ(mdfe.ide.indCanalVerde, TfscIndicadorSimNao::isnNao);
    EXPECT_EQ(mdfe.ide.indCarregaPosterior, TfscIndicadorSimNao::isnNao);
    EXPECT_EQ(mdfe.ide.modal, TModalidadeMDFe::modRodoviario);
    EXPECT_EQ(mdfe.ide.tpTransp, TTipoTransportadorMDFe::ttrNenhum);
    EXPECT_TRUE(mdfe.rodo.veicTracao.placa.isEmpty());
    EXPECT_EQ(mdfe.rodo.veicReboque.Count(), 0);
    EXPECT_EQ(mdfe.aereo.nac, 0);
    EXPECT_EQ(mdfe.aquav.infEmbComb.Count(), 0);
    EXPECT_EQ(mdfe.ferrov.vag.Count(), 0);
    EXPECT_EQ(mdfe.infDoc.infMunDescarga.Count(), 0);
    EXPECT_EQ(mdfe.tot.vCarga, 0.0);
    EXPECT_TRUE(mdfe.procMDFe.nProt.isEmpty());
    EXPECT_EQ(mdfe.procMDFe.cStat, 0);
    EXPECT_TRUE(mdfe.signature.URI.isEmpty());
    EXPECT_FALSE(mdfe.ide.dhEmi.isValid());
}

TEST(MDFeModelo, VersionTextHasTwoDecimalsAndAPointWhateverTheLocale)
{
    // The default locale is saved and then replaced by Brazilian Portuguese, whose decimal
    // separator is a comma. EXPECT_EQ does not abort, so the old locale is restored even when a
    // case fails, and later tests are not affected.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TinfMDFe inf;
    // With 3 or 1 the version text follows the number. With -2 or 0 it falls back to "1.00".
    const std::pair<double, QString> casos[] = {
        {3, QStringLiteral("versao=\"3.00\"")}, {1, QStringLiteral("versao=\"1.00\"")},
        {-2, QStringLiteral("versao=\"1.00\"")}, {0, QStringLiteral("versao=\"1.00\"")},
    };
    for (const auto &[versao, texto] : casos) {
        inf.versao = versao;
        EXPECT_EQ(inf.TextoVersao(), texto) << versao;
    }
    QLocale::setDefault(anterior);
}

TEST(MDFeModelo, ListsOwnTheirItemsAndKeepThemInPlace)
{
    TMDFe mdfe;
    TinfMunDescargaCollectionItem &primeiro = mdfe.infDoc.infMunDescarga.Add();
    primeiro.cMunDescarga = 3518800;
    // This adds 100 more municipalities, each with one NF-e whose key is its index, "0" to "99",
    // for 101 items in all.
    for (int i = 0; i < 100; ++i)
        mdfe.infDoc.infMunDescarga.Add().infNFe.Add().chNFe = QString::number(i);
    EXPECT_EQ(mdfe.infDoc.infMunDescarga.Count(), 101);
    // An item added first stays where it was while the list grows.
    EXPECT_EQ(&mdfe.infDoc.infMunDescarga[0], &primeiro);
    EXPECT_EQ(primeiro.cMunDescarga, 3518800);
    // The last item, at index 100, holds the key of the last pass, "99".
    EXPECT_EQ(mdfe.infDoc.infMunDescarga[100].infNFe[0].chNFe, QStringLiteral("99"));
    int contagem = 0;
    // The range loop visits all 101 municipalities. The first has no NF-e, so the keys add up to
    // 100.
    for (const TinfMunDescargaCollectionItem &m : mdfe.infDoc.infMunDescarga)
        contagem += m.infNFe.Count();
    EXPECT_EQ(contagem, 100);
}
