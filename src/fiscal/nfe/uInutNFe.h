#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uSignature.h"
#include "fiscal/nfe/uRetInutNFe.h"

#include <QString>

// The number-voiding request (inutNFe): a range of numbers of one series
// that were never used. Bad data never raises: the message is written in
// full and every problem becomes an alert line of Gerador.
class TinutNFe {
public:
    TGerador Gerador;
    TLeitor Leitor;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    int cUF = 0;
    // Four digits or two; the writer keeps the last two (2024 becomes 24).
    int ano = 0;
    QString CNPJ;
    int mod = 55;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    // "ID" + state + year + CNPJ + model + series + first and last number;
    // set by the writer.
    QString Id;
    QString Versao = QStringLiteral("4.00");
    TRetInutNFe RetInutNFe;
    TSignature signature;

    // Writes inutNFe into Gerador.ArquivoFormatoXML (cleared first) and sets
    // Id; true when no alert was recorded.
    bool GerarXML();
};
