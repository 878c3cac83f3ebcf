#pragma once

#include <QString>
#include <QStringList>

// Schema validation of the documents the tests write, through the security
// facade's validator (libxml2, each schema compiled once per run).

// Empty when the XML text is valid, else the validator's message.
QStringList ValidarContraEsquema(const QString &Xml, const QString &ArquivoEsquema);

// The official NF-e schemas with one change: the NF-e's Signature element
// is optional, so that a document can be checked whole before it is signed.
// The copies are made once per test run in a temporary folder from the
// schemas shipped in resources/Schemas/nfe.
QString EsquemaNFeSemAssinatura();
QString EsquemaProcNFeSemAssinatura();
// The official schema of the NF-e, unchanged.
QString EsquemaNFe();
