/*
 * Reads the invoice items (det) and their product and tax groups into the model. LerItens takes
 * the text between the first item start and the total group. It then cuts out the next item with
 * ProximoItem, checks its nItem, and makes that item alone the reader's text before LerItem reads
 * it. The whole infNFe text is put back afterwards. LerItem reads prod and its optional
 * sub-groups, then imposto and impostoDevol. Repeated sub-groups are cleared and refilled by
 * occurrence, while single ones are read only when present. LerIPI depends on ide.tpNF, so LerIde
 * must run before the items.
 */
#include "fiscal/nfe/uNFeR.h"

#include "fiscal/nfe/uNFe.h"
#include "platform/base/Exception.h"

namespace {

// This is matched as plain text, not as a tag, so an item start is found only when written with
// exactly this spacing.
const QString inicioItem = QStringLiteral("<det nItem=");
const QString fimItem = QStringLiteral("</det>");

// The stretch of Texto from its first item start through the first item
// end after it (the rest of the text when no end follows).
QString ProximoItem(const QString &Texto)
{
    const qsizetype inicio = Texto.indexOf(inicioItem);
    // With no item start the result is empty, and that ends the loop in LerItens.
    if (inicio < 0)
        return QString();
    const qsizetype fim = Texto.indexOf(fimItem, inicio);
    // Example: for x<det nItem="1">a</det>y the result is <det nItem="1">a</det>.
    return fim < 0 ? Texto.mid(inicio) : Texto.mid(inicio, fim + fimItem.size() - inicio);
}

} // namespace

// Items are cut out of the text one by one: the same tags repeat in every
// item, so each item's groups are looked for with the item alone as the
// reader's text. The number in the document only locates the group; the
// model's nItem is the position.
void TNFeR::LerItens()
{
    // Holds the infNFe text set by LerXml. It is put back after the loop and before the nItem
    // error.
    const QString documento = Leitor.Arquivo;
    NFe.det.Clear();
    const qsizetype inicio = documento.indexOf(inicioItem);
    const qsizetype total = documento.indexOf(QLatin1String("<total"));
    // Items lie between the first item start and the total group. When either is missing, or total
    // comes first, no item is read and det stays empty.
    QString itens = inicio >= 0 && total > inicio ? documento.mid(inicio, total - inicio) : QString();
    // CR LF line breaks are removed from the item text before reading.
    itens.remove(QLatin1String("\r\n"));

    QString atual = ProximoItem(itens);
    // Each pass removes the current item from itens, so the loop ends once no item start remains.
    while (atual.contains(inicioItem)) {
        // p is just past "nItem=". For <det nItem="12">, p points at the opening quote, depois at
        // the closing one, and numero becomes "12".
        const qsizetype p = atual.indexOf(QLatin1String("nItem=")) + 6;
        // The quote must be the one found by LerIdentificacao. An item quoted the other way gives
        // an empty numero, which raises the error below.
        const qsizetype depois = p < atual.size() && atual.at(p) == m_aspas ? atual.indexOf(m_aspas, p + 1) : -1;
        const QString numero = depois > p ? atual.mid(p + 1, depois - p - 1) : QString();
        bool ok = false;
        numero.toInt(&ok);
        if (!ok) {
            // The infNFe text is put back before raising, so Leitor is not left holding a single
            // item.
            Leitor.Arquivo = documento;
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(numero));
        }
        // atual starts at the first item start in itens, and no text before it contains one. So
        // indexOf finds this same stretch and removes exactly it.
        itens.remove(itens.indexOf(atual), atual.size());

        Leitor.Arquivo = atual;
        TDetCollectionItem &item = NFe.det.Add();
        // nItem is the position counted from 1. Items numbered 1 and 5 in the document become 1
        // and 2.
        item.prod.nItem = NFe.det.Count();
        // The opening tag is rebuilt with the document's quote and number so that ExtrairGrupo
        // finds this det. When it is not found, the item stays in the list with its default fields
        // and LerItem is skipped.
        const QString tagItem = QStringLiteral("det nItem=") + m_aspas + numero + m_aspas;
        if (!Leitor.ExtrairGrupo(1, tagItem, QStringLiteral("det")).isEmpty())
            LerItem(item);
        atual = ProximoItem(itens);
    }
    Leitor.Arquivo = documento;
}

void TNFeR::LerItem(TDetCollectionItem &Item)
{
    // infAdProd is read at det level, before Grupo moves the current group into prod.
    Item.infAdProd = Texto("infAdProd");
    // prod and imposto are read whether present or not: their fields then
    // read as empty; their sub-groups are looked for only inside them.
    const bool prod = Grupo(2, "prod");
    LerProd(Item.prod);
    if (prod) {
        LerNVE(Item.prod);
        LerDI(Item.prod);
        LerDetExport(Item.prod);
        LerRastro(Item.prod);
        LerVeicProd(Item.prod);
        LerMed(Item.prod);
        LerArma(Item.prod);
        LerComb(Item.prod);
    }
    const bool imposto = Grupo(2, "imposto");
    Item.imposto.vTotTrib = Moeda("vTotTrib");
    if (imposto)
        LerImposto(Item.imposto);
    // impostoDevol is looked for even when imposto is absent.
    LerImpostoDevol(Item);
}

void TNFeR::LerProd(TProd &Prod)
{
    Prod.cProd = Texto("cProd");
    Prod.cEAN = Texto("cEAN");
    Prod.xProd = Texto("xProd");
    Prod.NCM = Texto("NCM");
    Prod.CEST = Texto("CEST");
    // indEscala, CNPJFab and cBenef exist only from layout 4.0. Older documents leave them as they
    // were.
    if (Layout(4.0)) {
        Prod.indEscala = Codigo(StrToIndEscala, "indEscala");
        Prod.CNPJFab = Texto("CNPJFab");
        Prod.cBenef = Texto("cBenef");
    }
    Prod.EXTIPI = Texto("EXTIPI");
    // CFOP is read with the digits reader, not the text reader.
    Prod.CFOP = Bruto("CFOP");
    Prod.uCom = Texto("uCom");
    Prod.qCom = Moeda("qCom");
    // Unit values are read as ten-decimal doubles, not as Currency.
    Prod.vUnCom = Decimal("vUnCom");
    Prod.vProd = Moeda("vProd");
    Prod.cEANTrib = Texto("cEANTrib");
    Prod.uTrib = Texto("uTrib");
    Prod.qTrib = Moeda("qTrib");
    Prod.vUnTrib = Decimal("vUnTrib");
    Prod.vFrete = Moeda("vFrete");
    Prod.vSeg = Moeda("vSeg");
    Prod.vDesc = Moeda("vDesc");
    Prod.vOutro = Moeda("vOutro");
    Prod.indTot = Codigo(StrToIndicadorTotal, "indTot");
    Prod.xPed = Texto("xPed");
    Prod.nItemPed = Texto("nItemPed");
    Prod.nRECOPI = Texto("nRECOPI");
    Prod.nFCI = Texto("nFCI");
}

void TNFeR::LerNVE(TProd &Prod)
{
    // Repeated groups are cleared first so that a second read does not append to the first.
    Prod.NVE.Clear();
    for (int i = 1; Grupo(3, "NVE", i); ++i)
        Prod.NVE.Add().NVE = Texto("NVE");
}

void TNFeR::LerDI(TProd &Prod)
{
    Prod.DI.Clear();
    for (int i = 1; Grupo(3, "DI", i); ++i) {
        TDICollectionItem &di = Prod.DI.Add();
        di.nDI = Texto("nDI");
        di.dDI = Data("dDI");
        di.xLocDesemb = Texto("xLocDesemb");
        di.UFDesemb = Texto("UFDesemb");
        di.dDesemb = Data("dDesemb");
        di.tpViaTransp = Codigo(StrToViaTransporte, "tpViaTransp");
        di.vAFRMM = Moeda("vAFRMM");
        di.tpIntermedio = Codigo(StrToFormaImportacao, "tpIntermedio");
        di.CNPJCPF = Leitor.LerCampoCNPJCPF();
        di.UFTerceiro = Texto("UFTerceiro");
        di.cExportador = Texto("cExportador");
        // The adi occurrences are searched at level 4 within the current DI.
        for (int j = 1; Grupo(4, "adi", j); ++j) {
            TAdiCollectionItem &adi = di.adi.Add();
            adi.nAdicao = Inteiro("nAdicao");
            adi.nSeqAdic = Inteiro("nSeqAdic");
            adi.cFabricante = Texto("cFabricante");
            adi.vDescDI = Moeda("vDescDI");
            adi.nDraw = Texto("nDraw");
        }
    }
}

void TNFeR::LerDetExport(TProd &Prod)
{
    Prod.detExport.Clear();
    for (int i = 1; Grupo(3, "detExport", i); ++i) {
        TdetExportCollectionItem &e = Prod.detExport.Add();
        e.nDraw = Texto("nDraw");
        // The export group is read whether present or not.
        Grupo(4, "exportInd");
        e.nRE = Texto("nRE");
        e.chNFe = Texto("chNFe");
        e.qExport = Moeda("qExport");
    }
}

void TNFeR::LerRastro(TProd &Prod)
{
    Prod.rastro.Clear();
    for (int i = 1; Grupo(3, "rastro", i); ++i) {
        TRastroCollectionItem &r = Prod.rastro.Add();
        r.nLote = Texto("nLote");
        r.qLote = Moeda("qLote");
        r.dFab = Data("dFab");
        r.dVal = Data("dVal");
        r.cAgreg = Texto("cAgreg");
    }
}

void TNFeR::LerVeicProd(TProd &Prod)
{
    // A single group: when absent, veicProd keeps its previous values.
    if (!Grupo(3, "veicProd"))
        return;
    TveicProd &v = Prod.veicProd;
    v.tpOp = Codigo(StrToTipoOperacao, "tpOp");
    v.chassi = Texto("chassi");
    v.cCor = Texto("cCor");
    v.xCor = Texto("xCor");
    v.pot = Texto("pot");
    v.cilin = Texto("cilin");
    v.pesoL = Texto("pesoL");
    v.pesoB = Texto("pesoB");
    v.nSerie = Texto("nSerie");
    v.tpComb = Texto("tpComb");
    v.nMotor = Texto("nMotor");
    v.CMT = Texto("CMT");
    v.dist = Texto("dist");
    v.anoMod = Inteiro("anoMod");
    v.anoFab = Inteiro("anoFab");
    v.tpPint = Texto("tpPint");
    v.tpVeic = Inteiro("tpVeic");
    v.espVeic = Inteiro("espVeic");
    v.VIN = Texto("VIN");
    v.condVeic = Codigo(StrToCondicaoVeiculo, "condVeic");
    v.cMod = Texto("cMod");
    v.cCorDENATRAN = Texto("cCorDENATRAN");
    v.lota = Inteiro("lota");
    v.tpRest = Inteiro("tpRest");
}

void TNFeR::LerMed(TProd &Prod)
{
    Prod.med.Clear();
    for (int i = 1; Grupo(3, "med", i); ++i) {
        TmedCollectionItem &m = Prod.med.Add();
        m.cProdANVISA = Texto("cProdANVISA");
        m.xMotivoIsencao = Texto("xMotivoIsencao");
        m.nLote = Texto("nLote");
        m.qLote = Moeda("qLote");
        m.dFab = Data("dFab");
        m.dVal = Data("dVal");
        m.vPMC = Moeda("vPMC");
    }
}

void TNFeR::LerArma(TProd &Prod)
{
    Prod.arma.Clear();
    for (int i = 1; Grupo(3, "arma", i); ++i) {
        TarmaCollectionItem &a = Prod.arma.Add();
        a.tpArma = Codigo(StrToTipoArma, "tpArma");
        a.nSerie = Texto("nSerie");
        a.nCano = Texto("nCano");
        a.descr = Texto("descr");
    }
}

void TNFeR::LerComb(TProd &Prod)
{
    // A single group: when absent, comb and all its sub-groups keep their previous values.
    if (!Grupo(3, "comb"))
        return;
    TComb &c = Prod.comb;
    c.cProdANP = Inteiro("cProdANP");
    c.pMixGN = Moeda("pMixGN");
    c.descANP = Texto("descANP");
    c.pGLP = Moeda("pGLP");
    c.pGNn = Moeda("pGNn");
    c.pGNi = Moeda("pGNi");
    c.vPart = Moeda("vPart");
    c.CODIF = Bruto("CODIF");
    c.qTemp = Moeda("qTemp");
    c.UFcons = Texto("UFCons");
    // Each sub-group is read only when present; an absent one keeps its previous values.
    if (Grupo(4, "CIDE")) {
        c.CIDE.qBCProd = Moeda("qBCProd");
        c.CIDE.vAliqProd = Moeda("vAliqProd");
        c.CIDE.vCIDE = Moeda("vCIDE");
    }
    if (Grupo(4, "encerrante")) {
        c.encerrante.nBico = Inteiro("nBico");
        c.encerrante.nBomba = Inteiro("nBomba");
        c.encerrante.nTanque = Inteiro("nTanque");
        c.encerrante.vEncIni = Moeda("vEncIni");
        c.encerrante.vEncFin = Moeda("vEncFin");
    }
    if (Grupo(4, "ICMSComb")) {
        c.ICMS.vBCICMS = Moeda("vBCICMS");
        c.ICMS.vICMS = Moeda("vICMS");
        c.ICMS.vBCICMSST = Moeda("vBCICMSST");
        c.ICMS.vICMSST = Moeda("vICMSST");
    }
    if (Grupo(4, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = Moeda("vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = Moeda("vICMSSTDest");
    }
    if (Grupo(4, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = Moeda("vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = Moeda("vICMSSTCons");
        c.ICMSCons.UFcons = Texto("UFcons");
    }
}

void TNFeR::LerImposto(TImposto &Imposto)
{
    // ICMS, IPI, the contributions and ISSQN check for their own groups. ICMSUFDest and II are
    // checked here.
    LerICMS(Imposto);
    if (Grupo(3, "ICMSUFDest")) {
        TICMSUFDest &u = Imposto.ICMSUFDest;
        u.vBCUFDest = Moeda("vBCUFDest");
        u.vBCFCPUFDest = Moeda("vBCFCPUFDest");
        u.pFCPUFDest = Moeda("pFCPUFDest");
        u.pICMSUFDest = Moeda("pICMSUFDest");
        u.pICMSInter = Moeda("pICMSInter");
        u.pICMSInterPart = Moeda("pICMSInterPart");
        u.vFCPUFDest = Moeda("vFCPUFDest");
        u.vICMSUFDest = Moeda("vICMSUFDest");
        u.vICMSUFRemet = Moeda("vICMSUFRemet");
    }
    LerIPI(Imposto);
    if (Grupo(3, "II")) {
        Imposto.II.vBC = Moeda("vBC");
        Imposto.II.vDespAdu = Moeda("vDespAdu");
        Imposto.II.vII = Moeda("vII");
        Imposto.II.vIOF = Moeda("vIOF");
    }
    LerContribuicoes(Imposto);
    LerISSQN(Imposto);
}

void TNFeR::LerICMS(TImposto &Imposto)
{
    if (!Grupo(3, "ICMS"))
        return;
    TICMS &i = Imposto.ICMS;
    bool ok = false;
    // Every field of every ICMS situation is read from the one group, so the model holds one flat
    // record whatever the CST.
    i.orig = Codigo(StrToOrigemMercadoria, "orig");
    i.CST = Codigo(StrToCSTICMS, "CST");
    // CSOSN goes through Inteiro and back to text, so an absent CSOSN reaches StrToCSOSN as "0".
    // The ok flag is not checked.
    i.CSOSN = StrToCSOSN(ok, QString::number(Inteiro("CSOSN")));
    i.modBC = Codigo(StrToModalidadeBC, "modBC");
    i.pRedBC = Moeda("pRedBC");
    i.vBC = Moeda("vBC");
    i.pICMS = Moeda("pICMS");
    i.vICMSOp = Moeda("vICMSOp");
    i.pDif = Moeda("pDif");
    i.vICMSDif = Moeda("vICMSDif");
    i.vICMS = Moeda("vICMS");
    i.vBCFCP = Moeda("vBCFCP");
    i.pFCP = Moeda("pFCP");
    i.vFCP = Moeda("vFCP");
    i.modBCST = Codigo(StrToModalidadeBCST, "modBCST");
    i.pMVAST = Moeda("pMVAST");
    i.pRedBCST = Moeda("pRedBCST");
    i.vBCST = Moeda("vBCST");
    i.pICMSST = Moeda("pICMSST");
    i.vICMSST = Moeda("vICMSST");
    i.vBCFCPST = Moeda("vBCFCPST");
    i.pFCPST = Moeda("pFCPST");
    i.vFCPST = Moeda("vFCPST");
    i.UFST = Texto("UFST");
    i.pBCOp = Moeda("pBCOp");
    i.vBCSTRet = Moeda("vBCSTRet");
    i.vICMSSTRet = Moeda("vICMSSTRet");
    i.vICMSDeson = Moeda("vICMSDeson");
    i.vBCFCPSTRet = Moeda("vBCFCPSTRet");
    i.pFCPSTRet = Moeda("pFCPSTRet");
    i.vFCPSTRet = Moeda("vFCPSTRet");
    i.pST = Moeda("pST");
    i.motDesICMS = Codigo(StrToMotivoDesoneracaoICMS, "motDesICMS");
    i.pCredSN = Moeda("pCredSN");
    i.vCredICMSSN = Moeda("vCredICMSSN");
    i.vBCSTDest = Moeda("vBCSTDest");
    i.vICMSSTDest = Moeda("vICMSSTDest");
    i.pRedBCEfet = Moeda("pRedBCEfet");
    i.vBCEfet = Moeda("vBCEfet");
    i.pICMSEfet = Moeda("pICMSEfet");
    i.vICMSEfet = Moeda("vICMSEfet");
    i.vICMSSubstituto = Moeda("vICMSSubstituto");

    // The sharing and passed-on situations are told apart by their groups.
    using C = TfscCSTICMS;
    // Example: CST 10 inside ICMSPart becomes cstPart10, and CST 41 inside ICMSST becomes
    // cstRep41. Any other CST in these groups is left as read.
    if (Grupo(4, "ICMSPart")) {
        if (i.CST == C::cst10)
            i.CST = C::cstPart10;
        else if (i.CST == C::cst90)
            i.CST = C::cstPart90;
    }
    if (Grupo(4, "ICMSST")) {
        if (i.CST == C::cst41)
            i.CST = C::cstRep41;
        else if (i.CST == C::cst60)
            i.CST = C::cstRep60;
    }
}

void TNFeR::LerIPI(TImposto &Imposto)
{
    if (!Grupo(3, "IPI"))
        return;
    TIPI &ipi = Imposto.IPI;
    ipi.clEnq = Texto("clEnq");
    ipi.CNPJProd = Texto("CNPJProd");
    ipi.cSelo = Texto("cSelo");
    ipi.qSelo = Inteiro("qSelo");
    ipi.cEnq = Texto("cEnq");
    // Not taxed in the document's direction until IPITrib or IPINT says.
    ipi.CST = NFe.ide.tpNF == TfscTipoNFe::tnEntrada ? TfscCSTIPI::ipi03 : TfscCSTIPI::ipi53;
    // IPITrib and IPINT each overwrite the default CST. When both are found, the CST from IPINT is
    // kept because it is read last.
    if (Grupo(4, "IPITrib")) {
        ipi.CST = Codigo(StrToCSTIPI, "CST");
        ipi.vBC = Moeda("vBC");
        ipi.qUnid = Moeda("qUnid");
        ipi.vUnid = Moeda("vUnid");
        ipi.pIPI = Moeda("pIPI");
        ipi.vIPI = Moeda("vIPI");
    }
    if (Grupo(4, "IPINT"))
        ipi.CST = Codigo(StrToCSTIPI, "CST");
}

void TNFeR::LerContribuicoes(TImposto &Imposto)
{
    // Each of the four groups is read on its own; an absent one keeps its previous values.
    if (Grupo(3, "PIS")) {
        TPIS &p = Imposto.PIS;
        p.CST = Codigo(StrToCSTPIS, "CST");
        p.vBC = Moeda("vBC");
        p.pPIS = Moeda("pPIS");
        p.vPIS = Moeda("vPIS");
        p.qBCProd = Moeda("qBCProd");
        p.vAliqProd = Moeda("vAliqProd");
    }
    // PISST and COFINSST read no CST; only values and rates are taken.
    if (Grupo(3, "PISST")) {
        TPISST &p = Imposto.PISST;
        p.vBC = Moeda("vBC");
        p.pPIS = Moeda("pPIS");
        p.qBCProd = Moeda("qBCProd");
        p.vAliqProd = Moeda("vAliqProd");
        p.vPIS = Moeda("vPIS");
    }
    if (Grupo(3, "COFINS")) {
        TCOFINS &c = Imposto.COFINS;
        c.CST = Codigo(StrToCSTCOFINS, "CST");
        c.vBC = Moeda("vBC");
        c.pCOFINS = Moeda("pCOFINS");
        c.qBCProd = Moeda("qBCProd");
        c.vAliqProd = Moeda("vAliqProd");
        c.vCOFINS = Moeda("vCOFINS");
    }
    if (Grupo(3, "COFINSST")) {
        TCOFINSST &c = Imposto.COFINSST;
        c.vBC = Moeda("vBC");
        c.pCOFINS = Moeda("pCOFINS");
        c.qBCProd = Moeda("qBCProd");
        c.vAliqProd = Moeda("vAliqProd");
        c.vCOFINS = Moeda("vCOFINS");
    }
}

void TNFeR::LerISSQN(TImposto &Imposto)
{
    if (!Grupo(3, "ISSQN"))
        return;
    TISSQN &s = Imposto.ISSQN;
    s.vBC = Moeda("vBC");
    s.vAliq = Moeda("vAliq");
    s.vISSQN = Moeda("vISSQN");
    s.cMunFG = Inteiro("cMunFG");
    s.cListServ = Texto("cListServ");
    s.cSitTrib = Codigo(StrToSituacaoTributariaISSQN, "cSitTrib");
    s.vDeducao = Moeda("vDeducao");
    s.vOutro = Moeda("vOutro");
    s.vDescIncond = Moeda("vDescIncond");
    s.vDescCond = Moeda("vDescCond");
    s.vISSRet = Moeda("vISSRet");
    s.indISS = Codigo(StrToIndicadorISS, "indISS");
    s.cServico = Texto("cServico");
    s.cMun = Inteiro("cMun");
    s.cPais = Inteiro("cPais");
    s.nProcesso = Texto("nProcesso");
    s.indIncentivo = Codigo(StrToIndicadorIncentivo, "indIncentivo");
}

void TNFeR::LerImpostoDevol(TDetCollectionItem &Item)
{
    // Without impostoDevol, pDevol and vIPIDevol keep their previous values.
    if (!Grupo(2, "impostoDevol"))
        return;
    Item.pDevol = Moeda("pDevol");
    // vIPIDevol is read only when an IPI group is found after impostoDevol has been extracted.
    if (Grupo(3, "IPI"))
        Item.vIPIDevol = Moeda("vIPIDevol");
}
