#pragma once

#include "fiscal/dfe/uGerador.h"

#include <QString>

// The four values of an XML-DSig Signature group taken from a signed
// document, and the writer that puts the group back when the document model
// is turned into XML again (RSA-SHA1 with SHA-1 digests, the algorithms the
// NF-e and MDF-e schemas accept).
class TSignature {
public:
    TGerador Gerador;
    // The reference, as it stands in the document ("#NFe3518...").
    QString URI;
    QString DigestValue;
    QString SignatureValue;
    // Base64 text of the signer's certificate.
    QString X509Certificate;

    // Writes the group into Gerador.ArquivoFormatoXML; true when the writer
    // collected no alert. Both the text and the alerts start empty. The document writers copy their
    // own IdentarXML into Gerador.Opcoes first.
    bool GerarXML();

    // Copies the four values.
    void Assign(const TSignature &Origem);
    // Takes the reference and the three values of the first Signature group
    // of a signed text; nothing changes when the text holds none.
    void LerDoXML(const QString &XmlAssinado);
};
