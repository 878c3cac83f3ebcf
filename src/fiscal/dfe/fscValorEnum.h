#pragma once

#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

// The two generic converters under every code set of the fiscal layouts,
// over parallel tables of layout codes and values.

// Code to value, without regard to letter case; the last matching row wins.
// No match: Ok false and the value of the first row.
template <typename T>
T StrToValorEnum(bool &Ok, const QString &Codigo, std::span<const char *const> Codigos, std::span<const T> Valores)
{
    Ok = false;
    T resultado = Valores.empty() ? T{} : Valores.front();
    const std::size_t n = std::min(Codigos.size(), Valores.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (Codigo.compare(QLatin1String(Codigos[i]), Qt::CaseInsensitive) == 0) {
            resultado = Valores[i];
            Ok = true;
        }
    }
    return resultado;
}

// Value to code; the last row holding the value wins; empty for a value in no row.
template <typename T>
QString ValorEnumToStr(const T &Valor, std::span<const char *const> Codigos, std::span<const T> Valores)
{
    QString resultado;
    const std::size_t n = std::min(Codigos.size(), Valores.size());
    for (std::size_t i = 0; i < n; ++i)
        if (Valores[i] == Valor)
            resultado = QLatin1String(Codigos[i]);
    return resultado;
}

// A code table: the codes and the values they stand for, row by row.
template <typename E, std::size_t N>
struct TTabelaCodigos {
    std::array<const char *, N> Codigos;
    std::array<E, N> Valores;

    E Ler(bool &Ok, const QString &Codigo) const { return StrToValorEnum<E>(Ok, Codigo, Codigos, Valores); }
    QString Escrever(E Valor) const { return ValorEnumToStr<E>(Valor, Codigos, Valores); }
};

// The table of an enumeration whose values, in order, have the given codes.
template <typename E, std::size_t N>
constexpr TTabelaCodigos<E, N> TabelaSequencial(const char *const (&codigos)[N])
{
    TTabelaCodigos<E, N> t{};
    for (std::size_t i = 0; i < N; ++i) {
        t.Codigos[i] = codigos[i];
        t.Valores[i] = static_cast<E>(i);
    }
    return t;
}
