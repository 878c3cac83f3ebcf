#pragma once

#include <QChar>
#include <QString>

class Currency;

// Number text of the fiscal XML, the same whatever the process locale: "."
// (or the given character) as decimal separator, no grouping.

// Exactly `casas` decimals, at least one integer digit, a leading "-" when
// negative, halves rounded away from zero. A double is taken at its 15
// significant digits, so 1.005 rounds to 1.01 as a person expects; a value
// that is not a finite number gives zero.
QString FormatarDecimal(double valor, int casas, QChar separador = QLatin1Char('.'));
QString FormatarDecimal(const Currency &valor, int casas, QChar separador = QLatin1Char('.'));
// The same text of a Currency written into `destino` (Latin-1, no
// terminator), which holds at least kTamanhoDecimalEm characters; gives
// how many were written.
constexpr int kTamanhoDecimalEm = 48;
int FormatarDecimalEm(const Currency &valor, int casas, char separador, char *destino);

// How many decimals the value carries (trailing zeros dropped).
int CasasDecimaisDoValor(double valor);
int CasasDecimaisDoValor(const Currency &valor);

// The shortest text that reads back as the same double ("1234.5", "0.1").
QString TextoDoNumero(double valor);
