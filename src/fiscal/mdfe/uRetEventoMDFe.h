#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uSignature.h"
#include "fiscal/mdfe/OwnedList.h"
#include "fiscal/mdfe/uInfEventoMDFe.h"

#include <QString>

namespace mdfe {

// The authority's answer to an event request (retEventoMDFe), or a
// registered event (procEventoMDFe) holding the request and its answer.
// The caller puts the text into Leitor.Arquivo and calls LerXml.
class TRetEventoMDFe {
public:
    TLeitor Leitor;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    // Of the last answer item.
    int cStat = 0;
    QString xMotivo;
    // The answer items, rebuilt at each reading.
    OwnedList<TRetInfEvento> retEvento;
    // The echoed request and its signature.
    TInfEvento InfEvento;
    TSignature signature;
    // The whole text, when the event comes from a situation query.
    QString XML;

    // True when the request's echo or an answer group was read; false
    // (never an exception) for a text holding neither, or that cannot be read.
    bool LerXml();

private:
    bool LerEco();
    void LerRetorno();
};

} // namespace mdfe
