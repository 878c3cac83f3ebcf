/*
 * Tests the writer's totals, transport, billing, payment, additional-information, export,
 * cane-supply and technical-responsible groups. Most cases write a factory-built model and compare
 * one group, taken from the output by tag through GrupoTotais. Other cases inspect the full XML
 * and alert list returned by EscreverNFe. Several cases change infNFe.versao to show how a group
 * is laid out or dropped in older layouts.
 */
#include "NFeFabrica.h"
#include "TextoXml.h"

#include "support/QtGTest.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFeW.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// Writes the whole document again on every call, so model changes between calls take effect. The
// result is the chosen occurrence of Tag, or an empty string when no such element exists.
QString GrupoTotais(TNFe &NFe, const QString &Tag, int Ocorrencia = 1)
{
    return ElementoXml(EscreverNFe(NFe).xml, Tag, Ocorrencia);
}

} // namespace

TEST(TNFeWTotais, ICMSTotalsOfLayout400)
{
    TNFe nfe;
    NFeBase(nfe);
    // In layout 4.00 every ICMSTot field in this list is written even when zero, always in this
    // fixed order.
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("ICMSTot")),
              QStringLiteral("<ICMSTot><vBC>21.00</vBC><vICMS>3.78</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                             "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                             "<vProd>21.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
                             "<vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.14</vPIS>"
                             "<vCOFINS>0.63</vCOFINS><vOutro>0.00</vOutro><vNF>21.00</vNF></ICMSTot>"));
    // vICMSUFDest and vTotTrib appear only when set: vICMSUFDest after vICMSDeson, and vTotTrib
    // after vNF.
    nfe.total.ICMSTot.vICMSUFDest = Moeda(6.4);
    nfe.total.ICMSTot.vTotTrib = Moeda(4.2);
    const QString tot = GrupoTotais(nfe, QStringLiteral("ICMSTot"));
    EXPECT_TRUE(tot.contains(QStringLiteral("<vICMSDeson>0.00</vICMSDeson><vICMSUFDest>6.40</vICMSUFDest><vFCP>")));
    EXPECT_TRUE(tot.endsWith(QStringLiteral("<vNF>21.00</vNF><vTotTrib>4.20</vTotTrib></ICMSTot>")));
    // Without service items or retentions, ISSQNtot and retTrib are omitted entirely.
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("ISSQNtot")), QString());
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("retTrib")), QString());
}

TEST(TNFeWTotais, ServiceTotalsAndRetentions)
{
    TNFe nfe;
    NFeServicoISSQN(nfe);
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("ISSQNtot")),
              QStringLiteral("<ISSQNtot><vServ>21.00</vServ><vBC>21.00</vBC><vISS>1.05</vISS><vPIS>0.14</vPIS>"
                             "<vCOFINS>0.63</vCOFINS><dCompet>2026-11-20</dCompet><cRegTrib>6</cRegTrib></ISSQNtot>"));
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("retTrib")), QStringLiteral("<retTrib><vRetPIS>0.14</vRetPIS></retTrib>"));
    // With rtNenhum, the cRegTrib element is dropped from ISSQNtot.
    nfe.total.ISSQNtot.cRegTrib = TfscRegimeTributarioISSQN::rtNenhum;
    EXPECT_FALSE(GrupoTotais(nfe, QStringLiteral("ISSQNtot")).contains(QStringLiteral("cRegTrib")));
}

TEST(TNFeWTotais, CarrierGroups)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.transp.transporta.CNPJCPF = QStringLiteral("25663791000160");
    // A carrier with only a document set yields a transporta holding just CNPJ.
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("transporta")),
              QStringLiteral("<transporta><CNPJ>25663791000160</CNPJ></transporta>"));

    // An unknown UF is still accepted into the model but adds an invalid-content alert under
    // transp/transporta.
    nfe.transp.transporta.UF = QStringLiteral("XX");
    EXPECT_TRUE(EscreverNFe(nfe).alertas.contains(
        QStringLiteral("TAG:<transp><transporta> ID:X10/UF(Sigla da UF) - Conteúdo inválido.")));

    TNFe retencao;
    NFeBase(retencao);
    retencao.transp.retTransp.cMunFG = 3550308;
    // Setting only cMunFG writes the whole retTransp group, with zero amounts and an empty CFOP
    // element.
    EXPECT_EQ(GrupoTotais(retencao, QStringLiteral("retTransp")),
              QStringLiteral("<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                             "<vICMSRet>0.00</vICMSRet><CFOP/><cMunFG>3550308</cMunFG></retTransp>"));

    TNFe interestadual;
    NFeInterestadualComST(interestadual);
    // Six trailers are all written, and the one excess over the limit of 5 adds a single alert.
    for (int i = 0; i < 6; ++i) {
        TreboqueCollectionItem &r = interestadual.transp.reboque.Add();
        r.placa = QStringLiteral("REB%1A23").arg(i);
        r.UF = QStringLiteral("SP");
    }
    const TEscritaNFe r = EscreverNFe(interestadual);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<transp><modFrete>0</modFrete><transporta><CNPJ>25663791000160</CNPJ>"
                                              "<xNome>Transportes Rapidos &amp; Cia</xNome><IE>ISENTO</IE>")));
    EXPECT_TRUE(r.xml.contains(QStringLiteral("</transporta><veicTransp><placa>ABC1D23</placa><UF>SP</UF></veicTransp>"
                                              "<reboque><placa>REB0A23</placa><UF>SP</UF></reboque>")));
    EXPECT_EQ(Ocorrencias(r.xml, QStringLiteral("<reboque>")), 6);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<vol><qVol>2</qVol><esp>CAIXA</esp><pesoL>25.500</pesoL><pesoB>26.125"
                                              "</pesoB><lacres><nLacre>L-0001</nLacre></lacres></vol></transp>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<transp> ID:X22/reboque(Reboque) - Número de ocorrências maior "
                                                    "que o máximo permitido - Máximo 5.")});
}

TEST(TNFeWTotais, InvoiceFieldsRequiredByOption)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.cobr.fat.nFat = QStringLiteral("001");
    // By default vOrig, vDesc and vLiq are written even when zero. With CamposFatObrigatorios
    // false, only the fields that are set remain.
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("cobr")),
              QStringLiteral("<cobr><fat><nFat>001</nFat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>0.00</vLiq></fat>"
                             "</cobr>"));
    const TEscritaNFe semObrigatorios = EscreverNFe(nfe, [](TNFeW &w) { w.Opcoes.CamposFatObrigatorios = false; });
    EXPECT_EQ(ElementoXml(semObrigatorios.xml, QStringLiteral("cobr")),
              QStringLiteral("<cobr><fat><nFat>001</nFat></fat></cobr>"));

    // Resetting fat to a default TFat removes the fat group entirely, leaving only dup inside
    // cobr.
    nfe.cobr.fat = TFat();
    TDupCollectionItem &d = nfe.cobr.dup.Add();
    d.nDup = QStringLiteral("001");
    d.dVenc = DataHoraFiscal(QDate(2026, 12, 20));
    d.vDup = Moeda(21);
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("cobr")),
              QStringLiteral("<cobr><dup><nDup>001</nDup><dVenc>2026-12-20</dVenc><vDup>21.00</vDup></dup></cobr>"));
}

TEST(TNFeWTotais, PaymentsByLayout)
{
    TNFe nfe;
    NFeBase(nfe);
    // pag[0] is the payment line that NFeBase already created, so the card payment added here
    // becomes the second detPag.
    nfe.pag[0].vPag = Moeda(15);
    TpagCollectionItem &cartao = nfe.pag.Add();
    cartao.tPag = TfscFormaPagamento::fpCartaoCredito;
    cartao.vPag = Moeda(6);
    cartao.tpIntegra = TfscTipoIntegracao::tiPagIntegrado;
    cartao.CNPJ = QStringLiteral("01027058000191");
    cartao.tBand = TfscBandeiraCartao::bcMasterCard;
    cartao.cAut = QStringLiteral("A1B2C3");
    cartao.indPag = TfscIndicadorPagamento::ipPrazo;
    // indPag is written only for the detPag that sets it, and it comes before tPag. tpIntegra,
    // CNPJ, tBand and cAut go into a card group.
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("pag")),
              QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>15.00</vPag></detPag><detPag><indPag>1</indPag>"
                             "<tPag>03</tPag><vPag>6.00</vPag><card><tpIntegra>1</tpIntegra><CNPJ>01027058000191</CNPJ>"
                             "<tBand>02</tBand><cAut>A1B2C3</cAut></card></detPag></pag>"));
    nfe.pag.vTroco = Moeda(4);
    // vTroco is appended after the last detPag.
    EXPECT_TRUE(GrupoTotais(nfe, QStringLiteral("pag")).endsWith(QStringLiteral("</detPag><vTroco>4.00</vTroco></pag>")));

    TNFe nfce;
    NFeVendaConsumidor(nfce);
    nfce.infNFe.versao = 3.1;
    const TEscritaNFe v310 = EscreverNFe(nfce);
    // Layout 3.10 writes each payment as its own pag element with no detPag wrapper, and it never
    // writes vTroco.
    EXPECT_TRUE(v310.xml.contains(QStringLiteral("</transp><pag><tPag>04</tPag><vPag>10.00</vPag><card><tpIntegra>2"
                                                 "</tpIntegra></card></pag><pag><tPag>01</tPag><vPag>16.00</vPag></pag>"
                                                 "<infAdic>")));
    EXPECT_FALSE(v310.xml.contains(QStringLiteral("vTroco")));
}

TEST(TNFeWTotais, ObservationFieldsAndTheirNames)
{
    TNFe nfe;
    NFeBase(nfe);
    TobsContCollectionItem &obs = nfe.infAdic.obsCont.Add();
    obs.xCampo = QStringLiteral("CampoComVinteEUmChar");
    // The name becomes 21 characters, one more than the 20-character literal. It is still written
    // in full and produces one alert for exceeding the maximum length.
    obs.xCampo += QLatin1Char('X');
    obs.xTexto = QStringLiteral("valor");
    TprocRefCollectionItem &proc = nfe.infAdic.procRef.Add();
    proc.nProc = QStringLiteral("0001234-56.2026");
    proc.indProc = TfscOrigemProcesso::opJusticaFederal;
    const TEscritaNFe r = EscreverNFe(nfe);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<infAdic><infCpl>Documento emitido por ME ou EPP</infCpl>"
                                              "<obsCont xCampo=\"CampoComVinteEUmCharX\"><xTexto>valor</xTexto></obsCont>"
                                              "<procRef><nProc>0001234-56.2026</nProc><indProc>1</indProc></procRef>"
                                              "</infAdic>")));
    EXPECT_EQ(r.alertas, QStringList{QStringLiteral("TAG:<infAdic> ID:ZO5/xCampo(Identificação do Campo) - Tamanho "
                                                    "maior que o máximo permitido.")});
}

TEST(TNFeWTotais, ExportPurchaseAndSugarCane)
{
    TNFe nfe;
    NFeExportacao(nfe);
    nfe.compra.xPed = QStringLiteral("PO-991");
    // exporta and compra follow infAdic and come before infRespTec.
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(
        QStringLiteral("</infAdic><exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Porto de Santos</xLocExporta>"
                       "<xLocDespacho>Recinto Alfandegado Santos</xLocDespacho></exporta><compra><xPed>PO-991</xPed>"
                       "</compra><infRespTec>")));

    TNFe cana;
    NFeBase(cana);
    cana.cana.safra = QStringLiteral("2026/2027");
    cana.cana.ref = QStringLiteral("11/2026");
    // Thirty-two daily entries are all written, one over the limit of 31, so the first alert
    // reports that limit.
    for (int dia = 1; dia <= 32; ++dia) {
        TForDiaCollectionItem &f = cana.cana.forDia.Add();
        f.dia = dia;
        f.qtde = Moeda(10);
    }
    cana.cana.qTotMes = 320;
    TDeducCollectionItem &d = cana.cana.deduc.Add();
    d.xDed = QStringLiteral("Taxa");
    d.vDed = Moeda(1);
    const TEscritaNFe r = EscreverNFe(cana);
    // Cane quantities are written with ten decimals, while vDed and vFor use two. qTotAnt and
    // qTotGer appear as zero even though they are never set.
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<cana><safra>2026/2027</safra><ref>11/2026</ref><forDia dia=\"1\">"
                                              "<qtde>10.0000000000</qtde></forDia>")));
    EXPECT_EQ(Ocorrencias(r.xml, QStringLiteral("<forDia ")), 32);
    EXPECT_TRUE(r.xml.contains(QStringLiteral("</forDia><qTotMes>320.0000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt>"
                                              "<qTotGer>0.0000000000</qTotGer><deduc><xDed>Taxa</xDed><vDed>1.00</vDed>"
                                              "</deduc><vFor>0.00</vFor>")));
    EXPECT_EQ(r.alertas.first(), QStringLiteral("TAG:<cana> ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - "
                                                "Número de ocorrências maior que o máximo permitido - Máximo 31."));
}

TEST(TNFeWTotais, TechnicalResponsibleWithItsSecurityCode)
{
    TNFe nfe;
    NFeBase(nfe);
    // Without a CSRT, infRespTec holds only the contact fields taken from the model.
    EXPECT_EQ(GrupoTotais(nfe, QStringLiteral("infRespTec")),
              QStringLiteral("<infRespTec><CNPJ>34128745000152</CNPJ><xContato>Suporte Ovani</xContato>"
                             "<email>suporte@ovani.com.br</email><fone>1132561000</fone></infRespTec>"));
    const TEscritaNFe r = EscreverNFe(nfe, [](TNFeW &w) {
        w.IdCSRT = 1;
        w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    });
    // hashCSRT is the Base64 of the SHA-1 digest of the CSRT text concatenated with the access
    // key. A 20-byte digest always encodes to 28 characters.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO") + ChaveDoModelo(nfe).toLatin1(),
                                 QCryptographicHash::Sha1)
            .toBase64());
    // idCSRT is written with two digits (1 becomes 01), and hashCSRT closes infRespTec.
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<fone>1132561000</fone><idCSRT>01</idCSRT><hashCSRT>") + hash
                               + QStringLiteral("</hashCSRT></infRespTec>")));
    EXPECT_EQ(hash.size(), 28);
    EXPECT_TRUE(r.ok) << r.alertas.join('\n').toStdString();

    // Layout 3.10 omits infRespTec.
    nfe.infNFe.versao = 3.1;
    EXPECT_FALSE(EscreverNFe(nfe).xml.contains(QStringLiteral("infRespTec")));
}
