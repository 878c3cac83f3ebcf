#pragma once

#include "fiscal/dfe/DFeXmlSignLibXml2.h"

// XML-signature strategy on xmlsec1 with its OpenSSL engine. The key comes
// from the certificate strategy's PFX data and the facade's password; it is
// kept until the certificate is unloaded.
class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignLibXml2 {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL &ssl);
    ~TDFeSSLXmlSignXmlSec() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignXmlSec"); }
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode, const QString &SelectionNamespaces, const QString &IdSignature,
                    const QString &IdAttr) override;
    bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro) override;
    bool ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement,
                           const QString &SignatureNode, const QString &SelectionNamespaces,
                           const QString &IdSignature, const QString &IdAttr) override;

protected:
    struct PedidoAssinatura {
        QString docElement;
        QString infElement;
        QString IdAttr;
        QString uri;
        QString modelo;             // template added when the element has no signature; empty: it must have one
        const char *falhaLeitura;   // message when the XML does not parse
        const char *falhaNo;        // message when there is no signature node
        const char *falhaAssinatura; // message when signing fails; null: xmlsec's reason
        // DER in base64 of the certificate that KeyInfo carries alone; empty:
        // the key's certificates, as xmlsec writes them.
        QByteArray certificado = {};
    };
    // Parses the text, declares its IDs, finds or adds the signature node
    // under the destination element and signs it with the key. Gives the
    // signed text without line breaks (with its UTF-8 declaration only when
    // the input had one).
    QString AssinarDocumento(const QString &ConteudoXML, const PedidoAssinatura &pedido, xmlSecKey *chave);

private:
    xmlSecKey *ChavePFX();

    DFeXml::ChaveXmlSecPtr m_chave;
    quint64 m_geracaoChave = 0;
};
