// The groups after the items: total, transp, cobr, pag, infAdic, exporta,
// compra, cana and infRespTec.

#include "fiscal/nfe/uNFeW.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/dfe/fscValidarIE.h"
#include "fiscal/nfe/fscNFeWValores.h"
#include "fiscal/nfe/uNFe.h"

namespace {

using enum TfscFormatoCampo;

// Shared description for vServ in both ISSQNtot and retTransp.
constexpr const char *descVServ =
    "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço";
// Shared description for every UF field written in this file.
constexpr const char *descUF = "Sigla da UF";

} // namespace

// The totals are written in a fixed order. ICMSTot is always present, while ISSQNtot and retTrib
// each decide for themselves whether to appear, so total can hold only ICMSTot.
void TNFeW::GerarTotal()
{
    Grupo(QStringLiteral("total"), "W01");
    GerarICMSTot();
    GerarISSQNtot();
    GerarRetTrib();
    FecharGrupo("total");
}

// Writes the ICMS totals from NFe.total.ICMSTot as given, with no recomputation. Fields are added
// by layout at fixed positions: 3.10 adds the exemption and interstate values after vICMS, and
// 4.00 adds FCP values after them and after vST, and vIPIDevol after vIPI. New fields must keep
// this ID order.
void TNFeW::GerarICMSTot()
{
    const TICMSTot &t = NFe.total.ICMSTot;
    Grupo(QStringLiteral("ICMSTot"), "W02");
    CampoDec(fcDecimal2, "W03", "vBC", 1, 15, 1, t.vBC, "Valor da BC do ICMS");
    CampoDec(fcDecimal2, "W04", "vICMS", 1, 15, 1, t.vICMS, "Valor do ICMS");
    if (Layout(3.1)) {
        CampoDec(fcDecimal2, "W04a", "vICMSDeson", 1, 15, 1, t.vICMSDeson, "Valor do ICMS Desoneração");
        CampoDec(fcDecimal2, "W04c", "vFCPUFDest", 1, 15, 0, t.vFCPUFDest, "Valor do ICMS");
        CampoDec(fcDecimal2, "W04e", "vICMSUFDest", 1, 15, 0, t.vICMSUFDest, "Valor do ICMS");
        CampoDec(fcDecimal2, "W04g", "vICMSUFRemet", 1, 15, 0, t.vICMSUFRemet, "Valor do ICMS");
    }
    if (Layout(4.0))
        CampoDec(fcDecimal2, "W04h", "vFCP", 1, 15, 1, t.vFCP,
                 "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    CampoDec(fcDecimal2, "W05", "vBCST", 1, 15, 1, t.vBCST, "Valor da BC do ICMS ST");
    CampoDec(fcDecimal2, "W06", "vST", 1, 15, 1, t.vST, "Valor TOTAL Icms substituição Tributária");
    if (Layout(4.0)) {
        CampoDec(fcDecimal2, "W06a", "vFCPST", 1, 15, 1, t.vFCPST, "Valor do FCP retido por Substituição Tributária");
        CampoDec(fcDecimal2, "W06b", "vFCPSTRet", 1, 15, 1, t.vFCPSTRet,
                 "Valor do FCP retido por Substituição Tributária");
    }
    CampoDec(fcDecimal2, "W07", "vProd", 1, 15, 1, t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    CampoDec(fcDecimal2, "W08", "vFrete", 1, 15, 1, t.vFrete, "Valor Total do Frete");
    CampoDec(fcDecimal2, "W09", "vSeg", 1, 15, 1, t.vSeg, "Valor Total do Seguro");
    CampoDec(fcDecimal2, "W10", "vDesc", 1, 15, 1, t.vDesc, "Valor do desconto");
    CampoDec(fcDecimal2, "W11", "vII", 1, 15, 1, t.vII, "Valor do Imposto de Importação");
    CampoDec(fcDecimal2, "W12", "vIPI", 1, 15, 1, t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
    if (Layout(4.0))
        CampoDec(fcDecimal2, "W12a", "vIPIDevol", 1, 15, 1, t.vIPIDevol, "Valor do IPI Devolvido");
    CampoDec(fcDecimal2, "W13", "vPIS", 1, 15, 1, t.vPIS, "Valor do PIS");
    CampoDec(fcDecimal2, "W14", "vCOFINS", 1, 15, 1, t.vCOFINS, "Valor do COFINS");
    CampoDec(fcDecimal2, "W15", "vOutro", 1, 15, 1, t.vOutro, "Outras Despesas Acessórias");
    CampoDec(fcDecimal2, "W16", "vNF", 1, 15, 1, t.vNF, "Valor Total do DF-e");
    CampoDec(fcDecimal2, "W16a", "vTotTrib", 1, 15, 0, t.vTotTrib, "Valor Aproximado Total de Tributos");
    FecharGrupo("ICMSTot");
}

void TNFeW::GerarISSQNtot()
{
    const TISSQNtot &t = NFe.total.ISSQNtot;
    // The service totals are skipped unless at least one of vServ, vBC, vISS, vPIS or vCOFINS is
    // positive. The 3.10 fields such as dCompet and vISSRet do not open the group on their own.
    if (!AlgumPositivo({t.vServ, t.vBC, t.vISS, t.vPIS, t.vCOFINS}))
        return;
    Grupo(QStringLiteral("ISSQNtot"), "W17");
    CampoDec(fcDecimal2, "W18", "vServ", 1, 15, 0, t.vServ, descVServ);
    CampoDec(fcDecimal2, "W19", "vBC", 1, 15, 0, t.vBC, "Valor da BC do ICMS");
    CampoDec(fcDecimal2, "W20", "vISS", 1, 15, 0, t.vISS, "Valor do Imposto sobre Serviço");
    CampoDec(fcDecimal2, "W21", "vPIS", 1, 15, 0, t.vPIS, "Valor do PIS");
    CampoDec(fcDecimal2, "W22", "vCOFINS", 1, 15, 0, t.vCOFINS, "Valor do COFINS");
    if (Layout(3.1)) {
        Campo(fcData, "W22a", "dCompet", 10, 10, 1, t.dCompet, "Data da Prestação do Serviço");
        CampoDec(fcDecimal2, "W22b", "vDeducao", 1, 15, 0, t.vDeducao, "Valor da Dedução");
        CampoDec(fcDecimal2, "W22c", "vOutro", 1, 15, 0, t.vOutro, "Valor Outras Deduções");
        CampoDec(fcDecimal2, "W22d", "vDescIncond", 1, 15, 0, t.vDescIncond, "Valor Desconto Incondicionado");
        CampoDec(fcDecimal2, "W22e", "vDescCond", 1, 15, 0, t.vDescCond, "Valor Desconto Condicionado");
        CampoDec(fcDecimal2, "W22f", "vISSRet", 1, 15, 0, t.vISSRet, "Valor Retenção ISS");
        // The regime code is omitted when it is rtNenhum, so a service total without a special
        // regime has no cRegTrib.
        if (t.cRegTrib != TfscRegimeTributarioISSQN::rtNenhum)
            Campo(fcTexto, "W22g", "cRegTrib", 1, 1, 1, RegimeTributarioISSQNToStr(t.cRegTrib),
                  "Código do Regime Especial de Tributação");
    }
    FecharGrupo("ISSQNtot");
}

void TNFeW::GerarRetTrib()
{
    const TretTrib &r = NFe.total.retTrib;
    // The retention group appears only if at least one of its seven values is positive, and then
    // all seven are written.
    if (!AlgumPositivo({r.vRetPIS, r.vRetCOFINS, r.vRetCSLL, r.vBCIRRF, r.vIRRF, r.vBCRetPrev, r.vRetPrev}))
        return;
    Grupo(QStringLiteral("retTrib"), "W23");
    CampoDec(fcDecimal2, "W24", "vRetPIS", 1, 15, 0, r.vRetPIS, "Valor Retido do PIS");
    CampoDec(fcDecimal2, "W25", "vRetCOFINS", 1, 15, 0, r.vRetCOFINS, "Valor Retido do COFINS");
    CampoDec(fcDecimal2, "W26", "vRetCSLL", 1, 15, 0, r.vRetCSLL,
             "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
    CampoDec(fcDecimal2, "W27", "vBCIRRF", 1, 15, 0, r.vBCIRRF, "Base de Cálculo do IRRF");
    CampoDec(fcDecimal2, "W28", "vIRRF", 1, 15, 0, r.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
    CampoDec(fcDecimal2, "W29", "vBCRetPrev", 1, 15, 0, r.vBCRetPrev,
             "Base de Cálculo da Retenção da Previdência Social");
    CampoDec(fcDecimal2, "W30", "vRetPrev", 1, 15, 0, r.vRetPrev, "Valor da Retenção da Previdência Social");
    FecharGrupo("retTrib");
}

// The transp group always holds modFrete. transporta and retTransp check on their own whether to
// appear; veicTransp needs a non-blank placa, UF or RNTC. The reboque limit of 5 is checked before
// the trailers are written, and each trailer reuses GerarVeiculo with its own IDs.
void TNFeW::GerarTransp()
{
    const TTransp &t = NFe.transp;
    Grupo(QStringLiteral("transp"), "X01");
    Campo(fcTexto, "X02", "modFrete", 1, 1, 1, ModalidadeFreteToStr(t.modFrete), "Modalidade do Frete");
    GerarTransporta();
    GerarRetTransp();
    const TveicTransp &veiculo = t.veicTransp;
    if (!Aparar(veiculo.placa).isEmpty() || !Aparar(veiculo.UF).isEmpty() || !Aparar(veiculo.RNTC).isEmpty())
        GerarVeiculo(veiculo, "veicTransp", "X18", "X19", "X20", "X21");
    AlertarLimite(t.reboque.Count(), 5, "X22", "reboque", "Reboque");
    for (int i = 0; i < t.reboque.Count(); ++i)
        GerarVeiculo(t.reboque[i], "reboque", "X22", "X23", "X24", "X25");
    Campo(fcTexto, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão");
    Campo(fcTexto, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa");
    GerarVol();
    FecharGrupo("transp");
}

void TNFeW::GerarTransporta()
{
    const TTransporta &t = NFe.transp.transporta;
    // The carrier group is skipped when the six identifying fields, joined together, are blank
    // after trimming.
    if (Aparar(t.CNPJCPF + t.xNome + t.IE + t.xEnder + t.xMun + t.UF).isEmpty())
        return;
    Grupo(QStringLiteral("transporta"), "X03");
    if (!Aparar(t.CNPJCPF).isEmpty())
        Gerador.EscreverCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF, true, true);
    Campo(fcTexto, "X06", "xNome", 1, 60, 0, t.xNome, "Razão Social ou Nome");
    // An IE of "isento" in any letter case becomes "ISENTO"; any other value keeps only its
    // digits, so "123.456.789" becomes "123456789".
    const QString ie = Aparar(t.IE).compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("ISENTO")
                           : SomenteNumeros(t.IE);
    Campo(fcTexto, "X07", "IE", 2, 14, 0, ie, "Inscrição Estadual");
    // The IE check runs only when the option is enabled and an IE exists; it is checked against
    // the carrier's UF as stored, which may be empty.
    if (Opcoes.ValidarInscricoes() && !ie.isEmpty() && !ValidarIE(ie, t.UF))
        Alerta("X07", "IE", "Inscrição Estadual", msgInvalido);
    Campo(fcTexto, "X08", "xEnder", 1, 60, 0, t.xEnder, "Endereço Completo");
    Campo(fcTexto, "X09", "xMun", 1, 60, 0, t.xMun, "Nome do Município");
    if (!Aparar(t.UF).isEmpty()) {
        Campo(fcTexto, "X10", "UF", 1, 2, 0, t.UF, descUF);
        if (!ValidarUF(t.UF))
            Alerta("X10", "UF", descUF, msgInvalido);
    }
    FecharGrupo("transporta");
}

void TNFeW::GerarRetTransp()
{
    const TretTransp &r = NFe.transp.retTransp;
    // The ICMS retention group is skipped only when no value is positive, CFOP is blank and cMunFG
    // is zero or less. If any of these is set, every field is written.
    if (!AlgumPositivo({r.vServ, r.vBCRet, r.pICMSRet, r.vICMSRet}) && Aparar(r.CFOP).isEmpty() && r.cMunFG <= 0)
        return;
    Grupo(QStringLiteral("retTransp"), "X11");
    CampoDec(fcDecimal2, "X12", "vServ", 1, 15, 1, r.vServ, descVServ);
    CampoDec(fcDecimal2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, "BC da Retenção do ICMS");
    CampoDec(fcDecimal2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da Retenção");
    CampoDec(fcDecimal2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, "Valor do ICMS Retido");
    Campo(fcDigitos, "X16", "CFOP", 4, 4, 1, r.CFOP, "CFOP");
    // The municipality code is written as the decimal text of the integer, so a value below one
    // million yields fewer than seven digits.
    Campo(fcTexto, "X17", "cMunFG", 7, 7, 1, QString::number(r.cMunFG), "Código do Município FG");
    if (!ValidarCodigoMunicipio(r.cMunFG))
        Alerta("X17", "cMunFG", "Código do Município FG", msgInvalido);
    FecharGrupo("retTransp");
}

// One routine writes both the veicTransp group and each reboque group; the caller's IDs keep their
// alerts apart. The UF is always validated here.
void TNFeW::GerarVeiculo(const TVeiculoTransporte &Veiculo, const char *NomeGrupo, const char *IdGrupo,
                         const char *IdPlaca, const char *IdUF, const char *IdRNTC)
{
    Grupo(QLatin1String(NomeGrupo), IdGrupo);
    Campo(fcTexto, IdPlaca, "placa", 6, 7, 1, Veiculo.placa, "Placa do Veículo");
    Campo(fcTexto, IdUF, "UF", 2, 2, 1, Veiculo.UF, descUF);
    if (!ValidarUF(Veiculo.UF))
        Alerta(IdUF, "UF", descUF, msgInvalido);
    Campo(fcTexto, IdRNTC, "RNTC", 1, 20, 0, Veiculo.RNTC, "Registro Nacional de Transportador de Carga (ANTT)");
    FecharGrupo(NomeGrupo);
}

void TNFeW::GerarVol()
{
    const TVolCollection &volumes = NFe.transp.vol;
    // Each volume carries its own list of seals, each written as a separate lacres group inside
    // vol.
    for (int i = 0; i < volumes.Count(); ++i) {
        const TVolCollectionItem &v = volumes[i];
        Grupo(QStringLiteral("vol"), "X26");
        Campo(fcInteiro, "X27", "qVol", 1, 15, 1, v.qVol, "Quantidade de volumes transportados");
        Campo(fcTexto, "X28", "esp", 1, 60, 0, v.esp, "Espécie dos volumes transportados");
        Campo(fcTexto, "X29", "marca", 1, 60, 0, v.marca, "Marca dos volumes transportados");
        Campo(fcTexto, "X30", "nVol", 1, 60, 0, v.nVol, "Numeração dos volumes transportados");
        CampoDec(fcDecimal3, "X31", "pesoL", 1, 15, 0, v.pesoL, "Peso Líquido (em kg)");
        CampoDec(fcDecimal3, "X32", "pesoB", 1, 15, 0, v.pesoB, "Peso Bruto (em kg)");
        for (int j = 0; j < v.lacres.Count(); ++j) {
            Grupo(QStringLiteral("lacres"), "X33");
            Campo(fcTexto, "X34", "nLacre", 1, 60, 1, v.lacres[j].nLacre, "Número dos Lacres");
            FecharGrupo("lacres");
        }
        FecharGrupo("vol");
    }
}

void TNFeW::GerarCobr()
{
    const TCobr &c = NFe.cobr;
    // A fatura exists when nFat is non-blank or any of its three values is positive. cobr is
    // skipped only when there is no fatura and the duplicata list is empty.
    const bool temFatura = !Aparar(c.fat.nFat).isEmpty() || AlgumPositivo({c.fat.vOrig, c.fat.vDesc, c.fat.vLiq});
    if (!temFatura && c.dup.isEmpty())
        return;
    Grupo(QStringLiteral("cobr"), "Y01");
    if (temFatura) {
        // The && binds before ?:, so the fatura fields' occurrence argument is 1 only when the
        // option is set and Layout(4.0) holds.
        const int ocorrencias = Opcoes.CamposFatObrigatorios && Layout(4.0) ? 1 : 0;
        Grupo(QStringLiteral("fat"), "Y02");
        Campo(fcTexto, "Y03", "nFat", 1, 60, ocorrencias, c.fat.nFat, "Número da fatura");
        CampoDec(fcDecimal2, "Y04", "vOrig", 1, 15, ocorrencias, c.fat.vOrig, "Valor Original da Fatura");
        CampoDec(fcDecimal2, "Y05", "vDesc", 1, 15, ocorrencias, c.fat.vDesc, "Valor do desconto");
        CampoDec(fcDecimal2, "Y06", "vLiq", 1, 15, ocorrencias, c.fat.vLiq, "Valor Líquido da Fatura");
        FecharGrupo("fat");
    }
    // nDup and dVenc get occurrence 1 under layout 4.00; vDup has 1 under every layout.
    const int ocorrenciasDup = Layout(4.0) ? 1 : 0;
    for (int i = 0; i < c.dup.Count(); ++i) {
        const TDupCollectionItem &d = c.dup[i];
        Grupo(QStringLiteral("dup"), "Y07");
        Campo(fcTexto, "Y08", "nDup", 1, 60, ocorrenciasDup, d.nDup, "Número da duplicata");
        Campo(fcData, "Y09", "dVenc", 10, 10, ocorrenciasDup, d.dVenc, "Data de vencimento");
        CampoDec(fcDecimal2, "Y10", "vDup", 1, 15, 1, d.vDup, "Valor da duplicata");
        FecharGrupo("dup");
    }
    AlertarLimite(c.dup.Count(), 120, "Y07", "dup", "Numero do item");
    FecharGrupo("cobr");
}

void TNFeW::GerarPag()
{
    const TpagCollection &pag = NFe.pag;
    // Layout 4.00 wraps every payment as a detPag inside one pag group, followed by vTroco.
    // Earlier layouts write one pag group per payment, with no indPag or change. Under 4.00, pag
    // is written even with no payments.
    if (Layout(4.0)) {
        Grupo(QStringLiteral("pag"), "YA01");
        for (int i = 0; i < pag.Count(); ++i) {
            Grupo(QStringLiteral("detPag"), "YA01a");
            Campo(fcTexto, "YA01b", "indPag", 1, 1, 0, IndicadorPagamentoToStr(pag[i].indPag),
                  "Indicador da forma de pagamento");
            GerarDetPag(pag[i]);
            FecharGrupo("detPag");
        }
        CampoDec(fcDecimal2, "YA09", "vTroco", 1, 15, 0, pag.vTroco, "Valor do Pagamento");
        FecharGrupo("pag");
    } else {
        for (int i = 0; i < pag.Count(); ++i) {
            Grupo(QStringLiteral("pag"), "YA01");
            GerarDetPag(pag[i]);
            FecharGrupo("pag");
        }
    }
    AlertarLimite(pag.Count(), 100, "YA01", "pag", "");
}

void TNFeW::GerarDetPag(const TpagCollectionItem &Pag)
{
    Campo(fcTexto, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(Pag.tPag), "Forma de Pagamento");
    // The description of the means of payment: layout 4.00 only (the
    // authorities require it when tPag is "99").
    if (Layout(4.0))
        Campo(fcTexto, "YA02a", "xPag", 2, 60, 0, Pag.xPag, "Descrição do Meio de Pagamento");
    CampoDec(fcDecimal2, "YA03", "vPag", 1, 15, 1, Pag.vPag, "Valor do Pagamento");
    const bool cartao = Pag.tPag == TfscFormaPagamento::fpCartaoCredito || Pag.tPag == TfscFormaPagamento::fpCartaoDebito;
    // The card group is added only for credit or debit cards, and only when a CNPJ is present or
    // an integration type is informed.
    if (!cartao || (Pag.CNPJ.isEmpty() && Pag.tpIntegra == TfscTipoIntegracao::tiNaoInformado))
        return;
    Grupo(QStringLiteral("card"), "YA04");
    Campo(fcTexto, "YA04a", "tpIntegra", 1, 1, 1, TipoIntegracaoToStr(Pag.tpIntegra),
          "Tipo de Integração para pagamento");
    // The operator CNPJ, card brand and authorisation code are written only with a CNPJ, so a card
    // with only tpIntegra gets a card group holding that field alone.
    if (!Pag.CNPJ.isEmpty()) {
        Campo(fcTexto, "YA05", "CNPJ", 14, 14, 0, Pag.CNPJ, "CNPJ(MF)");
        Campo(fcTexto, "YA06", "tBand", 2, 2, 0, BandeiraCartaoToStr(Pag.tBand), "Bandeira da Operadora de Cartão");
        Campo(fcTexto, "YA07", "cAut", 1, 20, 0, Pag.cAut, "Número da Autorização");
    }
    FecharGrupo("card");
}

void TNFeW::GerarInfAdic()
{
    const TInfAdic &a = NFe.infAdic;
    // infAdic is skipped when both texts are blank and the three lists are empty.
    if (Aparar(a.infAdFisco).isEmpty() && Aparar(a.infCpl).isEmpty() && a.obsCont.isEmpty() && a.obsFisco.isEmpty()
        && a.procRef.isEmpty())
        return;
    Grupo(QStringLiteral("infAdic"), "Z01");
    Campo(fcTexto, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
    Campo(fcTexto, "Z03", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do contribuinte");
    // Each observation list is limit-checked before its entries are written. Contributor
    // observations keep xCampo untrimmed in the attribute, while those for the tax authority are
    // trimmed.
    AlertarLimite(a.obsCont.Count(), 10, "Z04", "obsCont", "Observações de interesse do contribuite");
    for (int i = 0; i < a.obsCont.Count(); ++i)
        GerarObservacao(a.obsCont[i], "obsCont", "Z04", "ZO5", "Z06", false);
    AlertarLimite(a.obsFisco.Count(), 10, "Z07", "obsFisco", "Observações de interesse do fisco");
    for (int i = 0; i < a.obsFisco.Count(); ++i)
        GerarObservacao(a.obsFisco[i], "obsFisco", "Z07", "ZO8", "Z09", true);
    for (int i = 0; i < a.procRef.Count(); ++i) {
        Grupo(QStringLiteral("procRef"), "Z10");
        Campo(fcTexto, "Z11", "nProc", 1, 60, 1, a.procRef[i].nProc, "Identificador do processo ou ato concessório");
        Campo(fcTexto, "Z12", "indProc", 1, 1, 1, OrigemProcessoToStr(a.procRef[i].indProc),
              "Indicador da origem do processo");
        FecharGrupo("procRef");
    }
    FecharGrupo("infAdic");
}

// The xCampo attribute carries the field's name; it is escaped like every
// other value so that a "&", "<" or quote cannot break the document.
void TNFeW::GerarObservacao(const TObservacaoNFe &Obs, const char *NomeGrupo, const char *IdGrupo,
                            const char *IdCampo, const char *IdTexto, bool AparaCampo)
{
    static constexpr const char *descCampo = "Identificação do Campo";
    const QString campo = AparaCampo ? Aparar(Obs.xCampo) : Obs.xCampo;
    Grupo(QLatin1String(NomeGrupo) + QStringLiteral(" xCampo=\"") + EscaparTextoXML(campo) + QLatin1Char('"'), IdGrupo);
    // The length check always uses the trimmed xCampo, whatever AparaCampo says: "  ABC  " counts
    // as 3 and passes, while a value of spaces only gets the "Nenhum valor informado" alert.
    const qsizetype tamanho = Aparar(Obs.xCampo).size();
    if (tamanho > 20)
        Alerta(IdCampo, "xCampo", descCampo, QStringLiteral("Tamanho maior que o máximo permitido"));
    else if (tamanho == 0)
        Alerta(IdCampo, "xCampo", descCampo, QStringLiteral("Nenhum valor informado"));
    Campo(fcTexto, IdTexto, "xTexto", 1, 60, 1, Obs.xTexto, "Conteúdo do Campo");
    FecharGrupo(NomeGrupo);
}

void TNFeW::GerarExporta()
{
    const TExporta &e = NFe.exporta;
    static constexpr const char *descUFEmbarque = "Sigla da UF onde ocorrerá o embarque dos produtos";
    static constexpr const char *descLocal = "Local onde ocorrerá o embarque dos produtos";
    // Layout 3.10 picks both the tag names and the fields they read (UFSaidaPais and xLocExporta
    // instead of UFEmbarq and xLocEmbarq). Only the selected pair decides whether the group is
    // written.
    const bool v310 = Layout(3.1);
    const QString &uf = v310 ? e.UFSaidaPais : e.UFEmbarq;
    const QString &local = v310 ? e.xLocExporta : e.xLocEmbarq;
    if (Aparar(uf + local).isEmpty())
        return;
    Grupo(QStringLiteral("exporta"), "ZA01");
    Campo(fcTexto, "ZA02", v310 ? "UFSaidaPais" : "UFEmbarq", 2, 2, 1, uf, descUFEmbarque);
    if (!ValidarUF(uf))
        Alerta("ZA02", v310 ? "UFSaidaPais" : "UFEmbarq", descUFEmbarque, msgInvalido);
    Campo(fcTexto, "ZA03", v310 ? "xLocExporta" : "xLocEmbarq", 1, 60, 1, local, descLocal);
    if (v310)
        Campo(fcTexto, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho");
    FecharGrupo("exporta");
}

void TNFeW::GerarCompra()
{
    const TCompra &c = NFe.compra;
    // The purchase group is skipped when the three references, joined together, are blank after
    // trimming.
    if (Aparar(c.xNEmp + c.xPed + c.xCont).isEmpty())
        return;
    Grupo(QStringLiteral("compra"), "ZB01");
    Campo(fcTexto, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho");
    Campo(fcTexto, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido");
    Campo(fcTexto, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato");
    FecharGrupo("compra");
}

void TNFeW::GerarCana()
{
    const TCana &c = NFe.cana;
    // The sugar-cane group is skipped when safra and ref are blank and both the daily supply and
    // deduction lists are empty. The list limits of 31 and 10 are checked before each loop.
    if (Aparar(c.safra).isEmpty() && Aparar(c.ref).isEmpty() && c.forDia.isEmpty() && c.deduc.isEmpty())
        return;
    Grupo(QStringLiteral("cana"), "ZC01");
    Campo(fcTexto, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra");
    Campo(fcTexto, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência");
    AlertarLimite(c.forDia.Count(), 31, "ZC04", "forDia", "Grupo de Fornecimento diário de cana");
    for (int i = 0; i < c.forDia.Count(); ++i) {
        // Each daily supply carries its day number as an attribute, for example dia="5".
        Grupo(QStringLiteral("forDia dia=\"") + QString::number(c.forDia[i].dia) + QLatin1Char('"'), "ZC04");
        CampoDec(fcDecimal10, "ZC06", "qtde", 11, 21, 1, c.forDia[i].qtde, "Quantidade");
        FecharGrupo("forDia");
    }
    Campo(fcDecimal10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês");
    Campo(fcDecimal10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior");
    Campo(fcDecimal10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral");
    AlertarLimite(c.deduc.Count(), 10, "ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições");
    for (int i = 0; i < c.deduc.Count(); ++i) {
        Grupo(QStringLiteral("deduc"), "ZC10");
        Campo(fcTexto, "ZC11", "xDed", 1, 60, 1, c.deduc[i].xDed, "Descrição da Dedução");
        CampoDec(fcDecimal2, "ZC12", "vDed", 1, 15, 1, c.deduc[i].vDed, "Valor da Dedução");
        FecharGrupo("deduc");
    }
    CampoDec(fcDecimal2, "ZC13", "vFor", 1, 15, 1, c.vFor, "Valor dos Fornecimentos");
    CampoDec(fcDecimal2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, "Valor Total da Dedução");
    CampoDec(fcDecimal2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, "Valor Líquido dos Fornecimentos");
    FecharGrupo("cana");
}

void TNFeW::GerarInfRespTec()
{
    const TinfRespTec &r = NFe.infRespTec;
    // The technical-responsible group is written only when a CNPJ is set.
    if (r.CNPJ.isEmpty())
        return;
    Grupo(QStringLiteral("infRespTec"), "#081");
    Gerador.EscreverCampoCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true);
    Campo(fcTexto, "#083", "xContato", 2, 60, 1, r.xContato, "Nome do Contato");
    Campo(fcTexto, "#084", "email", 6, 60, 1, r.email, "Endereço de Email");
    Campo(fcTexto, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // The CSRT pair is written only with a non-zero identifier and a non-empty CSRT. The hash is
    // computed from the CSRT and m_chaveNFe, so it is tied to whatever key m_chaveNFe holds at
    // this point.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        Campo(fcInteiro, "#086", "idCSRT", 2, 2, 1, IdCSRT,
              "Identificador CSRT - Código de Segurança do Responsável Técnico");
        Campo(fcTexto, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, m_chaveNFe),
              "Hash do CSRT - Código de Segurança do Responsável Técnico");
    }
    FecharGrupo("infRespTec");
}
