#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/nfe/uNFeColecao.h"

#include <QString>

// One security code of a CSC administration answer.
class TRetdadosCscCollectionItem {
public:
    int idCsc = 0;
    QString CSC;
};
using TRetdadosCscCollection = TColecaoNFe<TRetdadosCscCollectionItem>;

// The answer to a CSC administration request (retAdmCscNFCe). The caller
// puts the answer into Leitor.Arquivo and calls LerXml.
class TRetAdmCSCNFCe {
public:
    TLeitor Leitor;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    TfscOperacaoCSC indOp = TfscOperacaoCSC::ocConsultaCSC;
    int cStat = 0;
    QString xMotivo;
    // Never empty after a good reading: one entry with idCsc 0 and no code
    // when the answer carries none.
    TRetdadosCscCollection dadosCsc;

    // True when retAdmCscNFCe was read; false, never an exception, when it
    // is absent or cannot be read.
    bool LerXml();
};
