#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/OwnedList.h"
#include "fiscal/mdfe/uMDFeLacres.h"

#include <QDateTime>
#include <QString>

// The unloading municipalities and the documents carried to each (infDoc),
// with their transport and cargo units and dangerous goods.

namespace mdfe {

class TinfUnidCargaCollectionItem {
public:
    TfscTipoUnidadeCarga tpUnidCarga = TfscTipoUnidadeCarga::ucContainer;
    QString idUnidCarga;
    OwnedList<TlacresCollectionItem> lacUnidCarga;
    // Apportioned quantity.
    double qtdRat = 0;
};

class TinfUnidTranspCollectionItem {
public:
    TfscTipoUnidadeTransporte tpUnidTransp = TfscTipoUnidadeTransporte::utRodoviarioTracao;
    QString idUnidTransp;
    OwnedList<TlacresCollectionItem> lacUnidTransp;
    OwnedList<TinfUnidCargaCollectionItem> infUnidCarga;
    double qtdRat = 0;
};

// Dangerous goods carried under one document.
class TperiCollectionItem {
public:
    QString nONU;
    QString xNomeAE;
    QString xClaRisco;
    QString grEmb;
    QString qTotProd;
    QString qVolTipo;
};

// Partial delivery of an air manifest (layout 3.00).
class TinfEntregaParcial {
public:
    double qtdTotal = 0;
    double qtdParcial = 0;
};

// An electronic transport document (CT-e).
class TinfCTeCollectionItem {
public:
    QString chCTe;
    QString SegCodBarra;
    QString indReentrega;
    OwnedList<TinfUnidTranspCollectionItem> infUnidTransp;
    OwnedList<TperiCollectionItem> peri;
    TinfEntregaParcial infEntregaParcial;
};

// A paper transport document (CT).
class TinfCTCollectionItem {
public:
    QString nCT;
    int serie = 0;
    int subser = 0;
    QDateTime dEmi;
    double vCarga = 0;
    OwnedList<TinfUnidTranspCollectionItem> infUnidTransp;
};

// An electronic invoice (NF-e).
class TinfNFeCollectionItem {
public:
    QString chNFe;
    QString SegCodBarra;
    QString indReentrega;
    OwnedList<TinfUnidTranspCollectionItem> infUnidTransp;
    OwnedList<TperiCollectionItem> peri;
};

// A paper invoice (NF).
class TinfNFCollectionItem {
public:
    QString CNPJ;
    QString UF;
    int nNF = 0;
    int serie = 0;
    QDateTime dEmi;
    double vNF = 0;
    // SUFRAMA PIN.
    int PIN = 0;
    OwnedList<TinfUnidTranspCollectionItem> infUnidTransp;
};

// A manifest carried by a waterway manifest.
class TinfMDFeTranspCollectionItem {
public:
    QString chMDFe;
    QString indReentrega;
    OwnedList<TinfUnidTranspCollectionItem> infUnidTransp;
    OwnedList<TperiCollectionItem> peri;
};

class TinfMunDescargaCollectionItem {
public:
    int cMunDescarga = 0;
    QString xMunDescarga;
    OwnedList<TinfCTeCollectionItem> infCTe;
    OwnedList<TinfCTCollectionItem> infCT;
    OwnedList<TinfNFeCollectionItem> infNFe;
    OwnedList<TinfNFCollectionItem> infNF;
    OwnedList<TinfMDFeTranspCollectionItem> infMDFeTransp;
};

class TinfDoc {
public:
    OwnedList<TinfMunDescargaCollectionItem> infMunDescarga;
};

} // namespace mdfe
