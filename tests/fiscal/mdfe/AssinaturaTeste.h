#pragma once

#include <QString>

// Signing and signature checks of the MDF-e tests: documents are signed by
// the security facade with the test A1 certificate (OpenSSL and xmlsec),
// validated whole against their official schema, and their signature
// verified by the xmlsec1 command-line tool as an outside check.

// The signed text (with the XML declaration) of DocElement, signing
// InfElement by its Id.
QString AssinarComCertificadoDeTeste(const QString &Xml, const QString &DocElement, const QString &InfElement);

// Signs, then checks with EXPECTs that the signed text validates against
// Esquema (relative to resources/Schemas/) through the facade and that
// xmlsec1 verifies its signature. Gives the signed text.
QString ConferirAssinado(const QString &Xml, const QString &DocElement, const QString &InfElement,
                         const QString &Esquema);

// The facade's schema validation: empty when valid, else its message.
QString ErroDaValidacaoAssinada(const QString &XmlAssinado, const QString &Esquema);

// xmlsec1 --verify of a signed text, trusting the test CA; Saida gets the
// tool's output.
bool VerificadoPeloXmlSec1(const QString &XmlAssinado, const QString &InfElement, QString &Saida);
