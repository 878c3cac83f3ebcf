/*
 * Tests of the manifest writer outside the road group: layout choice by version, date offsets per
 * issuer state, occurrence limits, generation of the numeric code and check digit, optional
 * groups, the signature group under each signing option, the QR code, the protocol wrapper, the
 * technical-responsible hash, alerts for bad values and municipality completion from a file. Most
 * tests edit the fixture's sample model, call Gerar or escritor.GerarXml, and check substrings of
 * the output, the alerts, or schema and signature validation. Signed cases sign the written text
 * with a test certificate, read the values back into the model through LerAssinatura and write
 * again, as a real signing step would.
 */
#include "AssinaturaTeste.h"
#include "EscritorTeste.h"
#include "ValidadorEsquema.h"
#include "support/TempDir.h"
#include "support/QtGTest.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

using namespace mdfe;

namespace {

// Adds nothing to the fixture; it only names this suite.
class MDFeW : public EscritorRodoviarioTeste {};

// The access key the writer derives from the sample header; several tests expect it in the Id
// attribute, the signature reference and the QR code.
const QString chaveAmostra = QStringLiteral("43240186933033000100580010000045181240181540");


TEST_F(MDFeW, VersionZeroIsWrittenInLayout100WithoutThe300Groups)
{
    // Zero is treated like version 1, as the VersaoDF check below shows.
    mdfe.infMDFe.versao = 0;
    mdfe.ide.indCanalVerde = TfscIndicadorSimNao::isnSim;
    mdfe.ide.indCarregaPosterior = TfscIndicadorSimNao::isnSim;
    mdfe.ide.dhIniViagem = QDateTime(QDate(2024, 1, 31), QTime(6, 0));
    mdfe.rodo.RNTRC = QStringLiteral("00043753");
    mdfe.rodo.CIOT = QStringLiteral("123456789012");
    const QString xml = Gerar();
    // The chosen layout is exposed on the writer after a run.
    EXPECT_EQ(escritor.VersaoDF, TVersaoMDFe::ve100);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"1.00\" Id=\"MDFe")
                               + chaveAmostra + QStringLiteral("\"><ide><cUF>43</cUF><tpAmb>2</tpAmb><tpEmit>1</tpEmit><mod>58</mod>")))
        << xml.left(300).toStdString();
    // In this layout the date and time carry no UTC offset.
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhEmi>2024-01-30T14:43:33</dhEmi>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<UFPer>PR</UFPer></infPercurso><dhIniViagem>2024-01-31T06:00:00</dhIniViagem></ide>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<infModal versaoModal=\"1.00\"><rodo><RNTRC>00043753</RNTRC><CIOT>123456789012</CIOT><veicTracao>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<codAgPorto>AG123</codAgPorto></rodo>")));
    // Each of these names belongs only to the 3.00 layout, so none may appear even though the
    // sample model fills several of them.
    for (const char *ausente : {"tpTransp", "<seg>", "infRespTec", "indCanalVerde", "indCarregaPosterior", "infANTT",
                                "lacRodo", "indReentrega", "<peri>", "vValePed"})
        EXPECT_FALSE(xml.contains(QLatin1String(ausente))) << ausente;
}

TEST_F(MDFeW, Layout300DatesCarryTheOffsetOfTheIssuersState)
{
    // Each case pairs an issuer state code with the offset the writer must append in version 3.00.
    const std::tuple<int, QDateTime, QString> casos[] = {
        {43, DataHoraEmissao(), QStringLiteral("2024-01-30T14:43:33-03:00")},
        {13, DataHoraEmissao(), QStringLiteral("2024-01-30T14:43:33-04:00")},
        {12, DataHoraEmissao(), QStringLiteral("2024-01-30T14:43:33-05:00")},
        // Summer time of the 2017/2018 season in São Paulo.
        {35, QDateTime(QDate(2018, 1, 10), QTime(8, 0)), QStringLiteral("2018-01-10T08:00:00-02:00")},
    };
    for (const auto &[uf, dataHora, texto] : casos) {
        mdfe.ide.cUF = uf;
        mdfe.ide.dhEmi = dataHora;
        mdfe.ide.dhIniViagem = dataHora;
        const QString xml = Gerar();
        EXPECT_TRUE(xml.contains(QStringLiteral("<dhEmi>") + texto + QStringLiteral("</dhEmi>"))) << uf;
        EXPECT_TRUE(xml.contains(QStringLiteral("<dhIniViagem>") + texto + QStringLiteral("</dhIniViagem>"))) << uf;
        // Nineteen characters of date and time plus six of offset, such as -03:00, always make 25.
        EXPECT_EQ(texto.size(), 25);
    }
}

TEST_F(MDFeW, FiftyOneLoadingMunicipalitiesAreAllWrittenWithOneLimitAlert)
{
    // The sample has one loading municipality, so fifty more make 51 against a maximum of 50.
    for (int i = 0; i < 50; ++i) {
        TinfMunCarregaCollectionItem &m = mdfe.ide.infMunCarrega.Add();
        m.cMunCarrega = 4302105;
        m.xMunCarrega = QStringLiteral("Bento Goncalves");
    }
    ASSERT_EQ(mdfe.ide.infMunCarrega.Count(), 51);
    EXPECT_FALSE(escritor.GerarXml());
    EXPECT_EQ(escritor.Gerador.ArquivoFormatoXML.count(QStringLiteral("<infMunCarrega>")), 51);
    EXPECT_EQ(Alertas(), QStringList{QStringLiteral(
                             "TAG:<ide> ID:#020/infMunCarrega(Informações dos Municípios de Carregamento) - "
                             "Número de ocorrências maior que o máximo permitido - Máximo 50.")});
}

TEST_F(MDFeW, ZeroNumericCodeDrawsOneAndWritesItWithTheCheckDigitOfTheKey)
{
    // Zero asks the writer to draw a code itself.
    mdfe.ide.cMDF = 0;
    const QString xml = Gerar();
    const QString chave = escritor.ChaveAcesso();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ValidarChaveAcesso(chave));
    EXPECT_EQ(mdfe.infMDFe.Id, QStringLiteral("MDFe") + chave);
    // Characters 35 to 42 of the key hold the numeric code padded with zeros to eight digits, and
    // the last character is the check digit.
    EXPECT_EQ(IntParaStrZeros(mdfe.ide.cMDF, 8), chave.mid(35, 8));
    // The drawn code is stored back into the model, together with the check digit.
    EXPECT_NE(mdfe.ide.cMDF, 0);
    EXPECT_EQ(QString::number(mdfe.ide.cDV), chave.right(1));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cMDF>") + chave.mid(35, 8) + QStringLiteral("</cMDF><cDV>")
                             + chave.right(1) + QStringLiteral("</cDV>")));
    // The drawn code is kept: a second run writes the same key.
    Gerar();
    EXPECT_EQ(escritor.ChaveAcesso(), chave);
}

TEST_F(MDFeW, TransporterTypeNoneIsNeverWrittenAndOthersOnlyInLayout300)
{
    // Each case gives a layout version, a transporter type and the expected text; an empty text
    // means tpTransp must be absent.
    const std::tuple<double, TTipoTransportadorMDFe, QString> casos[] = {
        {3, TTipoTransportadorMDFe::ttrNenhum, QString()},
        {0, TTipoTransportadorMDFe::ttrNenhum, QString()},
        {1, TTipoTransportadorMDFe::ttrTAC, QString()},
        {3, TTipoTransportadorMDFe::ttrTAC, QStringLiteral("<tpEmit>1</tpEmit><tpTransp>2</tpTransp><mod>")},
    };
    for (const auto &[versao, tipo, esperado] : casos) {
        mdfe.infMDFe.versao = versao;
        mdfe.ide.tpTransp = tipo;
        const QString xml = Gerar();
        if (esperado.isEmpty())
            EXPECT_FALSE(xml.contains(QLatin1String("tpTransp"))) << versao;
        else
            EXPECT_TRUE(xml.contains(esperado));
    }
}

TEST_F(MDFeW, GreenChannelAndLaterLoadingAreWrittenOnlyWhenYes)
{
    // The sample leaves both indicators unset, so neither element appears.
    EXPECT_FALSE(Gerar().contains(QLatin1String("indCanalVerde")));
    mdfe.ide.indCanalVerde = TfscIndicadorSimNao::isnSim;
    mdfe.ide.indCarregaPosterior = TfscIndicadorSimNao::isnSim;
    const QString xml = Gerar();
    // When set to yes, both are written as 1 at the end of ide, after the route states.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("</infPercurso><indCanalVerde>1</indCanalVerde><indCarregaPosterior>1</indCarregaPosterior></ide>")));
    EXPECT_TRUE(SoFaltaAssinatura(ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"))))
        << ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd")).join('\n').toStdString();
}

TEST_F(MDFeW, AdditionalInformationOnlyWhenOneOfItsTextsIsFilled)
{
    // The sample fills only infCpl; clearing it leaves no text, so the whole group is left out.
    mdfe.infAdic.infCpl.clear();
    EXPECT_FALSE(Gerar().contains(QLatin1String("infAdic")));
    mdfe.infAdic.infAdFisco = QStringLiteral("Para o fisco");
    EXPECT_TRUE(Gerar().contains(QStringLiteral("<infAdic><infAdFisco>Para o fisco</infAdFisco></infAdic>")));
}

TEST_F(MDFeW, SignatureGroupByTheSigningOption)
{
    // The signature reference must point at the Id made of the prefix and the sample key.
    const QString uri = QStringLiteral("<Reference URI=\"#MDFe") + chaveAmostra + QStringLiteral("\">");
    const auto assinado = [&] { return Gerar().contains(QLatin1String("<Signature ")); };
    // Not signed yet: only taSempre and taSomenteParaNaoAssinada write it.
    const std::pair<TfscTagAssinatura, bool> semValores[] = {
        {TfscTagAssinatura::taSomenteSeAssinada, false}, {TfscTagAssinatura::taSempre, true},
        {TfscTagAssinatura::taNunca, false}, {TfscTagAssinatura::taSomenteParaNaoAssinada, true}};
    // Each option is tried with the same model, which holds no signature values yet.
    for (const auto &[opcao, esperado] : semValores) {
        escritor.Opcoes.GerarTagAssinatura = opcao;
        EXPECT_EQ(assinado(), esperado) << int(opcao);
    }
    // The signing step read the values back: the default option writes them.
    mdfe.signature.DigestValue = QStringLiteral("N/dR+GeBFNsmL37jipe8Vg0jUFs=");
    mdfe.signature.SignatureValue = QStringLiteral("V3CapBVtFzx9ndD7N7lbD+s=");
    mdfe.signature.X509Certificate = QStringLiteral("MIIHSDCCBTCgAwIBAgIIcBk=");
    mdfe.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chaveAmostra + QStringLiteral("&tpAmb=2");
    escritor.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taSomenteSeAssinada;
    const QString xml = Gerar();
    EXPECT_TRUE(xml.contains(uri));
    // The QR code is written in a CDATA section inside infMDFeSupl, between the end of infMDFe and
    // the signature.
    EXPECT_TRUE(xml.contains(QStringLiteral("</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[") + mdfe.infMDFeSupl.qrCodMDFe
                             + QStringLiteral("]]></qrCodMDFe></infMDFeSupl><Signature ")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("<X509Certificate>MIIHSDCCBTCgAwIBAgIIcBk=</X509Certificate></X509Data></KeyInfo></Signature></MDFe>")));
    EXPECT_EQ(Alertas(), QStringList());
    // With a signature present the full schema must pass with no errors at all.
    EXPECT_EQ(ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd")), QStringList());
    escritor.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taSomenteParaNaoAssinada;
    // With values present, this option leaves the signature group out.
    EXPECT_FALSE(assinado());
}

TEST_F(MDFeW, QrCodeShorterThanItsMinimumIsAnAlert)
{
    // A text far shorter than the QR code's minimum length.
    mdfe.infMDFeSupl.qrCodMDFe = QStringLiteral("https://x");
    EXPECT_FALSE(escritor.GerarXml());
    EXPECT_EQ(Alertas().size(), 1);
    // The out-of-range value raises one alert on the QR code element and is still written.
    EXPECT_TRUE(Alertas().front().contains(QLatin1String("ID:#196/qrCodMDFe"))) << Alertas().front().toStdString();
    EXPECT_TRUE(escritor.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<qrCodMDFe><![CDATA[https://x]]></qrCodMDFe>")));
}

// What the signing step does: sign the written text, then read the
// signature values back into the model.
void LerAssinatura(const QString &Assinado, TSignature &Assinatura)
{
    // The whole signed text serves as both file and current group, so each read searches the
    // entire document.
    TLeitor leitor;
    leitor.Arquivo = Assinado;
    leitor.Grupo = Assinado;
    Assinatura.URI = leitor.LerAtributo(QStringLiteral("Reference URI="));
    Assinatura.DigestValue = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("DigestValue")).toString();
    Assinatura.SignatureValue = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("SignatureValue")).toString();
    Assinatura.X509Certificate = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("X509Certificate")).toString();
}

TEST_F(MDFeW, RewritingASignedManifestWithItsQrCodeKeepsTheSignatureValid)
{
    // The generated text is signed over infMDFe with a test certificate and its values are read
    // back into the model.
    LerAssinatura(AssinarComCertificadoDeTeste(Gerar(), QStringLiteral("MDFe"), QStringLiteral("infMDFe")),
                  mdfe.signature);
    // The QR code is added after signing; since infMDFeSupl lies outside infMDFe, the digest still
    // matches.
    mdfe.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chaveAmostra + QStringLiteral("&tpAmb=2");
    const QString xml = Gerar();
    EXPECT_EQ(Alertas(), QStringList());
    EXPECT_TRUE(xml.contains(QStringLiteral("]]></qrCodMDFe></infMDFeSupl><Signature ")));
    EXPECT_EQ(ErroDaValidacaoAssinada(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd")), QString());
    QString saida;
    // Checked both by validation of the signed document and by xmlsec1.
    EXPECT_TRUE(VerificadoPeloXmlSec1(xml, QStringLiteral("infMDFe"), saida)) << saida.toStdString();
}

TEST_F(MDFeW, AuthorisedManifestIsWrappedWithItsProtocol)
{
    LerAssinatura(AssinarComCertificadoDeTeste(Gerar(), QStringLiteral("MDFe"), QStringLiteral("infMDFe")),
                  mdfe.signature);
    // Filling the protocol makes the writer wrap the signed manifest in mdfeProc followed by
    // protMDFe.
    TProcMDFe &p = mdfe.procMDFe;
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("RS20240124120530");
    p.chMDFe = chaveAmostra;
    p.dhRecbto = QDateTime(QDate(2024, 1, 30), QTime(14, 44, 2));
    p.nProt = QStringLiteral("943240000123456");
    // The protocol's digest copies the one from the signature just read.
    p.digVal = mdfe.signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
    const QString xml = Gerar();
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">")));
    const QString protocolo = QStringLiteral(
        "</Signature></MDFe><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS20240124120530</verAplic>"
        "<chMDFe>43240186933033000100580010000045181240181540</chMDFe><dhRecbto>2024-01-30T14:44:02-03:00</dhRecbto>"
        "<nProt>943240000123456</nProt><digVal>") + p.digVal + QStringLiteral("</digVal><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe></mdfeProc>");
    // The receipt time comes out with the issuer state's -03:00 offset.
    EXPECT_TRUE(xml.endsWith(protocolo)) << xml.right(500).toStdString();
    EXPECT_EQ(ErroDaValidacaoAssinada(xml, QStringLiteral("mdfe/procMDFe_v3.00.xsd")), QString());
    QString saida;
    EXPECT_TRUE(VerificadoPeloXmlSec1(xml, QStringLiteral("infMDFe"), saida)) << saida.toStdString();

    // A message code and text add an infFisco group after infProt; the ampersand is escaped as
    // &amp;.
    p.cMsg = 200;
    p.xMsg = QStringLiteral("Mensagem & aviso");
    EXPECT_TRUE(Gerar().endsWith(QStringLiteral(
        "</infProt><infFisco><cMsg>200</cMsg><xMsg>Mensagem &amp; aviso</xMsg></infFisco></protMDFe></mdfeProc>")));
    EXPECT_EQ(ErroDaValidacaoAssinada(escritor.Gerador.ArquivoFormatoXML, QStringLiteral("mdfe/procMDFe_v3.00.xsd")),
              QString());
}

TEST_F(MDFeW, TechnicalResponsibleCarriesTheCSRTHashNeverTheSecret)
{
    // An identifier of 1 is written padded to three digits, 001.
    escritor.IdCSRT = 1;
    escritor.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const QString xml = Gerar();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((escritor.CSRT + chaveAmostra).toUtf8(), QCryptographicHash::Sha1).toBase64());
    EXPECT_TRUE(xml.contains(QStringLiteral("<fone>5421059000</fone><idCSRT>001</idCSRT><hashCSRT>") + hash
                             + QStringLiteral("</hashCSRT></infRespTec>")))
        << xml.toStdString();
    // Only the hash reaches the output, never the CSRT itself.
    EXPECT_FALSE(xml.contains(escritor.CSRT));
    EXPECT_TRUE(SoFaltaAssinatura(ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"))))
        << ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd")).join('\n').toStdString();
    // Without the responsible's CNPJ the whole group is left out.
    mdfe.infRespTec.CNPJ.clear();
    EXPECT_FALSE(Gerar().contains(QLatin1String("infRespTec")));
}

TEST_F(MDFeW, BadIdentificationAndIssuerValuesAreAlertsAndStillWritten)
{
    // An unknown state code, an unknown state abbreviation, a municipality code one unit off the
    // sample's, and a lowercase state.
    mdfe.ide.cUF = 44;
    mdfe.ide.UFIni = QStringLiteral("XX");
    mdfe.emit.enderEmit.cMun = 4302106;
    mdfe.emit.enderEmit.UF = QStringLiteral("rs");
    EXPECT_FALSE(escritor.GerarXml());
    const QString xml = escritor.Gerador.ArquivoFormatoXML;
    // Invalid values are still written as given.
    EXPECT_TRUE(xml.contains(QStringLiteral("<cUF>44</cUF>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<UFIni>XX</UFIni>")));
    QStringList ids;
    for (const QString &alerta : Alertas())
        ids << alerta.section(QStringLiteral(" ID:"), 1).section(QLatin1Char('('), 0, 0);
    EXPECT_EQ(ids, (QStringList{"#005/cUF", "#018/UFIni", "#035/cMun", "#038/UF"})) << Alertas().join('\n').toStdString();
}

TEST_F(MDFeW, MunicipalityFilesCompleteTheIssuersCodeOrName)
{
    TempDir pasta;
    // One file per state, named by state code, holding a code and a name on each CRLF-ended line.
    QFile arquivo(pasta.file(QStringLiteral("MunIBGE-UF43.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("4302105 Bento Gonçalves\r\n4314902 Porto Alegre\r\n");
    arquivo.close();
    escritor.Opcoes.NormatizarMunicipios = true;
    escritor.Opcoes.PathArquivoMunicipios = pasta.path();

    // A zero code with a known name: the writer looks the code up in the file.
    mdfe.emit.enderEmit.cMun = 0;
    mdfe.emit.enderEmit.xMun = QStringLiteral("Porto Alegre");
    EXPECT_TRUE(escritor.GerarXml()) << Alertas().join('\n').toStdString();
    EXPECT_TRUE(escritor.Gerador.ArquivoFormatoXML.contains(
        QStringLiteral("<cMun>4314902</cMun><xMun>Porto Alegre</xMun>")));

    // A known code with an empty name: the name is taken from the file and written without its
    // accent.
    mdfe.emit.enderEmit.cMun = 4302105;
    mdfe.emit.enderEmit.xMun.clear();
    EXPECT_TRUE(escritor.GerarXml());
    EXPECT_TRUE(escritor.Gerador.ArquivoFormatoXML.contains(
        QStringLiteral("<cMun>4302105</cMun><xMun>Bento Goncalves</xMun>")));

    // Without the switch the model's values are written as they are.
    escritor.Opcoes.NormatizarMunicipios = false;
    // With normalisation off, the empty name is written as an empty element and GerarXml returns
    // false.
    EXPECT_FALSE(escritor.GerarXml());
    EXPECT_TRUE(escritor.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<cMun>4302105</cMun><xMun/>")));
}

TEST_F(MDFeW, IndentedOutputKeepsTheSameElements)
{
    // Indentation puts a CRLF and three spaces per level before each element.
    escritor.Gerador.Opcoes.IdentarXML = true;
    mdfe.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chaveAmostra + QStringLiteral("&tpAmb=2");
    const QString xml = Gerar();
    EXPECT_TRUE(xml.contains(QStringLiteral("\r\n   <infMDFeSupl>\r\n      <qrCodMDFe><![CDATA[")));
    const QStringList erros = ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"));
    EXPECT_TRUE(SoFaltaAssinatura(erros)) << erros.join('\n').toStdString();

    // Signed, it loses its line breaks before the signature is made: the
    // signed text validates and xmlsec1 verifies it.
    const QString assinado = ConferirAssinado(xml, QStringLiteral("MDFe"), QStringLiteral("infMDFe"),
                                              QStringLiteral("mdfe/mdfe_v3.00.xsd"));
    // No line break of either kind may remain in the signed text.
    EXPECT_FALSE(assinado.contains(QLatin1Char('\n')));
    EXPECT_FALSE(assinado.contains(QLatin1Char('\r')));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#") + mdfe.infMDFe.Id + QStringLiteral("\">")));
    EXPECT_TRUE(assinado.contains(QStringLiteral("chMDFe=") + chaveAmostra));
}

} // namespace
