/*
 * Fills an NF-e model from a sale read from the database, the issuer's fiscal data and the
 * window's options. PreencherNFeVenda runs the section fillers in a fixed order, and later
 * sections read what earlier ones wrote into the same TNFe: the purpose (finNFe), the recipient's
 * IE indicator and both states. Text that must be numeric goes through numeroEstritoNFe, which
 * stops the emission with EConvertError, or through numeroOuZeroNFe, which falls back to zero.
 * Codes are converted with codigoOuPadraoNFe, which falls back to a default when the conversion
 * fails.
 */
#include "data/fiscal/MontagemNFeVenda.h"

#include "core/FuncoesMoeda.h"
#include "core/FuncoesTexto.h"
#include "fiscal/nfe/fscGTIN.h"
#include "fiscal/nfe/uNFe.h"
#include "platform/base/Exception.h"

#include <QLocale>

namespace {

// A number the Part converts strictly: a text that is not one stops the
// emission with the field's name.
int numeroEstritoNFe(const QString &Texto, const QString &Campo)
{
    // Surrounding blanks are ignored, so " 123 " gives 123, while "12a" and an empty text both
    // throw with the field's name in the message.
    bool ok = false;
    const int valor = Texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um número válido (%2).").arg(Texto, Campo));
    return valor;
}

int numeroOuZeroNFe(const QString &Texto)
{
    // Same parsing as numeroEstritoNFe, but a failed conversion gives 0 instead of stopping the
    // emission.
    bool ok = false;
    const int valor = Texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

Currency moedaDeNFe(double Valor)
{
    return Currency::fromDouble(Valor);
}

Currency percentualDeNFe(Currency Base, double Percentual)
{
    // Base times the percentage over 100, rounded by Arredondar: a base of 100.00 at 19 gives
    // 19.00.
    return Arredondar(Base * Percentual / 100.0);
}

template <typename Enum, typename Conversao>
Enum codigoOuPadraoNFe(const QString &Codigo, Enum Padrao, Conversao Converter)
{
    // The converter reports success through ok; on failure the given default is returned instead
    // of whatever value the converter produced.
    bool ok = false;
    const Enum valor = Converter(ok, Codigo);
    return ok ? valor : Padrao;
}

// A tax situation code read as a number and written back with two digits.
QString doisDigitosNFe(const QString &Codigo)
{
    bool ok = false;
    const int numero = Codigo.trimmed().toInt(&ok);
    // "5" gives "05" and "60" stays "60"; a non-numeric code gives an empty text, which is then
    // handed to the caller's converter.
    return ok ? QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')) : QString();
}

void preencherIdentificacaoNFe(const TDadosVendaNFe &Venda, const TEmitenteFiscal &Emitente,
                               const TOpcoesNFeVenda &Opcoes, TNFe &NFe)
{
    TIde &ide = NFe.ide;
    NFe.compra.xPed = Venda.PedidoCliente;
    ide.finNFe = Venda.Cfop.Devolucao ? TfscFinalidadeNFe::fnDevolucao : TfscFinalidadeNFe::fnNormal;
    // The options override the purpose taken from the CFOP, and each option also adds a reference
    // to the key typed in the window, keeping only its digits.
    if (Opcoes.Devolucao) {
        ide.finNFe = TfscFinalidadeNFe::fnDevolucao;
        ide.NFref.Add().refNFe = SomenteNumeros(Opcoes.Referencia);
    }
    if (Opcoes.Complementar) {
        ide.finNFe = TfscFinalidadeNFe::fnComplementar;
        ide.NFref.Add().refNFe = SomenteNumeros(Opcoes.Referencia);
    }
    // An invoice that is not a sale has no payment: the schema still wants
    // one entry, "90".
    if (ide.finNFe != TfscFinalidadeNFe::fnNormal)
        NFe.pag.Add().tPag = TfscFormaPagamento::fpSemPagamento;
    // The nature of operation is cut to its first 60 characters.
    ide.natOp = Venda.Cfop.Titulo.left(60);
    ide.nNF = numeroEstritoNFe(Venda.Codigo, QStringLiteral("número da venda"));
    ide.mod = 55;
    // Contingency (SCAN) emission uses series 900; the normal emission uses series 1.
    ide.serie = Opcoes.SCAN ? 900 : 1;
    ide.tpEmis = Opcoes.SCAN ? TfscTipoEmissao::teSCAN : TfscTipoEmissao::teNormal;
    ide.dEmi = Venda.Data;
    if (Venda.Saida.isValid())
        ide.dSaiEnt = Venda.Saida;
    ide.tpAmb = Opcoes.Ambiente;
    ide.tpNF = Venda.Cfop.TipoNF == u"E" ? TfscTipoNFe::tnEntrada : TfscTipoNFe::tnSaida;
    // A fixed name is written when the options carry no program version.
    ide.verProc = Opcoes.VersaoPrograma.isEmpty() ? QStringLiteral("Ovani") : Opcoes.VersaoPrograma;
    // The state code is the first two digits of the issuer's municipality code, so "1234567" gives
    // 12; a non-numeric prefix gives 0.
    ide.cUF = numeroOuZeroNFe(Emitente.CodigoCidade.left(2));
    ide.cMunFG = numeroEstritoNFe(Emitente.CodigoCidade, QStringLiteral("município do emitente"));
    ide.tpImp = TfscTipoImpressao::tiRetrato;
    ide.indPres = TfscPresencaComprador::pcNao;

    // The checks run in order and later ones win. Three installments with the first at 30 days
    // give ipPrazo. One installment with none deferred gives ipVista. Zero of both gives ipOutras.
    // A sale with no installment rows gives ipOutras whatever the terms.
    ide.indPag = TfscIndicadorPagamento::ipVista;
    if (Venda.PrazoParcelas > 0 && Venda.PrazoPrimeiro > 0)
        ide.indPag = TfscIndicadorPagamento::ipPrazo;
    if (Venda.PrazoParcelas == 1 && Venda.PrazoPrimeiro == 0)
        ide.indPag = TfscIndicadorPagamento::ipVista;
    if (Venda.PrazoParcelas == 0 && Venda.PrazoPrimeiro == 0)
        ide.indPag = TfscIndicadorPagamento::ipOutras;
    if (Venda.Parcelas.isEmpty())
        ide.indPag = TfscIndicadorPagamento::ipOutras;
}

void preencherCobrancaNFe(const TDadosVendaNFe &Venda, TNFe &NFe)
{
    // Only a normal invoice bills: the other purposes already got their single no-payment entry in
    // preencherIdentificacaoNFe.
    if (NFe.ide.finNFe != TfscFinalidadeNFe::fnNormal)
        return;
    for (int i = 0; i < Venda.Parcelas.size(); ++i) {
        const TParcelaVendaNFe &parcela = Venda.Parcelas[i];
        // Only open installments become duplicates, but each one keeps its position among all
        // installments: if the first is paid and the second open, the only duplicate is "002".
        if (parcela.Aberta) {
            TDupCollectionItem &dup = NFe.cobr.dup.Add();
            dup.nDup = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            dup.dVenc = parcela.Vencimento;
            dup.vDup = parcela.Valor;
        }
        // Every installment, open or not, becomes a payment entry with its own value.
        TpagCollectionItem &pag = NFe.pag.Add();
        pag.vPag = parcela.Valor;
        pag.tPag = FormaPagamentoNFe(parcela.FormaEncontrada, parcela.CodigoForma);
        if (pag.tPag == TfscFormaPagamento::fpOutro)
            pag.xPag = DescricaoPagamentoOutrosNFe(parcela.FormaEncontrada, parcela.DescricaoForma);
    }
}

void preencherEmitenteNFe(const TDadosVendaNFe &Venda, const TEmitenteFiscal &Emitente, TNFe &NFe)
{
    TEmit &emit = NFe.emit;
    // "1" and "2" pick the two Simples Nacional regimes; any other text, empty included, gives the
    // normal regime.
    emit.CRT = Venda.CRT == u"1"   ? TfscCRT::crtSimplesNacional
               : Venda.CRT == u"2" ? TfscCRT::crtSimplesExcessoReceita
                                   : TfscCRT::crtRegimeNormal;
    emit.CNPJCPF = SomenteNumeros(Emitente.CNPJ);
    emit.IE = SomenteNumeros(Emitente.IE);
    emit.xNome = Emitente.Nome;
    emit.xFant = Emitente.Fantasia;
    TenderEmit &endereco = emit.enderEmit;
    endereco.fone = Emitente.Telefone;
    // The CEP keeps only its digits and must then parse, so an empty CEP stops the emission.
    endereco.CEP = numeroEstritoNFe(SomenteNumeros(Emitente.CEP), QStringLiteral("CEP do emitente"));
    endereco.xLgr = Emitente.Endereco;
    endereco.nro = Emitente.Numero;
    endereco.xCpl = Emitente.Complemento;
    endereco.xBairro = Emitente.Bairro;
    endereco.cMun = numeroEstritoNFe(Emitente.CodigoCidade, QStringLiteral("município do emitente"));
    endereco.xMun = Emitente.Cidade;
    endereco.UF = Emitente.UF;
    endereco.cPais = 1058;
    endereco.xPais = QStringLiteral("BRASIL");
}

QStringList preencherDestinatarioNFe(const TDadosVendaNFe &Venda, const TEmitenteFiscal &Emitente, TNFe &NFe)
{
    QStringList saida;
    const TClienteVendaNFe &cliente = Venda.Cliente;
    TDest &dest = NFe.dest;
    TenderDest &endereco = dest.enderDest;
    // A foreign client, on export or import, gets no CNPJ/CPF or CEP; its municipality and state
    // are the fixed foreign values, and its country code must be numeric.
    const bool exterior = Venda.Cfop.Exportacao || Venda.Cfop.Importacao;
    if (!exterior) {
        dest.CNPJCPF = SomenteNumeros(cliente.Tipo == u"F" ? cliente.CPF : cliente.CNPJ);
        endereco.CEP = numeroEstritoNFe(SomenteNumeros(cliente.CEP), QStringLiteral("CEP do cliente"));
        // Unlike the CEP, a client's municipality code that is not a number becomes 0 instead of
        // stopping the emission.
        endereco.cMun = numeroOuZeroNFe(cliente.CodigoCidade);
        endereco.xMun = cliente.Cidade;
        endereco.UF = cliente.UF;
        endereco.fone = cliente.Telefone;
        endereco.cPais = 1058;
        endereco.xPais = QStringLiteral("BRASIL");
    } else {
        endereco.cMun = 9999999;
        endereco.xMun = QStringLiteral("EXTERIOR");
        endereco.UF = QStringLiteral("EX");
        endereco.cPais = numeroEstritoNFe(cliente.CodigoPais, QStringLiteral("país do cliente"));
        endereco.xPais = cliente.Pais;
    }
    dest.xNome = cliente.Nome;
    endereco.xLgr = cliente.Endereco;
    endereco.nro = cliente.Numero;
    endereco.xCpl = cliente.Complemento;
    endereco.xBairro = cliente.Bairro;

    // An export returns here with no IE lines, so the output is empty and indFinal is left as it
    // was.
    if (Venda.Cfop.Exportacao) {
        dest.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;
        NFe.ide.idDest = TfscDestinoOperacao::doExterior;
        return saida;
    }
    // For an import the state is "EX", which differs from the issuer's, so the destination comes
    // out as interstate.
    NFe.ide.idDest = endereco.UF != Emitente.UF ? TfscDestinoOperacao::doInterestadual
                                                : TfscDestinoOperacao::doInterna;
    // A client type other than "F" or "J" leaves indIEDest at its default and adds nothing to the
    // output.
    if (cliente.Tipo == u"F") {
        dest.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;
        NFe.ide.indFinal = TfscConsumidorFinal::cfConsumidorFinal;
    } else if (cliente.Tipo == u"J") {
        const QString ie = cliente.IE.trimmed();
        // An IE written as "isento" in any case, or left blank, marks the client as exempt and no
        // IE is written.
        if (!ie.isEmpty() && ie.toUpper() != u"ISENTO") {
            dest.indIEDest = TfscIndicadorIEDestinatario::inContribuinte;
            dest.IE = SomenteNumeros(ie);
            saida << QStringLiteral("Contribuinte") << dest.IE;
        } else {
            dest.indIEDest = TfscIndicadorIEDestinatario::inIsento;
            saida << QStringLiteral("Isento");
        }
    }
    return saida;
}

void preencherTransporteNFe(const TDadosVendaNFe &Venda, const TEmitenteFiscal &Emitente, TNFe &NFe)
{
    TTransp &transp = NFe.transp;
    // Only "1" charges the freight to the issuer; any other value charges it to the recipient.
    const bool freteEmitente = Venda.TipoFrete == u"1";
    transp.modFrete = freteEmitente ? TfscModalidadeFrete::mfContaEmitente : TfscModalidadeFrete::mfContaDestinatario;
    const TTransportadoraVendaNFe &transportadora = Venda.Transportadora;
    if (transportadora.Encontrada) {
        transp.transporta.xNome = transportadora.Nome;
        transp.transporta.xEnder = transportadora.Endereco;
        transp.transporta.xMun = transportadora.Cidade;
        transp.transporta.UF = transportadora.UF;
        // Any carrier type other than "F" is treated as a company and sends CNPJ and IE; a person
        // sends only the CPF.
        if (transportadora.Tipo != u"F") {
            transp.transporta.CNPJCPF = SomenteNumeros(transportadora.CNPJ);
            transp.transporta.IE = SomenteNumeros(transportadora.IE);
        } else {
            transp.transporta.CNPJCPF = SomenteNumeros(transportadora.CPF);
        }
        if (!transportadora.Placa.trimmed().isEmpty()) {
            transp.veicTransp.placa = PlacaNFe(transportadora.Placa);
            transp.veicTransp.UF = transportadora.PlacaUF;
        }
    }
    // Issuer-paid freight above zero gets a retained ICMS group at a fixed 19%: a freight of
    // 250.00 gives 47.50 retained.
    if (freteEmitente && Venda.Frete > Currency()) {
        transp.retTransp.vServ = Venda.Frete;
        transp.retTransp.vBCRet = Venda.Frete;
        transp.retTransp.pICMSRet = Currency(19);
        transp.retTransp.vICMSRet = percentualDeNFe(Venda.Frete, 19);
        transp.retTransp.cMunFG = numeroOuZeroNFe(Emitente.CodigoCidade);
        transp.retTransp.CFOP = QStringLiteral("5352");
    }
    // Exactly one volume group is written, even when the sale has no volumes or weights.
    TVolCollectionItem &volume = transp.vol.Add();
    volume.qVol = Venda.Volumes;
    volume.esp = Venda.Especie;
    volume.pesoL = moedaDeNFe(Venda.PesoLiquido);
    volume.pesoB = moedaDeNFe(Venda.PesoBruto);
    if (Venda.Cfop.Exportacao) {
        const QString rj = QStringLiteral("RJ");
        NFe.exporta.UFEmbarq = NFe.exporta.xLocEmbarq = NFe.exporta.UFSaidaPais = rj;
        NFe.exporta.xLocExporta = NFe.exporta.xLocDespacho = rj;
    }
}

void preencherICMSNFe(const TDadosVendaNFe &Venda, const TItemVendaNFe &Item, TICMS &ICMS)
{
    // CSOSN is filled only under Simples Nacional ("1"); an unknown code falls back to the empty
    // CSOSN.
    if (Venda.CRT == u"1")
        ICMS.CSOSN = codigoOuPadraoNFe(Item.CSOSN, TfscCSOSN::csosnVazio, StrToCSOSN);
    // A three-character CST is read as its last two digits, "060" giving "60"; the origin comes
    // from the item's own field, with a non-numeric origin read as 0.
    if (Item.CST.size() == 3) {
        ICMS.orig = codigoOuPadraoNFe(QString::number(numeroOuZeroNFe(Item.Origem)), TfscOrigemMercadoria::oeNacional,
                                      StrToOrigemMercadoria);
        ICMS.CST = codigoOuPadraoNFe(doisDigitosNFe(Item.CST.mid(1, 2)), TfscCSTICMS::cst00, StrToCSTICMS);
    } else {
        ICMS.orig = TfscOrigemMercadoria::oeNacional;
        ICMS.CST = TfscCSTICMS::cst00;
    }
    // A normal-regime import is marked as foreign direct import, but the ICMS block below can set
    // the origin back to national.
    if (Venda.CRT == u"3" && Venda.Cfop.Importacao)
        ICMS.orig = TfscOrigemMercadoria::oeEstrangeiraImportacaoDireta;
    if (Item.PercentualICMS > 0) {
        // A devolution item is forced to CSOSN 900 whatever the regime, which then lets the ICMS
        // base and value be written below.
        if (Item.Cfop.Devolucao)
            ICMS.CSOSN = TfscCSOSN::csosn900;
        if (Venda.CRT == u"3" || ICMS.CSOSN == TfscCSOSN::csosn900) {
            ICMS.orig = TfscOrigemMercadoria::oeNacional;
            ICMS.modBC = TfscModalidadeBC::dbiValorOperacao;
            ICMS.pICMS = moedaDeNFe(Item.PercentualICMS);
            ICMS.vBC = Item.BaseICMS;
            ICMS.vICMS = Item.ValorICMS;
        }
    }
    if (Item.PercentualFCP > 0) {
        // FCP is computed on the ICMS base set above, so an item that skipped that block has an
        // FCP on a zero base; a base of 1000.00 at 2% gives 20.00.
        ICMS.vBCFCP = ICMS.vBC;
        ICMS.pFCP = moedaDeNFe(Item.PercentualFCP);
        ICMS.vFCP = percentualDeNFe(ICMS.vBC, Item.PercentualFCP);
        ICMS.pFCPST = ICMS.pFCP;
        ICMS.vFCPST = Item.ValorFCPST;
    }
    // Any ST value turns the CST into 10 with margin-based bases, overriding the code read from
    // the item.
    if (Item.ValorICMSST > Currency()) {
        ICMS.CST = TfscCSTICMS::cst10;
        ICMS.modBC = TfscModalidadeBC::dbiMargemValorAgregado;
        ICMS.modBCST = TfscModalidadeBCST::dbisMargemValorAgregado;
        if (Venda.CRT == u"3") {
            ICMS.pRedBCST = moedaDeNFe(Item.ReducaoICMSST);
            ICMS.pMVAST = moedaDeNFe(Item.MargemICMSST);
        }
        ICMS.vBCST = Item.BaseICMSST;
        ICMS.pICMSST = moedaDeNFe(Item.PercentualICMSST);
        ICMS.vICMSST = Item.ValorICMSST;
    }
}

void preencherItemNFe(const TDadosVendaNFe &Venda, const TItemVendaNFe &Item, int Numero, TNFe &NFe)
{
    // Items are numbered from 1 in the order the caller passes them.
    TDetCollectionItem &det = NFe.det.Add();
    TProd &prod = det.prod;
    // The whole freight rides on item 1, under the same "1" condition preencherTotaisNFe uses for
    // the total freight, so the items' freight adds up to that total.
    if (Numero == 1 && Venda.TipoFrete == u"1")
        prod.vFrete = Venda.Frete;
    prod.nItem = Numero;
    prod.CFOP = SomenteNumeros(Item.Cfop.Codigo);
    prod.cProd = Item.CodigoProduto;
    prod.xProd = Item.Descricao;
    prod.uCom = prod.uTrib = Item.Unidade;
    prod.qCom = prod.qTrib = moedaDeNFe(Item.Quantidade);
    prod.vUnCom = prod.vUnTrib = Item.Unitario.toDouble();
    prod.vDesc = Item.Desconto;
    prod.vProd = Item.Subtotal;
    prod.NCM = SomenteNumeros(Item.NCM);
    // The product's CEST (seven digits); none when the product has none.
    prod.CEST = SomenteNumeros(Item.CEST);
    // An EAN for which ValidarGTIN gives no text is kept; any other EAN, empty included, is
    // written as "SEM GTIN".
    const QString gtin = ValidarGTIN(Item.EAN).isEmpty() ? Item.EAN : QStringLiteral("SEM GTIN");
    prod.cEAN = prod.cEANTrib = gtin;
    if (!Item.Pedido.isEmpty()) {
        prod.xPed = Item.Pedido;
        prod.nItemPed = Item.Pedido;
    }
    if (Venda.Cfop.Importacao) {
        TDICollectionItem &di = prod.DI.Add();
        di.nDI = Venda.DI;
        di.dDI = Venda.DataDI;
        di.xLocDesemb = Venda.LocalDesembaraco;
        di.UFDesemb = Venda.UFDesembaraco;
        di.dDesemb = Venda.DataDesembaraco;
        di.cExportador = Venda.Exportador;
        TAdiCollectionItem &adicao = di.adi.Add();
        adicao.nAdicao = Item.Adicao;
        adicao.nSeqAdic = Item.SequencialAdicao;
        adicao.cFabricante = Item.Fabricante;
        adicao.vDescDI = Item.DescontoDI;
        // The import tax group is written with zeros.
        det.imposto.II = TII();
    }
    TImposto &imposto = det.imposto;
    // ICMS must be filled before the DIFAL block below, which copies its base, rates and value.
    preencherICMSNFe(Venda, Item, imposto.ICMS);

    imposto.IPI.vBC = Item.Total;
    imposto.IPI.pIPI = moedaDeNFe(Item.PercentualIPI);
    // IPI is computed on the item's total, so 500.00 at 10 gives 50.00.
    imposto.IPI.vIPI = percentualDeNFe(Item.Total, Item.PercentualIPI);
    imposto.IPI.clEnq = Item.IPIClasse;
    // The schema wants a legal framework code: "999" (others) when the item
    // has none.
    imposto.IPI.cEnq = Item.IPIEnquadramento.trimmed().isEmpty() ? QStringLiteral("999") : Item.IPIEnquadramento;
    imposto.IPI.CNPJProd = SomenteNumeros(Item.IPICNPJProdutor);
    imposto.IPI.CST = codigoOuPadraoNFe(doisDigitosNFe(Item.IPICST), TfscCSTIPI::ipi00, StrToCSTIPI);

    imposto.PIS.vBC = Item.BasePIS;
    imposto.PIS.pPIS = moedaDeNFe(Item.PercentualPIS);
    imposto.PIS.vPIS = percentualDeNFe(Item.BasePIS, Item.PercentualPIS);
    imposto.PIS.qBCProd = moedaDeNFe(Item.QuantidadePIS);
    imposto.PIS.vAliqProd = Item.UnidadePIS;
    imposto.PIS.CST = codigoOuPadraoNFe(doisDigitosNFe(Item.PISCST), TfscCSTPIS::pis01, StrToCSTPIS);
    imposto.COFINS.vBC = Item.BaseCOFINS;
    imposto.COFINS.pCOFINS = moedaDeNFe(Item.PercentualCOFINS);
    imposto.COFINS.vCOFINS = percentualDeNFe(Item.BaseCOFINS, Item.PercentualCOFINS);
    imposto.COFINS.qBCProd = moedaDeNFe(Item.QuantidadeCOFINS);
    imposto.COFINS.vAliqProd = Item.UnidadeCOFINS;
    imposto.COFINS.CST = codigoOuPadraoNFe(doisDigitosNFe(Item.COFINSCST), TfscCSTCOFINS::cof01, StrToCSTCOFINS);

    // DIFAL applies to a non-contributor in another state than the issuer, except on export; it
    // depends on preencherDestinatarioNFe and preencherEmitenteNFe having run first.
    if (NFe.dest.indIEDest == TfscIndicadorIEDestinatario::inNaoContribuinte
        && NFe.dest.enderDest.UF != NFe.emit.enderEmit.UF && !Venda.Cfop.Exportacao) {
        TICMSUFDest &difal = imposto.ICMSUFDest;
        const TICMS &icms = imposto.ICMS;
        difal.vBCUFDest = icms.vBC;
        difal.pFCPUFDest = icms.pFCP;
        difal.pICMSUFDest = icms.pICMS;
        difal.pICMSInterPart = Currency(100);
        // FCP rate times base over 100, rounded: 2 on 1000.00 gives 20.00.
        difal.vFCPUFDest = Arredondar(icms.pFCP * icms.vBC / Currency(100));
        difal.vICMSUFDest = icms.vICMS;
        difal.vICMSUFRemet = icms.vICMS;
        difal.pICMSInter = Currency(AliquotaInterestadualNFe(NFe.emit.enderEmit.UF, NFe.dest.enderDest.UF));
    }
}

void preencherTotaisNFe(const TDadosVendaNFe &Venda, TNFe &NFe)
{
    TICMSTot &total = NFe.total.ICMSTot;
    total.vBCST = Venda.BaseICMSST;
    total.vST = Venda.ValorICMSST;
    total.vIPI = Venda.ValorIPI;
    // The FCP totals are written only when the sale has some FCP; the FCP ST total rides along in
    // the same condition.
    if (Venda.ValorFCP > 0) {
        total.vFCPUFDest = moedaDeNFe(Venda.ValorFCP);
        total.vFCP = moedaDeNFe(Venda.ValorFCP);
        total.vFCPST = moedaDeNFe(Venda.ValorFCPST);
    }
    if (Venda.TipoFrete == u"1")
        total.vFrete = Venda.Frete;
    // ICMS totals go out for the normal regime, or in any regime when the sale carries ICMS.
    if (Venda.CRT == u"3" || Venda.ValorICMS > Currency()) {
        total.vBC = Venda.BaseICMS;
        total.vICMS = Venda.ValorICMS;
    }
    total.vProd = Venda.Subtotal;
    total.vDesc = Venda.Desconto;
    if (Venda.Cfop.Importacao) {
        total.vPIS = Venda.ValorPIS;
        total.vCOFINS = Venda.ValorCOFINS;
        total.vII = Venda.ValorII;
    }
    total.vNF = Venda.Total;

    // The invoice group is filled only for a normal sale, numbered by the sale's code, with the
    // sale's total as both original and net value.
    if (NFe.ide.finNFe == TfscFinalidadeNFe::fnNormal) {
        NFe.cobr.fat.nFat = Venda.Codigo;
        NFe.cobr.fat.vOrig = Venda.Total;
        NFe.cobr.fat.vLiq = Venda.Total;
    }
    NFe.infAdic.infCpl = Venda.Mensagem;
    if (Venda.ValorFCP > 0) {
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        // The values are written in Brazilian format, so 1234.5 appears as "1.234,50".
        NFe.infAdic.infAdFisco = QStringLiteral("Valor FCP R$ ") + brasil.toString(Venda.ValorFCP, 'f', 2)
                                 + QStringLiteral(" Valor FCP ST R$ ") + brasil.toString(Venda.ValorFCPST, 'f', 2);
    }
}

} // namespace

TfscFormaPagamento FormaPagamentoNFe(bool FormaEncontrada, const QString &CodigoForma)
{
    // No payment form, or a non-numeric code, gives "other" without consulting the converter.
    if (!FormaEncontrada)
        return TfscFormaPagamento::fpOutro;
    bool ok = false;
    const int numero = CodigoForma.trimmed().toInt(&ok);
    if (!ok)
        return TfscFormaPagamento::fpOutro;
    // The number is padded to two digits before converting, so " 4 " becomes "04"; a code the
    // converter rejects also gives "other".
    return codigoOuPadraoNFe(QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')), TfscFormaPagamento::fpOutro,
                             StrToFormaPagamento);
}

QString DescricaoPagamentoOutrosNFe(bool FormaEncontrada, const QString &Descricao)
{
    // Whitespace is collapsed, the text cut to 60 characters and trimmed again, so a trailing
    // blank left by the cut goes; "A" alone is too short and gives "Outros".
    const QString texto = Descricao.simplified().left(60).trimmed();
    return FormaEncontrada && texto.size() >= 2 ? texto : QStringLiteral("Outros");
}

int AliquotaInterestadualNFe(const QString &UFEmitente, const QString &UFDestinatario)
{
    static const QStringList sulSudeste{QStringLiteral("MG"), QStringLiteral("PR"), QStringLiteral("RJ"),
                                        QStringLiteral("RS"), QStringLiteral("SP"), QStringLiteral("SC")};
    static const QStringList demais = QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS PA PB PE PI RN RO RR SE TO")
                                          .split(u' ');
    // "SP" to "BA" gives 7; "SP" to "RJ" and "BA" to "SP" both give 12, as does any state not in
    // either list.
    return sulSudeste.contains(UFEmitente) && demais.contains(UFDestinatario) ? 7 : 12;
}

QString PlacaNFe(const QString &Placa)
{
    // Only a dash after the letters goes: a plate written without one (the
    // Mercosul plates among them) stays whole.
    const QString placa = Placa.trimmed();
    // With the dash the three letters and the next four characters are kept; without it at most
    // seven characters are kept, so "ABC1D23" stays whole.
    return placa.size() > 3 && placa[3] == u'-' ? placa.left(3) + placa.mid(4, 4) : placa.left(7);
}

QStringList PreencherNFeVenda(const TDadosVendaNFe &Venda, const TEmitenteFiscal &Emitente,
                              const TOpcoesNFeVenda &Opcoes, TNFe &NFe)
{
    NFe.infNFe.versao = 4.0;
    // Identification runs first because billing and totals read the purpose it sets, and its
    // no-payment entry must come before any installment.
    preencherIdentificacaoNFe(Venda, Emitente, Opcoes, NFe);
    preencherCobrancaNFe(Venda, NFe);
    preencherEmitenteNFe(Venda, Emitente, NFe);
    // The recipient is filled before the items because each item's DIFAL reads its IE indicator
    // and state; the issuer, filled just before, supplies the other state.
    const QStringList saida = preencherDestinatarioNFe(Venda, Emitente, NFe);
    preencherTransporteNFe(Venda, Emitente, NFe);
    for (int i = 0; i < Venda.Itens.size(); ++i)
        preencherItemNFe(Venda, Venda.Itens[i], i + 1, NFe);
    // Totals come last and take the sale's own sums, not a sum of the items written above.
    preencherTotaisNFe(Venda, NFe);
    return saida;
}
