#pragma once

#include <QString>

// The namespace of the national NF-e layout.
inline QString NamespaceNFe()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

// The xmlns attribute text of the root elements of the NF-e messages.
inline QString AtributoNamespaceNFe()
{
    return QStringLiteral("xmlns=\"") + NamespaceNFe() + QLatin1Char('"');
}

inline QString MsgConteudoInvalidoNFe()
{
    return QStringLiteral("Conteúdo inválido");
}
