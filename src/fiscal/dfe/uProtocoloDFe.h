#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QDateTime>
#include <QString>

class TLeitor;

// The fields of an authorisation protocol (infProt, and the authority's
// message of infFisco) that every document kind carries alike; the kind's
// protocol class adds its key and builds its processed document.
class TProtocoloDFe {
public:
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    // Layout version of the protocol ("4.00", "3.00").
    QString versao;
    int cMsg = 0;
    QString xMsg;
};

// Reads the protocol fields of Leitor.Grupo in document order, the key
// (TagChave: "chNFe", "chMDFe") into Chave; a field that cannot be read
// raises, and the fields before it stay read.
void LerProtocoloDFe(TLeitor &Leitor, const QString &TagChave, TProtocoloDFe &Protocolo, QString &Chave);
