/*
 * Tests the NF-e XML writer TNFeW end to end. Each case builds a model with the factory helpers
 * and changes a few fields. It then writes the model through EscreverNFe, or through a TNFeW used
 * directly, and checks fragments of the XML text, the alert list and the ok flag. The cases cover
 * the access key and the values the writer stores back into the model, element placement chosen by
 * infNFe.versao, differences between models 55 and 65, and normalisation of party data. They also
 * cover escaping, the signature and protocol wrappers, occurrence limits, and matching output from
 * a reused writer and from a new thread.
 */
#include "NFeFabrica.h"
#include "TextoXml.h"
#include "ValidadorEsquema.h"

#include "support/QtGTest.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFeW.h"

#include <QXmlStreamReader>

#include <thread>

#include <gtest/gtest.h>

namespace {

// Reads the whole text with QXmlStreamReader and reports only whether parsing failed. This checks
// XML syntax, not the schema.
bool BemFormado(const QString &Xml)
{
    QXmlStreamReader leitor(Xml);
    // The loop must run to the end because QXmlStreamReader finds errors only as it reads each
    // token, so stopping early could miss a fault near the end.
    while (!leitor.atEnd())
        leitor.readNext();
    return !leitor.hasError();
}

// Fills procNFe with a homologation-environment authorisation. With procNFe filled, the writer
// wraps the document in nfeProc and appends protNFe, as
// AnAuthorisedDocumentIsWrappedWithItsProtocol asserts.
void Protocolar(TNFe &NFe)
{
    TProcNFe &p = NFe.procNFe;
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    // The key is taken from ChaveDoModelo so that chNFe in the protocol equals the key the writer
    // computes for the same model.
    p.chNFe = ChaveDoModelo(NFe);
    p.dhRecbto = DataHoraFiscal(QDate(2026, 11, 20), QTime(10, 31, 5));
    p.nProt = QStringLiteral("135260000012345");
    p.digVal = QStringLiteral("9f4hJBfPb+BkiQks0WI7zrdf6WU=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
}

} // namespace

// Writing the model also fills infNFe.Id, ide.cDV and ide.cNF, so the later checks on nfe read
// values the writer stored back.
TEST(TNFeW, AccessKeyIdAndCheckDigitOfTheDocument)
{
    TNFe nfe;
    NFeBase(nfe);
    const TEscritaNFe e = EscreverNFe(nfe);
    ASSERT_TRUE(e.ok) << e.alertas.join('\n').toStdString();
    // The 44-digit key ends with the check digit 8, which is asserted as cDV. The eight digits
    // before it, at positions 35 to 42, are the cNF 27461035.
    const QString chave = QStringLiteral("35261134128745000152550010000012341274610358");
    EXPECT_EQ(ChaveDoModelo(nfe), chave);
    EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe") + chave);
    EXPECT_EQ(nfe.ide.cDV, 8);
    EXPECT_EQ(nfe.ide.cNF, 27461035);
    // The output starts directly with the NFe element, with no XML declaration. The Id attribute
    // is "NFe" followed by the key.
    EXPECT_TRUE(e.xml.startsWith(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                                "<infNFe versao=\"4.00\" Id=\"NFe")
                                 + chave + QStringLiteral("\"><ide><cUF>35</cUF><cNF>27461035</cNF>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<tpEmis>1</tpEmis><cDV>8</cDV><tpAmb>2</tpAmb>")));
    EXPECT_TRUE(e.xml.endsWith(QStringLiteral("</infNFe></NFe>")));
}

// When cNF is zero the writer draws a nonzero code, puts it in the key and stores it back in
// ide.cNF. The value is not fixed, so the test checks only how it relates to the key: positions 35
// to 42 and the final check digit.
TEST(TNFeW, AZeroNumericCodeIsDrawnAndWrittenBack)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.ide.cNF = 0;
    // The writer is used directly instead of through EscreverNFe so the test can read ChaveNFe()
    // and Gerador.ArquivoFormatoXML after GerarXml.
    TNFeW w(nfe);
    w.GerarXml();
    const QString chave = w.ChaveNFe();
    EXPECT_NE(nfe.ide.cNF, 0);
    EXPECT_EQ(nfe.ide.cNF, chave.mid(35, 8).toInt());
    EXPECT_EQ(nfe.ide.cDV, chave.right(1).toInt());
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<cNF>") + chave.mid(35, 8) + QStringLiteral("</cNF>")));
}

// When avulsa.CNPJ is set, key positions 6 to 19 carry that CNPJ rather than the issuer's, and the
// avulsa group is written right after emit.
TEST(TNFeW, TheTaxOfficeCNPJGoesIntoTheKeyOfAnIssueByTheAuthority)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.avulsa.CNPJ = QStringLiteral("25663791000160");
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_EQ(w.ChaveNFe().mid(6, 14), QStringLiteral("25663791000160"));
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("</emit><avulsa><CNPJ>25663791000160</CNPJ>")));
}

// A version of 0 takes the 2.00 layout. ide carries dEmi, dSaiEnt, hSaiEnt and indPag, and idDest,
// indFinal, pag and indIEDest are left out.
TEST(TNFeW, AModelWithoutVersionTakesTheLayout200Paths)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.infNFe.versao = 0;
    // With hSaiEnt still unset, only dSaiEnt comes before tpNF. The next line copies dSaiEnt into
    // hSaiEnt so the second write also emits the hSaiEnt element.
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<dSaiEnt>2026-11-20</dSaiEnt><tpNF>1</tpNF>")));
    nfe.ide.hSaiEnt = nfe.ide.dSaiEnt;
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<infNFe versao=\"2.00\" Id=")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<natOp>Venda de mercadoria</natOp><indPag>0</indPag><mod>55</mod>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<dEmi>2026-11-20</dEmi><dSaiEnt>2026-11-20</dSaiEnt>"
                                              "<hSaiEnt>11:00:00</hSaiEnt><tpNF>1</tpNF><cMunFG>3550308</cMunFG>")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<idDest>")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<indFinal>")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<pag>")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<indIEDest>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<pICMS>18.00</pICMS>")));
    // The writer leaves indIEDest in the model unchanged even though the 2.00 output omits it.
    EXPECT_EQ(nfe.dest.indIEDest, TfscIndicadorIEDestinatario::inContribuinte);
}

TEST(TNFeW, HomologationNameOfTheRecipient)
{
    // In homologation the recipient name is replaced by this fixed text for both model 55 and
    // model 65, whatever xNome holds.
    const QString nomeHomologacao = QStringLiteral("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
                                                   "FISCAL</xNome>");
    for (int modelo : {55, 65}) {
        TNFe nfe;
        NFeBase(nfe);
        nfe.ide.mod = modelo;
        EXPECT_TRUE(ElementoXml(EscreverNFe(nfe).xml, QStringLiteral("dest")).contains(nomeHomologacao)) << modelo;
    }
    // For model 65 in production, an empty xNome is left out of dest with no empty element.
    TNFe nfce;
    NFeBase(nfce);
    nfce.ide.mod = 65;
    nfce.ide.tpAmb = TfscTipoAmbiente::taProducao;
    nfce.dest.xNome.clear();
    const TEscritaNFe semNome = EscreverNFe(nfce);
    EXPECT_FALSE(ElementoXml(semNome.xml, QStringLiteral("dest")).contains(QStringLiteral("xNome")));

    // For model 55 in production, an empty xNome still yields an empty xNome element and exactly
    // one alert, which makes ok false.
    TNFe nfe;
    NFeBase(nfe);
    nfe.ide.tpAmb = TfscTipoAmbiente::taProducao;
    nfe.dest.xNome.clear();
    const TEscritaNFe vazio = EscreverNFe(nfe);
    EXPECT_TRUE(vazio.xml.contains(QStringLiteral("</CPF><xNome/><enderDest>")));
    EXPECT_EQ(vazio.alertas,
              QStringList{QStringLiteral("TAG:<dest> ID:E04/xNome(Razão Social ou Nome) - Nenhum valor informado.")});
    EXPECT_FALSE(vazio.ok);
}

// A numeric nro of one or two digits is left-padded to three (5 becomes 005, 42 becomes 042) in
// enderEmit and entrega. 15A contains a letter and is written unchanged. The result must also pass
// the unsigned schema.
TEST(TNFeW, AddressNumbersOfOneOrTwoDigitsArePadded)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.emit.enderEmit.nro = QStringLiteral("5");
    nfe.dest.enderDest.nro = QStringLiteral("15A");
    nfe.entrega.xLgr = QStringLiteral("Rua do Porto");
    nfe.entrega.CNPJCPF = QStringLiteral("68834846982");
    nfe.entrega.nro = QStringLiteral("42");
    nfe.entrega.xBairro = QStringLiteral("Centro");
    nfe.entrega.cMun = 3550308;
    nfe.entrega.xMun = QStringLiteral("Sao Paulo");
    nfe.entrega.UF = QStringLiteral("SP");
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_TRUE(ElementoXml(e.xml, QStringLiteral("enderEmit")).contains(QStringLiteral("<nro>005</nro>")));
    EXPECT_TRUE(ElementoXml(e.xml, QStringLiteral("enderDest")).contains(QStringLiteral("<nro>15A</nro>")));
    EXPECT_TRUE(ElementoXml(e.xml, QStringLiteral("entrega")).contains(QStringLiteral("<nro>042</nro>")));
    EXPECT_EQ(ValidarContraEsquema(e.xml, EsquemaNFeSemAssinatura()), QStringList());
}

// Once cPais is not 1058, the writer writes the exterior values for cMun, xMun and UF even though
// the model holds a São Paulo municipality. It writes an empty idEstrangeiro in place of the
// cleared CNPJCPF.
TEST(TNFeW, ARecipientAbroad)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.dest.CNPJCPF.clear();
    nfe.dest.enderDest.cPais = 1063;
    nfe.dest.enderDest.xPais = QStringLiteral("ARGENTINA");
    nfe.dest.enderDest.cMun = 3550308;
    nfe.dest.enderDest.UF = QStringLiteral("SP");
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_TRUE(ElementoXml(e.xml, QStringLiteral("dest")).startsWith(QStringLiteral("<dest><idEstrangeiro/><xNome>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"
                                              "<CEP>01305100</CEP><cPais>1063</cPais><xPais>ARGENTINA</xPais>")));
    EXPECT_TRUE(ElementoXml(e.xml, QStringLiteral("enderEmit")).contains(QStringLiteral("<cPais>1058</cPais>")));
}

// The issuer's country is forced to 1058 BRASIL, whatever value enderEmit.cPais holds.
TEST(TNFeW, TheIssuerAddressAlwaysCarriesBrazil)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.emit.enderEmit.cPais = 1063;
    EXPECT_TRUE(ElementoXml(EscreverNFe(nfe).xml, QStringLiteral("enderEmit"))
                    .contains(QStringLiteral("<cPais>1058</cPais><xPais>BRASIL</xPais>")));
}

// ElementoXml returns an empty string when the element is absent, so an empty esperado means dest
// has no IE element.
TEST(TNFeW, StateRegistrationOfTheParties)
{
    struct Caso {
        int modelo;
        TfscIndicadorIEDestinatario indicador;
        QString ie;
        QString esperado; // the IE element of dest, empty for none
    };
    using enum TfscIndicadorIEDestinatario;
    // An exempt recipient drops IE even when a value is set. A contributor with only blanks gets
    // an empty IE on model 55 and none on model 65. Punctuation is stripped (86.123.456 becomes
    // 86123456), and isento is written in upper case.
    const Caso casos[] = {
        {55, inIsento, QStringLiteral("12345"), QString()},
        {55, inNaoContribuinte, QString(), QString()},
        {55, inContribuinte, QStringLiteral("   "), QStringLiteral("<IE/>")},
        {65, inContribuinte, QStringLiteral("   "), QString()},
        {55, inContribuinte, QStringLiteral("86.123.456"), QStringLiteral("<IE>86123456</IE>")},
        {55, inNaoContribuinte, QStringLiteral("isento"), QStringLiteral("<IE>ISENTO</IE>")},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        NFeBase(nfe);
        nfe.ide.mod = c.modelo;
        nfe.dest.indIEDest = c.indicador;
        nfe.dest.IE = c.ie;
        EXPECT_EQ(ElementoXml(ElementoXml(EscreverNFe(nfe).xml, QStringLiteral("dest")), QStringLiteral("IE")), c.esperado)
            << c.modelo << " [" << c.ie.toStdString() << "]";
    }
    // The issuer's IE also loses its punctuation (803.879.214-167 becomes 803879214167), while
    // ISENTO is kept as is.
    for (const auto &[ie, esperado] : {std::pair{QStringLiteral("803.879.214-167"), QStringLiteral("<IE>803879214167</IE>")},
                                       std::pair{QStringLiteral("ISENTO"), QStringLiteral("<IE>ISENTO</IE>")}}) {
        TNFe nfe;
        NFeBase(nfe);
        nfe.emit.IE = ie;
        EXPECT_EQ(ElementoXml(ElementoXml(EscreverNFe(nfe).xml, QStringLiteral("emit")), QStringLiteral("IE")), esperado);
    }
}

// In layout 4.00, NFref comes after dhCont and xJust at the end of ide. xJust is written without
// accents, refNF.mod is padded to two digits (1 becomes 01), and dhCont carries the -03:00 offset.
TEST(TNFeW, ReferencedDocumentsAndTheirPlaceByLayout)
{
    TNFe nfe;
    NFeBase(nfe);
    TNFrefCollectionItem &ref = nfe.ide.NFref.Add();
    ref.refNFe = QStringLiteral("35180834128745000152550010000476121675985748");
    ref.refNF.cUF = 35;
    ref.refNF.AAMM = QStringLiteral("1808");
    ref.refNF.CNPJ = QStringLiteral("34128745000152");
    ref.refNF.mod = 1;
    ref.refNF.serie = 1;
    ref.refNF.nNF = 77;
    nfe.ide.dhCont = DataHoraFiscal(QDate(2026, 11, 20), QTime(9, 0));
    nfe.ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ autorizadora");
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_TRUE(e.xml.contains(
        QStringLiteral("<dhCont>2026-11-20T09:00:00-03:00</dhCont><xJust>Falha de comunicacao com a SEFAZ autorizadora"
                       "</xJust><NFref><refNFe>35180834128745000152550010000476121675985748</refNFe><refNF><cUF>35"
                       "</cUF><AAMM>1808</AAMM><CNPJ>34128745000152</CNPJ><mod>01</mod><serie>1</serie><nNF>77</nNF>"
                       "</refNF></NFref></ide>")))
        << e.xml.toStdString();
    EXPECT_TRUE(e.ok) << e.alertas.join('\n').toStdString();

    // In layout 2.00 the same NFref is placed right after cMunFG instead.
    nfe.infNFe.versao = 2.0;
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<cMunFG>3550308</cMunFG><NFref><refNFe>")));
}

// A 13-digit document is still written, inside a CNPJ element, and adds an invalid-content alert.
// The accents in xLgr are removed on output.
TEST(TNFeW, PickUpPlaceWithADocumentOfThirteenDigits)
{
    TNFe nfe;
    NFeBase(nfe);
    TRetirada &r = nfe.retirada;
    r.CNPJCPF = QStringLiteral("1234567890123");
    r.xLgr = QStringLiteral("Rua do Depósito");
    r.nro = QStringLiteral("100");
    r.xBairro = QStringLiteral("Brás");
    r.cMun = 3550308;
    r.xMun = QStringLiteral("Sao Paulo");
    r.UF = QStringLiteral("SP");
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("</dest><retirada><CNPJ>1234567890123</CNPJ><xLgr>Rua do Deposito</xLgr>")));
    // The framework's document field names the pair CPF id first.
    EXPECT_TRUE(e.alertas.contains(QStringLiteral("TAG:<retirada> ID:F02a-F02/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido.")))
        << e.alertas.join('\n').toStdString();
}

TEST(TNFeW, SignatureGroupByOption)
{
    TNFe nfe;
    NFeVendaConsumidor(nfe);
    // Under the default option, a model without signature values gets no Signature group.
    EXPECT_FALSE(EscreverNFe(nfe).xml.contains(QStringLiteral("<Signature")));

    // The second argument of EscreverNFe configures the writer before it writes. taSempre forces
    // an empty Signature skeleton after infNFeSupl whose Reference points at the infNFe Id.
    TEscritaNFe sempre = EscreverNFe(nfe, [](TNFeW &w) { w.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taSempre; });
    EXPECT_TRUE(sempre.xml.contains(QStringLiteral("</infNFeSupl><Signature xmlns=")));
    EXPECT_TRUE(sempre.xml.contains(QStringLiteral("<Reference URI=\"#") + nfe.infNFe.Id + QStringLiteral("\">")));

    nfe.signature.DigestValue = QStringLiteral("8505jqAtQHMa3p3MeE9817tVRGs=");
    nfe.signature.SignatureValue = QStringLiteral("m5ajl6oG+IdCR+En1KUehILUXvr2gTO2QwMMR1wYb2BD");
    nfe.signature.X509Certificate = QStringLiteral("MIIHzTCCBbWgAwIBAgIIBj4=");
    // Once the signature values are set, the default option writes them, and the whole document
    // validates against the signed schema.
    const TEscritaNFe assinada = EscreverNFe(nfe);
    EXPECT_TRUE(assinada.xml.contains(QStringLiteral("]]></qrCode><urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/"
                                                     "consulta</urlChave></infNFeSupl><Signature xmlns=")));
    EXPECT_TRUE(assinada.xml.contains(QStringLiteral("<DigestValue>8505jqAtQHMa3p3MeE9817tVRGs=</DigestValue>")));
    EXPECT_TRUE(assinada.xml.endsWith(QStringLiteral("</Signature></NFe>")));
    EXPECT_TRUE(ValidarContraEsquema(assinada.xml, EsquemaNFe()).isEmpty());
    // taSomenteParaNaoAssinada and taNunca both suppress Signature for this model, even though it
    // already carries signature values.
    EXPECT_FALSE(EscreverNFe(nfe, [](TNFeW &w) {
                     w.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taSomenteParaNaoAssinada;
                 }).xml.contains(QStringLiteral("<Signature")));
    EXPECT_FALSE(EscreverNFe(nfe, [](TNFeW &w) { w.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taNunca; })
                     .xml.contains(QStringLiteral("<Signature")));
}

TEST(TNFeW, AnAuthorisedDocumentIsWrappedWithItsProtocol)
{
    TNFe nfe;
    NFeBase(nfe);
    Protocolar(nfe);
    const QString chave = ChaveDoModelo(nfe);
    const TEscritaNFe e = EscreverNFe(nfe);
    ASSERT_TRUE(e.ok) << e.alertas.join('\n').toStdString();
    // The protocol wrapper is nfeProc version 4.00 holding NFe and then protNFe/infProt. In this
    // layout dhRecbto carries the -03:00 offset.
    EXPECT_TRUE(e.xml.startsWith(QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                                "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe ")));
    EXPECT_TRUE(e.xml.endsWith(QStringLiteral("</infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                                              "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>")
                               + chave
                               + QStringLiteral("</chNFe><dhRecbto>2026-11-20T10:31:05-03:00</dhRecbto>"
                                                "<nProt>135260000012345</nProt><digVal>9f4hJBfPb+BkiQks0WI7zrdf6WU="
                                                "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
                                                "</xMotivo></infProt></protNFe></nfeProc>")));
    EXPECT_EQ(ValidarContraEsquema(e.xml, EsquemaProcNFeSemAssinatura()), QStringList());

    // cMsg and xMsg are optional and are appended after xMotivo only when set.
    nfe.procNFe.cMsg = 200;
    nfe.procNFe.xMsg = QStringLiteral("Mensagem da SEFAZ");
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(
        QStringLiteral("</xMotivo><cMsg>200</cMsg><xMsg>Mensagem da SEFAZ</xMsg></infProt>")));

    // With layout 3.00, dhRecbto is written without a time-zone offset.
    nfe.infNFe.versao = 3.0;
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("<dhRecbto>2026-11-20T10:31:05</dhRecbto>")));
}

TEST(TNFeW, QrCodeSupplementBoundsAndVersion)
{
    TNFe nfe;
    NFeVendaConsumidor(nfe);
    // A 75-character qrCode falls short of the minimum length. The alert quotes the value wrapped
    // in CDATA, exactly as it is written.
    nfe.infNFeSupl.qrCode = QString(75, QLatin1Char('x'));
    const TEscritaNFe curta = EscreverNFe(nfe);
    EXPECT_TRUE(curta.alertas.contains(QStringLiteral("TAG:<infNFeSupl> ID:ZX02/qrCode(Texto com o QR-Code impresso no "
                                                      "DANFE NFC-e.) - Tamanho menor que o mínimo permitido [<![CDATA[")
                                       + nfe.infNFeSupl.qrCode + QStringLiteral("]]>].")))
        << curta.alertas.join('\n').toStdString();

    // Layout 3.10 writes qrCode but no urlChave in infNFeSupl.
    nfe.infNFe.versao = 3.1;
    const TEscritaNFe v310 = EscreverNFe(nfe);
    EXPECT_TRUE(v310.xml.contains(QStringLiteral("]]></qrCode></infNFeSupl>")));
    EXPECT_FALSE(v310.xml.contains(QStringLiteral("urlChave")));
}

// The 990th item passes. The 991st is still written with nItem 991, adds one alert for the item
// limit, and makes ok false.
TEST(TNFeW, MoreThan990ItemsAreWrittenWithOneAlert)
{
    TNFe nfe;
    NFeBase(nfe);
    while (nfe.det.Count() < 990)
        NovoItem(nfe, QStringLiteral("5102"), Currency(1), 1.0, Currency(1));
    const TEscritaNFe limite = EscreverNFe(nfe);
    EXPECT_TRUE(limite.ok) << limite.alertas.join('\n').toStdString();

    NovoItem(nfe, QStringLiteral("5102"), Currency(1), 1.0, Currency(1));
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_EQ(Ocorrencias(e.xml, QStringLiteral("<det nItem=")), 991);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<det nItem=\"991\">")));
    EXPECT_EQ(e.alertas, QStringList{QStringLiteral("TAG: ID:H02/nItem(Numero do item) - Número de ocorrências maior "
                                                    "que o máximo permitido - Máximo 990.")});
    EXPECT_FALSE(e.ok);
}

TEST(TNFeW, GroupsThatDependOnModelAndLayout)
{
    TNFe nfce;
    NFeVendaConsumidor(nfce);
    // A model 65 document leaves dest out, unless the recipient's UF is EX, which forces the
    // group.
    EXPECT_FALSE(EscreverNFe(nfce).xml.contains(QStringLiteral("<dest>")));
    nfce.dest.enderDest.UF = QStringLiteral("EX");
    EXPECT_TRUE(EscreverNFe(nfce).xml.contains(QStringLiteral("<dest>")));

    TNFe nfe;
    NFeBase(nfe);
    // Layout 4.00 writes pag after transp. Layout 3.10 omits it for model 55.
    EXPECT_TRUE(EscreverNFe(nfe).xml.contains(QStringLiteral("</transp><pag><detPag><tPag>01</tPag>")));
    nfe.infNFe.versao = 3.1;
    EXPECT_FALSE(EscreverNFe(nfe).xml.contains(QStringLiteral("<pag>")));
}

// Escaping covers element text, attribute values and the protocol fields. obsFisco's xCampo is
// also trimmed of its outer spaces before escaping.
TEST(TNFeW, EveryTextIsEscaped)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.emit.xNome = QStringLiteral("Tom & Jerry <Ltda>");
    TobsContCollectionItem &cont = nfe.infAdic.obsCont.Add();
    cont.xCampo = QStringLiteral("A&B \"x\"");
    cont.xTexto = QStringLiteral("1 < 2");
    TobsFiscoCollectionItem &fisco = nfe.infAdic.obsFisco.Add();
    fisco.xCampo = QStringLiteral(" <campo> ");
    fisco.xTexto = QStringLiteral("texto");
    Protocolar(nfe);
    nfe.procNFe.xMotivo = QStringLiteral("Rejeição: <cStat> & outros");
    nfe.procNFe.verAplic = QStringLiteral("SP&NFE");
    const TEscritaNFe e = EscreverNFe(nfe);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<xNome>Tom &amp; Jerry &lt;Ltda&gt;</xNome>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<obsCont xCampo=\"A&amp;B &quot;x&quot;\"><xTexto>1 &lt; 2</xTexto></obsCont>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<obsFisco xCampo=\"&lt;campo&gt;\"><xTexto>texto</xTexto></obsFisco>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<verAplic>SP&amp;NFE</verAplic>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<xMotivo>Rejeição: &lt;cStat&gt; &amp; outros</xMotivo>")));
    // After the fragment checks, a parser confirms the whole output is well-formed.
    EXPECT_TRUE(BemFormado(e.xml));
}

// A second GerarXml on the same writer replaces the earlier text and alerts instead of appending:
// there is one NFe element, and the alerts are empty.
TEST(TNFeW, AnotherRunStartsClean)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.dest.xNome.clear();
    nfe.ide.tpAmb = TfscTipoAmbiente::taProducao;
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    const QString primeiro = w.Gerador.ArquivoFormatoXML;
    // Changing nfe after the writer is built does change the second run, so the writer reads the
    // model it was given at each GerarXml.
    nfe.dest.xNome = QStringLiteral("Roberto");
    EXPECT_TRUE(w.GerarXml());
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.isEmpty());
    EXPECT_EQ(Ocorrencias(w.Gerador.ArquivoFormatoXML, QStringLiteral("<NFe ")), 1);
    EXPECT_NE(w.Gerador.ArquivoFormatoXML, primeiro);
}

// The field texts are cached per thread: a thread that starts with an empty
// cache writes the same document as one whose cache is warm.
TEST(TNFeW, AFreshThreadWritesTheSameDocument)
{
    TNFe nfe;
    NFeInterestadualComST(nfe);
    const QString aqui = EscreverNFe(nfe).xml;
    QString outra;
    // The thread builds its own model, since the test needs a writer running on a thread whose
    // cache is still empty. join() ensures outra is set before the comparison.
    std::thread([&] {
        TNFe copia;
        NFeInterestadualComST(copia);
        outra = EscreverNFe(copia).xml;
    }).join();
    EXPECT_EQ(outra, aqui);
}
