#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/uLeituraRetornoMDFe.h"
#include "fiscal/mdfe/OwnedList.h"

#include <QString>

namespace mdfe {

// A manifest not yet closed.
class TRetInfMDFeCollectionItem {
public:
    QString chMDFe;
    QString nProt;
};

// The answer to the query of manifests not yet closed (retConsMDFeNaoEnc).
// The caller puts the text into Leitor.Arquivo and calls LerXml.
class TRetConsMDFeNaoEnc : public TRetornoMDFe {
public:
    // Rebuilt at each reading.
    OwnedList<TRetInfMDFeCollectionItem> InfMDFe;

    // False (never an exception) when there is no retConsMDFeNaoEnc group
    // or the text cannot be read.
    bool LerXml();
};

} // namespace mdfe
