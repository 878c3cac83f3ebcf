#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/nfe/fscConversaoNFe.h"
#include "fiscal/nfe/uNFeColecao.h"
#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

// The product of an NF-e item (prod) with its optional groups: import
// declarations, export details, batches, new vehicle, medicines, weapons and
// fuel. Money, and quantities of four or fewer decimals, are Currency; the
// unit values vUnCom and vUnTrib are doubles (the layout gives them ten
// decimals).

// One addition of an import declaration.
class TAdiCollectionItem {
public:
    int nAdicao = 0;
    int nSeqAdic = 0;
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;
};
using TAdiCollection = TColecaoNFe<TAdiCollectionItem>;

// An import declaration (DI).
class TDICollectionItem {
public:
    QString nDI;
    QDateTime dDI;
    QString xLocDesemb;
    QString UFDesemb;
    QDateTime dDesemb;
    TfscViaTransporte tpViaTransp = TfscViaTransporte::vtMaritima;
    Currency vAFRMM;
    TfscFormaImportacao tpIntermedio = TfscFormaImportacao::fiContaPropria;
    // Written as CNPJ.
    QString CNPJCPF;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
};
using TDICollection = TColecaoNFe<TDICollectionItem>;

class TNVECollectionItem {
public:
    QString NVE;
};
using TNVECollection = TColecaoNFe<TNVECollectionItem>;

class TdetExportCollectionItem {
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport;
};
using TdetExportCollection = TColecaoNFe<TdetExportCollectionItem>;

// A batch of the product (traceability).
class TRastroCollectionItem {
public:
    QString nLote;
    Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    QString cAgreg;
};
using TRastroCollection = TColecaoNFe<TRastroCollectionItem>;

// A new vehicle.
class TveicProd {
public:
    TfscTipoOperacao tpOp = TfscTipoOperacao::toVendaConcessionaria;
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TfscCondicaoVeiculo condVeic = TfscCondicaoVeiculo::cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
};

// A medicine.
class TmedCollectionItem {
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    Currency vPMC;
};
using TmedCollection = TColecaoNFe<TmedCollectionItem>;

// A fire weapon.
class TarmaCollectionItem {
public:
    TfscTipoArma tpArma = TfscTipoArma::taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;
};
using TarmaCollection = TColecaoNFe<TarmaCollectionItem>;

class TCIDE {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
};

class TICMSComb {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
};

class TICMSInter {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
};

class TICMSCons {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;
};

// The pump meter of a fuel sale.
class Tencerrante {
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
};

// Fuel.
class TComb {
public:
    int cProdANP = 0;
    Currency pMixGN;
    QString descANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
};

class TProd {
public:
    QString cProd;
    // The nItem attribute of det.
    int nItem = 0;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    double vUnCom = 0;
    Currency vProd;
    QString cEANTrib;
    QString uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TfscIndicadorTotal indTot = TfscIndicadorTotal::itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    TNVECollection NVE;
    QString CEST;
    TfscIndEscala indEscala = TfscIndEscala::ieNenhum;
    QString CNPJFab;
    QString cBenef;
};
