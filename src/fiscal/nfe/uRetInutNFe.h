#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uLeitor.h"

#include <QDateTime>
#include <QString>

// The answer to a number-voiding request (retInutNFe), also read from the
// ProcInutNFe file that joins request and answer. The caller puts the text
// into Leitor.Arquivo and calls LerXml.
class TRetInutNFe {
public:
    TLeitor Leitor;
    QString versao;
    // The request's Id, from the inutNFe of a ProcInutNFe.
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    // The request's justification, from a ProcInutNFe.
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int mod = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QDateTime dhRecbto;
    QString nProt;

    // True when an answer group was read; false, never an exception, when
    // none is there or the text cannot be read (the fields read before stay).
    bool LerXml();
};
