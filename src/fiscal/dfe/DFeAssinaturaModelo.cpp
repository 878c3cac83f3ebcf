/*
 * Builds the text of an enveloped XML-DSig Signature group, pulls an attribute value out of raw
 * XML text, and computes the CSRT hash. MontarModeloAssinatura gets its algorithm identifiers from
 * the two local helpers, so SignatureMethod and DigestMethod always name the same hash family.
 * DigestValue, SignatureValue and X509Certificate are left empty for a signer to fill. No XML
 * parsing happens here; every function works on plain strings.
 */
#include "fiscal/dfe/DFeAssinaturaModelo.h"

#include "fiscal/dfe/EFiscalDFeException.h"

#include <QCryptographicHash>

namespace {

// Any digest other than SHA-256 or SHA-512 falls back to the RSA-SHA1 identifier.
QString MetodoAssinatura(TSSLDgst digest)
{
    switch (digest) {
    case dgstSHA256:
        return QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
    case dgstSHA512:
        return QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
    default:
        return QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    }
}

// Uses the same fallback as MetodoAssinatura, which keeps the digest method in step with the
// signature method.
QString MetodoDigest(TSSLDgst digest)
{
    switch (digest) {
    case dgstSHA256:
        return QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
    case dgstSHA512:
        return QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
    default:
        return QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
    }
}

} // namespace

QString MontarModeloAssinatura(const QString &URI, bool ComCertificado, const QString &AtributosExtras,
                               TSSLDgst Digest)
{
    const QString c14n = QString::fromLatin1(DFeXmlDSig::kC14N);
    QString modelo;
    modelo.reserve(1024);
    // AtributosExtras is inserted as given, so it must start with a space: ' Id="Sig1"' gives
    // <Signature xmlns="..." Id="Sig1">.
    modelo += QStringLiteral("<Signature xmlns=\"") + QString::fromLatin1(DFeXmlDSig::kNamespace) + QLatin1Char('"')
        + AtributosExtras + QLatin1Char('>');
    modelo += QStringLiteral("<SignedInfo>");
    modelo += QStringLiteral("<CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />");
    modelo += QStringLiteral("<SignatureMethod Algorithm=\"") + MetodoAssinatura(Digest) + QStringLiteral("\" />");
    // An empty URI references the whole document with URI=""; otherwise it is a fragment, so
    // "NFe35" becomes URI="#NFe35".
    modelo += URI.isEmpty() ? QStringLiteral("<Reference URI=\"\">")
                            : QStringLiteral("<Reference URI=\"#") + URI + QStringLiteral("\">");
    modelo += QStringLiteral("<Transforms>");
    // The enveloped transform comes before canonicalisation, so the Signature element is removed
    // before the content is canonicalised.
    modelo += QStringLiteral("<Transform Algorithm=\"") + QString::fromLatin1(DFeXmlDSig::kEnveloped)
        + QStringLiteral("\" />");
    modelo += QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" />");
    modelo += QStringLiteral("</Transforms>");
    modelo += QStringLiteral("<DigestMethod Algorithm=\"") + MetodoDigest(Digest) + QStringLiteral("\" />");
    modelo += QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo>");
    modelo += QStringLiteral("<SignatureValue></SignatureValue><KeyInfo>");
    // KeyInfo is always emitted, and stays empty when no certificate slot is requested.
    if (ComCertificado)
        modelo += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
    modelo += QStringLiteral("</KeyInfo></Signature>");
    return modelo;
}

QString ExtrairURI(const QString &XML, const QString &NomeAtributo)
{
    const QString nome = NomeAtributo.isEmpty() ? QStringLiteral("Id") : NomeAtributo;
    // This is a plain substring search for the first "name=" anywhere in the text; a missing
    // attribute returns an empty string rather than throwing.
    const qsizetype posicao = XML.indexOf(nome + QLatin1Char('='));
    if (posicao < 0)
        return QString();
    // For <infNFe Id="NFe35">, the quotes after Id= bound NFe35, which mid returns from between
    // them.
    const qsizetype inicio = XML.indexOf(QLatin1Char('"'), posicao + nome.size());
    if (inicio < 0)
        throw EFiscalDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype fim = XML.indexOf(QLatin1Char('"'), inicio + 1);
    if (fim < 0)
        throw EFiscalDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return XML.mid(inicio + 1, fim - inicio - 1);
}

QString CalcularHashCSRT(const QString &CSRT, const QString &ChaveAcesso)
{
    // The CSRT and the access key are concatenated before UTF-8 encoding; the 20-byte SHA-1
    // becomes 28 base64 characters.
    const QByteArray hash = QCryptographicHash::hash((CSRT + ChaveAcesso).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toBase64());
}
