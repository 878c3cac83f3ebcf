#pragma once

#include "platform/base/Currency.h"

class QString;

// Rounds an amount to cents, a half cent away from zero: 2,345 gives 2,35
// and 2,344 gives 2,34; a negative amount rounds as its magnitude does
// (-2,345 gives -2,35, -1,004 gives -1,00). Every money calculation of the
// program rounds to cents through here; products and quotients of amounts
// have already been rounded to four decimals (half to even) by Currency.
Currency Arredondar(Currency value);

// The amount with two decimals and no separator, its integer part filled
// with zeros to width - 2 characters (ZerosEsquerda): 12,34 in width 10 gives
// "0000001234". Fixed-width fields of bank and exchange files.
QString ValorSemSeparador(int width, Currency value);
