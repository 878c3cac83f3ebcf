/*
 * Holds the tax groups of one NF-e item as plain fields without behaviour, one class per group,
 * all gathered by value in TImposto. Every enum field has a default in its initialiser.
 */
#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "platform/base/Currency.h"

#include <QString>

// The taxes of an NF-e item (imposto). Values and rates are Currency.

// One object for every ICMS situation: the writer picks the element group
// from CST (regular regimes) or CSOSN (Simples Nacional).
class TICMS {
public:
    TfscOrigemMercadoria orig = TfscOrigemMercadoria::oeNacional;
    TfscCSTICMS CST = TfscCSTICMS::cst00;
    // CST defaults to cst00 and CSOSN to csosnVazio; both always exist, so each item holds a value
    // for the regime it does not use.
    TfscCSOSN CSOSN = TfscCSOSN::csosnVazio;
    TfscModalidadeBC modBC = TfscModalidadeBC::dbiMargemValorAgregado;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TfscModalidadeBCST modBCST = TfscModalidadeBCST::dbisPrecoTabelado;
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    // Initialised to mdiTaxi, and no field here marks it as not set.
    TfscMotivoDesoneracaoICMS motDesICMS = TfscMotivoDesoneracaoICMS::mdiTaxi;
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
};

class TIPI {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    // Held as int, while qUnid below is Currency.
    int qSelo = 0;
    QString cEnq;
    // Defaults to ipi00.
    TfscCSTIPI CST = TfscCSTIPI::ipi00;
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
};

// Import tax.
class TII {
public:
    Currency vBC;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
};

class TPIS {
public:
    TfscCSTPIS CST = TfscCSTPIS::pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    // Quantity base and rate per unit, beside the vBC and pPIS pair.
    Currency qBCProd;
    Currency vAliqProd;
};

class TPISST {
public:
    Currency vBC;
    Currency pPIS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
};

class TCOFINS {
public:
    TfscCSTCOFINS CST = TfscCSTCOFINS::cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    // Declared in the reverse order of PIS and COFINSST; only the names matter to code that reads
    // them.
    Currency vAliqProd;
    Currency qBCProd;
};

class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
};

// Service tax.
class TISSQN {
public:
    Currency vBC;
    // A rate, held as Currency like every value in this file.
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    // Defaults to stNenhum, and indIncentivo below defaults to iinSim.
    TfscSituacaoTributariaISSQN cSitTrib = TfscSituacaoTributariaISSQN::stNenhum;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TfscIndicadorISS indISS = TfscIndicadorISS::iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TfscIndicadorIncentivo indIncentivo = TfscIndicadorIncentivo::iinSim;
};

// ICMS shared between the states on an interstate sale to a final consumer.
class TICMSUFDest {
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
};

// Every group is held by value, so an item always carries all of them, used or not.
class TImposto {
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
};
