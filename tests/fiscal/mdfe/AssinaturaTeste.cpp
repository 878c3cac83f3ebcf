/*
 * Helpers that sign MDF-e test documents with the test certificate through the fiscal security
 * facade and then check the result. Each helper builds its own facade and configures it the same
 * way. ConferirAssinado chains signing, schema validation and an outside xmlsec1 check, reports
 * failures through non-fatal expectations, and still returns the signed text.
 */
#include "AssinaturaTeste.h"

#include "fiscal/dfe/DFeSSL.h"
#include "support/FiscalFixtures.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

void ConfigurarFachada(TDFeSSL &ssl)
{
    // OpenSSL handles cryptography and xmlsec handles XML signatures; the PFX bytes and their
    // password come from the shared test certificates.
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetDadosPFX(TestCertificates::Instancia().clientePfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
}

} // namespace

QString AssinarComCertificadoDeTeste(const QString &Xml, const QString &DocElement, const QString &InfElement)
{
    TDFeSSL ssl;
    ConfigurarFachada(ssl);
    return ssl.Assinar(Xml, DocElement, InfElement);
}

QString ErroDaValidacaoAssinada(const QString &XmlAssinado, const QString &Esquema)
{
    TDFeSSL ssl;
    ConfigurarFachada(ssl);
    QString erro;
    // A failed validation with no message still yields a non-empty error, so "empty means valid"
    // holds for callers.
    if (!ssl.Validar(XmlAssinado, FiscalFixtures::EsquemaFiscal(Esquema), erro) && erro.isEmpty())
        erro = QStringLiteral("inválido");
    return erro;
}

bool VerificadoPeloXmlSec1(const QString &XmlAssinado, const QString &InfElement, QString &Saida)
{
    TempDir pasta;
    const QString arquivo = TestCertificates::Gravar(pasta.file(QStringLiteral("assinado.xml")), XmlAssinado.toUtf8());
    const QString ca = TestCertificates::Gravar(pasta.file(QStringLiteral("ca.pem")), TestCertificates::Instancia().caPem);
    QProcess xmlsec;
    // --id-attr names the Id attribute of InfElement in the MDF-e namespace so the tool can
    // resolve the signature's "#Id" reference; only the test CA is given as trusted.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://www.portalfiscal.inf.br/mdfe:") + InfElement, QStringLiteral("--trusted-pem"),
                  ca, arquivo});
    // If the tool has not finished after 20 seconds, the check fails and Saida is left as it was.
    if (!xmlsec.waitForFinished(20000))
        return false;
    Saida = QString::fromUtf8(xmlsec.readAllStandardError() + xmlsec.readAllStandardOutput());
    // Both a normal exit and exit code 0 are needed, so a crash counts as failure.
    return xmlsec.exitStatus() == QProcess::NormalExit && xmlsec.exitCode() == 0;
}

QString ConferirAssinado(const QString &Xml, const QString &DocElement, const QString &InfElement,
                         const QString &Esquema)
{
    const QString assinado = AssinarComCertificadoDeTeste(Xml, DocElement, InfElement);
    EXPECT_TRUE(assinado.contains(QLatin1String("<SignatureValue>"))) << assinado.toStdString();
    EXPECT_EQ(ErroDaValidacaoAssinada(assinado, Esquema), QString()) << assinado.toStdString();
    QString saida;
    EXPECT_TRUE(VerificadoPeloXmlSec1(assinado, InfElement, saida)) << saida.toStdString();
    return assinado;
}
