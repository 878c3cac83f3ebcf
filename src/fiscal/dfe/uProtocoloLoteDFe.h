#pragma once

#include "fiscal/dfe/uProtDFeCollection.h"

#include <QDateTime>
#include <QString>

// A batch answer's protocol as the document kind's protocol fields; Chave is
// the kind's key member (chNFe, chMDFe).
template <typename TProtocolo> TProtocolo ProtocoloDoLoteDFe(const TProtDFeCollectionItem &p, QString TProtocolo::*Chave)
{
    TProtocolo r;
    r.tpAmb = p.tpAmb;
    r.verAplic = p.verAplic;
    r.*Chave = p.chDFe;
    r.dhRecbto = p.dhRecbto;
    r.nProt = p.nProt;
    r.digVal = p.digVal;
    r.cStat = p.cStat;
    r.xMotivo = p.xMotivo;
    r.XML = p.XMLprotDFe;
    return r;
}

// Takes a protocol back from a document's proc group (its environment stays).
template <typename TProc> void LimparProtocoloDFe(TProc &p, QString TProc::*Chave)
{
    p.verAplic.clear();
    (p.*Chave).clear();
    p.dhRecbto = QDateTime();
    p.nProt.clear();
    p.digVal.clear();
    p.cStat = 0;
    p.xMotivo.clear();
}
