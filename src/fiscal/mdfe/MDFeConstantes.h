#pragma once

#include <QString>

namespace mdfe {

// Most repeated groups of the layout allow this many occurrences.
inline constexpr int limiteGrupos = 990;

// The namespace of the national MDF-e layout.
inline QString NamespaceMDFe()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
}

// The xmlns attribute text of the root elements.
inline QString AtributoNamespaceMDFe()
{
    return QStringLiteral("xmlns=\"") + NamespaceMDFe() + QLatin1Char('"');
}

inline QString MsgConteudoInvalido()
{
    return QStringLiteral("Conteúdo inválido");
}

// The alert of a list longer than its limit.
inline QString MsgMaximoOcorrencias(int Limite)
{
    return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + QString::number(Limite);
}

} // namespace mdfe
