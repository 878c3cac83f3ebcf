#pragma once

#include <QString>

// Signing of the documents the tests write, as the invoice list does it:
// the security facade with OpenSSL and xmlsec, the test company's A1
// certificate (TestCertificates), the signature inside DocElement on
// InfElement ("NFe" and "infNFe", "evento" and "infEvento").
QString AssinarXml(const QString &Xml, const QString &DocElement, const QString &InfElement);
