#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/nfe/fscConversaoNFe.h"
#include "fiscal/nfe/uNFeColecao.h"
#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

// The groups after the items: totals, transport, billing, payment,
// additional information, export, purchase, sugar-cane supply, technical
// responsible and the NFC-e supplement.

class TICMSTot {
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
};

class TISSQNtot {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    QDateTime dCompet;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TfscRegimeTributarioISSQN cRegTrib = TfscRegimeTributarioISSQN::rtMicroempresaMunicipal;
};

// Retained taxes.
class TretTrib {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;
};

class TTotal {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
};

// The carrier.
class TTransporta {
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

// ICMS withheld on the transport service.
class TretTransp {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

// A vehicle or trailer of the transport.
class TVeiculoTransporte {
public:
    QString placa;
    QString UF;
    QString RNTC;
};

class TveicTransp : public TVeiculoTransporte {};
class TreboqueCollectionItem : public TVeiculoTransporte {};
using TreboqueCollection = TColecaoNFe<TreboqueCollectionItem>;

class TLacresCollectionItem {
public:
    QString nLacre;
};
using TLacresCollection = TColecaoNFe<TLacresCollectionItem>;

class TVolCollectionItem {
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection lacres;
};
using TVolCollection = TColecaoNFe<TVolCollectionItem>;

class TTransp {
public:
    TfscModalidadeFrete modFrete = TfscModalidadeFrete::mfContaEmitente;
    TTransporta transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection vol;
    TreboqueCollection reboque;
    QString vagao;
    QString balsa;
};

// The invoice of the billing.
class TFat {
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;
};

// An instalment.
class TDupCollectionItem {
public:
    QString nDup;
    QDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TColecaoNFe<TDupCollectionItem>;

class TCobr {
public:
    TFat fat;
    TDupCollection dup;
};

// One payment (detPag).
class TpagCollectionItem {
public:
    TfscFormaPagamento tPag = TfscFormaPagamento::fpDinheiro;
    // Description of the means of payment (layout 4.00), required by the
    // authorities for tPag "99" (other).
    QString xPag;
    Currency vPag;
    TfscTipoIntegracao tpIntegra = TfscTipoIntegracao::tiNaoInformado;
    // The card acquirer.
    QString CNPJ;
    TfscBandeiraCartao tBand = TfscBandeiraCartao::bcVisa;
    QString cAut;
    // ipNenhum: no code, not written.
    TfscIndicadorPagamento indPag = TfscIndicadorPagamento::ipNenhum;
};

// The payments, with the change given.
class TpagCollection : public TColecaoNFe<TpagCollectionItem> {
public:
    Currency vTroco;
};

// A free field of the additional information (obsCont, obsFisco).
class TObservacaoNFe {
public:
    QString xCampo;
    QString xTexto;
};

class TobsContCollectionItem : public TObservacaoNFe {};
using TobsContCollection = TColecaoNFe<TobsContCollectionItem>;
class TobsFiscoCollectionItem : public TObservacaoNFe {};
using TobsFiscoCollection = TColecaoNFe<TobsFiscoCollectionItem>;

// A legal or administrative process.
class TprocRefCollectionItem {
public:
    QString nProc;
    TfscOrigemProcesso indProc = TfscOrigemProcesso::opSEFAZ;
};
using TprocRefCollection = TColecaoNFe<TprocRefCollectionItem>;

class TInfAdic {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

class TExporta {
public:
    QString UFEmbarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
};

class TCompra {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;
};

class TForDiaCollectionItem {
public:
    int dia = 0;
    Currency qtde;
};
using TForDiaCollection = TColecaoNFe<TForDiaCollectionItem>;

class TDeducCollectionItem {
public:
    QString xDed;
    Currency vDed;
};
using TDeducCollection = TColecaoNFe<TDeducCollectionItem>;

// Sugar-cane supply.
class TCana {
public:
    QString safra;
    QString ref;
    TForDiaCollection forDia;
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
};

// The technical responsible for the issuing program.
class TinfRespTec {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
};

// NFC-e supplement.
class TinfNFeSupl {
public:
    // Without the CDATA wrapper.
    QString qrCode;
    QString urlChave;
};
