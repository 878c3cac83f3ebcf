#pragma once

#include "support/AssinaturaFiscal.h"

#include <QString>

// An NF-e signed as the invoice list does it (support/AssinaturaFiscal.h),
// the signature on infNFe.
QString AssinarNFe(const QString &Xml);

// The outside check of a signed document: the xmlsec1 command-line tool,
// trusting the test CA, with Id as the identifier of infNFe. False with the
// tool's output when it does not verify.
bool VerificadoPeloXmlSec1(const QString &Xml, QString &Saida);
