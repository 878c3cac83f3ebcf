/*
 * Checks how the writer emits each tax group of an item: IPI, II, PIS, COFINS, their substitution
 * forms, ISSQN, the interstate partition and returned goods. Invoices come from the test factories
 * and are written with EscreverNFe. Imposto cuts one group out of the item's imposto element, so
 * an empty result means the group was not written. Several tests also compare the alert list
 * returned with the XML.
 */
#include "NFeFabrica.h"
#include "TextoXml.h"

#include "support/QtGTest.h"

#include "fiscal/nfe/uNFeW.h"

#include <gtest/gtest.h>

namespace {

QString Imposto(TNFe &NFe, const QString &Grupo)
{
    // Extracts the item's imposto element first and then the named group inside it. The tests rely
    // on an empty string when the group is absent.
    return ElementoXml(ElementoXml(EscreverNFe(NFe).xml, QStringLiteral("imposto")), Grupo);
}

} // namespace

TEST(TNFeWImpostos, IPIGroups)
{
    // A consumer invoice from NFeVendaConsumidor gets no IPI group even with a CST and a value.
    TNFe nfce;
    NFeVendaConsumidor(nfce);
    nfce.det[0].imposto.IPI.CST = TfscCSTIPI::ipi50;
    nfce.det[0].imposto.IPI.vIPI = Moeda(1);
    EXPECT_EQ(Imposto(nfce, QStringLiteral("IPI")), QString());

    TNFe nfe;
    NFeBase(nfe);
    TIPI &ipi = nfe.det[0].imposto.IPI;
    // With no IPI CST on the base invoice the group is absent and cEnq stays empty.
    EXPECT_EQ(Imposto(nfe, QStringLiteral("IPI")), QString());
    EXPECT_EQ(ipi.cEnq, QString());

    ipi.CST = TfscCSTIPI::ipi50;
    EXPECT_EQ(Imposto(nfe, QStringLiteral("IPI")),
              QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI>"
                             "<vIPI>0.00</vIPI></IPITrib></IPI>"));
    // Writing fills the invoice's own cEnq with 999, so the writer changes its input. The next
    // step overwrites it with 301 and expects that value kept.
    EXPECT_EQ(ipi.cEnq, QStringLiteral("999"));

    ipi.CST = TfscCSTIPI::ipi53;
    ipi.cEnq = QStringLiteral("301");
    EXPECT_EQ(Imposto(nfe, QStringLiteral("IPI")),
              QStringLiteral("<IPI><cEnq>301</cEnq><IPINT><CST>53</CST></IPINT></IPI>"));

    ipi.CST = TfscCSTIPI::ipi99;
    // Both the value form (vBC) and the unit form (qUnid, vUnid) are set. Only the unit form
    // appears in IPITrib, and exactly one alert about combining them is raised.
    ipi.vBC = Moeda(100);
    ipi.qUnid = Moeda(2);
    ipi.vUnid = Moeda(1.5);
    ipi.vIPI = Moeda(3);
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<IPITrib><CST>99</CST><qUnid>2.0000</qUnid><vUnid>1.5000</vUnid>"
                                              "<vIPI>3.00</vIPI></IPITrib>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<det nItem=\"1\"><imposto><IPI> ID:O07/IPITrib(IPI Tributável) - As "
                                                    "TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as "
                                                    "TAG <qUnid> e <vUnid>.")});
}

TEST(TNFeWImpostos, ImportTaxForAForeignCFOPEvenWhenZero)
{
    TNFe nfe;
    NFeBase(nfe);
    EXPECT_EQ(Imposto(nfe, QStringLiteral("II")), QString());
    // CFOP 3102 makes II appear with all four values at zero.
    nfe.det[0].prod.CFOP = QStringLiteral("3102");
    EXPECT_EQ(Imposto(nfe, QStringLiteral("II")),
              QStringLiteral("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"));
    nfe.det[0].prod.CFOP = QStringLiteral("5102");
    // Back on CFOP 5102, a non-zero vIOF alone is enough for the whole II group to be written.
    nfe.det[0].imposto.II.vIOF = Moeda(0.5);
    EXPECT_EQ(Imposto(nfe, QStringLiteral("II")),
              QStringLiteral("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.50</vIOF></II>"));
}

TEST(TNFeWImpostos, PISAndCOFINSGroupsBySituation)
{
    struct Caso {
        int modelo;
        TfscCSTPIS cst;
        QString pis;
    };
    using enum TfscCSTPIS;
    // Model 65 omits taxed PIS 01 but writes 07 as PISNT and 49 as PISOutr. Model 55 writes the
    // matching sub-group, with zero values, for each situation.
    const Caso casos[] = {
        {65, pis01, QString()},
        {65, pis07, QStringLiteral("<PIS><PISNT><CST>07</CST></PISNT></PIS>")},
        {55, pis01, QStringLiteral("<PIS><PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS>"
                                   "</PISAliq></PIS>")},
        {55, pis03, QStringLiteral("<PIS><PISQtde><CST>03</CST><qBCProd>0.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"
                                   "<vPIS>0.00</vPIS></PISQtde></PIS>")},
        {65, pis49, QStringLiteral("<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS>"
                                   "</PISOutr></PIS>")},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        NFeBase(nfe);
        nfe.ide.mod = c.modelo;
        // PIS is reset so that the CST is the only field differing from a default.
        nfe.det[0].imposto.PIS = TPIS();
        nfe.det[0].imposto.PIS.CST = c.cst;
        EXPECT_EQ(Imposto(nfe, QStringLiteral("PIS")), c.pis) << c.modelo << " " << CSTPISToStr(c.cst).toStdString();
    }

    TNFe nfe;
    NFeBase(nfe);
    TCOFINS &cofins = nfe.det[0].imposto.COFINS;
    // Only the unit form appears in COFINSOutr, yet the one alert about combining both forms is
    // still expected.
    cofins.CST = TfscCSTCOFINS::cof99;
    cofins.qBCProd = Moeda(10);
    cofins.vAliqProd = Moeda(0.25);
    cofins.vCOFINS = Moeda(2.5);
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<COFINS><COFINSOutr><CST>99</CST><qBCProd>10.0000</qBCProd>"
                                              "<vAliqProd>0.2500</vAliqProd><vCOFINS>2.50</vCOFINS></COFINSOutr>"
                                              "</COFINS>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<det nItem=\"1\"><imposto><COFINS> ID:S05/COFINSOutr(Grupo "
                                                    "COFINS outras operações) - As TAG <vBC> e <pCOFINS> não podem "
                                                    "ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")});
}

TEST(TNFeWImpostos, STContributionsWithBothFormsGiveTwoGroups)
{
    TNFe nfe;
    NFeBase(nfe);
    TPISST &pisst = nfe.det[0].imposto.PISST;
    pisst.vBC = Moeda(10);
    pisst.pPIS = Moeda(1.65);
    pisst.qBCProd = Moeda(5);
    pisst.vAliqProd = Moeda(0.1);
    pisst.vPIS = Moeda(0.17);
    // Both forms on PIS ST give two PISST groups in a row, percent form first, plus a single
    // alert.
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("</PIS><PISST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS></PISST>"
                                              "<PISST><qBCProd>5.0000</qBCProd><vAliqProd>0.1000</vAliqProd>"
                                              "<vPIS>0.17</vPIS></PISST><COFINS>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<det nItem=\"1\"><imposto> ID:R01/PISST(Grupo PIS Substituição "
                                                    "Tributária) - As TAG <vBC> e <pPIS> não podem ser informadas em "
                                                    "conjunto com as TAG <qBCProd> e <vAliqProd>.")});

    TNFe cofins;
    NFeBase(cofins);
    cofins.det[0].imposto.COFINSST.vBC = Moeda(10);
    cofins.det[0].imposto.COFINSST.pCOFINS = Moeda(7.6);
    cofins.det[0].imposto.COFINSST.vCOFINS = Moeda(0.76);
    // COFINS ST with the percent form gives one group, which is the last inside imposto.
    EXPECT_TRUE(EscreverNFe(cofins).xml.contains(QStringLiteral("</COFINS><COFINSST><vBC>10.00</vBC><pCOFINS>7.6000</pCOFINS>"
                                                             "<vCOFINS>0.76</vCOFINS></COFINSST></imposto>")));
}

TEST(TNFeWImpostos, ServiceTaxByLayout)
{
    TNFe nfe;
    NFeServicoISSQN(nfe);
    TISSQN &iss = nfe.det[0].imposto.ISSQN;
    // The same ISSQN across layouts. 2.00 writes cSitTrib as N, 3.00 drops it, and 4.00 adds
    // vDeducao and indISS after cListServ.
    iss.cSitTrib = TfscSituacaoTributariaISSQN::stNormal;
    iss.vDeducao = Moeda(1);
    nfe.infNFe.versao = 2.0;
    const QString v200 = Imposto(nfe, QStringLiteral("ISSQN"));
    EXPECT_EQ(v200, QStringLiteral("<ISSQN><vBC>21.00</vBC><vAliq>5.00</vAliq><vISSQN>1.05</vISSQN><cMunFG>3550308"
                                   "</cMunFG><cListServ>01.07</cListServ><cSitTrib>N</cSitTrib></ISSQN>"));
    nfe.infNFe.versao = 3.0;
    EXPECT_EQ(Imposto(nfe, QStringLiteral("ISSQN")),
              QStringLiteral("<ISSQN><vBC>21.00</vBC><vAliq>5.00</vAliq><vISSQN>1.05</vISSQN><cMunFG>3550308</cMunFG>"
                             "<cListServ>01.07</cListServ></ISSQN>"));
    nfe.infNFe.versao = 4.0;
    EXPECT_TRUE(Imposto(nfe, QStringLiteral("ISSQN"))
                    .contains(QStringLiteral("<cListServ>01.07</cListServ><vDeducao>1.00</vDeducao><indISS>1</indISS>")));
}

TEST(TNFeWImpostos, InterstatePartitionOnlyWithItsShare)
{
    TNFe nfe;
    NFeInterestadualComST(nfe);
    // The second item's partition group ends its imposto.
    EXPECT_TRUE(ElementoXml(EscreverNFe(nfe).xml, QStringLiteral("det"), 2)
                    .contains(QStringLiteral("<ICMSUFDest><vBCUFDest>80.00</vBCUFDest><vBCFCPUFDest>80.00</vBCFCPUFDest>"
                                             "<pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>20.0000</pICMSUFDest>"
                                             "<pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart>"
                                             "<vFCPUFDest>1.60</vFCPUFDest><vICMSUFDest>6.40</vICMSUFDest>"
                                             "<vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest></imposto>")));
    // A zero destination share removes ICMSUFDest from the whole document.
    nfe.det[1].imposto.ICMSUFDest.pICMSInterPart = Moeda(0);
    EXPECT_FALSE(EscreverNFe(nfe).xml.contains(QStringLiteral("<ICMSUFDest>")));
}

TEST(TNFeWImpostos, ReturnedGoods)
{
    TNFe nfe;
    NFeDevolucao(nfe);
    // impostoDevol sits between imposto and infAdProd, and a zero pDevol drops it entirely.
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("</imposto><impostoDevol><pDevol>100.00</pDevol><IPI>"
                                                          "<vIPIDevol>1.05</vIPIDevol></IPI></impostoDevol><infAdProd>")));
    nfe.det[0].pDevol = Moeda(0);
    EXPECT_FALSE(EscreverNFe(nfe).xml.contains(QStringLiteral("impostoDevol")));
}
