/*
 * Signs fiscal documents with each pairing of crypto and XML-signing library, then checks the
 * result against its schema, the xmlsec1 tool and both built-in verifiers, and checks that a
 * one-digit change is refused. AssinarEConferir holds that shared path, and Documentos and
 * kEstrategias give the inputs and pairings. Further tests cover indented input, a real production
 * event, schema errors and external entities, and the static helpers AjustarXMLAssinado and
 * ObterDigestAssinatura. Others cover insertion of the signature template and the schemas copied
 * beside the program.
 */
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSSLXmlSignClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include "support/FiscalFixtures.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "support/Excecoes.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

const QString kNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// docElement receives the Signature and infElement is the signed element with the Id. ns is that
// element's namespace, used by xmlsec1 to find the Id, and defaults to the NF-e one.
struct Documento {
    const char *nome;
    QString xml;
    const char *docElement;
    const char *infElement;
    QString schema;
    QString ns = kNFe;
};

struct Estrategia {
    TSSLCryptLib crypt;
    TSSLXmlSignLib xmlSign;
};

// Checks a signature with the xmlsec1 command-line tool, trusting the test CA.
bool VerificadoPeloXmlSec1(const TempDir &pasta, const QString &xml, const char *infElement, QString &saida,
                           const QString &ns)
{
    // The signed text and the CA go to fixed names in the folder, so each call overwrites the
    // previous files.
    const QString arquivo = TestCertificates::Gravar(pasta.file(QStringLiteral("assinado.xml")), xml.toUtf8());
    const QString ca = TestCertificates::Gravar(pasta.file(QStringLiteral("ca.pem")), TestCertificates::Instancia().caPem);
    QProcess xmlsec;
    // --id-attr:Id with ns:infElement tells xmlsec1 which attribute holds the ID, so the "#Id"
    // reference can be resolved.
    xmlsec.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                             ns + QLatin1Char(':') + QString::fromLatin1(infElement),
                                             QStringLiteral("--trusted-pem"), ca, arquivo});
    // After 20 seconds without finishing, the result is false and saida keeps its previous
    // content.
    if (!xmlsec.waitForFinished(20000))
        return false;
    saida = QString::fromUtf8(xmlsec.readAllStandardError() + xmlsec.readAllStandardOutput());
    // Only a normal exit with code 0 counts as verified.
    return xmlsec.exitStatus() == QProcess::NormalExit && xmlsec.exitCode() == 0;
}

// Changes one digit of the first numeric value inside the signed element.
QString Adulterado(const QString &xml, const char *infElement)
{
    QString copia = xml;
    const qsizetype inicio = copia.indexOf(QStringLiteral("<%1").arg(QLatin1String(infElement)));
    // Searches from the element's start tag for the first '>' followed by a digit, then steps one
    // forward onto that digit.
    const qsizetype valor = copia.indexOf(QRegularExpression(QStringLiteral(">[0-9]")), inicio) + 1;
    // A 9 becomes 8 and any other digit becomes 9, so the text always changes.
    copia[valor] = copia[valor] == QLatin1Char('9') ? QLatin1Char('8') : QLatin1Char('9');
    return copia;
}

// The document written again one element a line (CR LF), three blanks per
// level, as the XML writers indent it: names, prefixes, namespace
// declarations and CDATA sections as they were, the declaration kept.
QString Indentado(const QString &xml)
{
    QString saida;
    // The declaration is copied verbatim ahead of the writer's output, because the writer is not
    // asked to write one.
    if (xml.startsWith(QLatin1String("<?xml")))
        saida = xml.left(xml.indexOf(QLatin1String("?>")) + 2);
    QXmlStreamWriter escritor(&saida);
    escritor.setAutoFormatting(true);
    escritor.setAutoFormattingIndent(3);
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement:
            // Elements and attributes are written by qualified name, and namespace declarations as
            // plain attributes, so prefixes and declarations come out as they went in.
            escritor.writeStartElement(leitor.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration &ns : leitor.namespaceDeclarations()) {
                const QString nome = ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                           : QStringLiteral("xmlns:") + ns.prefix().toString();
                escritor.writeAttribute(nome, ns.namespaceUri().toString());
            }
            for (const QXmlStreamAttribute &atributo : leitor.attributes())
                escritor.writeAttribute(atributo.qualifiedName().toString(), atributo.value().toString());
            break;
        case QXmlStreamReader::Characters:
            if (leitor.isCDATA())
                escritor.writeCDATA(leitor.text().toString());
            else if (!leitor.isWhitespace())
                escritor.writeCharacters(leitor.text().toString());
            break;
        case QXmlStreamReader::EndElement:
            escritor.writeEndElement();
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    // The writer breaks lines with LF, and they are turned into CR LF.
    saida.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return saida;
}

// The real manifest of the samples without its signature.
QString MDFeSemAssinatura()
{
    QFile arquivo(FiscalFixtures::AmostraFiscal(
        QStringLiteral("mdfe/43240186933033000100580010000045181240181540-MDFe-signed.xml")));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(arquivo.readAll());
    const qsizetype inicio = xml.indexOf(QLatin1String("<Signature"));
    const qsizetype fim = xml.indexOf(QLatin1String("</Signature>"));
    // 12 is the length of "</Signature>", so the removal runs from "<Signature" through that
    // closing tag.
    xml.remove(inicio, fim + 12 - inicio);
    return xml;
}

class DFeXmlSignTest : public ::testing::Test {
protected:
    void Configurar(TDFeSSL &ssl, const Estrategia &estrategia)
    {
        ssl.SetSSLCryptLib(estrategia.crypt);
        ssl.SetSSLXmlSignLib(estrategia.xmlSign);
        ssl.SetDadosPFX(TestCertificates::Instancia().clientePfx);
        // The Capicom strategy also receives the PFX as a file on disk.
        if (estrategia.crypt == cryCapicom) {
            ssl.SetArquivoPFX(TestCertificates::Gravar(pasta.file(QStringLiteral("a1.pfx")),
                                                       TestCertificates::Instancia().clientePfx));
        }
        ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    }

    // Signs the document with the strategy and checks what every signed
    // document must pass: no line breaks, the signature as the last child of
    // docElement, the schema, xmlsec1 and both verifiers, and a refusal of
    // the same text with one digit changed. Gives the signed text.
    QString AssinarEConferir(const Estrategia &estrategia, const Documento &documento)
    {
        TDFeSSL ssl;
        Configurar(ssl, estrategia);
        const QString assinado = ssl.Assinar(documento.xml, QString::fromLatin1(documento.docElement),
                                             QString::fromLatin1(documento.infElement));
        EXPECT_FALSE(assinado.contains(QLatin1Char('\n')));
        EXPECT_FALSE(assinado.contains(QLatin1Char('\r')));
        EXPECT_TRUE(assinado.contains(QStringLiteral("</Signature></%1>").arg(QLatin1String(documento.docElement))));

        QString erro;
        EXPECT_TRUE(ssl.Validar(assinado, documento.schema, erro)) << erro.toStdString();
        QString saida;
        EXPECT_TRUE(VerificadoPeloXmlSec1(pasta, assinado, documento.infElement, saida, documento.ns))
            << saida.toStdString();

        const QString adulterado = Adulterado(assinado, documento.infElement);
        // Both built-in verifiers must accept the signed text and refuse the tampered one. The
        // xmlsec verifier gives a generic message, and the libxml2 one names the altered element.
        for (TSSLXmlSignLib verificador : {xsXmlSec, xsLibXml2}) {
            TDFeSSL conferencia;
            conferencia.SetSSLCryptLib(cryOpenSSL);
            conferencia.SetSSLXmlSignLib(verificador);
            EXPECT_TRUE(conferencia.ValidarAssinatura(assinado, erro, QString::fromLatin1(documento.infElement)))
                << erro.toStdString();
            EXPECT_FALSE(conferencia.ValidarAssinatura(adulterado, erro, QString::fromLatin1(documento.infElement)));
            EXPECT_EQ(verificador == xsXmlSec
                          ? QStringLiteral("Erro: Assinatura é inválida")
                          : QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado")
                                .arg(QLatin1String(documento.infElement)),
                      erro);
        }
        // xmlsec1 must refuse the tampered text as well.
        EXPECT_FALSE(VerificadoPeloXmlSec1(pasta, adulterado, documento.infElement, saida, documento.ns));
        return assinado;
    }

    std::vector<Documento> Documentos() const
    {
        const QString schemas = FiscalFixtures::PastaSchemas();
        // An NF-e with six items and a correction letter event, each paired with its schema.
        return {
            {"NF-e de 6 itens", FiscalFixtures::NFeComItens(6), "NFe", "infNFe", schemas + QStringLiteral("/nfe/nfe_v4.00.xsd")},
            {"Carta de correção", FiscalFixtures::LerDados(QStringLiteral("envEvento-cce-teste.xml")), "evento",
             "infEvento", schemas + QStringLiteral("/nfe/evento_cce/envCCe_v1.00.xsd")},
        };
    }

    TempDir pasta;
};

// Six pairings, covering each of the four xmlSign libraries at least once.
const Estrategia kEstrategias[] = {
    {cryOpenSSL, xsXmlSec}, {cryOpenSSL, xsLibXml2}, {cryWinCrypt, xsMsXml},
    {cryCapicom, xsMsXmlCapicom}, {cryWinCrypt, xsXmlSec}, {cryWinCrypt, xsLibXml2},
};


TEST_F(DFeXmlSignTest, CadaEstrategiaAssinaDocumentoValidoEVerificavel)
{
    for (const Estrategia &estrategia : kEstrategias) {
        for (const Documento &documento : Documentos()) {
            SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(estrategia.crypt).arg(estrategia.xmlSign).arg(QLatin1String(documento.nome)).toStdString());
            const QString assinado = AssinarEConferir(estrategia, documento);
            EXPECT_TRUE(assinado.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
            // Exactly one certificate is embedded, and it is the test client's.
            EXPECT_EQ(1, assinado.count(QLatin1String("<X509Certificate>")));
            EXPECT_TRUE(assinado.contains(TestCertificates::Instancia().clienteDERBase64));
            // Takes the 30 characters after the first Id=" in the input. The Reference URI must
            // start with "#" followed by them.
            const QString id = documento.xml.mid(documento.xml.indexOf(QLatin1String("Id=\"")) + 4, 30);
            EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#") + id));
        }
    }
}

// Indented documents lose their line breaks on signing: the signature is made
// over the text without them, so the text that comes out is the text that
// was signed. A line break written as a character reference inside a value
// goes the same way.
TEST_F(DFeXmlSignTest, XmlIndentadoAssinadoSemQuebrasDeLinhaVerificaEValida)
{
    QString nfe = FiscalFixtures::NFeComItens(3);
    // Puts a CR LF written as character references inside a text value, so the signer must also
    // drop line breaks that arrive encoded.
    nfe.replace(QStringLiteral("SAC | VALORES"), QStringLiteral("SAC&#13;&#10;VALORES"));
    const Documento documentos[] = {
        {"NF-e indentada", Indentado(nfe), "NFe", "infNFe", FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/nfe_v4.00.xsd"))},
        {"MDF-e indentado", Indentado(MDFeSemAssinatura()), "MDFe", "infMDFe",
         FiscalFixtures::EsquemaFiscal(QStringLiteral("mdfe/mdfe_v3.00.xsd")), kMDFe},
    };
    for (const Documento &documento : documentos) {
        // Guards that Indentado really produced CR LF lines with three-blank indentation before
        // anything is signed.
        ASSERT_TRUE(documento.xml.contains(QLatin1String("\r\n   <"))) << documento.nome;
        for (const Estrategia &estrategia : kEstrategias) {
            SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(estrategia.crypt).arg(estrategia.xmlSign).arg(QLatin1String(documento.nome)).toStdString());
            const QString assinado = AssinarEConferir(estrategia, documento);
            // No character reference starting with "&#1" is left, so the encoded CR and LF did not
            // survive signing.
            EXPECT_FALSE(assinado.contains(QLatin1String("&#1")));
            // The indentation blanks are content that was signed: they stay.
            EXPECT_TRUE(assinado.contains(QLatin1String(">   <")));
        }
    }
}

TEST_F(DFeXmlSignTest, CartaDeCorrecaoRealVerificaEFalhaAposUmByte)
{
    const QString real = FiscalFixtures::LerDados(QStringLiteral("procEventoNFe-cce-real-production.xml"));
    ASSERT_FALSE(real.isEmpty());
    QString alterado = real;
    // Replaces one character of the real document's content, which the signed digest must detect.
    alterado.replace(QStringLiteral("Nota 6670"), QStringLiteral("Nota 6671"));
    for (TSSLXmlSignLib verificador : {xsXmlSec, xsLibXml2}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLXmlSignLib(verificador);
        QString erro;
        EXPECT_TRUE(ssl.ValidarAssinatura(real, erro, QStringLiteral("infEvento"))) << erro.toStdString();
        EXPECT_FALSE(ssl.ValidarAssinatura(alterado, erro, QStringLiteral("infEvento")));
        EXPECT_FALSE(erro.isEmpty());
    }
}

TEST_F(DFeXmlSignTest, ValidarSchemaDizORazaoENaoCarregaEntidadesExternas)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsLibXml2);
    QString erro;
    const QString schema = FiscalFixtures::PastaSchemas() + QStringLiteral("/nfe/nfe_v4.00.xsd");
    // Unsigned: the schema wants the Signature.
    EXPECT_FALSE(ssl.Validar(FiscalFixtures::NFeComItens(1), schema, erro));
    EXPECT_TRUE(erro.contains(QLatin1String("Signature"))) << erro.toStdString();
    EXPECT_FALSE(ssl.Validar(QStringLiteral("<NFe"), schema, erro));
    // Input that does not parse gives a fixed message naming xmlParseDoc, not the schema error.
    EXPECT_EQ(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""), erro);

    // A schema name in another letter case, and an event schema by its bare name.
    const QString outraCaixa = FiscalFixtures::PastaSchemas() + QStringLiteral("/NFE/Nfe_v4.00.xsd");
    // Getting the Signature error again shows the schema was found and loaded despite the
    // different letter case.
    EXPECT_FALSE(ssl.Validar(FiscalFixtures::NFeComItens(1), outraCaixa, erro));
    EXPECT_TRUE(erro.contains(QLatin1String("Signature")));
    // The bare envCCe_v1.00.xsd under /nfe is not where the file sits, yet the schema loads and
    // reports the missing idLote.
    EXPECT_FALSE(ssl.Validar(QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"),
                             FiscalFixtures::PastaSchemas() + QStringLiteral("/nfe/envCCe_v1.00.xsd"), erro));
    EXPECT_TRUE(erro.contains(QLatin1String("idLote"))) << erro.toStdString();

    // An external entity is never read: the document is refused.
    const QString segredo = TestCertificates::Gravar(pasta.file(QStringLiteral("segredo.txt")), "SEGREDO");
    const QString xxe = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file://%1\">]><a>&e;</a>").arg(segredo);
    for (TSSLXmlSignLib lib : {xsXmlSec, xsLibXml2}) {
        ssl.SetSSLXmlSignLib(lib);
        ssl.SetSSLCryptLib(cryOpenSSL);
        EXPECT_FALSE(ssl.Validar(xxe, schema, erro));
        // Whether refused or failed, no error text may contain the file's content.
        EXPECT_FALSE(erro.contains(QLatin1String("SEGREDO")));
        EXPECT_FALSE(ssl.ValidarAssinatura(xxe, erro));
        EXPECT_FALSE(erro.contains(QLatin1String("SEGREDO")));
    }
}

TEST_F(DFeXmlSignTest, AjustarXMLAssinadoEDigestDaAssinatura)
{
    const QString assinado = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\r\n<Signature><SignatureValue>AB C\n</SignatureValue>"
        "<KeyInfo> <X509Data><X509Certificate>velho1</X509Certificate>\n<X509Certificate>velho2</X509Certificate>"
        "</X509Data> </KeyInfo></Signature></a>");
    // The first expectation drops the declaration, the CR/LF and the blanks between tags and
    // inside SignatureValue, and replaces both certificates with the given one.
    EXPECT_EQ(QStringLiteral("<a><Signature><SignatureValue>ABC</SignatureValue><KeyInfo><X509Data>"
                             "<X509Certificate>NOVO</X509Certificate></X509Data></KeyInfo></Signature></a>"),
              TDFeSSLXmlSignClass::AjustarXMLAssinado(assinado, QStringLiteral("NOVO")));
    // Without a new certificate, only the last X509Certificate, velho2, is kept.
    EXPECT_EQ(QStringLiteral("<a><Signature><SignatureValue>ABC</SignatureValue><KeyInfo><X509Data>"
                             "<X509Certificate>velho2</X509Certificate></X509Data></KeyInfo></Signature></a>"),
              TDFeSSLXmlSignClass::AjustarXMLAssinado(assinado));
    // An empty KeyInfo receives an X509Data holding the given certificate.
    EXPECT_EQ(QStringLiteral("<a><SignatureValue>X</SignatureValue><KeyInfo><X509Data><X509Certificate>C"
                             "</X509Certificate></X509Data></KeyInfo></a>"),
              TDFeSSLXmlSignClass::AjustarXMLAssinado(QStringLiteral("<a><SignatureValue>X</SignatureValue><KeyInfo></KeyInfo></a>"),
                                                     QStringLiteral("C")));

    const QString sha256 = QStringLiteral("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>");
    // The digest comes from the SignatureMethod algorithm: rsa-sha256 gives SHA256, and the real
    // event gives SHA1.
    EXPECT_EQ(dgstSHA256, TDFeSSLXmlSignClass::ObterDigestAssinatura(sha256));
    EXPECT_EQ(dgstSHA1, TDFeSSLXmlSignClass::ObterDigestAssinatura(
                            FiscalFixtures::LerDados(QStringLiteral("procEventoNFe-cce-real-production.xml"))));
    EXPECT_EQ(QStringLiteral("Digest Algorithm, \"rsa-md5\" não suportado"), MensagemDe([] {
                  TDFeSSLXmlSignClass::ObterDigestAssinatura(
                      QStringLiteral("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-md5\"/>"));
              }));
    // A document with no SignatureMethod gives its own message, distinct from the
    // unsupported-algorithm one.
    EXPECT_EQ(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"),
              MensagemDe([] { TDFeSSLXmlSignClass::ObterDigestAssinatura(QStringLiteral("<a/>")); }));
}

TEST_F(DFeXmlSignTest, ModeloInseridoAntesDoFimDoElemento)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsMsXml);
    const QString xml = QStringLiteral("<NFe><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>");
    // The template is inserted just before the closing tag of the named element, "NFe", and its
    // Reference points at the infNFe Id.
    const QString comModelo = ssl.SSLXmlSignClass().InserirModeloAssinatura(xml, false, QString(), QString(), QStringLiteral("NFe"));
    EXPECT_TRUE(comModelo.startsWith(QLatin1String("<NFe><infNFe Id=\"NFe1\"><a>1</a></infNFe><Signature ")));
    EXPECT_TRUE(comModelo.contains(QLatin1String("<Reference URI=\"#NFe1\">")));
    EXPECT_TRUE(comModelo.endsWith(QLatin1String("<KeyInfo></KeyInfo></Signature></NFe>")));
    // If the named element's closing tag is missing, the insertion throws with that tag in the
    // message.
    EXPECT_EQ(QStringLiteral("Não encontrei final do elemento: </evento>"), MensagemDe([&] {
                  ssl.SSLXmlSignClass().InserirModeloAssinatura(xml, false, QString(), QString(), QStringLiteral("evento"));
              }));
    ssl.SetSSLXmlSignLib(xsMsXmlCapicom);
    ssl.SetSSLCryptLib(cryWinCrypt);
    // xsMsXmlCapicom requires the Capicom crypt class. With WinCrypt, signing stops on a
    // configuration error.
    EXPECT_EQ(QStringLiteral("Erro de configuração. SSLCryptClass não é TDFeCapicom"),
              MensagemDe([&] { ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")); }));
}

TEST_F(DFeXmlSignTest, SchemasCopiadosParaAPastaDoPrograma)
{
    // The program folder comes from the build-time macro, and each schema must sit under its
    // Schemas subfolder.
    const QString programa = QStringLiteral(OVANI_PROGRAM_DIR_PATH);
    for (const char *schema : {"nfe/nfe_v4.00.xsd", "nfe/evento_cce/envCCe_v1.00.xsd", "mdfe/mdfe_v3.00.xsd"})
        EXPECT_TRUE(QFile::exists(programa + QStringLiteral("/Schemas/") + QLatin1String(schema))) << schema;
}

} // namespace
