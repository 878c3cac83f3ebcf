#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"

#include <QDateTime>
#include <QString>

// The answer to a service-status request (retConsStatServ,
// retConsStatServMDFe; the suffix is given at creation). The caller puts the
// answer into Leitor.Arquivo and calls LerXml.
class TRetConsStatServ {
public:
    explicit TRetConsStatServ(const QString &SufixoTag);

    TLeitor Leitor;
    QString SufixoTag;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    // Average answer time of the service, in seconds.
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;

    // True when the answer's root group was read; false, never an
    // exception, when it is absent or cannot be read (the fields read
    // before stay). Fields are read from the root group only.
    bool LerXml();
};
