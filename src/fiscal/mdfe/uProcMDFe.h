#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QDateTime>
#include <QString>

namespace mdfe {

// The authorisation protocol of a manifest and the parts from which the
// mdfeProc file is built.
class TProcMDFe {
public:
    TGerador Gerador;
    // Files of the signed MDF-e, of a receipt-consult answer and of a
    // situation-consult answer.
    QString PathMDFe;
    QString PathRetConsReciMDFe;
    QString PathRetConsSitMDFe;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString chMDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString versao;
    int cMsg = 0;
    QString xMsg;
    // Outputs: the MDF-e text and the protocol text.
    QString XML_MDFe;
    QString XML_Prot;

    // The protMDFe element built from the fields above: infProt with tpAmb,
    // verAplic, chMDFe, dhRecbto, nProt, digVal, cStat and xMotivo in this
    // order, then infFisco only when cMsg is above 0 or xMsg is filled.
    // AtributoVersao is the version attribute text (versao="3.00");
    // FusoHorario the UTC offset put after dhRecbto (empty: none).
    QString TextoProtocolo(const QString &AtributoVersao, const QString &FusoHorario) const;
};

} // namespace mdfe
