#pragma once

#include <QString>

// Checks a GTIN (EAN/UPC bar code) as the NF-e fields cEAN and cEANTrib
// carry it: 8, 12, 13 or 14 digits ending in their modulo-10 check digit.
// Gives the reason in Portuguese when the code is not valid, else empty
// text. An empty code is not valid (the layout writes "SEM GTIN" instead).
QString ValidarGTIN(const QString &Codigo);
