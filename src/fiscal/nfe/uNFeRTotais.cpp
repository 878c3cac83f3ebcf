/*
 * Fills the closing groups of the NF-e being read from the reader, each method into its own member
 * of NFe: totals, transport, billing, payments, additional information, export, purchase,
 * sugar-cane supply and technical responsible. Every method first asks Grupo for its top-level
 * group, then for nested groups by level. It reads each field by tag name with the converter for
 * its type (Moeda, Texto, Data, Codigo, Inteiro, Decimal, Bruto). Repeated groups are walked with
 * an index from 1 until Grupo returns false, and their collections are cleared first so a reused
 * NFe keeps no items from an earlier read.
 */
#include "fiscal/nfe/uNFeR.h"

#include "fiscal/nfe/uNFe.h"

void TNFeR::LerTotal()
{
    // Without a total group the method returns at once, and ICMSTot, ISSQNtot and retTrib keep
    // whatever they held.
    if (!Grupo(1, "total"))
        return;
    if (Grupo(2, "ICMSTot")) {
        TICMSTot &t = NFe.total.ICMSTot;
        t.vBC = Moeda("vBC");
        t.vICMS = Moeda("vICMS");
        t.vICMSDeson = Moeda("vICMSDeson");
        t.vFCPUFDest = Moeda("vFCPUFDest");
        t.vICMSUFDest = Moeda("vICMSUFDest");
        t.vICMSUFRemet = Moeda("vICMSUFRemet");
        t.vFCP = Moeda("vFCP");
        t.vBCST = Moeda("vBCST");
        t.vST = Moeda("vST");
        t.vFCPST = Moeda("vFCPST");
        t.vFCPSTRet = Moeda("vFCPSTRet");
        t.vProd = Moeda("vProd");
        t.vFrete = Moeda("vFrete");
        t.vSeg = Moeda("vSeg");
        t.vDesc = Moeda("vDesc");
        t.vII = Moeda("vII");
        t.vIPI = Moeda("vIPI");
        t.vIPIDevol = Moeda("vIPIDevol");
        t.vPIS = Moeda("vPIS");
        t.vCOFINS = Moeda("vCOFINS");
        t.vOutro = Moeda("vOutro");
        t.vNF = Moeda("vNF");
        t.vTotTrib = Moeda("vTotTrib");
    }
    // vBC, vPIS and vCOFINS are also tag names in ICMSTot, so each read takes its value from the
    // group Grupo selected last.
    if (Grupo(2, "ISSQNtot")) {
        TISSQNtot &t = NFe.total.ISSQNtot;
        t.vServ = Moeda("vServ");
        t.vBC = Moeda("vBC");
        t.vISS = Moeda("vISS");
        t.vPIS = Moeda("vPIS");
        t.vCOFINS = Moeda("vCOFINS");
        // The competence date, deductions, discounts, retained ISS and tax regime are read only
        // when Layout(3.0) holds; under an older layout these members are left as they were.
        if (Layout(3.0)) {
            t.dCompet = Data("dCompet");
            t.vDeducao = Moeda("vDeducao");
            t.vOutro = Moeda("vOutro");
            t.vDescIncond = Moeda("vDescIncond");
            t.vDescCond = Moeda("vDescCond");
            t.vISSRet = Moeda("vISSRet");
            t.cRegTrib = Codigo(StrToRegimeTributarioISSQN, "cRegTrib");
        }
    }
    if (Grupo(2, "retTrib")) {
        TretTrib &r = NFe.total.retTrib;
        r.vRetPIS = Moeda("vRetPIS");
        r.vRetCOFINS = Moeda("vRetCOFINS");
        r.vRetCSLL = Moeda("vRetCSLL");
        r.vBCIRRF = Moeda("vBCIRRF");
        r.vIRRF = Moeda("vIRRF");
        r.vBCRetPrev = Moeda("vBCRetPrev");
        r.vRetPrev = Moeda("vRetPrev");
    }
}

void TNFeR::LerTransp()
{
    if (!Grupo(1, "transp"))
        return;
    TTransp &t = NFe.transp;
    t.modFrete = Codigo(StrToModalidadeFrete, "modFrete");
    t.vagao = Texto("vagao");
    t.balsa = Texto("balsa");
    if (Grupo(2, "transporta")) {
        // The carrier's document is read by the reader's own LerCampoCNPJCPF routine, not by a tag
        // name passed here.
        t.transporta.CNPJCPF = Leitor.LerCampoCNPJCPF();
        t.transporta.xNome = Texto("xNome");
        t.transporta.IE = Texto("IE");
        t.transporta.xEnder = Texto("xEnder");
        t.transporta.xMun = Texto("xMun");
        t.transporta.UF = Texto("UF");
    }
    if (Grupo(2, "retTransp")) {
        t.retTransp.vServ = Moeda("vServ");
        t.retTransp.vBCRet = Moeda("vBCRet");
        t.retTransp.pICMSRet = Moeda("pICMSRet");
        t.retTransp.vICMSRet = Moeda("vICMSRet");
        t.retTransp.CFOP = Bruto("CFOP");
        t.retTransp.cMunFG = Inteiro("cMunFG");
    }
    if (Grupo(2, "veicTransp")) {
        t.veicTransp.placa = Texto("placa");
        t.veicTransp.UF = Texto("UF");
        t.veicTransp.RNTC = Texto("RNTC");
    }
    t.reboque.Clear();
    // Index i asks for the i-th reboque group and the loop stops at the first index Grupo rejects,
    // so trailers are stored in document order.
    for (int i = 1; Grupo(2, "reboque", i); ++i) {
        TreboqueCollectionItem &r = t.reboque.Add();
        r.placa = Texto("placa");
        r.UF = Texto("UF");
        r.RNTC = Texto("RNTC");
    }
    t.vol.Clear();
    for (int i = 1; Grupo(2, "vol", i); ++i) {
        TVolCollectionItem &v = t.vol.Add();
        v.qVol = Inteiro("qVol");
        v.esp = Texto("esp");
        v.marca = Texto("marca");
        v.nVol = Texto("nVol");
        v.pesoL = Moeda("pesoL");
        v.pesoB = Moeda("pesoB");
        // Seals are a third-level group inside the current vol, so each volume gets its own lacres
        // list; that list is not cleared here and starts from the volume just added.
        for (int j = 1; Grupo(3, "lacres", j); ++j)
            v.lacres.Add().nLacre = Texto("nLacre");
    }
}

void TNFeR::LerCobr()
{
    if (!Grupo(1, "cobr"))
        return;
    TCobr &c = NFe.cobr;
    if (Grupo(2, "fat")) {
        c.fat.nFat = Texto("nFat");
        c.fat.vOrig = Moeda("vOrig");
        c.fat.vDesc = Moeda("vDesc");
        c.fat.vLiq = Moeda("vLiq");
    }
    c.dup.Clear();
    for (int i = 1; Grupo(2, "dup", i); ++i) {
        TDupCollectionItem &d = c.dup.Add();
        d.nDup = Texto("nDup");
        d.dVenc = Data("dVenc");
        d.vDup = Moeda("vDup");
    }
}

void TNFeR::LerPag()
{
    // The payments are emptied before the layout checks, so a document older than layout 3.0 ends
    // with no payments.
    NFe.pag.Clear();
    if (!Layout(3.0))
        return;
    // From layout 3.0 up to but not including 4.0, each pag element is one payment at level 1 with
    // its card group at level 2; Layout is used here as a lower bound.
    if (!Layout(4.0)) {
        for (int i = 1; Grupo(1, "pag", i); ++i)
            LerPagamento(NFe.pag.Add(), 2);
        return;
    }
    // From layout 4.0 a single pag group holds the change (vTroco) and the repeated detPag
    // payments, which puts the card group one level deeper, at 3.
    if (!Grupo(1, "pag"))
        return;
    NFe.pag.vTroco = Moeda("vTroco");
    for (int i = 1; Grupo(2, "detPag", i); ++i)
        LerPagamento(NFe.pag.Add(), 3);
}

void TNFeR::LerPagamento(TpagCollectionItem &Pag, int NivelCartao)
{
    Pag.indPag = Codigo(StrToIndicadorPagamento, "indPag");
    Pag.tPag = Codigo(StrToFormaPagamento, "tPag");
    Pag.xPag = Texto("xPag");
    Pag.vPag = Moeda("vPag");
    // NivelCartao is the level of the card group under the current payment: 2 for a pre-4.0 pag, 3
    // for a 4.0 detPag.
    if (Grupo(NivelCartao, "card")) {
        Pag.tpIntegra = Codigo(StrToTipoIntegracao, "tpIntegra");
        Pag.CNPJ = Texto("CNPJ");
        Pag.tBand = Codigo(StrToBandeiraCartao, "tBand");
        Pag.cAut = Texto("cAut");
    }
}

void TNFeR::LerInfAdic()
{
    TInfAdic &i = NFe.infAdic;
    // The three lists are cleared before the group check, so a document without infAdic leaves
    // them empty while infAdFisco and infCpl keep their earlier text.
    i.obsCont.Clear();
    i.obsFisco.Clear();
    i.procRef.Clear();
    if (!Grupo(1, "infAdic"))
        return;
    i.infAdFisco = Texto("infAdFisco");
    i.infCpl = Texto("infCpl");
    for (int n = 1; Grupo(2, "obsCont", n); ++n) {
        TobsContCollectionItem &o = i.obsCont.Add();
        // xCampo is an attribute of the obsCont element rather than a child tag, so it is read
        // from the reader directly.
        o.xCampo = Leitor.LerAtributo(QStringLiteral("xCampo"));
        o.xTexto = Texto("xTexto");
    }
    for (int n = 1; Grupo(2, "obsFisco", n); ++n) {
        TobsFiscoCollectionItem &o = i.obsFisco.Add();
        o.xCampo = Leitor.LerAtributo(QStringLiteral("xCampo"));
        o.xTexto = Texto("xTexto");
    }
    for (int n = 1; Grupo(2, "procRef", n); ++n) {
        TprocRefCollectionItem &p = i.procRef.Add();
        p.nProc = Texto("nProc");
        p.indProc = Codigo(StrToOrigemProcesso, "indProc");
    }
}

void TNFeR::LerExporta()
{
    if (!Grupo(1, "exporta"))
        return;
    TExporta &e = NFe.exporta;
    e.UFEmbarq = Texto("UFEmbarq");
    e.xLocEmbarq = Texto("xLocEmbarq");
    e.UFSaidaPais = Texto("UFSaidaPais");
    e.xLocExporta = Texto("xLocExporta");
    e.xLocDespacho = Texto("xLocDespacho");
}

void TNFeR::LerCompra()
{
    if (!Grupo(1, "compra"))
        return;
    NFe.compra.xNEmp = Texto("xNEmp");
    NFe.compra.xPed = Texto("xPed");
    NFe.compra.xCont = Texto("xCont");
}

void TNFeR::LerCana()
{
    if (!Grupo(1, "cana"))
        return;
    TCana &c = NFe.cana;
    c.safra = Texto("safra");
    c.ref = Texto("ref");
    // The quantity totals go through Decimal into doubles, while the daily quantities below go
    // through Moeda.
    c.qTotMes = Decimal("qTotMes");
    c.qTotAnt = Decimal("qTotAnt");
    c.qTotGer = Decimal("qTotGer");
    c.vFor = Moeda("vFor");
    c.vTotDed = Moeda("vTotDed");
    c.vLiqFor = Moeda("vLiqFor");
    c.forDia.Clear();
    for (int i = 1; Grupo(2, "forDia", i); ++i) {
        TForDiaCollectionItem &f = c.forDia.Add();
        // The day is an attribute of forDia; QString::toInt gives 0 for text that is not a number.
        f.dia = Leitor.LerAtributo(QStringLiteral("dia")).toInt();
        f.qtde = Moeda("qtde");
    }
    c.deduc.Clear();
    for (int i = 1; Grupo(2, "deduc", i); ++i) {
        TDeducCollectionItem &d = c.deduc.Add();
        d.xDed = Texto("xDed");
        d.vDed = Moeda("vDed");
    }
}

void TNFeR::LerInfRespTec()
{
    if (!Grupo(1, "infRespTec"))
        return;
    TinfRespTec &r = NFe.infRespTec;
    r.CNPJ = Texto("CNPJ");
    r.xContato = Texto("xContato");
    r.email = Texto("email");
    r.fone = Texto("fone");
    r.idCSRT = Inteiro("idCSRT");
    r.hashCSRT = Texto("hashCSRT");
}
