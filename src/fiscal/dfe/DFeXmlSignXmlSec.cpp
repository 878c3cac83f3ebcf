/*
 * Signs and checks fiscal XML with xmlsec, on top of the libxml2 strategy it derives from. Assinar
 * loads or reuses the PKCS#12 key and builds a PedidoAssinatura holding the signature template and
 * the certificate. AssinarDocumento then parses the text, strips its line breaks, declares its
 * IDs, places the Signature and signs it. ValidarAssinatura parses the text and lets
 * LocalizarAssinatura pick the one Signature that covers the element the readers use. It verifies
 * that Signature with the certificate it carries, accepting only a restricted set of reference
 * transforms. Validar only supplies messages to the inherited schema check.
 */
#include "fiscal/dfe/DFeXmlSignXmlSec.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSSLCryptClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/transforms.h>
#include <xmlsec/xmldsig.h>

namespace {

// Only the transforms a fiscal signature uses are accepted in a reference.
void RestringirTransformacoes(xmlSecDSigCtxPtr ctx)
{
    // Only empty or same-document URIs ("" or "#Id") are allowed, so a Reference to an outside
    // resource is never fetched.
    ctx->enabledReferenceUris =
        static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument);
    // Once any reference transform is enabled, xmlsec accepts only enabled ones, so this list is
    // the whole allowance: inclusive and exclusive C14N, the enveloped-signature transform, and
    // the SHA-1/256/512 digests.
    for (xmlSecTransformId id : {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                                 xmlSecTransformExclC14NId, xmlSecTransformEnvelopedId, xmlSecTransformSha1Id,
                                 xmlSecTransformSha256Id, xmlSecTransformSha512Id})
        xmlSecDSigCtxEnableReferenceTransform(ctx, id);
}

} // namespace

TDFeSSLXmlSignXmlSec::TDFeSSLXmlSignXmlSec(TDFeSSL &ssl) : TDFeSSLXmlSignLibXml2(ssl) {}

TDFeSSLXmlSignXmlSec::~TDFeSSLXmlSignXmlSec() = default;

xmlSecKey *TDFeSSLXmlSignXmlSec::ChavePFX()
{
    TDFeSSLCryptClass &crypt = m_ssl.SSLCryptClass();
    // The certificate is loaded first so that Geracao reflects the current one; the cached key is
    // reused only while that generation has not changed.
    crypt.CarregarCertificadoSeNecessario();
    if (m_chave && m_geracaoChave == crypt.Geracao())
        return m_chave.get();
    // The old key is dropped before the reload, so a failed load throws with no key left over from
    // the previous certificate.
    m_chave.reset();
    QByteArray pfx = crypt.ObterDadosPFX();
    if (pfx.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Erro: Falha ao ler DadosPFX"));
    QByteArray senha = m_ssl.SenhaUtf8();
    m_chave.reset(xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(pfx.constData()),
                                               static_cast<xmlSecSize>(pfx.size()), xmlSecKeyDataFormatPkcs12,
                                               senha.constData(), nullptr, nullptr));
    // This runs before the null check, so the password copy goes to ApagarSegredo whether the load
    // worked or not.
    ApagarSegredo(senha);
    if (!m_chave)
        throw EFiscalDFeException(QStringLiteral("Erro: Falha ao ler a Chave Privada de DadosPFX"));
    // The generation is recorded only after a successful load; a failed one leaves m_chave null,
    // which forces a new attempt on the next call.
    m_geracaoChave = crypt.Geracao();
    return m_chave.get();
}

QString TDFeSSLXmlSignXmlSec::AssinarDocumento(const QString &ConteudoXML, const PedidoAssinatura &pedido,
                                               xmlSecKey *chave)
{
    bool tinhaDeclaracao = false;
    // Fills the reused buffer m_utf8 and reports whether the input declared UTF-8, which decides
    // at the end whether the output keeps a declaration.
    DFeXml::Utf8ParaLer(ConteudoXML, tinhaDeclaracao, m_utf8);
    QString recusa;
    DFeXml::DocPtr doc = DFeXml::LerXml(m_utf8, m_ssl.TamanhoMaximoXML(), recusa);
    // The parsed tree no longer needs the bytes, so a buffer grown by a large document can be
    // given back before signing.
    DFeXml::LiberarSeGrande(m_utf8);
    // A refusal of LerXml itself (DOCTYPE, size) is shown as it is; a plain parse error gets the
    // request's own message.
    if (!doc)
        throw EFiscalDFeException(recusa.isEmpty() ? QString::fromUtf8(pedido.falhaLeitura) : recusa);
    // AjustarXMLAssinado takes the line breaks out of the result: they leave
    // the document before it is signed, so that nothing signed changes then.
    DFeXml::RemoverQuebrasDeLinha(doc.get());
    // IDs must be declared before ElementoDestino looks `uri` up as an ID, and before xmlsec
    // resolves the Reference to it.
    DFeXml::DeclararIds(doc.get(), pedido.infElement, pedido.IdAttr);
    xmlNode *destino = DFeXml::ElementoDestino(doc.get(), pedido.docElement, pedido.uri);
    if (!destino)
        throw EFiscalDFeException(QStringLiteral("Não encontrei final do elemento: </") + pedido.docElement
                                  + QLatin1Char('>'));
    // An existing Signature found from the destination's children is signed in place; only when
    // none is found is the request's template appended.
    xmlNode *assinatura = DFeXml::LocalizarElemento(destino->children, "Signature", DFeXmlDSig::kNamespace);
    if (!assinatura && !pedido.modelo.isEmpty())
        assinatura = DFeXml::AnexarFragmento(destino, pedido.modelo);
    if (!assinatura)
        throw EFiscalDFeException(QString::fromUtf8(pedido.falhaNo));
    // With the certificate given, KeyInfo is emptied for xmlsec, which then
    // writes nothing there, and gets that certificate alone after signing
    // (KeyInfo is not signed).
    if (!pedido.certificado.isEmpty())
        DFeXml::EscreverCertificado(assinatura, QByteArray());
    const QString falha = DFeXml::AssinarNo(doc.get(), assinatura, chave);
    if (!falha.isEmpty())
        throw EFiscalDFeException(pedido.falhaAssinatura ? QString::fromUtf8(pedido.falhaAssinatura) : falha);
    if (!pedido.certificado.isEmpty())
        DFeXml::EscreverCertificado(assinatura, pedido.certificado);
    return DFeXml::Serializar(doc.get(), tinhaDeclaracao);
}

QString TDFeSSLXmlSignXmlSec::Assinar(const QString &ConteudoXML, const QString &docElement,
                                      const QString &infElement, const QString &, const QString &,
                                      const QString &IdSignature, const QString &IdAttr)
{
    // xmlsec must be set up before ChavePFX calls xmlSecCryptoAppKeyLoadMemory.
    DFeXml::IniciarXmlSec();
    xmlSecKey *chave = ChavePFX();
    // The Reference URI is taken from the text's IdAttr attribute; it feeds both the template and
    // the search for the destination element.
    const QString uri = ExtrairURI(ConteudoXML, IdAttr);
    // SignatureNode and SelectionNamespaces are unused here. falhaAssinatura is null, so xmlsec's
    // own reason reaches the exception. The DER base64 certificate becomes KeyInfo's only content.
    const PedidoAssinatura pedido{docElement,
                                  infElement,
                                  IdAttr,
                                  uri,
                                  MontarModeloAssinatura(uri, false, IdSignature, m_ssl.SSLDgst()),
                                  "Erro: Falha ao interpretar o XML \"xmlParseDoc\"",
                                  "Nenhum elemento encontrado",
                                  nullptr,
                                  m_ssl.ObterDadosCertificado().DERBase64.toLatin1()};
    // The text comes out as the tax authorities want it: no line breaks,
    // the one certificate, nothing between SignatureValue and KeyInfo.
    return AssinarDocumento(ConteudoXML, pedido, chave);
}

bool TDFeSSLXmlSignXmlSec::Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro)
{
    // The check itself is the inherited ValidarSchema. These are the texts it reports for an
    // unparsable document, a schema that does not load, and an invalid schema.
    static const MensagensValidacao mensagens{"Erro: unable to parse",
                                              "Erro: Schema não pode ser carregado ou está corrompido",
                                              "Error: the schema itself is not valid"};
    return ValidarSchema(ConteudoXML, ArqSchema, MsgErro, mensagens);
}

bool TDFeSSLXmlSignXmlSec::ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro,
                                             const QString &infElement, const QString &, const QString &,
                                             const QString &, const QString &IdAttr)
{
    DFeXml::IniciarXmlSec();
    QString recusa;
    // An empty `recusa` after a failure means the text is simply not well-formed.
    DFeXml::DocPtr doc = LerTexto(ConteudoXML, recusa);
    if (!doc) {
        MsgErro = recusa.isEmpty() ? QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"") : recusa;
        return false;
    }
    // xmlsec checks the signature of the element the readers read, and
    // nothing else (see LocalizarAssinatura).
    DFeXml::AssinaturaLocalizada achada;
    MsgErro = DFeXml::LocalizarAssinatura(doc.get(), infElement, IdAttr, achada);
    if (!MsgErro.isEmpty())
        return false;
    xmlNode *assinatura = achada.assinatura;
    // The signature is checked with the certificate it carries.
    const QByteArray der = QByteArray::fromBase64(DFeXml::TextoDoFilho(assinatura, "X509Certificate"));
    if (der.isEmpty()) {
        MsgErro = QStringLiteral("Erro: Falha ao ler informação do Certificado no Gerenciador de Chaves");
        return false;
    }
    // Loaded as a DER certificate, the key holds only the public part, which is enough to verify.
    DFeXml::ChaveXmlSecPtr chave(xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(der.constData()),
                                                              static_cast<xmlSecSize>(der.size()),
                                                              xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr));
    if (!chave) {
        MsgErro = QStringLiteral("Erro: Falha ao ler a Chave Publica do Certificado");
        return false;
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
        MsgErro = QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\"");
        return false;
    }
    // Ownership passes to the context, and xmlSecDSigCtxDestroy frees the key with it; releasing
    // the unique_ptr keeps it from being freed twice.
    ctx->signKey = chave.release();
    RestringirTransformacoes(ctx);
    bool valida = false;
    // A negative return means the signature could not be processed (a malformed Signature, a
    // refused URI or transform). A processed signature whose digest or value does not match shows
    // up in the status instead.
    if (xmlSecDSigCtxVerify(ctx, assinatura) < 0)
        MsgErro = QStringLiteral("Erro: Falha na verificação da Assinatura");
    else if (ctx->status != xmlSecDSigStatusSucceeded)
        MsgErro = QStringLiteral("Erro: Assinatura é inválida");
    else
        valida = true;
    // The context is destroyed on every path after its creation, and the key goes with it.
    xmlSecDSigCtxDestroy(ctx);
    return valida;
}
