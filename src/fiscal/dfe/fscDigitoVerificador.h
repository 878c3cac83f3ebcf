#pragma once

#include <QString>

#include <initializer_list>

// Modulo-11 check digit: the digits are weighted from the rightmost one with
// Inicio, Inicio + 1, ..., Fim, starting again at Inicio after Fim; a
// character that is not a digit counts 0; r := sum mod 11; the digit is
// 11 - r, or 0 when r is 0 or 1.
int Modulo11(const QString &Digitos, int Inicio = 2, int Fim = 9);

// The weighted sum of the digits, position by position with the given
// weights (left to right); a character that is not a digit counts 0.
int SomaPonderada(const QString &Digitos, std::initializer_list<int> Pesos);
