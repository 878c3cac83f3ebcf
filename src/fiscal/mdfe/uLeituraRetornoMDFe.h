#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uMensagemDFe.h"

#include <QString>

namespace mdfe {

// The fields that open every answer of the MDF-e authority, and the reader
// whose Arquivo the caller fills with the answer's text.
class TRetornoMDFe {
public:
    TLeitor Leitor;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;

protected:
    // Reads the answer's root group Raiz (level 1) and its opening fields;
    // false when the root is absent. Leitor.Grupo is the root group afterwards.
    bool LerCabecalho(const QString &Raiz);
};

} // namespace mdfe
