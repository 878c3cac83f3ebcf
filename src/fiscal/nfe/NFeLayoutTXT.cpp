/*
 * Builds the TXT layout description for one NF-e layout version from a single table of records.
 * Each row of kRegistros carries a bit mask of the versions it belongs to. NFeLayoutTXT turns the
 * version text into one bit, keeps the rows whose mask has that bit, and renders each kept row
 * through Inicio plus its field list. The header line comes first and record A is handled apart,
 * so the order of the rows in the table is the order of the lines produced. Nothing is kept
 * between calls; every call rebuilds the whole text.
 */
#include "fiscal/nfe/NFeLayoutTXT.h"

#include <QStringList>

namespace {

// The layout versions a record belongs to.
enum TVersaoTXT : unsigned { V110 = 1, V200 = 2, V310 = 4, V400 = 8 };
// The masks combine version bits so one row can serve several layouts: V1e2 is 1|2 = 3, V3e4 is
// 4|8 = 12, V2a4 is 2|4|8 = 14.
constexpr unsigned V1e2 = V110 | V200;
constexpr unsigned V3e4 = V310 | V400;
constexpr unsigned V2a4 = V200 | V310 | V400;
// Todas is 15, every bit set, so a row with it appears in all four layouts.
constexpr unsigned Todas = V110 | V200 | V310 | V400;

// One layout row. A version outputs the row only when versoes has that version's bit, so {V200 |
// V310, ...} appears for "2.00" and "3.10" but not for "1.10" or "4.00".
struct TRegistroTXT {
    // A mask of TVersaoTXT bits, tested with & against the single bit that VersaoDoTexto returns.
    unsigned versoes;
    // Id of the XML group that starts the record.
    const char *grupo;
    // Record code written after the group id. Code "A" is handled apart by NFeLayoutTXT, and a row
    // whose campos is empty makes its line end in a lone "|".
    const char *registro;
    // The field names, separated by "|".
    const char *campos;
};

// In the order of the records of every version; a record whose fields
// changed between versions has one row per form.
constexpr TRegistroTXT kRegistros[] = {
    {Todas, "B01", "A", ""},
    {V110, "B01", "B", "cUF|cNF|NatOp|indPag|mod|serie|nNF|dEmi|dSaiEnt|tpNF|cMunFG|tpImp|tpEmis|cDV|tpAmb|finNFe|procEmi|verProc"},
    {V200, "B01", "B",
     "cUF|cNF|NatOp|indPag|mod|serie|nNF|dEmi|dSaiEnt|hSaiEnt|tpNF|cMunFG|tpImp|tpEmis|cDV|tpAmb|finNFe|procEmi|verProc|"
     "dhCont|xJust"},
    {V310, "B01", "B",
     "cUF|cNF|NatOp|indPag|mod|serie|nNF|dhEmi|dhSaiEnt|tpNF|idDest|cMunFG|tpImp|tpEmis|cDV|tpAmb|finNFe|indFinal|indPres|"
     "procEmi|verProc|dhCont|xJust"},
    {V400, "B01", "B",
     "cUF|cNF|NatOp|mod|serie|nNF|dhEmi|dhSaiEnt|tpNF|idDest|cMunFG|tpImp|tpEmis|CDV|tpAmb|finNFe|indFinal|indPres|"
     "procEmi|verProc|dhCont|xJust"},
    {V1e2, "B12a", "B13", "refNFe"},
    {V1e2, "B14", "B14", "cUF|AAMM|CNPJ|mod|serie|nNF"},
    {V200, "B20a", "B20a", "cUF|AAMM|IE|mod|serie|nNF"},
    {V200, "B20d", "B20d", "CNPJ"},
    {V200, "B20e", "B20e", "CPF"},
    {V200, "B20i", "B20i", "refCTe"},
    {V200, "B20j", "B20j", "mod|nECF|nCOO"},
    {V3e4, "BA", "BA02", "refNFe"},
    {V3e4, "BA03", "BA03", "cUF|AAMM|CNPJ|mod|serie|nNF"},
    {V3e4, "BA10", "BA10", "cUF|AAMM|IE|mod|serie|nNF|refCTe"},
    {V3e4, "BA13", "BA13", "CNPJ"},
    {V3e4, "BA14", "BA14", "CPF"},
    {V3e4, "BA20", "BA20", "mod|nECF|nCOO"},
    {V110, "C01", "C", "xNome|xFant|IE|IEST|IM|CNAE"},
    {V2a4, "C01", "C", "xNome|xFant|IE|IEST|IM|CNAE|CRT"},
    {Todas, "C01", "C02", "CNPJ"},
    {Todas, "C01", "C02a", "CPF"},
    {Todas, "C05", "C05", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone"},
    {Todas, "D01", "D", "CNPJ|xOrgao|matr|xAgente|fone|UF|nDAR|dEmi|vDAR|repEmi|dPag"},
    {V1e2, "E01", "E", "xNome|IE|ISUF|email"},
    {V3e4, "E01", "E", "xNome|indIEDest|IE|ISUF|IM|email"},
    {Todas, "E01", "E02", "CNPJ"},
    {Todas, "E01", "E03", "CPF"},
    {V3e4, "E01", "E03a", "idEstrangeiro"},
    {Todas, "E05", "E05", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone"},
    {V110, "F01", "F", "CNPJ|xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V200 | V310, "F01", "F", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V400, "F01", "F", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone|email|IE"},
    {V2a4, "F01", "F02", "CNPJ"},
    {V2a4, "F01", "F02a", "CPF"},
    {V400, "F01", "F02b", "xNome"},
    {V110, "G01", "G", "CNPJ|xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V200 | V310, "G01", "G", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF"},
    {V400, "G01", "G", "xLgr|nro|xCpl|xBairro|cMun|xMun|UF|CEP|cPais|xPais|fone|email|IE"},
    {V2a4, "G01", "G02", "CNPJ"},
    {V2a4, "G01", "G02a", "CPF"},
    {V400, "G01", "G02b", "xNome"},
    {V3e4, "G01", "GA02", "CNPJ"},
    {V3e4, "G01", "GA03", "CPF"},
    {Todas, "H01", "H", "nItem|infAdProd"},
    {V110, "I01", "I",
     "cProd|cEAN|xProd|NCM|EXTIPI|genero|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc"},
    {V200, "I01", "I",
     "cProd|cEAN|xProd|NCM|EXTIPI|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc|vOutro|"
     "indTot|xPed|nItemPed"},
    {V310, "I01", "I",
     "cProd|cEAN|xProd|NCM|EXTIPI|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc|vOutro|"
     "indTot|xPed|nItemPed|nFCI"},
    {V400, "I01", "I",
     "cProd|cEAN|xProd|NCM|cBenef|EXTIPI|CFOP|uCom|qCom|vUnCom|vProd|cEANTrib|uTrib|qTrib|vUnTrib|vFrete|vSeg|vDesc|"
     "vOutro|indTot|xPed|nItemPed|nFCI"},
    {V3e4, "I05A", "I05a", "NVE"},
    {V310, "I05c", "I05c", "CEST"},
    {V400, "I05c", "I05c", "CEST|indEscala|CNPJFab"},
    {V1e2, "I18", "I18", "nDI|dDI|xLocDesemb|UFDesemb|dDesemb|cExportador"},
    {V3e4, "I18", "I18", "nDI|dDI|xLocDesemb|UFDesemb|dDesemb|tpViaTransp|vAFRMM|tpIntermedio|CNPJ|UFTerceiro|cExportador"},
    {V1e2, "I25", "I25", "nAdicao|nSeqAdic|cFabricante|vDescDI"},
    {V3e4, "I25", "I25", "nAdicao|nSeqAdic|cFabricante|vDescDI|nDraw"},
    {V3e4, "I50", "I50", "nDraw"},
    {V3e4, "I52", "I52", "nRE|chNFe|qExport"},
    {V400, "I80", "I80", "nLote|qLote|dFab|dVal|cAgreg"},
    {V1e2, "J01", "J",
     "tpOp|chassi|cCor|xCor|pot|CM3|pesoL|pesoB|nSerie|tpComb|nMotor|CMKG|dist|RENAVAM|anoMod|anoFab|tpPint|tpVeic|"
     "espVeic|VIN|condVeic|cMod"},
    {V3e4, "J01", "JA",
     "tpOp|chassi|cCor|xCor|pot|cilin|pesoL|pesoB|nSerie|tpComb|nMotor|CMT|dist|anoMod|anoFab|tpPint|tpVeic|espVeic|VIN|"
     "condVeic|cMod|cCorDENATRAN|lota|tpRest"},
    {V110 | V200 | V310, "K01", "K", "nLote|qLote|dFab|dVal|vPMC"},
    {V400, "K01", "K", "cProdANVISA|xMotivoIsencao|vPMC"},
    {V1e2, "L00", "L", "tpArma|nSerie|nCano|descr"},
    {V1e2, "L01", "L01", "cProdANP|CODIF|qTemp"},
    {V1e2, "L105", "L105", "qBCprod|vAliqProd|vCIDE"},
    {V1e2, "L109", "L109", "vBCICMS|vICMS|vBCICMSST|vICMSST"},
    {V1e2, "L114", "L114", "vBCICMSSTDest|vICMSSTDest"},
    {V1e2, "L117", "L117", "vBCICMSSTCons|vICMSSTCons|UFcons"},
    {V3e4, "L01", "L", "tpArma|nSerie|nCano|descr"},
    {V310, "LA", "LA", "cProdANP|pMixGN|CODIF|qTemp|UFCons"},
    {V400, "LA", "LA", "cProdANP|descANP|pGLP|pGNn|pGNi|vPart|CODIF|qTemp|UFCons"},
    {V3e4, "LA07", "LA07", "qBCProd|vAliqProd|vCIDE"},
    {V400, "LA11", "LA11", "nBico|nBomba|nTanque|vEncIni|vEncFin"},
    {V3e4, "LB", "LB", "nRECOPI"},
    {V1e2, "M01", "M", ""},
    {V3e4, "M01", "M", "vTotTrib"},
    {Todas, "N01", "N", ""},
    {V1e2 | V310, "N02", "N02", "orig|CST|modBC|vBC|pICMS|vICMS"},
    {V400, "N02", "N02", "orig|CST|modBC|vBC|pICMS|vICMS|pFCP|vFCP"},
    {V1e2 | V310, "N03", "N03", "orig|CST|modBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V400, "N03", "N03",
     "orig|CST|modBC|vBC|pICMS|vICMS|vBCFCP|pFCP|vFCP|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|"
     "vFCPST"},
    {V1e2, "N04", "N04", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS"},
    {V310, "N04", "N04", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|vICMSDeson|motDesICMS"},
    {V400, "N04", "N04", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|vBCFCP|pFCP|vFCP|vICMSDeson|motDesICMS"},
    {V1e2, "N05", "N05", "orig|CST|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V310, "N05", "N05", "orig|CST|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vICMSDeson|motDesICMS"},
    {V400, "N05", "N05",
     "orig|CST|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|vFCPST|vICMSDeson|motDesICMS"},
    {V1e2, "N06", "N06", "orig|CST|vICMS|motDesICMS"},
    {V3e4, "N06", "N06", "orig|CST|vICMSDeson|motDesICMS"},
    {V1e2, "N07", "N07", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS"},
    {V310, "N07", "N07", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMSOp|pDif|vICMSDif|vICMS"},
    {V400, "N07", "N07", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMSOp|pDif|vICMSDif|vICMS|vBCFCP|pFCP|vFCP"},
    {V1e2 | V310, "N08", "N08", "orig|CST|vBCSTRet|vICMSSTRet"},
    {V400, "N08", "N08",
     "orig|CST|vBCSTRet|pST|vICMSSubstituto|vICMSSTRet|vBCFCPSTRet|pFCPSTRet|vFCPSTRet|pRedBCEfet|vBCEfet|pICMSEfet|"
     "vICMSEfet"},
    {V1e2, "N09", "N09", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V310, "N09", "N09",
     "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vICMSDeson|motDesICMS"},
    {V400, "N09", "N09",
     "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|vBCFCP|pFCP|vFCP|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|"
     "pFCPST|vFCPST|vICMSDeson|motDesICMS"},
    {V1e2, "N10", "N10", "orig|CST|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V310, "N10", "N10",
     "orig|CST|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vICMSDeson|motDesICMS"},
    {V400, "N10", "N10",
     "orig|CST|modBC|vBC|pRedBC|pICMS|vICMS|vBCFCP|pFCP|vFCP|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|"
     "pFCPST|vFCPST|vICMSDeson|motDesICMS"},
    {V2a4, "N10a", "N10a", "orig|CST|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|pBCOp|UFST"},
    {V200 | V310, "N10b", "N10b", "orig|CST|vBCSTRet|vICMSSTRet|vBCSTDest|vICMSSTDest"},
    {V400, "N10b", "N10b",
     "orig|CST|vBCSTRet|pST|vICMSSubstituto|vICMSSTRet|vBCFCPSTRet|pFCPSTRet|vFCPSTRet|vBCSTDest|vICMSSTDest|"
     "pRedBCEfet|vBCEfet|pICMSEfet|vICMSEfet"},
    {V2a4, "N10c", "N10c", "orig|CSOSN|pCredSN|vCredICMSSN"},
    {V2a4, "N10d", "N10d", "orig|CSOSN"},
    {V200 | V310, "N10e", "N10e", "orig|CSOSN|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|pCredSN|vCredICMSSN"},
    {V400, "N10e", "N10e",
     "orig|CSOSN|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|vFCPST|pCredSN|vCredICMSSN"},
    {V200 | V310, "N10f", "N10f", "orig|CSOSN|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST"},
    {V400, "N10f", "N10f", "orig|CSOSN|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|vFCPST"},
    {V200 | V310, "N10g", "N10g", "orig|CSOSN|vBCSTRet|vICMSSTRet"},
    {V400, "N10g", "N10g",
     "orig|CSOSN|vBCSTRet|pST|vICMSSubstituto|vICMSSTRet|vBCFCPSTRet|pFCPSTRet|vFCPSTRet|pRedBCEfet|vBCEfet|pICMSEfet|"
     "vICMSEfet"},
    {V200 | V310, "N10h", "N10h",
     "orig|CSOSN|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|pCredSN|vCredICMSSN"},
    {V400, "N10h", "N10h",
     "orig|CSOSN|modBC|vBC|pRedBC|pICMS|vICMS|modBCST|pMVAST|pRedBCST|vBCST|pICMSST|vICMSST|vBCFCPST|pFCPST|vFCPST|"
     "pCredSN|vCredICMSSN"},
    {V310, "NA", "NA", "vBCUFDest|pFCPUFDest|pICMSUFDest|pICMSInter|pICMSInterPart|vFCPUFDest|vICMSUFDest|vICMSUFRemet"},
    {V400, "NA", "NA",
     "vBCUFDest|vBCFCPUFDest|pFCPUFDest|pICMSUFDest|pICMSInter|pICMSInterPart|vFCPUFDest|vICMSUFDest|vICMSUFRemet"},
    {V1e2, "O01", "O", "clEnq|CNPJProd|cSelo|qSelo|cEnq"},
    {V3e4, "O01", "O", "CNPJProd|cSelo|qSelo|cEnq"},
    {Todas, "O07", "O07", "CST|vIPI"},
    {Todas, "O07", "O10", "vBC|pIPI"},
    {Todas, "O07", "O11", "qUnid|vUnid"},
    {Todas, "O08", "O08", "CST"},
    {Todas, "P01", "P", "vBC|vDespAdu|vII|vIOF"},
    {Todas, "Q01", "Q", ""},
    {Todas, "Q02", "Q02", "CST|vBC|pPIS|vPIS"},
    {Todas, "Q03", "Q03", "CST|qBCProd|vAliqProd|vPIS"},
    {Todas, "Q04", "Q04", "CST"},
    {Todas, "Q05", "Q05", "CST|vPIS"},
    {Todas, "Q05", "Q07", "vBC|pPIS"},
    {Todas, "Q05", "Q10", "qBCProd|vAliqProd"},
    {Todas, "R01", "R", "vPIS"},
    {Todas, "R01", "R02", "vBC|pPIS"},
    {Todas, "R01", "R04", "qBCProd|vAliqProd"},
    {Todas, "S01", "S", ""},
    {Todas, "S02", "S02", "CST|vBC|pCOFINS|vCOFINS"},
    {Todas, "S03", "S03", "CST|qBCProd|vAliqProd|vCOFINS"},
    {Todas, "S04", "S04", "CST"},
    {Todas, "S05", "S05", "CST|vCOFINS"},
    {Todas, "S05", "S07", "vBC|pCOFINS"},
    {Todas, "S05", "S09", "qBCProd|vAliqProd"},
    {Todas, "T01", "T", "vCOFINS"},
    {Todas, "T01", "T02", "vBC|pCOFINS"},
    {Todas, "T01", "T04", "qBCProd|vAliqProd"},
    {V110, "U01", "U", "vBC|vAliq|vISSQN|cMunFG|cListServ"},
    {V200, "U01", "U", "vBC|vAliq|vISSQN|cMunFG|cListServ|cSitTrib"},
    {V3e4, "U01", "U",
     "vBC|vAliq|vISSQN|cMunFG|cListServ|vDeducao|vOutro|vDescIncond|vDescCond|vISSRet|indISS|cServico|cMun|cPais|"
     "nProcesso|indIncentivo"},
    {V3e4, "UA", "UA", "pDevol|vIPIDevol"},
    {Todas, "W01", "W", ""},
    {V1e2, "W02", "W02", "vBC|vICMS|vBCST|vST|vProd|vFrete|vSeg|vDesc|vII|vIPI|vPIS|vCOFINS|vOutro|vNF"},
    {V310, "W02", "W02", "vBC|vICMS|vICMSDeson|vBCST|vST|vProd|vFrete|vSeg|vDesc|vII|vIPI|vPIS|vCOFINS|vOutro|vNF|vTotTrib"},
    {V400, "W02", "W02",
     "vBC|vICMS|vICMSDeson|vFCP|vFCPUFDest|vICMSUFDest|vICMSUFRemet|vBCST|vST|vFCPST|vFCPSTRet|vProd|vFrete|vSeg|vDesc|"
     "vII|vIPI|vIPIDevol|vPIS|vCOFINS|vOutro|vNF|vTotTrib"},
    {V310, "W04c", "W04c", "vFCPUFDest"},
    {V310, "W04e", "W04e", "vICMSUFDest"},
    {V310, "W04g", "W04g", "vICMSUFRemet"},
    {V1e2, "W17", "W17", "vServ|vBC|vISS|vPIS|vCOFINS"},
    {V3e4, "W17", "W17", "vServ|vBC|vISS|vPIS|vCOFINS|dCompet|vDeducao|vOutro|vDescIncond|vDescCond|vISSRet|cRegTrib"},
    {Todas, "W23", "W23", "vRetPIS|vRetCOFINS|vRetCSLL|vBCIRRF|vIRRF|vBCRetPrev|vRetPrev"},
    {Todas, "X01", "X", "modFrete"},
    {Todas, "X03", "X03", "xNome|IE|xEnder|xMun|UF"},
    {Todas, "X03", "X04", "CNPJ"},
    {Todas, "X03", "X05", "CPF"},
    {Todas, "X11", "X11", "vServ|vBCRet|pICMSRet|vICMSRet|CFOP|cMunFG"},
    {Todas, "X18", "X18", "placa|UF|RNTC"},
    {Todas, "X22", "X22", "placa|UF|RNTC"},
    {Todas, "X26", "X26", "qVol|esp|marca|nVol|pesoL|pesoB"},
    {V110, "X33", "X33", "nLacre"},
    {V2a4, "X26", "X33", "nLacre"},
    {Todas, "Y01", "Y", ""},
    {Todas, "Y02", "Y02", "nFat|vOrig|vDesc|vLiq"},
    {Todas, "Y07", "Y07", "nDup|dVenc|vDup"},
    {V310, "YA", "YA", "tPag|vPag|CNPJ|tBand|cAut"},
    {V400, "YA", "YA", "indPag|tPag|vPag|Card|CNPJ|tBand|cAut"},
    {V400, "YA09", "YA09", "vTroco"},
    {Todas, "Z01", "Z", "infAdFisco|infCpl"},
    {Todas, "Z04", "Z04", "xCampo|xTexto"},
    {V2a4, "Z07", "Z07", "xCampo|xTexto"},
    {Todas, "Z10", "Z10", "nProc|indProc"},
    {V1e2, "ZA01", "ZA", "UFEmbarq|xLocEmbarq"},
    {V3e4, "ZA", "ZA", "UFSaidaPais|xLocExporta|xLocDespacho"},
    {V1e2, "ZB01", "ZB", "xNEmp|xPed|xCont"},
    {V3e4, "ZB", "ZB", "xNEmp|xPed|xCont"},
    {V3e4, "ZC", "ZC", "safra|ref|qTotMes|qTotAnt|qTotGer|vFor|vTotDed|vLiqFor"},
    {V3e4, "ZC04", "ZC04", "dia|qtde"},
    {V3e4, "ZC10", "ZC10", "xDed|vDed"},
    {V400, "ZD01", "ZD01", "CNPJ|xContato|email|fone"},
    {V400, "ZD07", "ZD07", "idCSRT|hashCSRT"},
};

// Matches the text exactly, so "4.00" gives V400 (8), while "4.0" or " 4.00" give 0. NFeLayoutTXT
// treats 0 as no layout. Each result is a single bit, so it can be tested against a row mask.
unsigned VersaoDoTexto(const QString &Versao)
{
    if (Versao == QLatin1String("1.10"))
        return V110;
    if (Versao == QLatin1String("2.00"))
        return V200;
    if (Versao == QLatin1String("3.10"))
        return V310;
    if (Versao == QLatin1String("4.00"))
        return V400;
    return 0;
}

// "<ID>" and the record code, eleven characters wide together.
QString Inicio(const QString &Grupo, const QString &Registro, int Largura = 11)
{
    const QString id = u'<' + Grupo + u'>';
    // Pads between the id and the code so that together they fill Largura characters, always with
    // at least one space. "<B01>" (5) and "B" (1) get 11 - 6 = 5 spaces; "<BA03>" (6) and "BA03"
    // (4) get 1. If a pair were longer than Largura, qMax would still give one space and the line
    // would just grow.
    return id + QString(qMax(1, Largura - int(id.size() + Registro.size())), u' ') + Registro;
}

} // namespace

// Visits the rows in table order and gives one line per kept row. The joined text is upper-cased
// as a whole, so field names such as "xNome" come out as "XNOME" and the marker "^id^" as "^ID^".
QString NFeLayoutTXT(const QString &Versao)
{
    const unsigned versao = VersaoDoTexto(Versao);
    // An unknown version yields an empty string rather than a partial layout.
    if (versao == 0)
        return QString();
    // U+00A8, the "¨" placeholder appended to every field name.
    const QChar marca(0x00A8);
    QStringList linhas;
    // The header, under the identification group.
    const QString cabecalho = versao & V3e4 ? QStringLiteral("<B>") : QStringLiteral("<B01>");
    // The header is padded to 10 characters, not the 11 that Inicio uses. "<B>" (versions 3.10 and
    // 4.00) gets 7 spaces and "<B01>" gets 5, each followed by "NOTA FISCAL|1".
    linhas << cabecalho + QString(10 - cabecalho.size(), u' ') + QStringLiteral("NOTA FISCAL|1");
    for (const TRegistroTXT &r : kRegistros) {
        // Skips rows whose mask lacks the requested bit. For V310 (4), the row {V1e2 | V310, ...}
        // (mask 7) passes and {V400, ...} (mask 8) does not.
        if (!(r.versoes & versao))
            continue;
        const QString registro = QString::fromLatin1(r.registro);
        // Record A has no field list. It carries the version text exactly as passed in plus the Id
        // marker, e.g. "<B01>     A|4.00|^id^" before upper-casing.
        if (registro == QLatin1String("A")) {
            linhas << Inicio(QString::fromLatin1(r.grupo), registro) + u'|' + Versao + QStringLiteral("|^id^");
            continue;
        }
        // E03a is the one record one character narrower.
        QString linha = Inicio(QString::fromLatin1(r.grupo), registro, registro == QLatin1String("E03a") ? 10 : 11);
        const QString campos = QString::fromLatin1(r.campos);
        // A record with no fields, such as "N" or "W", still gets one "|", giving lines like
        // "<N01>     N|".
        if (campos.isEmpty())
            linha += u'|';
        // SkipEmptyParts keeps an empty campos from adding a stray "|¨" and drops any empty name
        // between doubled separators. Each real field becomes "|" + name + "¨".
        for (const QString &campo : campos.split(u'|', Qt::SkipEmptyParts))
            linha += u'|' + campo + marca;
        linhas << linha;
    }
    // Lines are joined with "\n" and the text has no trailing newline.
    return linhas.join(u'\n').toUpper();
}
