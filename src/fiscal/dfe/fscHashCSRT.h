#pragma once

#include <QString>

// The hashCSRT of the technical-responsible group: base64 of the SHA-1
// digest of the CSRT secret followed by the access key (28 characters).
// The secret itself never goes into a document.
QString CalcularHashCSRT(const QString &CSRT, const QString &ChaveAcesso);
