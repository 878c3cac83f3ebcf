/*
 * Looks units up in one constant table in both directions by linear search. Lookups by initials
 * compare exactly, so "sp" finds nothing.
 */
#include "platform/base/fscEstados.h"

namespace {

constexpr TEstadoUF estados[] = {
    {12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"},
    {32, "ES"}, {52, "GO"}, {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"},
    {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"}, {33, "RJ"}, {24, "RN"}, {43, "RS"},
    {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"},
};

} // namespace

std::span<const TEstadoUF> EstadosUF()
{
    return estados;
}

QString CodigoParaUF(int Codigo)
{
    // 90 and 91 are checked before the table, so both map to DF, while UFParaCodigo("DF") still
    // gives 53.
    if (Codigo == 90 || Codigo == 91)
        return QStringLiteral("DF");
    for (const TEstadoUF &e : estados)
        if (e.codigo == Codigo)
            return QLatin1String(e.sigla);
    return QString();
}

int UFParaCodigo(const QString &UF)
{
    for (const TEstadoUF &e : estados)
        if (UF == QLatin1String(e.sigla))
            return e.codigo;
    return 0;
}

bool ValidarCodigoUF(int Codigo)
{
    return !CodigoParaUF(Codigo).isEmpty();
}

bool ValidarUF(const QString &UF)
{
    // "EX" is accepted without being in the table, so UFParaCodigo still gives 0 for it.
    return UF == QLatin1String("EX") || UFParaCodigo(UF) != 0;
}
