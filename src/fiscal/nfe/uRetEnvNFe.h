#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"

#include <QDateTime>
#include <QString>

// The receipt of a batch received for asynchronous processing.
class TInfREC {
public:
    QString nRec;
    QDateTime dhRecbto;
    // Average processing time, in seconds.
    int tMed = 0;
};

// The answer to a sent batch (retEnviNFe). The caller puts the answer into
// Leitor.Arquivo and calls LerXml.
class TretEnvNFe {
public:
    TLeitor Leitor;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TInfREC infRec;

    // True when retEnviNFe was read; false, never an exception, when it is
    // absent or cannot be read. Every field comes from the retEnviNFe group.
    bool LerXml();
};
