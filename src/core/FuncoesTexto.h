#pragma once

#include "platform/base/TextDigits.h"

#include <QChar>
#include <QString>

class QVariant;

// Fixed-width text, digits and accents. "Trimmed" means without the blanks
// and control characters (code 32 and below) at either end.

// The trimmed text filled with blanks on the right and cut to exactly
// `width` characters.
QString AlinharEsquerda(const QString &text, int width);
// The trimmed text preceded by blanks up to `width` characters; a longer
// text comes back whole, never cut.
QString AlinharDireita(const QString &text, int width);
// The text preceded by zeros, of which the last `width` characters remain
// (a longer text loses its leftmost characters): "12345" in width 3 is "345".
// Empty for a width of 0 or less.
QString ZerosEsquerda(const QString &text, int width);

// SomenteNumeros: the characters "0" to "9" of the text, in order.

// The accented vowels and the cedilla of Windows-1252 (À-Ä, Ç, È-Ë, Ì-Ï,
// Ò-Ö, Ù-Ü and their small forms) replaced by the plain letter; every other
// character (Ñ, Å, Ý, ...) stays as it is.
QString RemoverAcentos(const QString &text);

// Every occurrence of one character replaced by another.
QString TrocarCaractere(const QString &text, QChar from, QChar to);
// The first occurrence of `search` replaced; the text unchanged when it
// does not occur or `search` is empty.
QString TrocarTexto(const QString &text, const QString &search, const QString &replacement);

// True when `list` is a list holding a text element equal to `text`, or is
// itself a text equal to it; false for a null or any other value.
bool ValorNaLista(const QString &text, const QVariant &list);
