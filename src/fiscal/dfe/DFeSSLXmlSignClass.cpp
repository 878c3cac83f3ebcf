/*
 * Base XML-signature strategy: its three signing and validating operations throw an exception
 * naming the concrete class and the method, while the shared helpers work on the XML as plain
 * text. InserirModeloAssinatura places a signature template before the document element's closing
 * tag, AjustarXMLAssinado reshapes output that is already signed, and ObterDigestAssinatura reads
 * the digest from the SignatureMethod algorithm URI. The helpers match tags as literal strings
 * rather than parsing the document.
 */
#include "fiscal/dfe/DFeSSLXmlSignClass.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

TDFeSSLXmlSignClass::TDFeSSLXmlSignClass(TDFeSSL &ssl) : m_ssl(ssl) {}

TDFeSSLXmlSignClass::~TDFeSSLXmlSignClass() = default;

void TDFeSSLXmlSignClass::NaoImplementado(const char *metodo) const
{
    // NomeClasse is virtual, so a subclass that keeps this behaviour reports its own class name in
    // the message.
    throw EFiscalDFeException(NomeClasse() + QLatin1Char('.') + QString::fromLatin1(metodo)
                              + QStringLiteral(", não implementado"));
}

QString TDFeSSLXmlSignClass::Assinar(const QString &, const QString &, const QString &, const QString &,
                                     const QString &, const QString &, const QString &)
{
    NaoImplementado("Assinar");
}

bool TDFeSSLXmlSignClass::Validar(const QString &, const QString &, QString &MsgErro)
{
    // The out-message is cleared before the throw, so a caller that catches the exception does not
    // see text left over from an earlier call.
    MsgErro.clear();
    NaoImplementado("Validar");
}

bool TDFeSSLXmlSignClass::ValidarAssinatura(const QString &, QString &, const QString &, const QString &,
                                            const QString &, const QString &, const QString &)
{
    NaoImplementado("ValidarAssinatura");
}

QString TDFeSSLXmlSignClass::InserirModeloAssinatura(const QString &ConteudoXML, bool ComCertificado,
                                                     const QString &IdAttr, const QString &IdSignature,
                                                     const QString &docElement) const
{
    // ExtrairURI reads the Reference URI from the text and IdAttr; the template refers to the
    // signed element through it.
    const QString uri = ExtrairURI(ConteudoXML, IdAttr);
    const QString fechamento = QStringLiteral("</") + docElement + QLatin1Char('>');
    // lastIndexOf takes the last closing tag of docElement, so the signature lands before the
    // outermost closing tag of that name; if the tag is absent, an exception is thrown.
    const qsizetype posicao = ConteudoXML.lastIndexOf(fechamento);
    if (posicao < 0)
        throw EFiscalDFeException(QStringLiteral("Não encontrei final do elemento: ") + fechamento);
    QString resultado = ConteudoXML;
    // The digest from the facade settings chooses the algorithms written into the template.
    resultado.insert(posicao, MontarModeloAssinatura(uri, ComCertificado, IdSignature, m_ssl.SSLDgst()));
    return resultado;
}

namespace {

// Replaces the content of the element whose start tag is the first one after
// `desde` and whose end tag is the last one of the text.
bool TrocarConteudo(QString &xml, qsizetype desde, const QString &elemento, const QString &conteudo)
{
    const QString abertura = QLatin1Char('<') + elemento + QLatin1Char('>');
    const QString fechamento = QStringLiteral("</") + elemento + QLatin1Char('>');
    const qsizetype inicio = xml.indexOf(abertura, desde);
    const qsizetype fim = xml.lastIndexOf(fechamento);
    // Fails when no start tag follows desde, or when the last end tag comes before it; for
    // example, with inicio at 40 and fim at 30, nothing is changed.
    if (inicio < 0 || fim < inicio)
        return false;
    const qsizetype depois = inicio + abertura.size();
    // Only the text between the tags is replaced; both tags stay where they are.
    xml.replace(depois, fim - depois, conteudo);
    return true;
}

} // namespace

QString TDFeSSLXmlSignClass::AjustarXMLAssinado(const QString &ConteudoXML, const QString &X509Certificado)
{
    QString xml = ConteudoXML;
    // An XML declaration whose text mentions utf-8 in any case is kept; one naming another
    // encoding, or none, is removed whole, from "<?" through "?>".
    const qsizetype inicioDeclaracao = xml.indexOf(QLatin1String("<?"));
    if (inicioDeclaracao >= 0) {
        const qsizetype fimDeclaracao = xml.indexOf(QLatin1String("?>"), inicioDeclaracao);
        if (fimDeclaracao > inicioDeclaracao) {
            const QString declaracao = xml.mid(inicioDeclaracao, fimDeclaracao + 2 - inicioDeclaracao);
            if (!declaracao.contains(QLatin1String("utf-8"), Qt::CaseInsensitive))
                xml.remove(inicioDeclaracao, declaracao.size());
        }
    }
    // Every CR and LF is removed, including those inside text content.
    xml.remove(QLatin1Char('\n'));
    xml.remove(QLatin1Char('\r'));

    const QString tagValor = QStringLiteral("<SignatureValue>");
    // The last SignatureValue anchors the rest, so with several signatures only the final one's
    // KeyInfo is edited; without one, only the declaration and line-break steps apply.
    const qsizetype p = xml.lastIndexOf(tagValor);
    if (p >= 0) {
        if (!X509Certificado.isEmpty()) {
            const QString certificado = QStringLiteral("<X509Certificate>") + X509Certificado
                + QStringLiteral("</X509Certificate>");
            // Makes the given certificate the sole content of X509Data; if no X509Data start tag
            // follows, the whole KeyInfo content becomes a new X509Data wrapping it.
            if (!TrocarConteudo(xml, p, QStringLiteral("X509Data"), certificado))
                TrocarConteudo(xml, p, QStringLiteral("KeyInfo"),
                               QStringLiteral("<X509Data>") + certificado + QStringLiteral("</X509Data>"));
        } else {
            const QString tagCertificado = QStringLiteral("<X509Certificate>");
            const qsizetype primeiro = xml.indexOf(tagCertificado, p);
            // With no certificate given, the text from the first X509Certificate after
            // SignatureValue up to the last one is cut, leaving only the last; for example, tags
            // at 100 and 900 remove positions 100 to 899.
            const qsizetype ultimo = xml.lastIndexOf(tagCertificado);
            if (primeiro >= 0 && ultimo > primeiro)
                xml.remove(primeiro, ultimo - primeiro);
        }
        // Spaces and tabs are stripped from the SignatureValue start tag up to, but not including,
        // the closing KeyInfo tag, which covers the base64 text in between.
        const qsizetype fimKeyInfo = xml.indexOf(QLatin1String("</KeyInfo>"), p);
        if (fimKeyInfo > p) {
            QString trecho = xml.mid(p, fimKeyInfo - p);
            trecho.remove(QLatin1Char(' '));
            trecho.remove(QLatin1Char('\t'));
            xml.replace(p, fimKeyInfo - p, trecho);
        }
    }
    return xml;
}

TSSLDgst TDFeSSLXmlSignClass::ObterDigestAssinatura(const QString &ConteudoXML)
{
    const QString prefixo = QStringLiteral("Algorithm=\"");
    QString nome;
    // Uses the first SignatureMethod occurrence; its Algorithm attribute must come before the next
    // '>', so an attribute of a later element is not taken.
    const qsizetype metodo = ConteudoXML.indexOf(QLatin1String("SignatureMethod"));
    if (metodo >= 0) {
        const qsizetype algoritmo = ConteudoXML.indexOf(prefixo, metodo);
        const qsizetype fimTag = ConteudoXML.indexOf(QLatin1Char('>'), metodo);
        if (algoritmo >= 0 && algoritmo < fimTag) {
            const qsizetype inicio = algoritmo + prefixo.size();
            // The value runs from the opening quote to the next double quote.
            const QString valor = ConteudoXML.mid(inicio, ConteudoXML.indexOf(QLatin1Char('"'), inicio) - inicio);
            // The URI must start with one of the two XML-DSig namespace prefixes; the rest,
            // lowercased, names the algorithm, so a prefix followed by "rsa-sha256" gives
            // dgstSHA256.
            for (const char *ns : {DFeXmlDSig::kNamespace, DFeXmlDSig::kNamespaceMore}) {
                if (valor.startsWith(QLatin1String(ns))) {
                    nome = valor.mid(qstrlen(ns)).toLower();
                    break;
                }
            }
        }
    }
    // A missing SignatureMethod, a missing Algorithm attribute or an unknown prefix all end here
    // with the same message.
    if (nome.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    if (nome == QLatin1String("rsa-sha1"))
        return dgstSHA1;
    if (nome == QLatin1String("rsa-sha256"))
        return dgstSHA256;
    if (nome == QLatin1String("rsa-sha512"))
        return dgstSHA512;
    // Any other algorithm name is rejected, and the message quotes it.
    throw EFiscalDFeException(QStringLiteral("Digest Algorithm, \"") + nome + QStringLiteral("\" não suportado"));
}
