#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/uLeituraRetornoMDFe.h"
#include "fiscal/mdfe/OwnedList.h"
#include "fiscal/mdfe/uProcMDFe.h"
#include "fiscal/mdfe/uRetEventoMDFe.h"

#include <QString>

namespace mdfe {

// The answer to a situation query (retConsSitMDFe): the manifest's
// protocol and its registered events. The caller puts the text into
// Leitor.Arquivo and calls LerXml.
class TRetConsSitMDFe : public TRetornoMDFe {
public:
    QString chMDFe;
    // Filled when cStat is 100, 101 or 132 and the answer holds protMDFe.
    TProcMDFe protMDFe;
    QString XMLprotMDFe;
    // One per procEventoMDFe group, rebuilt at each reading.
    OwnedList<TRetEventoMDFe> procEventoMDFe;

    // False (never an exception) when there is no retConsSitMDFe group or
    // the text cannot be read.
    bool LerXml();

private:
    void LerProtocolo();
};

} // namespace mdfe
