#pragma once

#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uProtDFeCollection.h"

#include <QString>

// The answer to a batch-receipt consultation (retConsReciNFe,
// retConsReciMDFe) with its per-document protocols. The caller puts the
// answer into Leitor.Arquivo and calls LerXml.
class TRetConsReciDFe {
public:
    // Suffix of the document kind: "NFe" or "MDFe".
    explicit TRetConsReciDFe(const QString &Sufixo);

    TLeitor Leitor;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QString nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;
    // Filled only when cStat is 104 (batch processed), in document order;
    // emptied at each reading.
    TProtDFeCollection ProtDFe;

    // False when the answer holds no retConsReci group (a SOAP fault, for
    // instance) or cannot be read; the fields read so far stay filled.
    bool LerXml();

    const QString &Sufixo() const { return m_sufixo; }

private:
    QString m_sufixo;
};
