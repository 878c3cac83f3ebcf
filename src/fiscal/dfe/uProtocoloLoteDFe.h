#pragma once

#include "fiscal/dfe/uProtDFeCollection.h"

#include <QDateTime>
#include <QString>

// Copies a protocol's fields from one group to another of the same kind (a
// received protocol, a proc group); the key members are named apart
// (chNFe, chMDFe). The XML text is not copied.
template <typename TDestino, typename TOrigem>
void CopiarCamposProtocoloDFe(TDestino &d, QString TDestino::*ChaveDestino, const TOrigem &o,
                              const QString TOrigem::*ChaveOrigem)
{
    d.tpAmb = o.tpAmb;
    d.verAplic = o.verAplic;
    d.*ChaveDestino = o.*ChaveOrigem;
    d.dhRecbto = o.dhRecbto;
    d.nProt = o.nProt;
    d.digVal = o.digVal;
    d.cStat = o.cStat;
    d.xMotivo = o.xMotivo;
}

// A batch answer's protocol as the document kind's protocol fields; Chave is
// the kind's key member (chNFe, chMDFe).
template <typename TProtocolo> TProtocolo ProtocoloDoLoteDFe(const TProtDFeCollectionItem &p, QString TProtocolo::*Chave)
{
    TProtocolo r;
    CopiarCamposProtocoloDFe(r, Chave, p, &TProtDFeCollectionItem::chDFe);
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
