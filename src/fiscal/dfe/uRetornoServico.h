#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QString>

// The fields that the answers of most tax-authority services carry (NF-e and
// MDF-e alike), named after their elements; a service class inherits them
// beside its web-service base.
class TRetornoServico {
public:
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;

protected:
    // Emptied, with the given environment and state.
    void LimparRetorno(TfscTipoAmbiente Ambiente, int UF)
    {
        *this = TRetornoServico();
        tpAmb = Ambiente;
        cUF = UF;
    }
    // From an answer reader of the same fields.
    template <typename R> void CopiarRetorno(const R &Resposta)
    {
        versao = Resposta.versao;
        tpAmb = Resposta.tpAmb;
        verAplic = Resposta.verAplic;
        cStat = Resposta.cStat;
        xMotivo = Resposta.xMotivo;
        cUF = Resposta.cUF;
    }
};
