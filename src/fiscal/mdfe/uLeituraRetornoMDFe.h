#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QString>

class TLeitor;

namespace mdfe {

// The fields that open every answer of the MDF-e authority.
struct TCabecalhoRetorno {
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
};

// Reads the answer's root group Raiz (level 1) and its opening fields;
// false when the root is absent. Leitor.Grupo is the root group afterwards.
bool LerCabecalhoRetorno(TLeitor &Leitor, const QString &Raiz, TCabecalhoRetorno &Cabecalho);

// The environment of a tpAmb field of Leitor.Grupo.
TfscTipoAmbiente LerTipoAmbiente(TLeitor &Leitor);

} // namespace mdfe
