#pragma once

#include "fiscal/dfe/DFeSSLXmlSignClass.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"

#include <QByteArray>

struct _xmlDoc;
struct _xmlNode;

// XML-signature strategy on libxml2: canonicalises with libxml2 and lets the
// certificate strategy hash and sign.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL &ssl);

    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode, const QString &SelectionNamespaces, const QString &IdSignature,
                    const QString &IdAttr) override;
    bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) override;
    bool ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement,
                           const QString &SignatureNode, const QString &SelectionNamespaces,
                           const QString &IdSignature, const QString &IdAttr) override;

protected:
    // The signature node is always "Signature" in the XML-DSig namespace.
    virtual void AjustarNoAssinatura(QString &SignatureNode, QString &SelectionNamespaces) const;

    struct MensagensValidacao {
        const char *xmlInvalido;
        const char *schemaIlegivel;
        const char *schemaInvalido;
    };
    bool ValidarSchema(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro,
                       const MensagensValidacao &mensagens);
    // Parses a text through the strategy's UTF-8 buffer (see DFeXml::ParaUtf8).
    DFeXml::DocPtr LerTexto(const QString &ConteudoXML, QString &recusa);

    // UTF-8 of the documents being read, its memory reused.
    QByteArray m_utf8;
};
