/*
 * Signs NF-e text with the shared fiscal signer, placing the signature on infNFe, and verifies
 * signed text with the external xmlsec1 tool, using files in a temporary folder.
 */
#include "AssinaturaNFe.h"

#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QProcess>

QString AssinarNFe(const QString &Xml)
{
    return AssinarXml(Xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
}

bool VerificadoPeloXmlSec1(const QString &Xml, QString &Saida)
{
    TempDir pasta;
    const QString arquivo = TestCertificates::Gravar(pasta.file(QStringLiteral("assinado.xml")), Xml.toUtf8());
    const QString ca = TestCertificates::Gravar(pasta.file(QStringLiteral("ca.pem")), TestCertificates::Instancia().caPem);
    QProcess xmlsec;
    // Giving --id-attr:Id with the namespace-qualified infNFe lets xmlsec1 resolve the signature's
    // reference to the Id attribute of infNFe.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--trusted-pem"), ca,
                  arquivo});
    // Waits up to 20 seconds. A tool that fails to start or does not end in time gives false with
    // a fixed message.
    if (!xmlsec.waitForFinished(20000)) {
        Saida = QStringLiteral("xmlsec1 não terminou");
        return false;
    }
    Saida = QString::fromUtf8(xmlsec.readAllStandardError() + xmlsec.readAllStandardOutput());
    // Standard error comes before standard output in Saida. An abnormal exit counts as failure
    // even when the code reads 0.
    return xmlsec.exitStatus() == QProcess::NormalExit && xmlsec.exitCode() == 0;
}
