#pragma once

#include "platform/base/DateTime.h"

#include <QString>

// Bank billing slips (boletos): the due-date factor, the check digits and
// the typed line of the 44-digit barcode. The check-digit routines take
// digits only: any other character raises EConvertError.

// The four-digit due-date factor: the days from 07/10/1997, restarting at
// 1000 every 9000 days (03/07/2000 and 22/02/2025 are 1000, 21/02/2025 is
// 9999). "0000" (no due date) for a date before 07/10/1997; the days of the
// first thousand, which no slip carries any more, as plain numbers ("0" on
// 07/10/1997).
QString FatorVencimento(TDateTime dueDate);

// Weights 2, 1, 2, 1, ... from the rightmost digit, the digits of each
// product added; 10 - (sum mod 10), 0 when the remainder is 0.
QString Modulo10(const QString &digits);

// Weights 2 to 9, repeated, from the rightmost digit; r = sum mod 11.
// The barcode's general digit: 11 - r, or 1 when r is 0, 1 or 10 (never 0).
QString Modulo11CodigoBarras(const QString &digits);
// 0 when r is 0 or 1, otherwise 11 - r.
QString Modulo11Zero(const QString &digits);
// 1 when r is 0 or 1, otherwise 11 - r.
QString Modulo11Um(const QString &digits);
// Weights 2 to 7, repeated, from the rightmost digit; v = (sum x 10) mod 11,
// "P" when v is 10, else v.
QString Modulo11Base7(const QString &digits);

// The 44-character barcode from its 43 characters without the general
// digit: characters 1 to 4, the general digit (Modulo11CodigoBarras of all
// 43), characters 5 to 43.
QString CodigoBarras(const QString &withoutCheckDigit);

// The typed line of a slip from the barcode's 44 characters arranged in
// typed-line order: bank and currency (4), free field (25), general digit
// (1), factor (4), amount (10). "AAAAA.AAAAD BBBBB.BBBBBD CCCCC.CCCCCD G
// FFFFVVVVVVVVVV", each of the first three fields followed by its Modulo10.
QString LinhaDigitavel(const QString &code);
