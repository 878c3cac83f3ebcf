#pragma once

#include <QString>

// Signing of the documents the tests write, as the invoice list does it:
// the security facade with OpenSSL and xmlsec, the test company's A1
// certificate (support/TestCertificates.h), the signature on infNFe.
QString AssinarNFe(const QString &Xml);
// The same for a message: the signature goes inside DocElement, on InfElement
// ("evento" and "infEvento", "inutNFe" and "infInut").
QString AssinarXml(const QString &Xml, const QString &DocElement, const QString &InfElement);

// The outside check of a signed document: the xmlsec1 command-line tool,
// trusting the test CA, with Id as the identifier of infNFe. False with the
// tool's output when it does not verify.
bool VerificadoPeloXmlSec1(const QString &Xml, QString &Saida);
