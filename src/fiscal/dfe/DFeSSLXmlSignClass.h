#pragma once

#include "fiscal/dfe/DFeSSLTypes.h"

#include <QString>

class TDFeSSL;

// XML-signature strategy of the security facade: signs an element of a
// fiscal XML document with an enveloped XML-DSig signature, validates a
// document against an XSD schema and verifies a signature. The base class
// refuses all three, naming the class.
class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL &ssl);
    virtual ~TDFeSSLXmlSignClass();
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass &) = delete;
    TDFeSSLXmlSignClass &operator=(const TDFeSSLXmlSignClass &) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLXmlSignClass"); }

    // docElement receives the signature as its last child; infElement is the
    // element whose Id is referenced; IdAttr names that attribute ("Id" when
    // empty); IdSignature is appended to the Signature start tag.
    virtual QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                            const QString &SignatureNode, const QString &SelectionNamespaces,
                            const QString &IdSignature, const QString &IdAttr);
    virtual bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro);
    virtual bool ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement,
                                   const QString &SignatureNode, const QString &SelectionNamespaces,
                                   const QString &IdSignature, const QString &IdAttr);

    // The signature template put right before the closing tag of docElement.
    QString InserirModeloAssinatura(const QString &ConteudoXML, bool ComCertificado, const QString &IdAttr,
                                    const QString &IdSignature, const QString &docElement) const;
    // Signed XML as the tax authorities expect it: no line breaks, one
    // X509Certificate (the given one, or the last one present when empty), no
    // blanks between SignatureValue and the end of KeyInfo. The strategies
    // take the line breaks out of the document before they sign it
    // (DFeXml::RemoverQuebrasDeLinha), so that removing them here changes
    // nothing that was signed.
    static QString AjustarXMLAssinado(const QString &ConteudoXML, const QString &X509Certificado = QString());
    // The digest of a signed document, from its SignatureMethod.
    static TSSLDgst ObterDigestAssinatura(const QString &ConteudoXML);

protected:
    [[noreturn]] void NaoImplementado(const char *metodo) const;

    TDFeSSL &m_ssl;
};
