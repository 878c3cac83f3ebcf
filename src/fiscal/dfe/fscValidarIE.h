#pragma once

#include <QString>

// State registration (inscrição estadual) of the given state, by that state's
// own rule: length, fixed prefix where the state has one, and check digits.
// ".", "/", "-" and blanks are ignored; "ISENTO" (exempt, any letter case) is
// accepted for every state, as the fiscal layouts allow it.
bool ValidarIE(const QString &IE, const QString &UF);
