#pragma once

#include "fiscal/dfe/DFeSSLTypes.h"

#include <QString>

// The XML-DSig identifiers the fiscal signatures use.
namespace DFeXmlDSig {
inline constexpr const char *kNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char *kNamespaceMore = "http://www.w3.org/2001/04/xmldsig-more#";
inline constexpr const char *kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr const char *kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
} // namespace DFeXmlDSig

// The text of an enveloped Signature group with empty DigestValue and
// SignatureValue, ready to be filled by a signing strategy. `URI` is the Id of
// the signed element (empty for the whole document); `ComCertificado` adds an
// empty X509Certificate; `AtributosExtras` is appended to the Signature start
// tag as given (an Id of the signature, for instance).
QString MontarModeloAssinatura(const QString &URI, bool ComCertificado, const QString &AtributosExtras,
                               TSSLDgst Digest);

// The value of the first `NomeAtributo="..."` of the text (empty when the
// attribute is absent); an unquoted value raises EFiscalDFeException.
QString ExtrairURI(const QString &XML, const QString &NomeAtributo = QStringLiteral("Id"));

// Technical-responsible hash: base64 of the SHA-1 of the CSRT followed by the
// access key.
QString CalcularHashCSRT(const QString &CSRT, const QString &ChaveAcesso);
