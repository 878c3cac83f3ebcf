#pragma once

#include "core/Documento.h"

#include <QString>
#include <QStringList>

// The checks the sales window runs on the sale current in the Ovani data
// module before it hands it to the NF-e issuing window: the CFOP, the
// issuer's and the client's IBGE city codes and address, instalments for a
// CFOP that sells (generated from the payment term when there are none),
// and each item's code, unit and tax codes (CSOSN under the Simples
// Nacional regime, the product's three-digit CST, the IPI, PIS and COFINS
// situations). Empty when the sale may go on, else the refusal's message.
QString ConferirEmissaoNFeVenda();
// "Emitir Nota Fiscal Eletrônica" on the sale current: refused while the
// sale is being edited (a warning: it must be confirmed first), nothing with
// no sale listed, refused by the checks above (an error box); Feito when
// the issuing window may open.
ResultadoDocumento LiberarEmissaoNFeVenda();

// The product's CST: exactly three characters, an origin digit 0, 1 or 2 and
// a tax situation of the NF-e ICMS table. Empty when valid, else the ending
// of the refusal (" com CST inválido. Deve ter 3 dígitos." ...).
QString ConferirCSTVenda(const QString &cst);
// The CSOSN codes of the Simples Nacional regime a sale item may carry.
const QStringList &CodigosCSOSN();
// The CSOSN of the Simples Nacional regime: empty when valid, else the
// ending of the refusal.
QString ConferirCSOSNVenda(const QString &csosn);
