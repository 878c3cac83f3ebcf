/*
 * Signs fiscal XML the way the MSXML signer did, on top of the xmlsec strategy. Assinar fills in
 * the default signature node and the ds namespace declaration. AssinarComChaveDoCertificado then
 * inserts a signature template when one is needed, turns the loaded certificate's context into an
 * xmlsec key, signs through AssinarDocumento and hands the result to AjustarXMLAssinado. The
 * CAPICOM variant first requires the SSL object's crypt class to be TDFeCapicom and inserts the
 * template itself. It then calls the shared path with exigeModelo set, which skips a second
 * insertion, changes the error texts and passes an empty certificate to AjustarXMLAssinado.
 */
#include "fiscal/dfe/DFeXmlSignMsXml.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/dfe/DFeCapicom.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

namespace {

// Default XPath of the signature node, also compared against to decide whether a template must be
// inserted.
const QString kNoPadrao = QStringLiteral(".//ds:Signature");

// Builds the prefix declaration as xmlns:ds='<XML-DSig namespace>', with single quotes, in the
// form SelectionNamespaces is compared with.
QString DeclaracaoDs()
{
    return QStringLiteral("xmlns:ds='") + QString::fromLatin1(DFeXmlDSig::kNamespace) + QLatin1Char('\'');
}

} // namespace

TDFeSSLXmlSignMsXml::TDFeSSLXmlSignMsXml(TDFeSSL &ssl) : TDFeSSLXmlSignXmlSec(ssl) {}

// An empty node becomes .//ds:Signature. The ds declaration is put first unless the text already
// starts with it, e.g. "xmlns:nfe='x'" becomes the ds declaration, a blank, then "xmlns:nfe='x'".
void TDFeSSLXmlSignMsXml::AplicarPadroes(QString &SignatureNode, QString &SelectionNamespaces)
{
    if (SignatureNode.isEmpty())
        SignatureNode = kNoPadrao;
    const QString ds = DeclaracaoDs();
    if (SelectionNamespaces.isEmpty())
        SelectionNamespaces = ds;
    else if (!SelectionNamespaces.startsWith(ds))
        SelectionNamespaces = ds + QLatin1Char(' ') + SelectionNamespaces;
}

QString TDFeSSLXmlSignMsXml::AssinarComChaveDoCertificado(const QString &ConteudoXML, const QString &docElement,
                                                          const QString &infElement, const QString &SignatureNode,
                                                          const QString &IdSignature, const QString &IdAttr,
                                                          bool exigeModelo)
{
    // xmlsec must be initialised and the certificate loaded before its context can be turned into
    // a key; IniciarXmlSec throws if the library could not start.
    DFeXml::IniciarXmlSec();
    m_ssl.CarregarCertificadoSeNecessario();
    // A document without a signature gets the template first; one that has
    // a signature element is signed in place.
    QString xml = ConteudoXML;
    // The search is on lowercased text for "<signature", so a prefixed "<ds:Signature" does not
    // count and still gets a template, and so does any call whose node differs from the default
    // XPath.
    if (!exigeModelo && (!xml.toLower().contains(QLatin1String("<signature")) || SignatureNode != kNoPadrao))
        xml = InserirModeloAssinatura(xml, true, IdAttr, IdSignature, docElement);

    const DFeContextoCertificadoPtr contexto = m_ssl.ObterContextoCertificado();
    // A missing context and a failed key conversion both end in the same exception, whose text
    // depends on which caller asked.
    DFeXml::ChaveXmlSecPtr chave = contexto ? DFeXml::ChaveDoContexto(*contexto) : nullptr;
    if (!chave)
        throw EFiscalDFeException(exigeModelo ? QStringLiteral("Erro ao criar a chave do CSP.")
                                              : QStringLiteral("Falha ao obter a Chave Privada do Certificado para Assinatura."));
    // The pedido keeps only constData() pointers, so falhaLeitura must stay alive until
    // AssinarDocumento returns.
    const QByteArray falhaLeitura = (QStringLiteral("Não foi possível carregar XML\n") + xml).toUtf8();
    const PedidoAssinatura pedido{docElement,
                                  infElement,
                                  IdAttr,
                                  ExtrairURI(xml, IdAttr),
                                  QString(),
                                  falhaLeitura.constData(),
                                  exigeModelo ? "É preciso carregar o template antes de assinar."
                                              : "Erro ao encontrar nó para Assinatura",
                                  "Assinatura Falhou."};
    const QString assinado = AssinarDocumento(xml, pedido, chave.get());
    // The DER base64 of the certificate goes to AjustarXMLAssinado only on the non-CAPICOM path;
    // with exigeModelo an empty string is passed.
    return AjustarXMLAssinado(assinado, exigeModelo ? QString() : m_ssl.ObterDadosCertificado().DERBase64);
}

QString TDFeSSLXmlSignMsXml::Assinar(const QString &ConteudoXML, const QString &docElement,
                                     const QString &infElement, const QString &SignatureNode,
                                     const QString &SelectionNamespaces, const QString &IdSignature,
                                     const QString &IdAttr)
{
    QString no = SignatureNode;
    QString namespaces = SelectionNamespaces;
    AplicarPadroes(no, namespaces);
    return AssinarComChaveDoCertificado(ConteudoXML, docElement, infElement, no, IdSignature, IdAttr, false);
}

TDFeSSLXmlSignMsXmlCapicom::TDFeSSLXmlSignMsXmlCapicom(TDFeSSL &ssl) : TDFeSSLXmlSignMsXml(ssl) {}

QString TDFeSSLXmlSignMsXmlCapicom::Assinar(const QString &ConteudoXML, const QString &docElement,
                                            const QString &infElement, const QString &SignatureNode,
                                            const QString &SelectionNamespaces, const QString &IdSignature,
                                            const QString &IdAttr)
{
    // Fails before any XML work when the configured crypt class is not the CAPICOM one.
    if (!dynamic_cast<TDFeCapicom *>(&m_ssl.SSLCryptClass()))
        throw EFiscalDFeException(QStringLiteral("Erro de configuração. SSLCryptClass não é TDFeCapicom"));
    QString no = SignatureNode;
    QString namespaces = SelectionNamespaces;
    AplicarPadroes(no, namespaces);
    QString xml = ConteudoXML;
    // Same insertion rule as the shared path. It runs here because the shared path skips it when
    // exigeModelo is true.
    if (!xml.toLower().contains(QLatin1String("<signature")) || no != kNoPadrao)
        xml = InserirModeloAssinatura(xml, true, IdAttr, IdSignature, docElement);
    return AssinarComChaveDoCertificado(xml, docElement, infElement, no, IdSignature, IdAttr, true);
}
