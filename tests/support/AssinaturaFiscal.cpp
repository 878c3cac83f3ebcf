/*
 * Signs a document's XML through a TDFeSSL set to OpenSSL and xmlsec, using the test client PFX
 * and its password.
 */
#include "support/AssinaturaFiscal.h"

#include "fiscal/dfe/DFeSSL.h"

#include "support/TestCertificates.h"

QString AssinarXml(const QString &Xml, const QString &DocElement, const QString &InfElement)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetDadosPFX(TestCertificates::Instancia().clientePfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    return ssl.Assinar(Xml, DocElement, InfElement);
}
