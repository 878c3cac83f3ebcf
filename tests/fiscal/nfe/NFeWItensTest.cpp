/*
 * Checks the GTIN validator and how the writer emits item product data: bar codes, the
 * homologation description, CEST and its companion tags, import declarations, fuel data, medicine,
 * service items, order fields, item numbers, export details and batches. Each test builds an
 * invoice from a factory, writes it with EscreverNFe, and checks the XML text, the ok flag or the
 * alert list. Several tests change one field and write again, so later checks depend on the
 * earlier changes.
 */
#include "NFeFabrica.h"
#include "TextoXml.h"

#include "support/QtGTest.h"

#include "fiscal/nfe/fscGTIN.h"
#include "fiscal/nfe/uNFeW.h"

#include <gtest/gtest.h>

TEST(ValidarGTIN, ChecksLengthDigitsAndCheckDigit)
{
    // One valid code per accepted length: 13, 8, 12 and 14 digits. The failures that follow each
    // trigger a different message. They are a wrong last digit, nine digits, a letter O in place
    // of a zero, and an empty string.
    for (const char *valido : {"7897846901683", "96385074", "036000291452", "17897846901680"})
        EXPECT_EQ(ValidarGTIN(QString::fromLatin1(valido)), QString()) << valido;
    EXPECT_EQ(ValidarGTIN(QStringLiteral("7897846901684")),
              QStringLiteral("GTIN inválido: dígito verificador incorreto [7897846901684]"));
    EXPECT_EQ(ValidarGTIN(QStringLiteral("789784690")),
              QStringLiteral("GTIN inválido: deve ter 8, 12, 13 ou 14 dígitos [789784690]"));
    EXPECT_EQ(ValidarGTIN(QStringLiteral("78978469O1683")),
              QStringLiteral("GTIN inválido: deve conter apenas dígitos [78978469O1683]"));
    EXPECT_EQ(ValidarGTIN(QString()), QStringLiteral("GTIN não informado"));
}

TEST(TNFeWItens, BarCodesAreCheckedUnlessEmptyOrWithoutGTIN)
{
    TNFe nfe;
    NFeBase(nfe);
    TProd &p = nfe.det[0].prod;
    // An empty cEAN is written as an empty element, and SEM GTIN passes without an alert.
    p.cEAN.clear();
    p.cEANTrib = QStringLiteral("SEM GTIN");
    TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.ok) << r.alertas.join('\n').toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<cProd>P0001</cProd><cEAN/><xProd>")));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<cEANTrib>SEM GTIN</cEANTrib>")));

    // A wrong check digit raises one alert built from the validator's message, yet the value is
    // still written.
    p.cEAN = QStringLiteral("7897846901684");
    r = EscreverNFe(nfe);
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<det nItem=\"1\"><prod> ID:I03/cEAN(Código de Barra do Item) - "
                                                    "GTIN inválido: dígito verificador incorreto [7897846901684].")});
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<cEAN>7897846901684</cEAN>")));
}

TEST(TNFeWItens, HomologationDescriptionOnlyOnTheFirstItemOfAnNFCe)
{
    // In an NFC-e only the first item's description is replaced by this text. The added second
    // item keeps its own, and the model 55 base invoice never gets it.
    const QString homologacao = QStringLiteral("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
                                               "FISCAL</xProd>");
    TNFe nfce;
    NFeVendaConsumidor(nfce);
    NovoItem(nfce, QStringLiteral("5102"), Moeda(1), 1.0, Moeda(1));
    const TEscritaNFe r = EscreverNFe(nfce);
    EXPECT_TRUE(ElementoXml(r.xml, QStringLiteral("det"), 1).contains(homologacao));
    EXPECT_TRUE(ElementoXml(r.xml, QStringLiteral("det"), 2).contains(QStringLiteral("<xProd>Produto de teste 2</xProd>")));

    TNFe nfe;
    NFeBase(nfe);
    EXPECT_FALSE(EscreverNFe(nfe).xml.contains(homologacao));
}

TEST(TNFeWItens, CESTWithScaleIndicatorAndManufacturer)
{
    TNFe nfe;
    NFeBase(nfe);
    TProd &p = nfe.det[0].prod;
    // CEST is written without its dots and is followed by indEscala and CNPJFab. cBenef comes just
    // before CFOP.
    p.CEST = QStringLiteral("17.056.00");
    p.indEscala = TfscIndEscala::ieNaoRelevante;
    p.CNPJFab = QStringLiteral("25663791000160");
    p.cBenef = QStringLiteral("SP123456");
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<NCM>19059020</NCM><CEST>1705600</CEST><indEscala>N</indEscala>"
                                                          "<CNPJFab>25663791000160</CNPJFab><cBenef>SP123456</cBenef>"
                                                          "<CFOP>5102</CFOP>")));
    // Without CEST, indEscala and CNPJFab are dropped too, but cBenef stays.
    p.CEST.clear();
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<NCM>19059020</NCM><cBenef>SP123456</cBenef><CFOP>")));
    // Under layout 3.10 CEST goes straight to CFOP, and indEscala, CNPJFab and cBenef are all left
    // out.
    nfe.infNFe.versao = 3.1;
    p.CEST = QStringLiteral("17.056.00");
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<NCM>19059020</NCM><CEST>1705600</CEST><CFOP>")));
}

TEST(TNFeWItens, AFRMMIsRequiredForMaritimeTransportOnly)
{
    TNFe nfe;
    NFeImportacao(nfe);
    TDICollectionItem &di = nfe.det[0].prod.DI[0];
    // With the factory's transport, written as 1, vAFRMM is written even at zero. With road
    // transport it disappears and tpIntermedio follows.
    di.vAFRMM = Moeda(0);
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM>")));
    di.tpViaTransp = TfscViaTransporte::vtRodoviaria;
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<tpViaTransp>7</tpViaTransp><tpIntermedio>1</tpIntermedio>")));
}

TEST(TNFeWItens, ImportDeclarationNumberIsChecked)
{
    TNFe nfe;
    NFeImportacao(nfe);
    // A non-numeric DI number raises an invalid-content alert under the DI path.
    nfe.det[0].prod.DI[0].nDI = QStringLiteral("ABC");
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.alertas.contains(QStringLiteral("TAG:<det nItem=\"1\"><prod><DI> ID:I19/nDI(Numero do Documento de "
                                                  "Importação DI/DSI/DA) - Conteúdo inválido.")))
        << r.alertas.join('\n').toStdString();
}

TEST(TNFeWItens, LiquefiedGasSharesOfAHundredHaveTwoDecimals)
{
    TNFe nfe;
    NFeCombustivel(nfe);
    TComb &comb = nfe.det[0].prod.comb;
    comb.cProdANP = 210203001;
    comb.descANP = QStringLiteral("GLP");
    // A share of 100 is written with two decimals, while the other shares keep four.
    comb.pGLP = Moeda(100);
    comb.pGNn = Moeda(99.5);
    comb.pGNi = Moeda(0.5);
    comb.vPart = Moeda(120.5);
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<cProdANP>210203001</cProdANP><descANP>GLP</descANP>"
                                                          "<pGLP>100.00</pGLP><pGNn>99.5000</pGNn><pGNi>0.5000</pGNi>"
                                                          "<vPart>120.50</vPart><UFCons>SP</UFCons>")));
}

TEST(TNFeWItens, FuelWithCIDEAndPumpMeter)
{
    TNFe nfe;
    NFeCombustivel(nfe);
    // CODIF and qTemp go between descANP and UFCons, ahead of the CIDE and pump-meter groups the
    // factory fills. The meter readings carry three decimals.
    nfe.det[0].prod.comb.CODIF = QStringLiteral("123456789");
    nfe.det[0].prod.comb.qTemp = Moeda(40.1);
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(
        QStringLiteral("<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA C COMUM</descANP>"
                       "<CODIF>123456789</CODIF><qTemp>40.1000</qTemp><UFCons>SP</UFCons><CIDE><qBCProd>40.1230</qBCProd>"
                       "<vAliqProd>0.1000</vAliqProd><vCIDE>4.01</vCIDE></CIDE><encerrante><nBico>3</nBico>"
                       "<nBomba>1</nBomba><nTanque>2</nTanque><vEncIni>102345.125</vEncIni><vEncFin>102385.248</vEncFin>"
                       "</encerrante></comb>")));
}

TEST(TNFeWItens, OnlyOneMedicinePerItemFromLayout400)
{
    TNFe nfe;
    NFeBase(nfe);
    // Two med entries on one item are both written, but the single alert reports that the maximum
    // is one.
    for (const char *codigo : {"1234567890123", "ISENTO"}) {
        TmedCollectionItem &m = nfe.det[0].prod.med.Add();
        m.cProdANVISA = QString::fromLatin1(codigo);
        m.vPMC = Moeda(10);
    }
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_EQ(Ocorrencias(r.xml, QStringLiteral("<med>")), 2);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<med><cProdANVISA>ISENTO</cProdANVISA><vPMC>10.00</vPMC></med>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<det nItem=\"1\"><prod> ID:K01/med(Numero do item) - Número de "
                                                    "ocorrências maior que o máximo permitido - Máximo 1.")});

    // ISENTO passed in the first write, but a non-numeric code such as ABCDEF gives an
    // invalid-value alert.
    nfe.det[0].prod.med[1].cProdANVISA = QStringLiteral("ABCDEF");
    EXPECT_TRUE(EscreverNFe(nfe).alertas.contains(
        QStringLiteral("TAG:<det nItem=\"1\"><prod><med> ID:K01a/cProdANVISA(Código de Produto da ANVISA) - Valor "
                       "inválido..")));
}

TEST(TNFeWItens, ServiceItemGetsIPIAndISSQNButNoICMSNorII)
{
    TNFe nfe;
    NFeServicoISSQN(nfe);
    // This service item gets IPI and ISSQN but neither ICMS nor II. cEnq is filled with 999, and
    // vAliq has four decimals here, unlike the ServiceTaxByLayout output.
    nfe.det[0].prod.CFOP = QStringLiteral("3933");
    nfe.det[0].imposto.IPI.CST = TfscCSTIPI::ipi53;
    const TEscritaNFe r = EscreverNFe(nfe);
    const QString imposto = ElementoXml(r.xml, QStringLiteral("imposto"));
    EXPECT_TRUE(imposto.startsWith(QStringLiteral("<imposto><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"
                                                  "<ISSQN><vBC>21.00</vBC><vAliq>5.0000</vAliq><vISSQN>1.05</vISSQN>"
                                                  "<cMunFG>3550308</cMunFG><cListServ>01.07</cListServ>"
                                                  "<indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN><PIS>")))
        << imposto.toStdString();
    EXPECT_FALSE(imposto.contains(QStringLiteral("<ICMS>")));
    EXPECT_FALSE(imposto.contains(QStringLiteral("<II>")));
}

TEST(TNFeWItens, OrderItemNumberShorterThanSixDigits)
{
    TNFe nfe;
    NFeBase(nfe);
    // A two-character nItemPed is still written, with one alert that it is below the minimum
    // length.
    nfe.det[0].prod.xPed = QStringLiteral("PED-77");
    nfe.det[0].prod.nItemPed = QStringLiteral("12");
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<xPed>PED-77</xPed><nItemPed>12</nItemPed>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<det nItem=\"1\"><prod> ID:I31/nItemPed(Item do Pedido de "
                                                    "Compra da DI – adição) - Tamanho menor que o mínimo permitido "
                                                    "[12].")});
}

TEST(TNFeWItens, ItemNumberComesFromTheProduct)
{
    TNFe nfe;
    NFeBase(nfe);
    // The nItem attribute comes from prod.nItem, not from the item's position, and infAdProd is
    // written after imposto.
    nfe.det[0].prod.nItem = 7;
    nfe.det[0].infAdProd = QStringLiteral("Lote 42");
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<det nItem=\"7\"><prod>")));
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("</imposto><infAdProd>Lote 42</infAdProd></det>")));
}

TEST(TNFeWItens, ExportDetailsAndBatches)
{
    TNFe nfe;
    NFeExportacao(nfe);
    TProd &p = nfe.det[0].prod;
    TRastroCollectionItem &lote = p.rastro.Add();
    lote.nLote = QStringLiteral("L2026-11");
    lote.qLote = Moeda(2);
    lote.dFab = QDateTime(QDate(2026, 10, 1), QTime(0, 0), Qt::UTC);
    lote.dVal = QDateTime(QDate(2027, 10, 1), QTime(0, 0), Qt::UTC);
    // An export invoice with one batch writes without alerts. The export item carries its nRE, key
    // and quantity, qLote has three decimals, and the batch dates are written as dates only.
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.ok) << r.alertas.join('\n').toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<detExport><exportInd><nRE>") + p.detExport[0].nRE
                               + QStringLiteral("</nRE><chNFe>35180834128745000152550010000476121675985748</chNFe>"
                                                "<qExport>2.0000</qExport></exportInd></detExport>")));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<rastro><nLote>L2026-11</nLote><qLote>2.000</qLote>"
                                              "<dFab>2026-10-01</dFab><dVal>2027-10-01</dVal></rastro>")));
}
