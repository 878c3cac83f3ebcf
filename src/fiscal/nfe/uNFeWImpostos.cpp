// The item taxes other than ICMS: IPI, II, PIS, PISST, COFINS, COFINSST,
// ISSQN, ICMSUFDest and the returned-goods group impostoDevol.

#include "fiscal/nfe/uNFeW.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/nfe/fscNFeWValores.h"
#include "fiscal/nfe/uNFe.h"

// The values of PIS or COFINS (or of their ST groups) under neutral names.
struct TValoresContribuicao {
    // CST is empty for the ST groups, which have no CST; aliquota and valor carry the rate and
    // amount that TNomesContribuicao names per tax.
    QString CST;
    Currency vBC;
    Currency aliquota;
    Currency valor;
    Currency qBCProd;
    Currency vAliqProd;
};

// Element names, layout ids and texts of PIS or COFINS.
struct TNomesContribuicao {
    // One instance per tax lets GerarContribuicao and GerarContribuicaoST write PIS and COFINS
    // with the same code. Members are set by position in nomesPIS and nomesCOFINS, so adding or
    // reordering one shifts every later value.
    const char *grupo;      // PIS, COFINS
    const char *idGrupo;    // Q01, S01
    const char *grupoAliq;  // PISAliq
    const char *idAliq;
    const char *grupoQtde;  // PISQtde
    const char *idQtde;
    const char *grupoNT;    // PISNT
    const char *idNT;
    const char *grupoOutr;  // PISOutr
    const char *idOutr;
    const char *idCST;
    const char *idVBC;
    const char *tagAliquota; // pPIS
    const char *idAliquota;
    const char *idQBCProd;
    const char *idVAliqProd;
    const char *tagValor;   // vPIS
    const char *idValor;
    const char *descAliquota;
    const char *descValor;
    const char *descOutr;
    const char *msgDuasFormas;
    // The ST group.
    const char *grupoST;    // PISST
    const char *idGrupoST;
    const char *idVBCST;
    const char *idAliquotaST;
    const char *idQBCProdST;
    const char *idVAliqProdST;
    const char *idValorST;
    const char *descST;
};

namespace {

using enum TfscFormatoCampo;

// Ids are not in field-number order: idQBCProd and idVAliqProd (Q10, Q11) come before idValor
// (Q09), matching the member order of the struct.
constexpr TNomesContribuicao nomesPIS{
    "PIS", "Q01", "PISAliq", "Q02", "PISQtde", "Q03", "PISNT", "Q04", "PISOutr", "Q05", "Q06", "Q07", "pPIS", "Q08",
    "Q10", "Q11", "vPIS", "Q09", "Alíquota do PIS (em percentual)", "Valor do PIS", "Grupo PIS outras operações",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "PISST", "R01", "R02", "R03", "R04", "R05", "R06", "Grupo PIS Substituição Tributária"};

constexpr TNomesContribuicao nomesCOFINS{
    "COFINS", "S01", "COFINSAliq", "S02", "COFINSQtde", "S03", "COFINSNT", "S04", "COFINSOutr", "S05", "S06", "S07",
    "pCOFINS", "S08", "S09", "S10", "vCOFINS", "S11", "Alíquota da COFINS (em percentual)", "Valor do COFINS",
    "Grupo COFINS outras operações",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "COFINSST", "T01", "T02", "T03", "T04", "T05", "T06", "Grupo de COFINS Substituição Tributária"};

constexpr const char *descCST = "Código da situação tributária";
constexpr const char *descQBCProd = "BC da CIDE";
constexpr const char *descVAliqProd = "Valor da alíquota (em reais)";


bool IPITributado(TfscCSTIPI CST)
{
    using enum TfscCSTIPI;
    // These four CSTs are written in IPITrib; every other one goes to IPINT.
    return CST == ipi00 || CST == ipi49 || CST == ipi50 || CST == ipi99;
}

// Situations whose group is written even with every value zero.
bool CSTSemValores(const QString &CST)
{
    // Consulted only for models other than 55, where a group with every value zero is otherwise
    // skipped.
    static const QStringList codigos{"04", "05", "06", "07", "08", "09", "49", "99"};
    return codigos.contains(CST);
}

} // namespace

void TNFeW::GerarIPI(TDetCollectionItem &Item)
{
    TIPI &ipi = Item.imposto.IPI;
    // Writes nothing for models other than 55, and nothing for non-taxed CSTs unless the option
    // asks for it.
    if (NFe.ide.mod != 55)
        return;
    const bool tributado = IPITributado(ipi.CST);
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado())
        return;
    // CST 00 with no cEnq and every value zero is skipped. Otherwise a missing cEnq is filled with
    // "999" in the item itself, which is why Item is not const: e.g. CST 50 with empty cEnq and
    // vIPI 10 is written with cEnq "999" and keeps that value afterwards.
    if (ipi.cEnq.isEmpty() && ipi.CST == TfscCSTIPI::ipi00
        && TodosZero({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI}))
        return;
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = QStringLiteral("999");

    Grupo(QStringLiteral("IPI"), "O01");
    if (!Layout(4.0))
        Campo(fcTexto, "O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas");
    Campo(fcTexto, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
          "CNPJ do produtor da mercadoria, quando diferente do emitente");
    Campo(fcTexto, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo");
    Campo(fcInteiro, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    Campo(fcTexto, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI");
    if (!tributado) {
        Grupo(QStringLiteral("IPINT"), "O08");
        Campo(fcTexto, "O09", "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), descCST);
        FecharGrupo("IPINT");
    } else {
        // Any positive quantity or unit value selects the per-unit form; e.g. qUnid 10 and vUnid
        // 0.5 writes qUnid and vUnid, and vBC and pIPI are left out even when set, after the
        // alert.
        const bool porUnidade = ipi.qUnid + ipi.vUnid > zero;
        if (porUnidade && ipi.vBC + ipi.pIPI > zero)
            Alerta("O07", "IPITrib", "IPI Tributável",
                   QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e "
                                  "<vUnid>"));
        Grupo(QStringLiteral("IPITrib"), "O07");
        Campo(fcTexto, "O09", "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), descCST);
        if (porUnidade) {
            CampoDec(fcDecimal4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
                     "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por "
                     "unidade)");
            CampoDec(fcDecimal4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável");
        } else {
            CampoDec(fcDecimal2, "O10", "vBC", 1, 15, 1, ipi.vBC, descVBC);
            Aliquota("O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
        }
        CampoDec(fcDecimal2, "O14", "vIPI", 1, 15, 1, ipi.vIPI, "Valor do Imposto sobre Produtos Industrializados");
        FecharGrupo("IPITrib");
    }
    FecharGrupo("IPI");
}

void TNFeW::GerarII(const TDetCollectionItem &Item)
{
    const TII &ii = Item.imposto.II;
    // A CFOP whose trimmed text starts with '3', e.g. "3102", always gets the group even with
    // every value zero; other items get it only when a value is non-zero.
    const bool importacao = Aparar(Item.prod.CFOP).startsWith(QLatin1Char('3'));
    if (!importacao && TodosZero({ii.vBC, ii.vDespAdu, ii.vII, ii.vIOF}))
        return;
    Grupo(QStringLiteral("II"), "P01");
    CampoDec(fcDecimal2, "P02", "vBC", 1, 15, 1, ii.vBC, descVBC);
    CampoDec(fcDecimal2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    CampoDec(fcDecimal2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do Imposto de Importação");
    CampoDec(fcDecimal2, "P04", "vIOF", 1, 15, 1, ii.vIOF, "Valor do Imposto sobre operações Financeiras");
    FecharGrupo("II");
}

void TNFeW::GerarPIS(const TDetCollectionItem &Item)
{
    const TPIS &p = Item.imposto.PIS;
    // The braced values follow the member order of TValoresContribuicao: CST, vBC, aliquota,
    // valor, qBCProd, vAliqProd.
    GerarContribuicao({CSTPISToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd}, nomesPIS);
}

void TNFeW::GerarCOFINS(const TDetCollectionItem &Item)
{
    const TCOFINS &c = Item.imposto.COFINS;
    GerarContribuicao({CSTCOFINSToStr(c.CST), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd}, nomesCOFINS);
}

void TNFeW::GerarPISST(const TDetCollectionItem &Item)
{
    const TPISST &p = Item.imposto.PISST;
    // The ST groups carry no CST, so an empty string fills that member.
    GerarContribuicaoST({QString(), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd}, nomesPIS);
}

void TNFeW::GerarCOFINSST(const TDetCollectionItem &Item)
{
    const TCOFINSST &c = Item.imposto.COFINSST;
    GerarContribuicaoST({QString(), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd}, nomesCOFINS);
}

void TNFeW::GerarContribuicao(const TValoresContribuicao &V, const TNomesContribuicao &N)
{
    // Model 55 always gets the group; other models skip it when every value is zero, unless the
    // CST is one that CSTSemValores lists.
    if (NFe.ide.mod != 55 && TodosZero({V.vBC, V.aliquota, V.valor, V.qBCProd, V.vAliqProd}) && !CSTSemValores(V.CST))
        return;
    // An empty or non-numeric CST converts to 0 under QString::toInt and so selects the Aliq
    // group.
    const int cst = V.CST.toInt();
    const bool porQuantidade = V.qBCProd + V.vAliqProd > zero;
    auto valor = [&] { CampoDec(fcDecimal2, N.idValor, N.tagValor, 1, 15, 1, V.valor, N.descValor); };
    auto formaAliquota = [&] {
        CampoDec(fcDecimal2, N.idVBC, "vBC", 1, 15, 1, V.vBC, descVBC);
        Aliquota(N.idAliquota, N.tagAliquota, 1, V.aliquota, N.descAliquota);
        valor();
    };
    auto formaQuantidade = [&] {
        CampoDec(fcDecimal4, N.idQBCProd, "qBCProd", 1, 16, 1, V.qBCProd, descQBCProd);
        CampoDec(fcDecimal4, N.idVAliqProd, "vAliqProd", 1, 15, 1, V.vAliqProd, descVAliqProd);
        valor();
    };
    // "01" and "02" choose Aliq, "03" Qtde, "04" to "09" NT, and anything above 9, such as "49" or
    // "99", Outr. NT gets only the CST, since neither form runs for it.
    const char *interno = cst <= 2 ? N.grupoAliq : cst == 3 ? N.grupoQtde : cst <= 9 ? N.grupoNT : N.grupoOutr;
    const char *idInterno = cst <= 2 ? N.idAliq : cst == 3 ? N.idQtde : cst <= 9 ? N.idNT : N.idOutr;

    Grupo(QLatin1String(N.grupo), N.idGrupo);
    // The alert is raised before the inner group opens; in Outr the per-quantity form then wins,
    // and vBC and the rate are dropped.
    if (interno == N.grupoOutr && porQuantidade && V.vBC + V.aliquota > zero)
        Alerta(N.idOutr, N.grupoOutr, N.descOutr, QString::fromUtf8(N.msgDuasFormas));
    Grupo(QLatin1String(interno), idInterno);
    Campo(fcTexto, N.idCST, "CST", 2, 2, 1, V.CST, descCST);
    if (interno == N.grupoAliq)
        formaAliquota();
    else if (interno == N.grupoQtde)
        formaQuantidade();
    else if (interno == N.grupoOutr)
        porQuantidade ? formaQuantidade() : formaAliquota();
    FecharGrupo(interno);
    FecharGrupo(N.grupo);
}

void TNFeW::GerarContribuicaoST(const TValoresContribuicao &V, const TNomesContribuicao &N)
{
    // Written only when some value is non-zero. Each form with a non-zero value opens its own ST
    // group, so with both set two groups follow the alert; a non-zero valor alone passes this
    // check but opens no group.
    if (TodosZero({V.vBC, V.aliquota, V.qBCProd, V.vAliqProd, V.valor}))
        return;
    const bool porAliquota = V.vBC + V.aliquota > zero;
    const bool porQuantidade = V.qBCProd + V.vAliqProd > zero;
    if (porAliquota && porQuantidade)
        Alerta(N.idGrupoST, N.grupoST, N.descST, QString::fromUtf8(N.msgDuasFormas));
    if (porAliquota) {
        Grupo(QLatin1String(N.grupoST), N.idGrupoST);
        CampoDec(fcDecimal2, N.idVBCST, "vBC", 1, 15, 1, V.vBC, descVBC);
        Aliquota(N.idAliquotaST, N.tagAliquota, 1, V.aliquota, N.descAliquota);
        CampoDec(fcDecimal2, N.idValorST, N.tagValor, 1, 15, 1, V.valor, N.descValor);
        FecharGrupo(N.grupoST);
    }
    if (porQuantidade) {
        Grupo(QLatin1String(N.grupoST), N.idGrupoST);
        CampoDec(fcDecimal4, N.idQBCProdST, "qBCProd", 1, 16, 1, V.qBCProd, descQBCProd);
        CampoDec(fcDecimal4, N.idVAliqProdST, "vAliqProd", 1, 15, 1, V.vAliqProd, descVAliqProd);
        CampoDec(fcDecimal2, N.idValorST, N.tagValor, 1, 15, 1, V.valor, N.descValor);
        FecharGrupo(N.grupoST);
    }
}

void TNFeW::GerarISSQN(const TDetCollectionItem &Item)
{
    const TISSQN &iss = Item.imposto.ISSQN;
    // Skipped only when all three values are zero, cMunFG is not positive and there is no service
    // item.
    if (TodosZero({iss.vBC, iss.vAliq, iss.vISSQN}) && iss.cMunFG <= 0 && iss.cListServ.isEmpty())
        return;
    Grupo(QStringLiteral("ISSQN"), "U01");
    CampoDec(fcDecimal2, "U02", "vBC", 1, 15, 1, iss.vBC, "Valor da Base de Cálculo do ISSQN");
    Aliquota("U03", "vAliq", 1, iss.vAliq, "Alíquota");
    CampoDec(fcDecimal2, "U04", "vISSQN", 1, 15, 1, iss.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
    Campo(fcInteiro, "U05", "cMunFG", 7, 7, 1, iss.cMunFG, "Código do Município FG");
    if (!ValidarCodigoMunicipio(iss.cMunFG))
        Alerta("U05", "cMunFG", "Código do Município FG", MsgConteudoInvalido());
    if (Layout(3.1))
        Campo(fcTexto, "U06", "cListServ", 5, 5, 1, iss.cListServ, "Lista Prestação de Serviços");
    else
        Campo(fcTexto, "U06", "cListServ", 3, 4, 1, iss.cListServ, "Lista Prestação de Serviços");
    if (Opcoes.ValidarListaServicos()) {
        // From Layout(3.1) the item has five characters with a separator in the middle, which this
        // drops: e.g. "14.01" gives "1401", checked as 1401. Earlier layouts check the text as it
        // is.
        const QString item = Layout(3.1) ? iss.cListServ.mid(0, 2) + iss.cListServ.mid(3, 2) : iss.cListServ;
        if (!ValidarItemListaServico(item.toInt()))
            Alerta("U06", "cListServ", "Lista Prestação de Serviços", MsgConteudoInvalido());
    }
    // cSitTrib is written only where Layout(2.0) holds and Layout(3.0) does not.
    if (Layout(2.0) && !Layout(3.0))
        Campo(fcTexto, "U07", "cSitTrib", 1, 1, 1, SituacaoTributariaISSQNToStr(iss.cSitTrib),
              "Código de Tributação do ISSQN");
    // The deduction, retention and incentive fields exist only from Layout(3.1); indISS and
    // indIncentivo are required there.
    if (Layout(3.1)) {
        CampoDec(fcDecimal2, "U07", "vDeducao", 1, 15, 0, iss.vDeducao, "Valor da Dedução");
        CampoDec(fcDecimal2, "U08", "vOutro", 1, 15, 0, iss.vOutro, "Valor Outras Deduções");
        CampoDec(fcDecimal2, "U09", "vDescIncond", 1, 15, 0, iss.vDescIncond, "Valor Desconto Incondicionado");
        CampoDec(fcDecimal2, "U10", "vDescCond", 1, 15, 0, iss.vDescCond, "Valor Desconto Condicionado");
        CampoDec(fcDecimal2, "U12", "vISSRet", 1, 15, 0, iss.vISSRet, "Valor Retenção ISS");
        Campo(fcTexto, "U13", "indISS", 1, 1, 1, IndicadorISSToStr(iss.indISS), "Indicador da Exigibilidade do ISS");
        Campo(fcTexto, "U14", "cServico", 1, 20, 0, iss.cServico, "Código do Serviço");
        Campo(fcInteiro, "U15", "cMun", 1, 7, 0, iss.cMun, "Código do Município");
        Campo(fcInteiro, "U16", "cPais", 1, 4, 0, iss.cPais, "Código do País");
        Campo(fcTexto, "U17", "nProcesso", 1, 30, 0, iss.nProcesso, "Número do Processo");
        Campo(fcTexto, "U18", "indIncentivo", 1, 1, 1, IndicadorIncentivoToStr(iss.indIncentivo),
              "Indicador de Incentivo Fiscal");
    }
    FecharGrupo("ISSQN");
}

void TNFeW::GerarICMSUFDest(const TDetCollectionItem &Item)
{
    const TICMSUFDest &d = Item.imposto.ICMSUFDest;
    // Nothing in this method skips the group: every call writes it.
    Grupo(QStringLiteral("ICMSUFDest"), "NA01");
    CampoDec(fcDecimal2, "NA03", "vBCUFDest", 1, 15, 1, d.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
    if (Layout(4.0))
        CampoDec(fcDecimal2, "NA04", "vBCFCPUFDest", 1, 15, 1, d.vBCFCPUFDest,
                 "Valor da BC do FCP na UF do destinatário");
    Aliquota("NA05", "pFCPUFDest", 1, d.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    Aliquota("NA07", "pICMSUFDest", 1, d.pICMSUFDest, "Alíquota interna da UF do destinatário");
    // The interstate rate goes through CampoDec with at most 5 digits instead of Aliquota.
    CampoDec(fcDecimal2, "NA09", "pICMSInter", 1, 5, 1, d.pICMSInter, "Alíquota interestadual das UF envolvidas");
    Aliquota("NA11", "pICMSInterPart", 1, d.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
    CampoDec(fcDecimal2, "NA13", "vFCPUFDest", 1, 15, 1, d.vFCPUFDest,
             "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    CampoDec(fcDecimal2, "NA15", "vICMSUFDest", 1, 15, 1, d.vICMSUFDest,
             "Valor do ICMS de partilha para a UF do destinatário");
    CampoDec(fcDecimal2, "NA17", "vICMSUFRemet", 1, 15, 1, d.vICMSUFRemet,
             "Valor do ICMS de partilha para a UF do remetente");
    FecharGrupo("ICMSUFDest");
}

void TNFeW::GerarImpostoDevol(const TDetCollectionItem &Item)
{
    // The returned IPI sits in its own IPI group nested inside impostoDevol, so the two
    // FecharGrupo calls must close IPI first.
    Grupo(QStringLiteral("impostoDevol"), "U50");
    CampoDec(fcDecimal2, "U51", "pDevol", 1, 5, 1, Item.pDevol, "Percentual da Mercadoria Devolvida");
    Grupo(QStringLiteral("IPI"), "U60");
    CampoDec(fcDecimal2, "U61", "vIPIDevol", 1, 15, 1, Item.vIPIDevol, "Valor do IPI Devolvido");
    FecharGrupo("IPI");
    FecharGrupo("impostoDevol");
}
