#pragma once

#include "platform/base/FormatSettings.h"

#include <QString>

class Currency;

// Numbers as text with Delphi's format masks, under the process-wide format
// settings or under the settings given.
//
// Mask characters: "0" a digit, always shown; "#" a digit, shown only when
// significant; the first "." the place of the decimal separator (later ones
// are ignored); "," anywhere asks for thousands separators; "E+", "E-",
// "e+", "e-" followed by up to four "0" the scientific form. Text between
// double or single quotes, and every other character ("%", "$", blanks,
// parentheses), is copied as it stands: "%" does not multiply by 100.
// Up to three sections separated by ";": positive; negative; zero. The
// negative section formats the magnitude (it writes its own sign, if any);
// without one, the first section is used with a leading "-". A value that
// rounds to zero takes the zero section, or the first one without sign.
// Values round half away from zero on the digits shown; a double is first
// read with 15 significant digits, so 2.675 shows as "2,68" under "0.00".
// An empty mask gives FloatToStr's text.
QString FormatFloat(const QString &mask, double value,
                    const FormatSettings &settings = FormatSettings::current());
QString FormatCurr(const QString &mask, Currency value,
                   const FormatSettings &settings = FormatSettings::current());

// The shortest text with up to 15 significant digits ("0,3", "1234,5",
// "1E20", "1,5E-7"), Delphi's general format.
QString FloatToStr(double value, const FormatSettings &settings = FormatSettings::current());

// Up to four decimals, trailing zeros removed ("12,5", "-3", "0,0001").
QString CurrToStr(Currency value, const FormatSettings &settings = FormatSettings::current());
