#pragma once

#include "platform/base/Currency.h"

#include <QString>

#include <initializer_list>

// Small rules shared by the groups of the NF-e writer.

// The alert of a value that fails its check.
inline QString MsgConteudoInvalido()
{
    return QStringLiteral("Conteúdo inválido");
}

// Texts and values several groups write.
inline const QString msgInvalido = MsgConteudoInvalido();
inline constexpr const char *descVBC = "Valor da BC do ICMS";
inline const Currency zero;

// One of the values is above zero (the condition of most optional groups).
inline bool AlgumPositivo(std::initializer_list<Currency> Valores)
{
    for (const Currency &v : Valores)
        if (v > Currency())
            return true;
    return false;
}

// Every value is zero.
inline bool TodosZero(std::initializer_list<Currency> Valores)
{
    for (const Currency &v : Valores)
        if (!v.isZero())
            return false;
    return true;
}
