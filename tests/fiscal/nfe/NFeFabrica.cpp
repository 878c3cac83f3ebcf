/*
 * Builds NF-e models for the tests. NFeBase fills a complete internal sale with one item. Each
 * scenario function starts from NFeBase and changes the fields for one kind of operation, and
 * CenariosNFe lists the scenarios by name. NovoItem appends an item whose taxes are derived from
 * its value. Totalizar recomputes the ICMS totals from the items, so it must run after the items
 * change and before anything that reads vNF, such as payments or the invoice. EscreverNFe runs the
 * writer, with an optional adjustment first, and returns its result.
 */
#include "NFeFabrica.h"
#include "TesteNFeComum.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/nfe/uNFeW.h"

namespace {

// Two digits of the current year: import and export registrations carry a
// year close to the present.
QString AnoCorrente()
{
    // Keeps the last two digits, zero-padded: a year ending in 05 gives "05", never "5".
    return QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
}

// Fills a contributor company as recipient in the given state and city; callers override indIEDest
// or IE when the scenario needs it.
void DestinatarioEmpresa(TNFe &NFe, const QString &UF, int cMun, const QString &xMun)
{
    TDest &d = NFe.dest;
    d.CNPJCPF = QStringLiteral("25663791000160");
    d.xNome = QStringLiteral("Distribuidora Carioca Ltda");
    d.enderDest.xLgr = QStringLiteral("Avenida Rio Branco");
    d.enderDest.nro = QStringLiteral("156");
    d.enderDest.xBairro = QStringLiteral("Centro");
    d.enderDest.cMun = cMun;
    d.enderDest.xMun = xMun;
    d.enderDest.UF = UF;
    d.enderDest.CEP = 20040901;
    d.indIEDest = TfscIndicadorIEDestinatario::inContribuinte;
    d.IE = QStringLiteral("86.123.456");
    d.email = QStringLiteral("compras@carioca.com.br");
}

void DestinatarioExterior(TNFe &NFe)
{
    TDest &d = NFe.dest;
    // The document number is cleared because a foreign recipient is identified by idEstrangeiro
    // instead. cMun and CEP are zero, UF is "EX", and the country is given by cPais.
    d.CNPJCPF.clear();
    d.idEstrangeiro = QStringLiteral("30-71234567-9");
    d.xNome = QStringLiteral("Importadora del Plata SA");
    d.enderDest.xLgr = QStringLiteral("Avenida de Mayo");
    d.enderDest.nro = QStringLiteral("1370");
    d.enderDest.xBairro = QStringLiteral("Monserrat");
    d.enderDest.cMun = 0;
    d.enderDest.xMun = QStringLiteral("Buenos Aires");
    d.enderDest.UF = QStringLiteral("EX");
    d.enderDest.CEP = 0;
    d.enderDest.cPais = 639;
    d.enderDest.xPais = QStringLiteral("ARGENTINA");
    d.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;
    d.IE.clear();
}

// Total fields that follow the items; the writer copies them as they are.
void Totalizar(TNFe &NFe)
{
    TICMSTot &t = NFe.total.ICMSTot;
    // Resetting first means repeated calls do not double the totals.
    t = TICMSTot();
    for (int i = 0; i < NFe.det.Count(); ++i) {
        const TDetCollectionItem &item = NFe.det[i];
        const TImposto &imp = item.imposto;
        t.vBC += imp.ICMS.vBC;
        t.vICMS += imp.ICMS.vICMS;
        t.vBCST += imp.ICMS.vBCST;
        t.vST += imp.ICMS.vICMSST;
        t.vFCPST += imp.ICMS.vFCPST;
        t.vFCPUFDest += imp.ICMSUFDest.vFCPUFDest;
        t.vICMSUFDest += imp.ICMSUFDest.vICMSUFDest;
        t.vICMSUFRemet += imp.ICMSUFDest.vICMSUFRemet;
        t.vProd += item.prod.vProd;
        t.vII += imp.II.vII;
        t.vIPI += imp.IPI.vIPI;
        t.vIPIDevol += item.vIPIDevol;
        t.vPIS += imp.PIS.vPIS;
        t.vCOFINS += imp.COFINS.vCOFINS;
        t.vFrete += item.prod.vFrete;
    }
    // ICMS itself is not added. For example, the base invoice gives 21 + 0 = 21, while the import
    // scenario gives 21 + 2.42 IPI + 3.15 II + 5 freight = 31.57.
    t.vNF = t.vProd + t.vST + t.vFCPST + t.vIPI + t.vII + t.vFrete + t.vIPIDevol;
    // Only a single payment is filled in, as vNF plus change. With several payments, the callers
    // set each vPag themselves.
    if (NFe.pag.Count() == 1)
        NFe.pag[0].vPag = t.vNF + NFe.pag.vTroco;
}

} // namespace

Currency Moeda(double Valor)
{
    return Currency::fromDouble(Valor);
}

// Ajustar may be empty; when present, it runs on the writer before GerarXml so it can change
// options. ok, the XML and the alerts are returned even when writing fails.
TEscritaNFe EscreverNFe(TNFe &NFe, const std::function<void(TNFeW &)> &Ajustar)
{
    TNFeW w(NFe);
    if (Ajustar)
        Ajustar(w);
    TEscritaNFe e;
    e.ok = w.GerarXml();
    e.xml = w.Gerador.ArquivoFormatoXML;
    e.alertas = w.Gerador.ListaDeAlertas;
    return e;
}

void FusoHorarioPorEstadoNosTestes()
{
    TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
}

TDetCollectionItem &NovoItem(TNFe &NFe, const QString &CFOP, const Currency &Quantidade, double ValorUnitario,
                             const Currency &ValorProduto)
{
    TDetCollectionItem &item = NFe.det.Add();
    TProd &p = item.prod;
    // nItem is the count after Add, so it is the 1-based position; the third item gets cProd
    // "P0003".
    p.nItem = NFe.det.Count();
    p.cProd = QStringLiteral("P%1").arg(p.nItem, 4, 10, QLatin1Char('0'));
    p.cEAN = QStringLiteral("SEM GTIN");
    p.xProd = QStringLiteral("Produto de teste %1").arg(p.nItem);
    p.NCM = QStringLiteral("19059020");
    p.CFOP = CFOP;
    p.uCom = QStringLiteral("UN");
    p.qCom = Quantidade;
    p.vUnCom = ValorUnitario;
    p.vProd = ValorProduto;
    p.cEANTrib = QStringLiteral("SEM GTIN");
    p.uTrib = QStringLiteral("UN");
    p.qTrib = Quantidade;
    p.vUnTrib = ValorUnitario;
    p.indTot = TfscIndicadorTotal::itSomaTotalNFe;
    TImposto &imp = item.imposto;
    imp.ICMS.CST = TfscCSTICMS::cst00;
    imp.ICMS.modBC = TfscModalidadeBC::dbiValorOperacao;
    imp.ICMS.vBC = ValorProduto;
    imp.ICMS.pICMS = Moeda(18);
    // The taxes are derived in Currency from the product value. A value of 21 gives ICMS 3.78 at
    // 18%, PIS 0.1365 at 0.65% and COFINS 0.63 at 3%.
    imp.ICMS.vICMS = ValorProduto * Moeda(0.18);
    imp.PIS.CST = TfscCSTPIS::pis01;
    imp.PIS.vBC = ValorProduto;
    imp.PIS.pPIS = Moeda(0.65);
    imp.PIS.vPIS = ValorProduto * Moeda(0.0065);
    imp.COFINS.CST = TfscCSTCOFINS::cof01;
    imp.COFINS.vBC = ValorProduto;
    imp.COFINS.pCOFINS = Moeda(3);
    imp.COFINS.vCOFINS = ValorProduto * Moeda(0.03);
    return item;
}

QString ChaveDoModelo(const TNFe &NFe)
{
    // tpEmis enters the key as the number of its text code.
    return GerarChaveAcesso(NFe.ide.cUF, NFe.ide.dEmi.date(), NFe.emit.CNPJCPF, NFe.ide.serie, NFe.ide.nNF,
                            TipoEmissaoToStr(NFe.ide.tpEmis).toInt(), NFe.ide.cNF, NFe.ide.mod);
}

void NFeBase(TNFe &NFe)
{
    FusoHorarioPorEstadoNosTestes();
    NFe.infNFe.versao = 4.0;

    TIde &ide = NFe.ide;
    ide.cUF = 35;
    ide.cNF = 27461035;
    ide.natOp = QStringLiteral("Venda de mercadoria");
    ide.mod = 55;
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = Quando(2026, 11, 20, 10, 30);
    ide.dSaiEnt = Quando(2026, 11, 20, 11, 0);
    ide.tpNF = TfscTipoNFe::tnSaida;
    ide.idDest = TfscDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = TfscTipoImpressao::tiRetrato;
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.tpAmb = TfscTipoAmbiente::taHomologacao;
    ide.finNFe = TfscFinalidadeNFe::fnNormal;
    ide.indFinal = TfscConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TfscPresencaComprador::pcPresencial;
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Ovani 2.80");

    TEmit &emit = NFe.emit;
    // The CNPJ is entered with punctuation here, while the real sample uses digits only.
    emit.CNPJCPF = QStringLiteral("34.128.745/0001-52");
    emit.xNome = QStringLiteral("Alimentos Saudáveis Ltda");
    emit.xFant = QStringLiteral("Alimentos Saudáveis");
    emit.enderEmit.xLgr = QStringLiteral("Rua da Consolação");
    emit.enderEmit.nro = QStringLiteral("5");
    emit.enderEmit.xBairro = QStringLiteral("Consolação");
    emit.enderEmit.cMun = 3550308;
    emit.enderEmit.xMun = QStringLiteral("São Paulo");
    emit.enderEmit.UF = QStringLiteral("SP");
    emit.enderEmit.CEP = 1302000;
    emit.enderEmit.fone = QStringLiteral("(11) 3256-1000");
    emit.IE = QStringLiteral("803.879.214.167");
    emit.CRT = TfscCRT::crtRegimeNormal;

    TDest &dest = NFe.dest;
    dest.CNPJCPF = QStringLiteral("688.348.469-82");
    dest.xNome = QStringLiteral("Roberto da Silva");
    dest.enderDest.xLgr = QStringLiteral("Rua Augusta");
    dest.enderDest.nro = QStringLiteral("1500");
    dest.enderDest.xBairro = QStringLiteral("Cerqueira César");
    dest.enderDest.cMun = 3550308;
    dest.enderDest.xMun = QStringLiteral("São Paulo");
    dest.enderDest.UF = QStringLiteral("SP");
    dest.enderDest.CEP = 1305100;
    dest.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;

    // One item of 2 × 10.5 = 21, with the CFOP written with a dot.
    NovoItem(NFe, QStringLiteral("5.102"), Moeda(2), 10.5, Moeda(21));
    NFe.transp.modFrete = TfscModalidadeFrete::mfSemFrete;
    // The payment has no vPag; Totalizar fills it with vNF because it is the only payment.
    TpagCollectionItem &pag = NFe.pag.Add();
    pag.tPag = TfscFormaPagamento::fpDinheiro;
    NFe.infAdic.infCpl = QStringLiteral("Documento emitido por ME ou EPP");
    NFe.infRespTec.CNPJ = QStringLiteral("34128745000152");
    NFe.infRespTec.xContato = QStringLiteral("Suporte Ovani");
    NFe.infRespTec.email = QStringLiteral("suporte@ovani.com.br");
    NFe.infRespTec.fone = QStringLiteral("1132561000");
    // Runs last so that the totals and the payment include the item.
    Totalizar(NFe);
}

void NFeVendaConsumidor(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.ide.mod = 65;
    NFe.ide.serie = 3;
    NFe.ide.tpImp = TfscTipoImpressao::tiNFCe;
    // A null QDateTime leaves the consumer invoice without an exit date.
    NFe.ide.dSaiEnt = QDateTime();
    NFe.dest.CNPJCPF.clear();
    NFe.dest.xNome.clear();
    // The recipient's address is reset, keeping only the country code.
    NFe.dest.enderDest = TenderDest();
    NFe.dest.enderDest.cPais = 1058;
    TDetCollectionItem &item = NFe.det[0];
    item.prod.cEAN = QStringLiteral("7897846901683");
    item.prod.cEANTrib = QStringLiteral("7897846901683");
    item.imposto.PIS = TPIS();
    item.imposto.PIS.CST = TfscCSTPIS::pis07;
    item.imposto.COFINS = TCOFINS();
    item.imposto.COFINS.CST = TfscCSTCOFINS::cof07;
    NFe.pag.Clear();
    TpagCollectionItem &cartao = NFe.pag.Add();
    cartao.tPag = TfscFormaPagamento::fpCartaoDebito;
    cartao.tpIntegra = TfscTipoIntegracao::tiPagNaoIntegrado;
    TpagCollectionItem &dinheiro = NFe.pag.Add();
    dinheiro.tPag = TfscFormaPagamento::fpDinheiro;
    // Totals come first because the split below reads vNF. Two payments exist, so Totalizar leaves
    // their vPag untouched.
    Totalizar(NFe);
    cartao.vPag = Moeda(10);
    // Card 10, and cash pays the rest plus 5 of change: with vNF 21, cash is 16 and the payments
    // add up to 26 = 21 + 5.
    dinheiro.vPag = NFe.total.ICMSTot.vNF - Moeda(10) + Moeda(5);
    NFe.pag.vTroco = Moeda(5);
    // The QR code text embeds the key built from the model's current fields.
    NFe.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/"
                                           "Paginas/ConsultaQRCode.aspx?p=")
                            + ChaveDoModelo(NFe) + QStringLiteral("|2|2|1|3a7b2c91de5f40b88c1a2e3f4d5c6b7a8e9f0a1b");
    NFe.infNFeSupl.urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
}

void NFeInterestadualComST(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.ide.idDest = TfscDestinoOperacao::doInterestadual;
    NFe.ide.indFinal = TfscConsumidorFinal::cfConsumidorFinal;
    NFe.ide.indPres = TfscPresencaComprador::pcTeleatendimento;
    DestinatarioEmpresa(NFe, QStringLiteral("RJ"), 3304557, QStringLiteral("Rio de Janeiro"));
    NFe.dest.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;
    NFe.dest.IE.clear();
    // The base item is removed, so the new items are numbered from 1.
    NFe.det.Clear();

    TDetCollectionItem &st = NovoItem(NFe, QStringLiteral("6403"), Moeda(10), 12.0, Moeda(120));
    st.prod.CEST = QStringLiteral("17.056.00");
    st.prod.indEscala = TfscIndEscala::ieRelevante;
    TICMS &icms = st.imposto.ICMS;
    icms.CST = TfscCSTICMS::cst10;
    icms.pICMS = Moeda(12);
    // 12% of 120 is 14.40. The ST base is 120 × 1.40 = 168, and ST is 20% of 168 (33.60) minus the
    // own ICMS 14.40, which gives 19.20. FCP-ST is 2% of 168, or 3.36.
    icms.vICMS = Moeda(14.40);
    icms.modBCST = TfscModalidadeBCST::dbisMargemValorAgregado;
    icms.pMVAST = Moeda(40);
    icms.vBCST = Moeda(168);
    icms.pICMSST = Moeda(20);
    icms.vICMSST = Moeda(19.20);
    icms.vBCFCPST = Moeda(168);
    icms.pFCPST = Moeda(2);
    icms.vFCPST = Moeda(3.36);

    // This item carries the interstate partition: pICMSInterPart 100 sends the whole difference to
    // the destination.
    TDetCollectionItem &partilha = NovoItem(NFe, QStringLiteral("6108"), Moeda(1), 80.0, Moeda(80));
    partilha.imposto.ICMS.pICMS = Moeda(12);
    partilha.imposto.ICMS.vICMS = Moeda(9.60);
    TICMSUFDest &uf = partilha.imposto.ICMSUFDest;
    uf.vBCUFDest = Moeda(80);
    uf.vBCFCPUFDest = Moeda(80);
    uf.pFCPUFDest = Moeda(2);
    uf.pICMSUFDest = Moeda(20);
    uf.pICMSInter = Moeda(12);
    uf.pICMSInterPart = Moeda(100);
    uf.vFCPUFDest = Moeda(1.60);
    // (20% − 12%) of 80 gives 6.40 to the destination, and FCP at 2% of 80 gives 1.60; the origin
    // keeps 0.
    uf.vICMSUFDest = Moeda(6.40);
    uf.vICMSUFRemet = Moeda(0);

    NFe.transp.modFrete = TfscModalidadeFrete::mfContaEmitente;
    NFe.transp.transporta.CNPJCPF = QStringLiteral("25663791000160");
    NFe.transp.transporta.xNome = QStringLiteral("Transportes Rápidos & Cia");
    NFe.transp.transporta.IE = QStringLiteral("ISENTO");
    NFe.transp.transporta.xEnder = QStringLiteral("Rodovia Presidente Dutra, km 200");
    NFe.transp.transporta.xMun = QStringLiteral("Guarulhos");
    NFe.transp.transporta.UF = QStringLiteral("SP");
    NFe.transp.veicTransp.placa = QStringLiteral("ABC1D23");
    NFe.transp.veicTransp.UF = QStringLiteral("SP");
    TVolCollectionItem &vol = NFe.transp.vol.Add();
    vol.qVol = 2;
    vol.esp = QStringLiteral("CAIXA");
    vol.pesoL = Moeda(25.5);
    vol.pesoB = Moeda(26.125);
    vol.lacres.Add().nLacre = QStringLiteral("L-0001");
    // Totals must come before the invoice and the instalment, which copy vNF: 120 + 80 + 19.20 +
    // 3.36 = 222.56.
    Totalizar(NFe);

    TCobr &cobr = NFe.cobr;
    cobr.fat.nFat = QStringLiteral("1234");
    cobr.fat.vOrig = NFe.total.ICMSTot.vNF;
    cobr.fat.vLiq = NFe.total.ICMSTot.vNF;
    TDupCollectionItem &d1 = cobr.dup.Add();
    d1.nDup = QStringLiteral("001");
    d1.dVenc = Quando(2026, 12, 20);
    d1.vDup = NFe.total.ICMSTot.vNF;
    // pag[0] comes from NFeBase; Totalizar has already set its vPag.
    NFe.pag[0].tPag = TfscFormaPagamento::fpBoletoBancario;
    NFe.pag[0].indPag = TfscIndicadorPagamento::ipPrazo;
}

void NFeInterestadualComItens(TNFe &NFe, int Itens)
{
    NFeInterestadualComST(NFe);
    // Adds items with batch text until the count reaches Itens.
    while (NFe.det.Count() < Itens) {
        TDetCollectionItem &item = NovoItem(NFe, QStringLiteral("6102"), Currency(3), 12.5, Currency::fromDouble(37.5));
        item.prod.cEAN = QStringLiteral("7897846901683");
        item.prod.cEANTrib = item.prod.cEAN;
        item.infAdProd = QStringLiteral("Lote %1").arg(item.prod.nItem);
    }
    // Clear is called while there are more items than asked; if that leaves none, the fallback
    // item below is added.
    while (NFe.det.Count() > Itens)
        NFe.det.Clear();
    if (NFe.det.Count() == 0)
        NovoItem(NFe, QStringLiteral("6102"), Currency(1), 10.0, Currency(10));
}

void NFeSimplesNacional(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.emit.CRT = TfscCRT::crtSimplesNacional;
    NFe.ide.indFinal = TfscConsumidorFinal::cfNao;
    DestinatarioEmpresa(NFe, QStringLiteral("SP"), 3549102, QStringLiteral("São João da Boa Vista"));
    NFe.dest.IE = QStringLiteral("803879214167");
    NFe.det.Clear();
    // Four CSOSN codes, one item each; csosn500 alone takes CFOP 5405.
    const TfscCSOSN codigos[] = {TfscCSOSN::csosn101, TfscCSOSN::csosn102, TfscCSOSN::csosn500, TfscCSOSN::csosn900};
    for (TfscCSOSN csosn : codigos) {
        TDetCollectionItem &item = NovoItem(NFe, csosn == TfscCSOSN::csosn500 ? QStringLiteral("5405")
                                                                                : QStringLiteral("5102"),
                                            Moeda(3), 5.0, Moeda(15));
        // A fresh TICMS drops the CST 00 values that NovoItem set, so only the CSOSN and the
        // fields chosen below remain.
        TICMS icms;
        icms.CSOSN = csosn;
        item.imposto.ICMS = icms;
        item.imposto.PIS = TPIS();
        item.imposto.PIS.CST = TfscCSTPIS::pis99;
        item.imposto.COFINS = TCOFINS();
        item.imposto.COFINS.CST = TfscCSTCOFINS::cof99;
        TICMS &i = item.imposto.ICMS;
        switch (csosn) {
        case TfscCSOSN::csosn101:
            // The credit at 2.56% of 15 is 0.384, entered as 0.38.
            i.pCredSN = Moeda(2.56);
            i.vCredICMSSN = Moeda(0.38);
            break;
        case TfscCSOSN::csosn500:
            i.vBCSTRet = Moeda(15);
            i.pST = Moeda(18);
            i.vICMSSubstituto = Moeda(1.50);
            i.vICMSSTRet = Moeda(1.20);
            break;
        case TfscCSOSN::csosn900:
            i.modBC = TfscModalidadeBC::dbiValorOperacao;
            i.vBC = Moeda(15);
            i.pICMS = Moeda(18);
            // 18% of 15 is 2.70.
            i.vICMS = Moeda(2.70);
            i.pCredSN = Moeda(2.56);
            i.vCredICMSSN = Moeda(0.38);
            break;
        default:
            break;
        }
    }
    Totalizar(NFe);
}

void NFeExportacao(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.ide.natOp = QStringLiteral("Exportação de mercadoria");
    NFe.ide.idDest = TfscDestinoOperacao::doExterior;
    NFe.ide.indFinal = TfscConsumidorFinal::cfNao;
    NFe.ide.indPres = TfscPresencaComprador::pcNao;
    DestinatarioExterior(NFe);
    TDetCollectionItem &item = NFe.det[0];
    item.prod.CFOP = QStringLiteral("7101");
    // CST 41 with every ICMS value reset to default.
    item.imposto.ICMS = TICMS();
    item.imposto.ICMS.CST = TfscCSTICMS::cst41;
    item.imposto.PIS = TPIS();
    item.imposto.PIS.CST = TfscCSTPIS::pis08;
    item.imposto.COFINS = TCOFINS();
    item.imposto.COFINS.CST = TfscCSTCOFINS::cof08;
    TdetExportCollectionItem &exp = item.prod.detExport.Add();
    // The registration number is the two year digits followed by ten more digits.
    exp.nRE = AnoCorrente() + QStringLiteral("1234567001");
    exp.chNFe = QStringLiteral("35180834128745000152550010000476121675985748");
    exp.qExport = Moeda(2);
    NFe.exporta.UFSaidaPais = QStringLiteral("SP");
    NFe.exporta.xLocExporta = QStringLiteral("Porto de Santos");
    NFe.exporta.xLocDespacho = QStringLiteral("Recinto Alfandegado Santos");
    Totalizar(NFe);
}

void NFeImportacao(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.ide.natOp = QStringLiteral("Importação de mercadoria");
    NFe.ide.tpNF = TfscTipoNFe::tnEntrada;
    NFe.ide.idDest = TfscDestinoOperacao::doExterior;
    NFe.ide.indFinal = TfscConsumidorFinal::cfNao;
    NFe.ide.indPres = TfscPresencaComprador::pcNao;
    DestinatarioExterior(NFe);
    TDetCollectionItem &item = NFe.det[0];
    item.prod.CFOP = QStringLiteral("3102");
    // The freight is counted into vNF by Totalizar.
    item.prod.vFrete = Moeda(5);
    TDICollectionItem &di = item.prod.DI.Add();
    di.nDI = AnoCorrente() + QStringLiteral("0000012345");
    di.dDI = Quando(2026, 11, 10);
    di.xLocDesemb = QStringLiteral("Porto de Santos");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = Quando(2026, 11, 12);
    di.tpViaTransp = TfscViaTransporte::vtMaritima;
    di.vAFRMM = Moeda(3.75);
    di.tpIntermedio = TfscFormaImportacao::fiContaPropria;
    di.cExportador = QStringLiteral("EXP-0042");
    TAdiCollectionItem &adi = di.adi.Add();
    adi.nAdicao = 1;
    adi.nSeqAdic = 1;
    adi.cFabricante = QStringLiteral("FAB-ARG-01");
    // II of 3.15 is 15% of 21. IPI is taken on 21 + 3.15 = 24.15, and 10% of that is 2.415,
    // entered as 2.42.
    item.imposto.II.vBC = Moeda(21);
    item.imposto.II.vDespAdu = Moeda(1.5);
    item.imposto.II.vII = Moeda(3.15);
    item.imposto.IPI.CST = TfscCSTIPI::ipi50;
    item.imposto.IPI.vBC = Moeda(24.15);
    item.imposto.IPI.pIPI = Moeda(10);
    item.imposto.IPI.vIPI = Moeda(2.42);
    Totalizar(NFe);
}

void NFeServicoISSQN(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.ide.natOp = QStringLiteral("Prestação de serviço");
    TDetCollectionItem &item = NFe.det[0];
    item.prod.xProd = QStringLiteral("Instalação de sistema");
    item.prod.NCM = QStringLiteral("00");
    item.prod.CFOP = QStringLiteral("5933");
    item.prod.uCom = QStringLiteral("SV");
    item.prod.uTrib = QStringLiteral("SV");
    // Resetting ICMS leaves the service item with no ICMS group values.
    item.imposto.ICMS = TICMS();
    TISSQN &iss = item.imposto.ISSQN;
    iss.vBC = Moeda(21);
    iss.vAliq = Moeda(5);
    // 5% of 21 is 1.05.
    iss.vISSQN = Moeda(1.05);
    iss.cMunFG = 3550308;
    iss.cListServ = QStringLiteral("01.07");
    iss.indISS = TfscIndicadorISS::iiExigivel;
    iss.indIncentivo = TfscIndicadorIncentivo::iinNao;
    Totalizar(NFe);
    // These are zeroed after Totalizar, so vNF and the payment keep the 21 computed from vProd,
    // while the ICMS totals show nothing for a service.
    NFe.total.ICMSTot.vBC = Moeda(0);
    NFe.total.ICMSTot.vICMS = Moeda(0);
    NFe.total.ICMSTot.vProd = Moeda(0);
    TISSQNtot &tot = NFe.total.ISSQNtot;
    tot.vServ = Moeda(21);
    tot.vBC = Moeda(21);
    tot.vISS = Moeda(1.05);
    // The ISSQN totals reuse the PIS and COFINS that NovoItem derived for the item.
    tot.vPIS = item.imposto.PIS.vPIS;
    tot.vCOFINS = item.imposto.COFINS.vCOFINS;
    tot.dCompet = Quando(2026, 11, 20);
    tot.cRegTrib = TfscRegimeTributarioISSQN::rtMEEPP;
    NFe.total.retTrib.vRetPIS = Moeda(0.14);
}

void NFeDevolucao(TNFe &NFe)
{
    NFeBase(NFe);
    NFe.ide.natOp = QStringLiteral("Devolução de compra");
    NFe.ide.finNFe = TfscFinalidadeNFe::fnDevolucao;
    NFe.ide.indFinal = TfscConsumidorFinal::cfNao;
    DestinatarioEmpresa(NFe, QStringLiteral("SP"), 3549102, QStringLiteral("São João da Boa Vista"));
    NFe.dest.IE = QStringLiteral("803879214167");
    NFe.ide.NFref.Add().refNFe = QStringLiteral("35180834128745000152550010000476121675985748");
    TDetCollectionItem &item = NFe.det[0];
    item.prod.CFOP = QStringLiteral("5202");
    item.pDevol = Moeda(100);
    // vIPIDevol enters vNF through Totalizar: 21 + 1.05 = 22.05.
    item.vIPIDevol = Moeda(1.05);
    item.infAdProd = QStringLiteral("Devolução total do item 1 da NF 47612");
    NFe.pag[0].tPag = TfscFormaPagamento::fpSemPagamento;
    Totalizar(NFe);
    // Totalizar had set the single payment to vNF; it is put back to zero because this return has
    // no payment.
    NFe.pag[0].vPag = Moeda(0);
}

void NFeCombustivel(TNFe &NFe)
{
    NFeBase(NFe);
    TDetCollectionItem &item = NFe.det[0];
    item.prod.xProd = QStringLiteral("Gasolina comum");
    item.prod.NCM = QStringLiteral("27101259");
    item.prod.CFOP = QStringLiteral("5656");
    item.prod.uCom = QStringLiteral("L");
    item.prod.uTrib = QStringLiteral("L");
    // 40.123 L × 5.899 is 236.6856, entered as 236.69.
    item.prod.qCom = Moeda(40.123);
    item.prod.qTrib = Moeda(40.123);
    item.prod.vUnCom = 5.899;
    item.prod.vUnTrib = 5.899;
    item.prod.vProd = Moeda(236.69);
    TComb &comb = item.prod.comb;
    comb.cProdANP = 320102001;
    comb.descANP = QStringLiteral("GASOLINA C COMUM");
    comb.UFcons = QStringLiteral("SP");
    comb.CIDE.qBCProd = Moeda(40.123);
    comb.CIDE.vAliqProd = Moeda(0.1);
    // CIDE is 40.123 × 0.1 = 4.0123, entered as 4.01.
    comb.CIDE.vCIDE = Moeda(4.01);
    comb.encerrante.nBico = 3;
    comb.encerrante.nBomba = 1;
    comb.encerrante.nTanque = 2;
    // The final reading minus the initial one is 40.123, the quantity sold.
    comb.encerrante.vEncIni = Moeda(102345.125);
    comb.encerrante.vEncFin = Moeda(102385.248);
    // CST 60 with the values reset, so this item adds no ICMS base or value to the totals.
    item.imposto.ICMS = TICMS();
    item.imposto.ICMS.CST = TfscCSTICMS::cst60;
    Totalizar(NFe);
}

void NFeVeiculo(TNFe &NFe)
{
    NFeBase(NFe);
    TDetCollectionItem &item = NFe.det[0];
    item.prod.xProd = QStringLiteral("Automóvel 1.0 flex 0 km");
    item.prod.NCM = QStringLiteral("87032310");
    item.prod.qCom = Moeda(1);
    item.prod.qTrib = Moeda(1);
    item.prod.vUnCom = 68900.0;
    item.prod.vUnTrib = 68900.0;
    item.prod.vProd = Moeda(68900);
    TveicProd &v = item.prod.veicProd;
    v.tpOp = TfscTipoOperacao::toVendaConcessionaria;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.cCor = QStringLiteral("0004");
    v.xCor = QStringLiteral("BRANCA");
    v.pot = QStringLiteral("75");
    v.cilin = QStringLiteral("1000");
    v.pesoL = QStringLiteral("1050");
    v.pesoB = QStringLiteral("1450");
    v.nSerie = QStringLiteral("123456789");
    v.tpComb = QStringLiteral("16");
    v.nMotor = QStringLiteral("CSS123456");
    v.CMT = QStringLiteral("1450.0000");
    v.dist = QStringLiteral("2470");
    v.anoMod = 2027;
    v.anoFab = 2026;
    v.tpPint = QStringLiteral("S");
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = QStringLiteral("N");
    v.condVeic = TfscCondicaoVeiculo::cvAcabado;
    v.cMod = QStringLiteral("123456");
    v.cCorDENATRAN = QStringLiteral("04");
    v.lota = 5;
    v.tpRest = 0;
    TICMS &icms = item.imposto.ICMS;
    icms.vBC = Moeda(68900);
    // 18% of 68900 is 12402. IPI at 7% is 4823, PIS at 0.65% is 447.85 and COFINS at 3% is 2067,
    // so vNF = 68900 + 4823 = 73723.
    icms.vICMS = Moeda(12402);
    TIPI &ipi = item.imposto.IPI;
    ipi.cEnq = QStringLiteral("999");
    ipi.CST = TfscCSTIPI::ipi50;
    ipi.vBC = Moeda(68900);
    ipi.pIPI = Moeda(7);
    ipi.vIPI = Moeda(4823);
    item.imposto.PIS.vBC = Moeda(68900);
    item.imposto.PIS.vPIS = Moeda(447.85);
    item.imposto.COFINS.vBC = Moeda(68900);
    item.imposto.COFINS.vCOFINS = Moeda(2067);
    Totalizar(NFe);
}

const std::vector<TCenarioNFe> &CenariosNFe()
{
    // A function-local static, built once on first call; each entry pairs a scenario name with the
    // function that fills a model.
    static const std::vector<TCenarioNFe> cenarios{
        {"VendaConsumidor", NFeVendaConsumidor},   {"InterestadualComST", NFeInterestadualComST},
        {"SimplesNacional", NFeSimplesNacional},   {"Exportacao", NFeExportacao},
        {"Importacao", NFeImportacao},             {"ServicoISSQN", NFeServicoISSQN},
        {"Devolucao", NFeDevolucao},               {"Combustivel", NFeCombustivel},
        {"Veiculo", NFeVeiculo},
    };
    return cenarios;
}
