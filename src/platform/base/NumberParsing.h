#pragma once

#include "platform/base/FormatSettings.h"

#include <QtGlobal>

#include <optional>

class Currency;
class QString;

// Text to numbers with Delphi's rules. The `StrTo...` forms raise
// EConvertError with the Portuguese message ("'abc' não é um valor inteiro
// válido", "'abc' não é um valor de ponto flutuante válido"); the `...Def`
// forms give the default instead; the `TryStrTo...` forms give nothing.
//
// Integers: leading blanks, an optional sign, decimal digits or hexadecimal
// digits after "$" or "0x"; nothing may follow. A value outside the type's
// range is not valid (hexadecimal takes the full unsigned range and wraps,
// "$FFFFFFFF" is -1, as in Delphi).
std::optional<int> TryStrToInt(const QString &text);
int StrToInt(const QString &text);
int StrToIntDef(const QString &text, int defaultValue);
std::optional<qint64> TryStrToInt64(const QString &text);
qint64 StrToInt64(const QString &text);
qint64 StrToInt64Def(const QString &text, qint64 defaultValue);

// Floating point and currency: blanks around, an optional sign, digits with
// the settings' decimal separator, an optional exponent ("1,5E3"). No
// thousands separators. Currency rounds to four decimals, half away from zero
// (as Currency::parse).
std::optional<double> TryStrToFloat(const QString &text,
                                    const FormatSettings &settings = FormatSettings::current());
double StrToFloat(const QString &text, const FormatSettings &settings = FormatSettings::current());
double StrToFloatDef(const QString &text, double defaultValue,
                     const FormatSettings &settings = FormatSettings::current());

std::optional<Currency> TryStrToCurr(const QString &text,
                                     const FormatSettings &settings = FormatSettings::current());
Currency StrToCurr(const QString &text, const FormatSettings &settings = FormatSettings::current());
Currency StrToCurrDef(const QString &text, Currency defaultValue,
                      const FormatSettings &settings = FormatSettings::current());
