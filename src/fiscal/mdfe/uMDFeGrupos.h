#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/OwnedList.h"

#include <QString>

// Insurance, totals, authorised readers, additional information, technical
// responsible and QR-code groups of the manifest.

namespace mdfe {

class TaverCollectionItem {
public:
    // Endorsement number.
    QString nAver;
};

// Cargo insurance (layout 3.00).
class TsegCollectionItem {
public:
    TResponsavelSeguroMDFe respSeg = TResponsavelSeguroMDFe::rspEmitente;
    // The responsible party.
    QString CNPJCPF;
    // The insurer's name and CNPJ.
    QString xSeg;
    QString CNPJ;
    // Policy number.
    QString nApol;
    OwnedList<TaverCollectionItem> aver;
};

class Ttot {
public:
    int qCTe = 0;
    int qCT = 0;
    int qNFe = 0;
    int qNF = 0;
    int qMDFe = 0;
    // Cargo value and gross weight.
    double vCarga = 0;
    TfscUnidadeMedida cUnid = TfscUnidadeMedida::uM3;
    double qCarga = 0;
};

// A party authorised to download the XML.
class TautXMLCollectionItem {
public:
    QString CNPJCPF;
};

class TinfAdic {
public:
    QString infAdFisco;
    QString infCpl;
};

// The technical responsible (layout 3.00); its CSRT identifier and secret
// belong to the writer (TMDFeW).
class TinfRespTec {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
};

class TinfMDFeSupl {
public:
    // The QR-code text, without CDATA wrapping.
    QString qrCodMDFe;
};

} // namespace mdfe
