/*
 * Checks the messages exchanged with the fiscal web services. Requests are built by TConsStatServ,
 * TConsReciDFe and TDistDFeInt through their Gerador, and answers are read by TRetConsStatServ,
 * TRetConsReciDFe and TRetDistDFeInt through their Leitor. The unpacking and entity decoding these
 * rely on are checked too. Built requests are compared as exact text and then validated against
 * the service schemas with libxml2. Answers are placed straight into Leitor.Arquivo before LerXml,
 * which returns false on failure. For distribution answers, each docZip holds base64 packed
 * content that is unpacked and read by its schema into its own item, under per-document and total
 * size limits.
 */
#include "support/QtGTest.h"

#include "support/FiscalFixtures.h"

#include "fiscal/dfe/DFeCompactar.h"
#include "fiscal/dfe/DFeDescompactar.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscEntidadesHTML.h"
#include "fiscal/dfe/uConsReciDFe.h"
#include "fiscal/dfe/uConsStatServ.h"
#include "fiscal/dfe/uDistDFeInt.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uRetConsStatServ.h"
#include "fiscal/dfe/uRetDistDFeInt.h"
#include "platform/base/Exception.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

using FiscalFixtures::DocZip;
using FiscalFixtures::Distribuicao;

const QString nsNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
const QString nsMDFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");
// The 44-character access key used by every document in the answers below.
const QString chaveMensagem = QStringLiteral("35180834128745000152550010000476121675985748");

// Validates Xml against the named sample schema with the libxml2 backend. It returns an empty list
// when the document is valid and the error text otherwise, so a failed EXPECT_EQ prints the
// reason.
QStringList Validar(const QString &Xml, const char *Esquema)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsLibXml2);
    QString erro;
    if (ssl.Validar(Xml, FiscalFixtures::EsquemaFiscal(QString::fromUtf8(Esquema)), erro))
        return {};
    return {erro.isEmpty() ? QStringLiteral("documento inválido") : erro};
}

// A zip archive of one entry (local header only, which is what the reader reads).
QByteArray Zip(const QByteArray &Dados, bool Comprimido)
{
    // Comprimido selects raw deflate, with no zlib or gzip wrapper, which zip's method 8 expects;
    // otherwise the bytes are stored.
    const QByteArray corpo = Comprimido ? Deflate(Dados, -15, Z_BEST_COMPRESSION) : Dados;
    QByteArray zip("PK\x03\x04", 4);
    auto u16 = [&zip](quint16 v) { zip.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xFFFF)); u16(quint16(v >> 16)); };
    // Local header fields in zip order, little-endian: version needed 20, flags 0, method 8 or 0,
    // time 0, date 0. Then come the CRC-32 of the uncompressed data, the compressed and
    // uncompressed sizes, a name length of 7 for "doc.xml" and no extra field.
    u16(20);
    u16(0);
    u16(Comprimido ? 8 : 0);
    u16(0);
    u16(0);
    u32(quint32(crc32(0, reinterpret_cast<const Bytef *>(Dados.constData()), uInt(Dados.size()))));
    u32(quint32(corpo.size()));
    u32(quint32(Dados.size()));
    u16(7);
    u16(0);
    zip.append("doc.xml");
    return zip + corpo;
}

// A summary document in which %1 takes the access key; its xNome holds named entities the reader
// must decode.
const QString resNFe = QStringLiteral(
    "<resNFe versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><chNFe>%1</chNFe><CNPJ>34128745000152</CNPJ>"
    "<xNome>Alimentos &amp; Cia S&atilde;o Jo&atilde;o</xNome><IE>803879214167</IE>"
    "<dhEmi>2018-08-16T11:55:31-03:00</dhEmi><tpNF>1</tpNF><vNF>9.06</vNF><digVal>9f4h</digVal>"
    "<dhRecbto>2018-08-16T11:55:39-03:00</dhRecbto><nProt>135180553190074</nProt><cSitNFe>1</cSitNFe></resNFe>");

// A processed NF-e carrying chaveMensagem in its Id and the given cStat in its protocol, with an
// emitter identified by CPF instead of CNPJ.
QString NFeProcessada(int cStat)
{
    return QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide><dhEmi>"
                          "2018-08-16T11:55:31-03:00</dhEmi><tpNF>1</tpNF></ide><emit><CPF>52998224725</CPF>"
                          "<xNome>Jos&eacute;</xNome><IE>1</IE></emit><total><ICMSTot><vNF>12.34</vNF></ICMSTot></total>"
                          "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><digVal>D</digVal><dhRecbto>"
                          "2018-08-16T11:55:39-03:00</dhRecbto><nProt>135180553190074</nProt><cStat>%2</cStat>"
                          "</infProt></protNFe></nfeProc>")
        .arg(chaveMensagem)
        .arg(cStat);
}

QDateTime Quando(int a, int m, int d, int h, int n, int s)
{
    return DataHoraFiscal(QDate(a, m, d), QTime(h, n, s));
}

} // namespace

TEST(TConsStatServ, NFeAndMDFeRequests)
{
    // The third argument is appended to the root name, and the fourth decides whether cUF is
    // written. The NF-e request has cUF and the MDF-e one does not. The namespace is written
    // before versao.
    TConsStatServ nfe(QStringLiteral("4.00"), nsNFe, QString(), true);
    nfe.tpAmb = TfscTipoAmbiente::taHomologacao;
    nfe.cUF = 35;
    ASSERT_TRUE(nfe.GerarXML()) << nfe.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(nfe.Gerador.ArquivoFormatoXML,
              QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                             "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
    EXPECT_EQ(Validar(nfe.Gerador.ArquivoFormatoXML, "nfe/consStatServ_v4.00.xsd"), QStringList());

    TConsStatServ mdfe(QStringLiteral("3.00"), nsMDFe, QStringLiteral("MDFe"), false);
    mdfe.tpAmb = TfscTipoAmbiente::taHomologacao;
    mdfe.cUF = 35;
    ASSERT_TRUE(mdfe.GerarXML());
    EXPECT_EQ(mdfe.Gerador.ArquivoFormatoXML,
              QStringLiteral("<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                             "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>"));
    EXPECT_EQ(Validar(mdfe.Gerador.ArquivoFormatoXML, "mdfe/consStatServMDFe_v3.00.xsd"), QStringList());
}

TEST(TRetConsStatServ, ReadsBothKindsFromTheirOwnGroup)
{
    // The extra parentheses make this a variable definition and not a function declaration.
    TRetConsStatServ nfe((QString()));
    // The SOAP header's cUF comes first: only the answer's own group counts.
    nfe.Leitor.Arquivo = QStringLiteral(
        "<soap:Envelope><soap:Header><nfeCabecMsg><cUF>43</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg>"
        "</soap:Header><soap:Body><retConsStatServ versao=\"4.00\" ") + nsNFe + QStringLiteral(
        "><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Servi&#xE7;o em "
        "Opera&#xE7;&#xE3;o</xMotivo><cUF>35</cUF><dhRecbto>2024-03-05T10:00:00-03:00</dhRecbto><tMed>1</tMed>"
        "</retConsStatServ></soap:Body></soap:Envelope>");
    // Version, status and the text with decoded hex entities come from retConsStatServ, and cUF is
    // 35, taken from inside it.
    ASSERT_TRUE(nfe.LerXml());
    EXPECT_EQ(nfe.versao, "4.00");
    EXPECT_EQ(nfe.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(nfe.cStat, 107);
    EXPECT_EQ(nfe.xMotivo, "Serviço em Operação");
    EXPECT_EQ(nfe.cUF, 35);
    EXPECT_EQ(nfe.dhRecbto, Quando(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(nfe.tMed, 1);

    TRetConsStatServ mdfe(QStringLiteral("MDFe"));
    mdfe.Leitor.Arquivo = QStringLiteral("<retConsStatServMDFe versao=\"3.00\"><cStat>107</cStat><xObs>ok</xObs>"
                                         "</retConsStatServMDFe>");
    ASSERT_TRUE(mdfe.LerXml());
    EXPECT_EQ(mdfe.xObs, "ok");

    // A reader set for MDFe looks for retConsStatServMDFe, which the NF-e answer lacks, so LerXml
    // fails.
    TRetConsStatServ errado(QStringLiteral("MDFe"));
    errado.Leitor.Arquivo = nfe.Leitor.Arquivo;
    EXPECT_FALSE(errado.LerXml());
}

TEST(TConsReciDFe, ReceiptNumberOfFifteenDigits)
{
    TConsReciDFe nfe(QStringLiteral("4.00"), nsNFe, QStringLiteral("NFe"));
    nfe.tpAmb = TfscTipoAmbiente::taHomologacao;
    // nRec must be 15 characters long; the 14-character value below raises a minimum-size alert.
    nfe.nRec = QStringLiteral("351000012345678");
    ASSERT_TRUE(nfe.GerarXML()) << nfe.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(nfe.Gerador.ArquivoFormatoXML,
              QStringLiteral("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                             "<nRec>351000012345678</nRec></consReciNFe>"));
    EXPECT_EQ(Validar(nfe.Gerador.ArquivoFormatoXML, "nfe/consReciNFe_v4.00.xsd"), QStringList());

    TConsReciDFe mdfe(QStringLiteral("3.00"), nsMDFe, QStringLiteral("MDFe"));
    mdfe.nRec = QStringLiteral("431000012345678");
    ASSERT_TRUE(mdfe.GerarXML());
    EXPECT_EQ(Validar(mdfe.Gerador.ArquivoFormatoXML, "mdfe/consReciMDFe_v3.00.xsd"), QStringList());

    nfe.nRec = QStringLiteral("35100001234567");
    // The size alert makes GerarXML return false.
    EXPECT_FALSE(nfe.GerarXML());
    EXPECT_TRUE(nfe.Gerador.ListaDeAlertas.join('\n').contains(QStringLiteral("Tamanho menor que o mínimo permitido")));
}

// Protocols are taken from the answer's own group only.
TEST(TRetConsReciDFe, ProtocolsComeFromTheAnswerOnly)
{
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = QStringLiteral("<protNFe><infProt><nProt>FORA</nProt></infProt></protNFe>"
                                      "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat><protNFe><infProt>"
                                      "<nProt>DENTRO</nProt><cStat>100</cStat></infProt></protNFe></retConsReciNFe>");
    // The protNFe placed ahead of the root is ignored, so one protocol is read, from inside.
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ProtDFe.Count(), 1);
    EXPECT_EQ(r.ProtDFe.Items(0).nProt, "DENTRO");
}

TEST(TDistDFeInt, NFeAndMDFeRequests)
{
    // The arguments are the version, the namespace, the wrapper tag, the key query's tag, the
    // key's tag, and whether cUFAutor is written.
    TDistDFeInt nfe(QStringLiteral("1.01"), nsNFe, QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                    QStringLiteral("chNFe"), true);
    nfe.tpAmb = TfscTipoAmbiente::taHomologacao;
    nfe.cUFAutor = 35;
    nfe.CNPJCPF = QStringLiteral("11222333000181");
    nfe.ultNSU = QStringLiteral("123");
    // With only ultNSU set, the request asks from that NSU, padded to 15 digits, and nfeDadosMsg
    // wraps the request.
    ASSERT_TRUE(nfe.GerarXML()) << nfe.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString interno = QStringLiteral("<distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                                           "<tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>"
                                           "<distNSU><ultNSU>000000000000123</ultNSU></distNSU></distDFeInt>");
    EXPECT_EQ(nfe.Gerador.ArquivoFormatoXML, QStringLiteral("<nfeDadosMsg>") + interno + QStringLiteral("</nfeDadosMsg>"));
    // Only the inner request is validated, without its wrapper.
    EXPECT_EQ(Validar(interno, "nfe/dist_dfe/distDFeInt_v1.01.xsd"), QStringList());

    // With NSU set, a single-NSU query is written instead of the key query, even though chDFe is
    // set too.
    nfe.NSU = QStringLiteral("77");
    nfe.chDFe = chaveMensagem;
    ASSERT_TRUE(nfe.GerarXML());
    EXPECT_TRUE(nfe.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<consNSU><NSU>000000000000077</NSU></consNSU>")));
    EXPECT_FALSE(nfe.Gerador.ArquivoFormatoXML.contains(QStringLiteral("consChNFe")));

    // An empty wrapper tag leaves the request unwrapped, and false leaves cUFAutor out.
    TDistDFeInt mdfe(QStringLiteral("3.00"), nsMDFe, QString(), QStringLiteral("consChMDFe"), QStringLiteral("chMDFe"),
                     false);
    mdfe.cUFAutor = 35;
    mdfe.CNPJCPF = QStringLiteral("11222333000181");
    mdfe.chDFe = QStringLiteral("43240186933033000100580010000045181240181540");
    ASSERT_TRUE(mdfe.GerarXML()) << mdfe.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString &xml = mdfe.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<distDFeInt ") + nsMDFe));
    EXPECT_FALSE(xml.contains(QStringLiteral("cUFAutor")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<consChMDFe><chMDFe>43240186933033000100580010000045181240181540</chMDFe>"
                                            "</consChMDFe>")));

    // Changing only the key's last digit makes GerarXML fail with "Chave do DFe inválida".
    mdfe.chDFe = QStringLiteral("43240186933033000100580010000045181240181541");
    EXPECT_FALSE(mdfe.GerarXML());
    EXPECT_TRUE(mdfe.Gerador.ListaDeAlertas.join('\n').contains(QStringLiteral("Chave do DFe inválida")));
}

TEST(TDistDFeInt, NSUValuesAreThirtyTwoBitNumbers)
{
    // Values are padded to 15 digits. 2147483647 is the largest value kept; one more, or any
    // non-number, gives all zeros.
    EXPECT_EQ(FormatarNSU(QStringLiteral("123")), "000000000000123");
    EXPECT_EQ(FormatarNSU(QStringLiteral("2147483647")), "000002147483647");
    EXPECT_EQ(FormatarNSU(QStringLiteral("2147483648")), "000000000000000");
    EXPECT_EQ(FormatarNSU(QStringLiteral("abc")), "000000000000000");
}

TEST(TRetDistDFeInt, AnAnswerWithoutDocuments)
{
    TRetDistDFeInt r(QStringLiteral("NFe"));
    // The sample answer with its empty batch element removed, so no docZip is present at all.
    r.Leitor.Arquivo = Distribuicao(QString(), 137).replace(QLatin1String("<loteDistDFeInt></loteDistDFeInt>"), QString());
    ASSERT_TRUE(r.LerXml()) << r.MensagemErro.toStdString();
    EXPECT_EQ(r.cStat, 137);
    EXPECT_EQ(r.versao, "1.01");
    EXPECT_EQ(r.ultNSU, "000000000000201");
    EXPECT_EQ(r.maxNSU, "000000000000250");
    EXPECT_EQ(r.dhResp, Quando(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(r.docZip.Count(), 0);
    // XML keeps the whole answer text as it was given.
    EXPECT_EQ(r.XML, r.Leitor.Arquivo);

    TRetDistDFeInt semRaiz(QStringLiteral("NFe"));
    // Without the answer's root element, LerXml fails.
    semRaiz.Leitor.Arquivo = QStringLiteral("<soap:Fault/>");
    EXPECT_FALSE(semRaiz.LerXml());
}

TEST(TRetDistDFeInt, UnpacksAndReadsEachKindOfDocument)
{
    const QString procEvento = QStringLiteral(
        "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110%1%2\"><cOrgao>35</cOrgao>"
        "<tpAmb>1</tpAmb><CNPJ>34128745000152</CNPJ><chNFe>%1</chNFe><dhEvento>2018-08-20T09:00:00-03:00</dhEvento>"
        "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
        "<descEvento>Carta de Correcao</descEvento><xCorrecao>Corre&ccedil;&atilde;o</xCorrecao></detEvento>"
        "</infEvento></evento><retEvento versao=\"1.00\"><infEvento Id=\"ID135180000000001\"><tpAmb>1</tpAmb>"
        "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>%1</chNFe><tpEvento>110110</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2018-08-20T09:00:05-03:00</dhRegEvento><nProt>135180000000001</nProt>"
        "</infEvento></retEvento></procEventoNFe>").arg(chaveMensagem, QStringLiteral("01"));
    const QString resEvento = QStringLiteral(
        "<resEvento versao=\"1.01\"><cOrgao>91</cOrgao><CPF>52998224725</CPF><chNFe>%1</chNFe>"
        "<dhEvento>2018-08-21T08:00:00-03:00</dhEvento><tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<xEvento>Ci&ecirc;ncia da Opera&ccedil;&atilde;o</xEvento><dhRecbto>2018-08-21T08:00:01-03:00</dhRecbto>"
        "<nProt>891180000000001</nProt></resEvento>").arg(chaveMensagem);

    // Event codes become TfscTpEvento through a converter registered for "NFe". This one maps only
    // the two codes used below and sets Ok for every code.
    RegistrarStrToTipoEvento(
        [](bool &Ok, const QString &Codigo) {
            Ok = true;
            return Codigo == QLatin1String("110110")   ? TfscTpEvento::teCCe
                   : Codigo == QLatin1String("210210") ? TfscTpEvento::teManifDestCiencia
                                                       : TfscTpEvento::teNaoMapeado;
        },
        QStringLiteral("NFe"));
    TRetDistDFeInt r(QStringLiteral("NFe"));
    // Four documents, one per schema: an NF-e summary, a processed NF-e, a processed event and an
    // event summary.
    r.Leitor.Arquivo = Distribuicao(DocZip(QStringLiteral("000000000000200"), QStringLiteral("resNFe_v1.01.xsd"),
                                           resNFe.arg(chaveMensagem))
                                    + DocZip(QStringLiteral("000000000000201"), QStringLiteral("procNFe_v4.00.xsd"),
                                             NFeProcessada(101))
                                    + DocZip(QStringLiteral("000000000000202"), QStringLiteral("procEventoNFe_v1.00.xsd"),
                                             procEvento)
                                    + DocZip(QStringLiteral("000000000000203"), QStringLiteral("resEvento_1.01.xsd"),
                                             resEvento));
    ASSERT_TRUE(r.LerXml()) << r.MensagemErro.toStdString();
    ASSERT_EQ(r.docZip.Count(), 4);

    // The schema comes from the file name in the docZip attribute, and the unpacked XML gets an
    // XML declaration in front.
    const TdocZipCollectionItem &resumo = r.docZip[0];
    EXPECT_EQ(resumo.NSU, "000000000000200");
    EXPECT_EQ(resumo.schema, TSchemaDFe::schresNFe);
    EXPECT_TRUE(resumo.XML.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe versao")));
    EXPECT_EQ(resumo.resDFe.chDFe, chaveMensagem);
    EXPECT_EQ(resumo.resDFe.CNPJCPF, "34128745000152");
    EXPECT_EQ(resumo.resDFe.xNome, "Alimentos & Cia São João");
    // vNF 9.06 becomes Currency raw 90600, with four implied places, and cSitNFe 1 gives
    // snAutorizada. The members for other schemas stay empty.
    EXPECT_EQ(resumo.resDFe.vNF, Currency::fromRaw(90600));
    EXPECT_EQ(resumo.resDFe.tpNF, TfscTipoNFe::tnSaida);
    EXPECT_EQ(resumo.resDFe.cSitDFe, TfscSituacaoNFe::snAutorizada);
    EXPECT_EQ(resumo.resDFe.dhEmi, Quando(2018, 8, 16, 11, 55, 31));
    EXPECT_EQ(resumo.resEvento.chDFe, "");
    EXPECT_EQ(resumo.procEvento.Id, "");

    // A processed NF-e fills the same summary from the full document: the emitter's CPF, the
    // decoded name, the total and the protocol. cStat 101 gives snCancelada.
    const TresDFe &completo = r.docZip[1].resDFe;
    EXPECT_EQ(r.docZip[1].schema, TSchemaDFe::schprocNFe);
    EXPECT_EQ(completo.chDFe, chaveMensagem);
    EXPECT_EQ(completo.CNPJCPF, "52998224725");
    EXPECT_EQ(completo.xNome, "José");
    EXPECT_EQ(completo.vNF, Currency::fromRaw(123400));
    EXPECT_EQ(completo.nProt, "135180553190074");
    EXPECT_EQ(completo.cSitDFe, TfscSituacaoNFe::snCancelada);

    // Id, event type and detail come from evento; status, protocol and registration time come from
    // retEvento.
    const TprocEvento &evento = r.docZip[2].procEvento;
    EXPECT_EQ(evento.Id, QStringLiteral("ID110110") + chaveMensagem + QStringLiteral("01"));
    EXPECT_EQ(evento.tpEvento, TfscTpEvento::teCCe);
    EXPECT_EQ(evento.chDFe, chaveMensagem);
    EXPECT_EQ(evento.detEvento.versao, "1.00");
    EXPECT_EQ(evento.detEvento.xCorrecao, "Correção");
    EXPECT_EQ(evento.RetInfEvento.cStat, 135);
    EXPECT_EQ(evento.RetInfEvento.nProt, "135180000000001");
    EXPECT_EQ(evento.RetInfEvento.dhRegEvento, Quando(2018, 8, 20, 9, 0, 5));

    const TresEvento &resumoEvento = r.docZip[3].resEvento;
    EXPECT_EQ(resumoEvento.cOrgao, 91);
    EXPECT_EQ(resumoEvento.CNPJCPF, "52998224725");
    EXPECT_EQ(resumoEvento.tpEvento, TfscTpEvento::teManifDestCiencia);
    EXPECT_EQ(resumoEvento.xEvento, "Ciência da Operação");
}

// A document that cannot be read ends the reading with false and the
// reason; the documents before it stay.
TEST(TRetDistDFeInt, BadDocumentsGiveFalseWithTheReason)
{
    // A valid document placed ahead of each bad one.
    const QString bom = DocZip(QStringLiteral("1"), QStringLiteral("resNFe_v1.01.xsd"), resNFe.arg(chaveMensagem));
    struct TCaso {
        QString documento;
        const char *mensagem;
    };
    // The bad documents are an unknown schema name, text that is not base64, and base64 of bytes
    // that are not a packed stream. Each expected fragment must appear in MensagemErro.
    const TCaso casos[] = {
        {DocZip(QStringLiteral("2"), QStringLiteral("xyzNFe_v1.00.xsd"), resNFe.arg(chaveMensagem)),
         "\"schxyzNFe\" não é um valor TSchemaDFe válido."},
        {QStringLiteral("<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">@@@@</docZip>"), "base64"},
        {QStringLiteral("<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">") + QString::fromLatin1(QByteArray(
             "nao e gzip").toBase64()) + QStringLiteral("</docZip>"), "descompactar"},
    };
    for (const TCaso &caso : casos) {
        TRetDistDFeInt r(QStringLiteral("NFe"));
        r.Leitor.Arquivo = Distribuicao(bom + caso.documento);
        EXPECT_FALSE(r.LerXml()) << caso.mensagem;
        EXPECT_TRUE(r.MensagemErro.contains(QString::fromUtf8(caso.mensagem))) << r.MensagemErro.toStdString();
        // A count of 2 shows the bad document's item is added before reading fails, and the good
        // item stays readable.
        ASSERT_EQ(r.docZip.Count(), 2);
        EXPECT_EQ(r.docZip[0].resDFe.chDFe, chaveMensagem);
    }
}

// A small packed document that unpacks beyond the limit is refused: a
// hostile answer cannot exhaust memory.
TEST(TRetDistDFeInt, UnpackingIsBounded)
{
    // 8 MiB of spaces compress to under 64 KiB, so the packed size tells nothing about the
    // unpacked one.
    const QByteArray enorme(8 * 1024 * 1024, ' ');
    const QByteArray bomba = CompactarGZip(QByteArray("<resNFe><chNFe>1</chNFe>") + enorme + QByteArray("</resNFe>"));
    ASSERT_LT(bomba.size(), 64 * 1024);
    TRetDistDFeInt r(QStringLiteral("NFe"));
    // LimiteDocumento caps each unpacked document, here at 1 MiB.
    r.LimiteDocumento = 1024 * 1024;
    r.Leitor.Arquivo = Distribuicao(QStringLiteral("<docZip NSU=\"1\" schema=\"resNFe_v1.01.xsd\">")
                                    + QString::fromLatin1(bomba.toBase64()) + QStringLiteral("</docZip>"));
    EXPECT_FALSE(r.LerXml());
    EXPECT_TRUE(r.MensagemErro.contains(QStringLiteral("tamanho máximo"))) << r.MensagemErro.toStdString();

    // The whole answer is bounded too.
    TRetDistDFeInt total(QStringLiteral("NFe"));
    // LimiteResposta caps the documents' combined size. Each summary is under 600 bytes but two
    // exceed it, and both items are still kept when LerXml fails.
    total.LimiteResposta = 600;
    const QString doc = resNFe.arg(chaveMensagem);
    total.Leitor.Arquivo = Distribuicao(DocZip(QStringLiteral("1"), QStringLiteral("resNFe_v1.01.xsd"), doc)
                                        + DocZip(QStringLiteral("2"), QStringLiteral("resNFe_v1.01.xsd"), doc));
    ASSERT_LT(doc.toUtf8().size(), 600);
    ASSERT_GT(2 * doc.toUtf8().size(), 600);
    EXPECT_FALSE(total.LerXml());
    EXPECT_EQ(total.docZip.Count(), 2);
}

TEST(DescompactarDados, GzipZlibAndZip)
{
    const QByteArray texto("<resNFe><xNome>Jo\xc3\xa3o</xNome></resNFe>");
    // Gzip and zlib streams, then zip archives packed and stored, must each unpack to the same
    // bytes.
    EXPECT_EQ(DescompactarDados(Deflate(texto, 31, Z_BEST_COMPRESSION)), texto);
    EXPECT_EQ(DescompactarDados(Deflate(texto, 15, Z_BEST_COMPRESSION)), texto);
    EXPECT_EQ(DescompactarDados(Zip(texto, true)), texto);
    EXPECT_EQ(DescompactarDados(Zip(texto, false)), texto);
    // DescompactarDocZip takes base64 text, accepts a CR LF inside it and returns the content
    // decoded as UTF-8.
    EXPECT_EQ(DescompactarDocZip(QString::fromLatin1(CompactarGZip(texto).toBase64(QByteArray::Base64Encoding))
                                     .insert(8, QStringLiteral("\r\n"))),
              QString::fromUtf8(texto));

    // A truncated stream and empty input throw. The second argument is a size limit, and a cap of
    // 10 bytes is exceeded by both gzip and stored zip.
    EXPECT_THROW(DescompactarDados(CompactarGZip(texto).left(10)), Exception);
    EXPECT_THROW(DescompactarDados(QByteArray()), Exception);
    EXPECT_THROW(DescompactarDados(CompactarGZip(texto), 10), Exception);
    EXPECT_THROW(DescompactarDados(Zip(texto, false), 10), Exception);
}

TEST(DecodificarEntidadesHTML, NamedAndNumericReferences)
{
    // Named, decimal and hex references are decoded, and the result is trimmed.
    EXPECT_EQ(DecodificarEntidadesHTML(QStringLiteral(" S&atilde;o Jo&#227;o &amp; &#xE7;&Ccedil; n&ordm; 1 ")),
              "São João & çÇ nº 1");
    // An unknown name, &#0;, and a bare & or ; stay as written.
    EXPECT_EQ(DecodificarEntidadesHTML(QStringLiteral("&naoexiste; &#0; & ;")), "&naoexiste; &#0; & ;");
    // Decoding runs once, so &amp;lt; becomes &lt; and not <.
    EXPECT_EQ(DecodificarEntidadesHTML(QStringLiteral("&amp;lt;")), "&lt;");
}
