#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include <QDateTime>
#include <QString>

namespace mdfe {

// The receipt of a manifest reception (retEnviMDFe).
class TInfRecMDFe {
public:
    QString nRec;
    QDateTime dhRecbto;
    // Average processing time, in seconds.
    int tMed = 0;
};

// The answer to a manifest reception (retEnviMDFe). The caller puts the
// text into Leitor.Arquivo and calls LerXml.
class TretEnvMDFe : public TRetornoMDFe {
public:
    TInfRecMDFe infRec;

    // False (never an exception) when there is no retEnviMDFe group or the
    // text cannot be read.
    bool LerXml();
};

} // namespace mdfe
