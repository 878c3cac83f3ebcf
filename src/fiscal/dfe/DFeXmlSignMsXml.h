#pragma once

#include "fiscal/dfe/DFeXmlSignXmlSec.h"

// XML-signature strategy with the output of the MSXML signer: the key of the
// loaded certificate signs through xmlsec, and the result carries one
// X509Certificate, no line breaks and no blanks from SignatureValue to the
// end of KeyInfo.
class TDFeSSLXmlSignMsXml : public TDFeSSLXmlSignXmlSec {
public:
    explicit TDFeSSLXmlSignMsXml(TDFeSSL &ssl);

    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignMsXml"); }
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode, const QString &SelectionNamespaces, const QString &IdSignature,
                    const QString &IdAttr) override;

protected:
    // The MSXML defaults of the signature node and its namespace prefix.
    static void AplicarPadroes(QString &SignatureNode, QString &SelectionNamespaces);
    QString AssinarComChaveDoCertificado(const QString &ConteudoXML, const QString &docElement,
                                         const QString &infElement, const QString &SignatureNode,
                                         const QString &IdSignature, const QString &IdAttr, bool exigeModelo);
};

// The MSXML signer with the certificate of the CAPICOM store strategy.
class TDFeSSLXmlSignMsXmlCapicom : public TDFeSSLXmlSignMsXml {
public:
    explicit TDFeSSLXmlSignMsXmlCapicom(TDFeSSL &ssl);

    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignMsXmlCapicom"); }
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode, const QString &SelectionNamespaces, const QString &IdSignature,
                    const QString &IdAttr) override;
};
