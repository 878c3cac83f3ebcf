/*
 * XML-signature strategy built on libxml2. Assinar parses the document, computes an enveloped
 * XML-DSig signature over the canonical form of the referenced element, and returns the document
 * serialised. Validar checks a document against a cached compiled XSD, and ValidarAssinatura
 * recomputes the digest and verifies the signature value with the certificate embedded in the
 * document. m_utf8 is a reused UTF-8 buffer that is filled before each parse. Hashing, signing and
 * verifying are delegated to the facade, so its crypto strategy and loaded certificate take part
 * in every call.
 */
#include "fiscal/dfe/DFeXmlSignLibXml2.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSchemaCache.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <libxml/valid.h>
#include <xmlsec/xmltree.h>

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL &ssl) : TDFeSSLXmlSignClass(ssl)
{
    // libxml2 is initialised as soon as the strategy exists, before any parse.
    DFeXml::IniciarLibXml2();
}

// Sets the signature node name and namespace selection to fixed values, whatever they held before.
void TDFeSSLXmlSignLibXml2::AjustarNoAssinatura(QString &SignatureNode, QString &SelectionNamespaces) const
{
    SignatureNode = QStringLiteral("Signature");
    SelectionNamespaces = QString::fromLatin1(DFeXmlDSig::kNamespace);
}

QString TDFeSSLXmlSignLibXml2::Assinar(const QString &ConteudoXML, const QString &docElement,
                                       const QString &infElement, const QString &, const QString &,
                                       const QString &IdSignature, const QString &IdAttr)
{
    bool tinhaDeclaracao = false;
    // Records whether the text had an XML declaration, so the output includes one only when the
    // input did.
    DFeXml::Utf8ParaLer(ConteudoXML, tinhaDeclaracao, m_utf8);
    // ExtrairURI works on the text, so it reads the Id the same way InserirModeloAssinatura does.
    const QString uri = ExtrairURI(ConteudoXML, IdAttr);
    QString recusa;
    DFeXml::DocPtr doc = DFeXml::LerXml(m_utf8, m_ssl.TamanhoMaximoXML(), recusa);
    DFeXml::LiberarSeGrande(m_utf8);
    // A refusal text, such as one from the size limit, is reported as it is; otherwise a generic
    // parse error is given.
    if (!doc)
        throw EFiscalDFeException(recusa.isEmpty() ? QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")
                                                   : recusa);
    // The result carries no line breaks: they leave before the digest.
    DFeXml::RemoverQuebrasDeLinha(doc.get());
    // Declaring infElement's IdAttr as an ID lets xmlGetID find the element by its URI below.
    DFeXml::DeclararIds(doc.get(), infElement, IdAttr);

    xmlNode *destino = DFeXml::ElementoDestino(doc.get(), docElement, uri);
    if (!destino)
        throw EFiscalDFeException(QStringLiteral("Nenhum elemento encontrado"));
    // An existing Signature child of the target is removed, so signing again replaces the
    // signature instead of adding a second one.
    if (xmlNode *antiga = DFeXml::LocalizarElemento(destino->children, "Signature", DFeXmlDSig::kNamespace)) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }

    // Without a URI, the whole document from its root element is digested.
    xmlNode *assinado = xmlDocGetRootElement(doc.get());
    if (!uri.isEmpty()) {
        xmlAttr *id = xmlGetID(doc.get(), BAD_CAST uri.toUtf8().constData());
        if (!id)
            throw EFiscalDFeException(QStringLiteral("Erro ao selecionar os elementos do XML."));
        assinado = id->parent;
    }
    // The canonical form is taken before the template is attached, so the new signature is not
    // part of the digest.
    const QByteArray canonico = DFeXml::Canonizar(doc.get(), assinado);

    const TSSLDgst digest = m_ssl.SSLDgst();
    xmlNode *assinatura = DFeXml::AnexarFragmento(destino, MontarModeloAssinatura(uri, true, IdSignature, digest));
    if (!assinatura)
        throw EFiscalDFeException(QStringLiteral("Nenhum elemento encontrado"));
    // The element's digest goes into DigestValue first, because SignedInfo contains it and is what
    // gets signed next.
    if (!DFeXml::DefinirTextoDoFilho(assinatura, "DigestValue", m_ssl.CalcHash(canonico, digest, 1, false)))
        throw EFiscalDFeException(QStringLiteral("Node DigestValue não encontrado"));
    xmlNode *signedInfo = DFeXml::LocalizarElemento(assinatura->children, "SignedInfo", DFeXmlDSig::kNamespace);
    // SignatureValue is computed over the canonical SignedInfo, with the last argument set to
    // true, unlike the digest call above.
    const QByteArray assinaturaValor = m_ssl.CalcHash(DFeXml::Canonizar(doc.get(), signedInfo), digest, 1, true);
    if (!DFeXml::DefinirTextoDoFilho(assinatura, "SignatureValue", assinaturaValor))
        throw EFiscalDFeException(QStringLiteral("Node SignatureValue não encontrado"));
    // The certificate written in is the facade's certificate, as DER in base64.
    if (!DFeXml::DefinirTextoDoFilho(assinatura, "X509Certificate",
                                     m_ssl.ObterDadosCertificado().DERBase64.toLatin1()))
        throw EFiscalDFeException(QStringLiteral("X509Certificate não encontrado"));

    // The signed content has no line breaks, and Serializar adds none.
    return DFeXml::Serializar(doc.get(), tinhaDeclaracao);
}

// Converts to UTF-8 without tracking a declaration, because these documents are not serialised
// again.
DFeXml::DocPtr TDFeSSLXmlSignLibXml2::LerTexto(const QString &ConteudoXML, QString &recusa)
{
    DFeXml::ParaUtf8(ConteudoXML, m_utf8);
    DFeXml::DocPtr doc = DFeXml::LerXml(m_utf8, m_ssl.TamanhoMaximoXML(), recusa);
    DFeXml::LiberarSeGrande(m_utf8);
    return doc;
}

bool TDFeSSLXmlSignLibXml2::ValidarSchema(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro,
                                          const MensagensValidacao &mensagens)
{
    QString recusa;
    DFeXml::DocPtr doc = LerTexto(ConteudoXML, recusa);
    if (!doc) {
        // A parse failure reports the refusal text when there is one, else the caller's message.
        MsgErro = recusa.isEmpty() ? QString::fromUtf8(mensagens.xmlInvalido) : recusa;
        return false;
    }
    DFeSchemaCache::Falha falha = DFeSchemaCache::Falha::Nenhuma;
    const DFeSchemaCache::CompiladoPtr schema = DFeSchemaCache::Obter(ArqSchema, falha);
    if (!schema) {
        // An unreadable schema and an invalid schema each get their own message from the set.
        MsgErro = QString::fromUtf8(falha == DFeSchemaCache::Falha::ArquivoIlegivel ? mensagens.schemaIlegivel
                                                                                     : mensagens.schemaInvalido);
        return false;
    }
    MsgErro = DFeSchemaCache::ValidarDocumento(*schema, doc.get());
    // True only when the validator reported no error.
    return MsgErro.isEmpty();
}

bool TDFeSSLXmlSignLibXml2::Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro)
{
    static const MensagensValidacao mensagens{"Erro: Falha ao interpretar o XML \"xmlParseDoc\"",
                                              "Error: não foi possivel criar um contexto de validação para o Schema",
                                              "Erro: Schema inválido"};
    return ValidarSchema(ConteudoXML, ArqSchema, MsgErro, mensagens);
}

bool TDFeSSLXmlSignLibXml2::ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro,
                                              const QString &infElement, const QString &, const QString &,
                                              const QString &, const QString &IdAttr)
{
    QString recusa;
    DFeXml::DocPtr doc = LerTexto(ConteudoXML, recusa);
    if (!doc) {
        MsgErro = recusa.isEmpty() ? QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"") : recusa;
        return false;
    }
    DFeXml::AssinaturaLocalizada achada;
    // LocalizarAssinatura either returns an error text or fills in the signature node and the
    // signed element.
    MsgErro = DFeXml::LocalizarAssinatura(doc.get(), infElement, IdAttr, achada);
    if (!MsgErro.isEmpty())
        return false;
    xmlNode *assinatura = achada.assinatura;
    TSSLDgst digest = dgstSHA1;
    try {
        // The digest comes from the signature's own SignatureMethod, not from the facade settings;
        // a missing or unsupported one fails validation with its message.
        digest = ObterDigestAssinatura(DFeXml::MetodoDaAssinatura(assinatura));
    } catch (const EFiscalDFeException &e) {
        MsgErro = e.message();
        return false;
    }

    const QString nomeAssinado = QString::fromUtf8(reinterpret_cast<const char *>(achada.assinado->name));
    const QByteArray digestValue = QByteArray::fromBase64(DFeXml::TextoDoFilho(assinatura, "DigestValue").trimmed());
    const QByteArray canonico = DFeXml::Canonizar(doc.get(), achada.assinado, assinatura);
    // An empty DigestValue, or one that does not match the canonical bytes of the signed element,
    // is reported as altered content, naming that element.
    if (digestValue.isEmpty() || !m_ssl.ValidarHash(canonico, digest, digestValue, false)) {
        MsgErro = QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(nomeAssinado);
        return false;
    }

    // Whitespace is removed from the embedded base64 certificate before it is loaded as the public
    // certificate.
    const QString certificado = QString::fromLatin1(DFeXml::TextoDoFilho(assinatura, "X509Certificate")).simplified().remove(QLatin1Char(' '));
    const QByteArray valor = QByteArray::fromBase64(DFeXml::TextoDoFilho(assinatura, "SignatureValue").trimmed());
    xmlNode *signedInfo = DFeXml::LocalizarElemento(assinatura->children, "SignedInfo", DFeXmlDSig::kNamespace);
    bool valida = false;
    // Verification needs SignedInfo, a non-empty signature value and a certificate that loads; if
    // any one is missing, the signature counts as invalid.
    if (signedInfo && !valor.isEmpty() && m_ssl.CarregarCertificadoPublico(certificado))
        valida = m_ssl.ValidarHash(DFeXml::Canonizar(doc.get(), signedInfo), digest, valor, true);
    // Runs on every path past this point, whether or not the certificate loaded.
    m_ssl.DescarregarCertificado();
    if (!valida)
        MsgErro = QStringLiteral("Erro: Assinatura é inválida");
    return valida;
}
