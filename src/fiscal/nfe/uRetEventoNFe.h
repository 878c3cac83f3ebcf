#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uSignature.h"
#include "fiscal/nfe/uInfEventoNFe.h"
#include "fiscal/nfe/uNFeColecao.h"

#include <QString>

class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TColecaoNFe<TRetInfEventoCollectionItem>;

// The reader of the event answers: retEnvEvento of the event service,
// retEvento, and the procEventoNFe file that joins a signed event (read into
// InfEvento and signature) to its answer. The caller puts the text into
// Leitor.Arquivo and calls LerXml; a reader serves one answer.
class TRetEventoNFe {
public:
    TLeitor Leitor;
    int idLote = 0;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    // One entry per infEvento of the answer, in document order.
    TRetInfEventoCollection retEvento;
    // The echo of a signed event.
    TInfEvento InfEvento;
    TSignature signature;
    // The text it was read from, when the caller sets it.
    QString XML;

    // True when a signed event was read or an answer group was read
    // completely; false, never an exception, when neither is there or the
    // text cannot be read (what was read before stays).
    bool LerXml();

private:
    bool LerEvento();
    void LerRetorno();
};
