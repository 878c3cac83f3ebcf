#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/nfe/uNFeColecao.h"
#include "fiscal/nfe/uProcNFe.h"
#include "fiscal/nfe/uRetEventoNFe.h"

#include <QDateTime>
#include <QString>

// The old-style cancellation answer (infCanc) that a situation answer may carry.
class TRetCancNFe {
public:
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;
};

class TRetEventoNFeCollectionItem {
public:
    TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = TColecaoNFe<TRetEventoNFeCollectionItem>;

// The answer to a situation query (retConsSitNFe): the invoice's situation,
// its protocol, an old-style cancellation and its registered events. A
// synchronous batch answer is read the same way once its root is renamed.
// The caller puts the answer into Leitor.Arquivo and calls LerXml.
class TRetConsSitNFe {
public:
    TLeitor Leitor;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chNFe;
    // The protocol fields (filled for the situations that carry one).
    TProcNFe protNFe;
    // The protNFe group, tags included.
    QString XMLprotNFe;
    TRetCancNFe retCancNFe;
    // One entry per procEventoNFe group, rebuilt at each reading.
    TRetEventoNFeCollection procEventoNFe;

    // True when retConsSitNFe was read; false, never an exception, when it
    // is absent or cannot be read (the fields read before stay). Nothing is
    // read from outside the answer's own group.
    bool LerXml();

private:
    void LerProtocolo();
    void LerCancelamento();
};
