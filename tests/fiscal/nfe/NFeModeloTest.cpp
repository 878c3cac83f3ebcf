/*
 * Checks the in-memory TNFe model on its own, with no reading or writing. It covers the defaults
 * of a new instance, the version helpers and the unset indicators of new list entries. It also
 * checks how the lists create nested entries, index them, keep their addresses while growing and
 * clear.
 */
#include "support/QtGTest.h"

#include "fiscal/nfe/uNFe.h"

#include <gtest/gtest.h>

TEST(TNFe, ANewModelIsEmptyWithItsDefaults)
{
    TNFe nfe;
    EXPECT_EQ(nfe.det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.ide.NFref.Count(), 0);
    EXPECT_EQ(nfe.transp.vol.Count(), 0);
    EXPECT_TRUE(nfe.pag.vTroco.isZero());
    // Both addresses start with country 1058 and BRASIL, and CRT starts at the value written as 3.
    EXPECT_EQ(nfe.emit.enderEmit.cPais, 1058);
    EXPECT_EQ(nfe.emit.enderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(nfe.dest.enderDest.cPais, 1058);
    EXPECT_EQ(nfe.dest.enderDest.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(CRTToStr(nfe.emit.CRT), QStringLiteral("3"));
    EXPECT_EQ(nfe.procNFe.nProt, QString());
}

TEST(TNFe, VersionHelpers)
{
    TNFe nfe;
    // A new model is at version 2.0, and AtributoVersao always prints two decimals: 3.1 gives 3.10
    // and 4 gives 4.00.
    EXPECT_DOUBLE_EQ(nfe.infNFe.VersaoDocumento(), 2.0);
    EXPECT_EQ(nfe.infNFe.AtributoVersao(), QStringLiteral("versao=\"2.00\""));
    nfe.infNFe.versao = 3.1;
    EXPECT_EQ(nfe.infNFe.AtributoVersao(), QStringLiteral("versao=\"3.10\""));
    nfe.infNFe.versao = 4;
    EXPECT_DOUBLE_EQ(nfe.infNFe.VersaoDocumento(), 4.0);
    EXPECT_EQ(nfe.infNFe.AtributoVersao(), QStringLiteral("versao=\"4.00\""));
}

TEST(TNFe, NewEntriesHaveNoIndicatorCodes)
{
    TNFe nfe;
    TpagCollectionItem &pag = nfe.pag.Add();
    // New payment and item entries leave indPag and indEscala unset, and that converts to an empty
    // string instead of a code.
    EXPECT_EQ(IndicadorPagamentoToStr(pag.indPag), QString());
    TDetCollectionItem &item = nfe.det.Add();
    EXPECT_EQ(IndEscalaToStr(item.prod.indEscala), QString());
}

TEST(TNFe, ListsCreateEntriesWithTheirSubGroups)
{
    TNFe nfe;
    TDetCollectionItem &item = nfe.det.Add();
    TDICollectionItem &di = item.prod.DI.Add();
    di.adi.Add().nAdicao = 1;
    TVolCollectionItem &vol = nfe.transp.vol.Add();
    vol.lacres.Add().nLacre = QStringLiteral("L1");
    TNFrefCollectionItem &ref = nfe.ide.NFref.Add();
    ref.refNF.nNF = 5;
    EXPECT_EQ(nfe.det.Items(0).prod.DI[0].adi[0].nAdicao, 1);
    EXPECT_EQ(nfe.transp.vol[0].lacres[0].nLacre, QStringLiteral("L1"));
    EXPECT_EQ(nfe.ide.NFref[0].refNF.nNF, 5);
    // Items checks bounds: only index 0 exists here, so index 1 throws out_of_range.
    EXPECT_THROW(nfe.det.Items(1), std::out_of_range);

    // Entries keep their place while the list grows.
    for (int i = 0; i < 100; ++i)
        nfe.det.Add();
    // The reference returned by the first Add is still valid after 100 more, so growing the list
    // does not move its entries.
    EXPECT_EQ(&nfe.det[0], &item);
    nfe.det.Clear();
    EXPECT_EQ(nfe.det.Count(), 0);
}
