/*
 * Writes and reads an XML-DSig Signature block. GerarXML writes into Gerador a Signature with
 * fixed algorithms around the four values URI, DigestValue, SignatureValue and X509Certificate.
 * The algorithms are Canonical XML 1.0, RSA-SHA1, a SHA-1 digest, and the enveloped-signature and
 * canonicalization transforms. It reports success when the writer raised no alerts. LerDoXML takes
 * those four values back from a signed text, and Assign copies them between instances.
 */
#include "fiscal/dfe/uSignature.h"

#include "fiscal/dfe/uLeitor.h"

#include "fiscal/dfe/fscTexto.h"

namespace {

const QString algoritmoC14N = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
// transformC14N serves both as the text of a Transform element and as an entry in
// TagsRecuoIdentacao.
const QString transformC14N = QStringLiteral("Transform Algorithm=\"") + algoritmoC14N + QLatin1Char('"');

} // namespace

bool TSignature::GerarXML()
{
    using enum TfscFormatoCampo;
    TGerador &g = Gerador;
    // The writer belongs to this group alone: a second call starts clean.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    // The list is separated by | and names opening tags, with their attribute, and closing tags,
    // with their slash, as they are written below.
    g.TagsRecuoIdentacao = QStringLiteral("|Reference URI|SignatureMethod|") + transformC14N
                           + QStringLiteral("|/Transforms|/Reference|");

    g.EscreverGrupo(QStringLiteral("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\""), QStringLiteral("XS01"));
    g.EscreverGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    g.EscreverGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"") + algoritmoC14N + QStringLiteral("\"/"),
                    QStringLiteral("XS03"));
    g.EscreverGrupo(QStringLiteral("SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/"),
                    QStringLiteral("XS05"));
    // The URI is escaped so that a quote or ampersand in it cannot break the attribute.
    g.EscreverGrupo(QStringLiteral("Reference URI=\"") + EscaparTextoXML(URI) + QLatin1Char('"'), QStringLiteral("XS07"));
    g.EscreverGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    g.EscreverGrupo(QStringLiteral("Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/"),
                    QStringLiteral("SX12"));
    // The trailing slash makes this Transform an empty element, like the other Algorithm groups
    // written above.
    g.EscreverGrupo(transformC14N + QLatin1Char('/'), QStringLiteral("SX12"));
    g.EscreverGrupo(QStringLiteral("/Transforms"));
    g.EscreverGrupo(QStringLiteral("DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/"),
                    QStringLiteral("XS15"));
    // DigestValue goes inside Reference, after DigestMethod; SignatureValue follows only after
    // SignedInfo is closed.
    g.EscreverCampo(fcTexto, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
                    QStringLiteral("Digest Value"), false);
    g.EscreverGrupo(QStringLiteral("/Reference"));
    g.EscreverGrupo(QStringLiteral("/SignedInfo"));
    g.EscreverCampo(fcTexto, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
                    QStringLiteral("Signature Value"), false);
    g.EscreverGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    g.EscreverGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    g.EscreverCampo(fcTexto, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
                    QStringLiteral("X509 Certificate"), false);
    g.EscreverGrupo(QStringLiteral("/X509Data"));
    g.EscreverGrupo(QStringLiteral("/KeyInfo"));
    g.EscreverGrupo(QStringLiteral("/Signature"));

    // Success means no field raised an alert during this call, since the alert list was emptied at
    // the start.
    return g.ListaDeAlertas.isEmpty();
}

void TSignature::Assign(const TSignature &Origem)
{
    URI = Origem.URI;
    DigestValue = Origem.DigestValue;
    SignatureValue = Origem.SignatureValue;
    X509Certificate = Origem.X509Certificate;
}

void TSignature::LerDoXML(const QString &XmlAssinado)
{
    TLeitor leitor;
    leitor.Arquivo = XmlAssinado;
    // A text without a Signature group leaves all four values unchanged.
    if (leitor.ExtrairGrupo(1, QStringLiteral("Signature")).isEmpty())
        return;
    URI = leitor.LerAtributo(QStringLiteral("Reference URI="));
    DigestValue = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("DigestValue")).toString();
    // The values are taken as text, exactly as written in the signed document.
    SignatureValue = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("SignatureValue")).toString();
    X509Certificate = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("X509Certificate")).toString();
}
