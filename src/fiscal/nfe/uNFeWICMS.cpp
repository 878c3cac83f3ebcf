// The ICMS group of a goods item: one inner group chosen by the issuer's
// regime (CST, or CSOSN for the Simples Nacional) and the item's code.

#include "fiscal/nfe/uNFeW.h"

#include "fiscal/nfe/fscNFeWValores.h"
#include "fiscal/nfe/uNFe.h"

namespace {

using enum TfscFormatoCampo;
using C = TfscCSTICMS;

// Descriptions shared by several groups. One constant means one address, so Literal converts each
// text once however many groups use it.
constexpr const char *descModBC = "Modalidade de determinação da BC do ICMS";
constexpr const char *descPRedBC = "Percentual da Redução de BC";
constexpr const char *descAliquota = "Alíquota do imposto";
constexpr const char *descVICMS = "Valor do ICMS";
constexpr const char *descVBCFCP = "Valor da Base de Cálculo do FCP";
constexpr const char *descPFCP = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
constexpr const char *descVFCP = "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
constexpr const char *descVBCFCPST = "Valor da Base de Cálculo do FCP por Substituição Tributária";
constexpr const char *descVFCPST = "Valor do FCP retido por Substituição Tributária";
constexpr const char *descVICMSDeson = "Valor do ICMS Desoneração";
constexpr const char *descMotDesICMS = "Motivo da desoneração do ICMS";
constexpr const char *descPST = "Alíquota suportada pelo Consumidor Final";
constexpr const char *descVICMSSubstituto = "Valor do ICMS Substituto";
constexpr const char *descVICMSSTRet = "Valor do ICMS Substituição Tributaria Retido";
constexpr const char *descPCredSN = "Alíquota aplicável de cálculo do crédito (Simples Nacional).";
constexpr const char *descVCredICMSSN =
    "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)";


// The two sharing codes are the only ones for which operacaoPropria is true without UFST or pBCOp.
bool Partilha(TfscCSTICMS CST)
{
    return CST == C::cstPart10 || CST == C::cstPart90;
}

} // namespace

void TNFeW::GerarICMS(const TICMS &ICMS)
{
    // Exactly one inner group goes inside ICMS: ICMSSN* when the issuer's CRT is Simples Nacional,
    // otherwise the CST group.
    Grupo(QStringLiteral("ICMS"), "N01");
    if (NFe.emit.CRT == TfscCRT::crtSimplesNacional)
        GerarICMSSN(ICMS);
    else
        GerarICMSCST(ICMS);
    FecharGrupo("ICMS");
}

// Gives the occurrence value for pST and vICMSSubstituto: 1 makes them required, 0 leaves them
// optional. Example: fgtSomenteProducao in a non-production environment gives 0.
int TNFeW::OcorrenciaForcada() const
{
    const bool producao = NFe.ide.tpAmb == TfscTipoAmbiente::taProducao;
    switch (Opcoes.ForcarGerarTagRejeicao938) {
    case TForcarGeracaoTag::fgtSempre: return 1;
    case TForcarGeracaoTag::fgtSomenteProducao: return producao ? 1 : 0;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return producao ? 0 : 1;
    case TForcarGeracaoTag::fgtNunca: break;
    }
    return 0;
}

void TNFeW::GerarICMSCST(const TICMS &ICMS)
{
    const TfscCSTICMS cst = ICMS.CST;
    QString elemento;
    // The default case below replaces this with a bare "N" when the code has no group of its own.
    QString id = QStringLiteral("N") + CSTICMSToIdTag(cst);
    switch (cst) {
    // Each of these codes has its own element, named "ICMS" followed by the code text that the CST
    // field also writes.
    case C::cst00: case C::cst10: case C::cst20: case C::cst30: case C::cst51: case C::cst60: case C::cst70:
    case C::cst80: case C::cst81: case C::cst90:
        elemento = QStringLiteral("ICMS") + CSTICMSToStr(cst);
        break;
    // Codes 40, 41 and 50 share the ICMS40 element and are told apart only by the CST field.
    case C::cst40: case C::cst41: case C::cst50:
        elemento = QStringLiteral("ICMS40");
        break;
    case C::cstPart10: case C::cstPart90:
        elemento = QStringLiteral("ICMSPart");
        break;
    case C::cstRep41:
        elemento = QStringLiteral("ICMSST");
        break;
    case C::cstRep60:
        // The repasse code 60 is written as ICMSST from 4.00 and as ICMS60 before that; the
        // repasse code 41 is always ICMSST.
        elemento = Layout(4.0) ? QStringLiteral("ICMSST") : QStringLiteral("ICMS60");
        break;
    default:
        // An unlisted code writes a plain ICMS element holding only orig and CST, because the
        // second switch adds nothing for it.
        elemento = QStringLiteral("ICMS");
        id = QStringLiteral("N");
        break;
    }
    Gerador.EscreverGrupo(elemento, id);
    Campo(fcTexto, "N11", "orig", 1, 1, 1, OrigemMercadoriaToStr(ICMS.orig), "Origem da mercadoria");
    Campo(fcTexto, "N12", "CST", 2, 2, 1, CSTICMSToStr(cst), "Código da situação tributária");

    // True when a destination ST state or a pBCOp is given, or for either sharing code. It decides
    // whether ICMS10 and ICMSPart10 carry pRedBC.
    const bool operacaoPropria = !ICMS.UFST.isEmpty() || !ICMS.pBCOp.isZero() || Partilha(cst);
    switch (cst) {
    case C::cst00:
        GerarICMSProprio(ICMS, TRedBC::Nenhuma);
        // ICMS00 writes pFCP and vFCP only from 4.00 and when one of them is positive. Unlike
        // GerarICMSFCP, it never writes vBCFCP.
        if (Layout(4.0) && AlgumPositivo({ICMS.pFCP, ICMS.vFCP})) {
            Aliquota("N17b", "pFCP", 1, ICMS.pFCP, descPFCP);
            CampoDec(fcDecimal2, "N17c", "vFCP", 1, 15, 1, ICMS.vFCP, descVFCP);
        }
        break;
    case C::cst10: case C::cstPart10:
        // pRedBC follows vBC with two decimals only for an operation with its own-operation data.
        // For ICMSPart10, Partilha always makes this true.
        GerarICMSProprio(ICMS, operacaoPropria ? TRedBC::DepoisDaBCDec2 : TRedBC::Nenhuma);
        GerarICMSFCP(ICMS, 1);
        GerarICMSST(ICMS, false);
        GerarICMSFCPST(ICMS, 1);
        // ICMSPart10 always writes pBCOp and UFST. Plain ICMS10 writes them only when UFST or
        // pBCOp is set.
        GerarICMSOperacaoPropria(ICMS, cst == C::cstPart10);
        break;
    case C::cst20:
        GerarICMSProprio(ICMS, TRedBC::AntesDaBC);
        GerarICMSFCP(ICMS, 1);
        // Desoneration is written in ICMS20 from layout 3.10, in ICMS30 also from 3.10, and in
        // ICMS70 from 3.00.
        GerarICMSDeson(ICMS, 3.1);
        break;
    case C::cst30:
        GerarICMSST(ICMS, false);
        GerarICMSFCPST(ICMS, 1);
        GerarICMSDeson(ICMS, 3.1);
        break;
    case C::cst40: case C::cst41: case C::cst50:
        // From 3.10, only the desoneration pair is written, and only when vICMSDeson is positive.
        // Earlier layouts write an optional vICMS and a one-character motDesICMS.
        if (Layout(3.1)) {
            if (ICMS.vICMSDeson > zero) {
                CampoDec(fcDecimal2, "N13a", "vICMSDeson", 1, 15, 1, ICMS.vICMSDeson, descVICMSDeson);
                Campo(fcTexto, "N13b", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(ICMS.motDesICMS),
                      descMotDesICMS);
            }
        } else {
            CampoDec(fcDecimal2, "N17", "vICMS", 1, 15, 0, ICMS.vICMS, descVICMS);
            if (ICMS.vICMS > zero)
                Campo(fcTexto, "N28", "motDesICMS", 1, 1, 0, MotivoDesoneracaoICMSToStr(ICMS.motDesICMS),
                      descMotDesICMS);
        }
        break;
    case C::cst51:
        Campo(fcTexto, "N13", "modBC", 1, 1, 0, ModalidadeBCToStr(ICMS.modBC), descModBC);
        Aliquota("N14", "pRedBC", 0, ICMS.pRedBC, descPRedBC);
        CampoDec(fcDecimal2, "N15", "vBC", 1, 15, 0, ICMS.vBC, descVBC);
        Aliquota("N16", "pICMS", 0, ICMS.pICMS, descAliquota);
        CampoDec(fcDecimal2, "N16a", "vICMSOp", 1, 15, 0, ICMS.vICMSOp, descVICMS);
        Aliquota("N16b", "pDif", 0, ICMS.pDif, descAliquota);
        CampoDec(fcDecimal2, "N16c", "vICMSDif", 1, 15, 0, ICMS.vICMSDif, descVICMS);
        // vICMS is required when either pICMS or pDif is non-zero. When both are zero, the
        // occurrence is 0 and the field is optional.
        CampoDec(fcDecimal2, "N17", "vICMS", 1, 15, ICMS.pICMS.isZero() && ICMS.pDif.isZero() ? 0 : 1, ICMS.vICMS,
                 descVICMS);
        GerarICMSFCP(ICMS, 1);
        break;
    case C::cst60:
        // The retained ST fields are written only for model 55 when the buyer is not a final
        // consumer, so NFC-e never carries them in ICMS60.
        if (NFe.ide.indFinal != TfscConsumidorFinal::cfConsumidorFinal && NFe.ide.mod == 55)
            GerarICMSRetido(ICMS, "N26a", true, "Valor da BC do ICMS ST Retido");
        if (Layout(4.0) && AlgumPositivo({ICMS.vBCFCPSTRet, ICMS.pFCPSTRet, ICMS.vFCPSTRet}))
            GerarICMSFCPSTRetido(ICMS, 1, "N27d", true);
        GerarICMSEfetivo(ICMS);
        break;
    case C::cst70:
        GerarICMSProprio(ICMS, TRedBC::AntesDaBC);
        GerarICMSFCP(ICMS, 1);
        GerarICMSST(ICMS, false);
        GerarICMSFCPST(ICMS, 1);
        GerarICMSDeson(ICMS, 3.0);
        break;
    case C::cst90: case C::cstPart90:
        // The own-ICMS block is written only when vBC or vICMS is positive. Its pRedBC is optional
        // and follows vBC with the Aliquota precision.
        if (AlgumPositivo({ICMS.vBC, ICMS.vICMS}))
            GerarICMSProprio(ICMS, TRedBC::DepoisDaBC);
        // CST 90 and Part90 pass occurrence 0, so their FCP and FCP-ST fields stay optional where
        // other codes require them.
        GerarICMSFCP(ICMS, 0);
        if (AlgumPositivo({ICMS.vBCST, ICMS.vICMSST}))
            GerarICMSST(ICMS, true);
        GerarICMSFCPST(ICMS, 0);
        // Desoneration applies to ICMS90 only, never to ICMSPart90.
        if (cst == C::cst90)
            GerarICMSDeson(ICMS, 3.1);
        GerarICMSOperacaoPropria(ICMS, cst == C::cstPart90);
        break;
    case C::cstRep41: case C::cstRep60:
        GerarICMSPassadoAdiante(ICMS);
        break;
    default:
        break;
    }
    // Closes with the same element name chosen above, so an unknown code still yields a balanced
    // ICMS element.
    Gerador.EscreverGrupo(QLatin1Char('/') + elemento);
}

// ICMSST: the retained ST passed on to the destination state.
void TNFeW::GerarICMSPassadoAdiante(const TICMS &ICMS)
{
    // Unlike ICMS60, this group writes the retained ST without a condition on model or consumer.
    GerarICMSRetido(ICMS, "N26a", true, "BC do ICMS ST retido");
    if (AlgumPositivo({ICMS.vBCFCPSTRet, ICMS.pFCPSTRet, ICMS.vFCPSTRet}))
        GerarICMSFCPSTRetido(ICMS, 0, "N27c", false);
    // vBCSTDest and vICMSSTDest are required in every ICMSST group.
    CampoDec(fcDecimal2, "N31", "vBCSTDest", 1, 15, 1, ICMS.vBCSTDest, "BC do ICMS ST da UF de destino");
    CampoDec(fcDecimal2, "N32", "vICMSSTDest", 1, 15, 1, ICMS.vICMSSTDest, "Valor do ICMS ST da UF de destino");
    GerarICMSEfetivo(ICMS);
}

void TNFeW::GerarICMSSN(const TICMS &ICMS)
{
    using S = TfscCSOSN;
    const TfscCSOSN csosn = ICMS.CSOSN;
    // The element name comes from CSOSNToGrupoICMSSN, so several CSOSN codes can share one ICMSSN
    // element, with the CSOSN field telling them apart.
    const QString elemento = QStringLiteral("ICMSSN") + CSOSNToGrupoICMSSN(csosn);
    Gerador.EscreverGrupo(elemento, QStringLiteral("N") + CSOSNToIdTag(csosn));
    Campo(fcTexto, "N11", "orig", 1, 1, 1, OrigemMercadoriaToStr(ICMS.orig), "Origem da mercadoria");
    Campo(fcTexto, "N12a", "CSOSN", 3, 3, 1, CSOSNToStr(csosn), "Código de Situação da Operação – Simples Nacional");
    switch (csosn) {
    case S::csosn101:
        GerarCreditoSN(ICMS);
        break;
    case S::csosn201:
        GerarICMSST(ICMS, false);
        // CSOSN 201 leaves its FCP-ST fields optional, while 202 and 203 require them when the
        // block is written.
        GerarICMSFCPST(ICMS, 0);
        GerarCreditoSN(ICMS);
        break;
    case S::csosn202: case S::csosn203:
        GerarICMSST(ICMS, false);
        GerarICMSFCPST(ICMS, 1);
        break;
    case S::csosn500:
        if (NFe.ide.indFinal != TfscConsumidorFinal::cfConsumidorFinal && NFe.ide.mod == 55)
            GerarICMSRetido(ICMS, "N26.1", false, "Valor da BC do ICMS ST Retido");
        if (Layout(4.0) && AlgumPositivo({ICMS.vBCFCPSTRet, ICMS.pFCPSTRet, ICMS.vFCPSTRet}))
            GerarICMSFCPSTRetido(ICMS, 1, "N27d", true);
        GerarICMSEfetivo(ICMS);
        break;
    case S::csosn900:
        // Unlike CST 90, the ST block here writes pMVAST through Aliquota rather than with two
        // fixed decimals.
        if (AlgumPositivo({ICMS.vBC, ICMS.vICMS}))
            GerarICMSProprio(ICMS, TRedBC::DepoisDaBC);
        if (AlgumPositivo({ICMS.vBCST, ICMS.vICMSST}))
            GerarICMSST(ICMS, false);
        GerarICMSFCPST(ICMS, 1);
        // The credit pair is written for 900 only when pCredSN is positive; 101 and 201 always
        // write it.
        if (ICMS.pCredSN > zero)
            GerarCreditoSN(ICMS);
        break;
    default:
        break;
    }
    Gerador.EscreverGrupo(QLatin1Char('/') + elemento);
}

void TNFeW::GerarICMSProprio(const TICMS &ICMS, TRedBC RedBC)
{
    Campo(fcTexto, "N13", "modBC", 1, 1, 1, ModalidadeBCToStr(ICMS.modBC), descModBC);
    // pRedBC has four placements. AntesDaBC puts a required pRedBC before vBC. DepoisDaBC puts an
    // optional one after vBC with the Aliquota precision. DepoisDaBCDec2 puts it after vBC with
    // two decimals. Nenhuma omits it.
    if (RedBC == TRedBC::AntesDaBC)
        Aliquota("N14", "pRedBC", 1, ICMS.pRedBC, descPRedBC);
    CampoDec(fcDecimal2, "N15", "vBC", 1, 15, 1, ICMS.vBC, descVBC);
    if (RedBC == TRedBC::DepoisDaBC)
        Aliquota("N14", "pRedBC", 0, ICMS.pRedBC, descPRedBC);
    else if (RedBC == TRedBC::DepoisDaBCDec2)
        CampoDec(fcDecimal2, "N14", "pRedBC", 1, 5, 0, ICMS.pRedBC, descPRedBC);
    Aliquota("N16", "pICMS", 1, ICMS.pICMS, descAliquota);
    CampoDec(fcDecimal2, "N17", "vICMS", 1, 15, 1, ICMS.vICMS, descVICMS);
}

void TNFeW::GerarICMSFCP(const TICMS &ICMS, int Ocorrencias)
{
    // The block is written only from 4.00 and only when one of the three values is positive. Then
    // all three are written with the caller's occurrence.
    if (!Layout(4.0) || !AlgumPositivo({ICMS.vBCFCP, ICMS.pFCP, ICMS.vFCP}))
        return;
    CampoDec(fcDecimal2, "N17a", "vBCFCP", 1, 15, Ocorrencias, ICMS.vBCFCP, descVBCFCP);
    Aliquota("N17b", "pFCP", Ocorrencias, ICMS.pFCP, descPFCP);
    CampoDec(fcDecimal2, "N17c", "vFCP", 1, 15, Ocorrencias, ICMS.vFCP, descVFCP);
}

void TNFeW::GerarICMSST(const TICMS &ICMS, bool MVAEmDec2)
{
    static constexpr const char *descPMVAST = "Percentual da margem de valor Adicionado do ICMS ST";
    Campo(fcTexto, "N18", "modBCST", 1, 1, 1, ModalidadeBCSTToStr(ICMS.modBCST),
          "Modalidade de determinação da BC do ICMS ST");
    if (MVAEmDec2)
        CampoDec(fcDecimal2, "N19", "pMVAST", 1, 5, 0, ICMS.pMVAST, descPMVAST);
    else
        Aliquota("N19", "pMVAST", 0, ICMS.pMVAST, descPMVAST);
    Aliquota("N20", "pRedBCST", 0, ICMS.pRedBCST, "Percentual da Redução de BC do ICMS ST");
    CampoDec(fcDecimal2, "N21", "vBCST", 1, 15, 1, ICMS.vBCST, "Valor da BC do ICMS ST");
    Aliquota("N22", "pICMSST", 1, ICMS.pICMSST, "Alíquota do imposto do ICMS ST");
    CampoDec(fcDecimal2, "N23", "vICMSST", 1, 15, 1, ICMS.vICMSST, "Valor do ICMS Substituição Tributaria");
}

void TNFeW::GerarICMSFCPST(const TICMS &ICMS, int Ocorrencias)
{
    if (!Layout(4.0) || !AlgumPositivo({ICMS.vBCFCPST, ICMS.pFCPST, ICMS.vFCPST}))
        return;
    CampoDec(fcDecimal2, "N23a", "vBCFCPST", 1, 15, Ocorrencias, ICMS.vBCFCPST, descVBCFCPST);
    Aliquota("N23b", "pFCPST", Ocorrencias, ICMS.pFCPST, "Percentual do FCP retido por Substituição Tributária");
    CampoDec(fcDecimal2, "N23d", "vFCPST", 1, 15, Ocorrencias, ICMS.vFCPST, descVFCPST);
}

void TNFeW::GerarICMSDeson(const TICMS &ICMS, double VersaoMinima)
{
    // Example: a minimum of 3.1 on layout 3.00 writes nothing. A zero or negative vICMSDeson also
    // writes nothing on any layout.
    if (!Layout(VersaoMinima) || ICMS.vICMSDeson <= zero)
        return;
    CampoDec(fcDecimal2, "N27a", "vICMSDeson", 1, 15, 1, ICMS.vICMSDeson, descVICMSDeson);
    Campo(fcTexto, "N28", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(ICMS.motDesICMS), descMotDesICMS);
}

void TNFeW::GerarICMSOperacaoPropria(const TICMS &ICMS, bool Sempre)
{
    // Sempre skips the check, so both fields are written even when UFST is empty and pBCOp is
    // zero.
    if (!Sempre && ICMS.UFST.isEmpty() && ICMS.pBCOp.isZero())
        return;
    Aliquota("N25", "pBCOp", 1, ICMS.pBCOp, "Percentual da BC operação própria");
    Campo(fcTexto, "N24", "UFST", 2, 2, 1, ICMS.UFST, "UF para qual é devido o ICMS ST");
}

void TNFeW::GerarICMSEfetivo(const TICMS &ICMS)
{
    // The four effective-ICMS fields are written only when any of them is positive, and then all
    // four are required.
    if (!AlgumPositivo({ICMS.pRedBCEfet, ICMS.vBCEfet, ICMS.pICMSEfet, ICMS.vICMSEfet}))
        return;
    Aliquota("N34", "pRedBCEfet", 1, ICMS.pRedBCEfet, "Percentual de redução da base de cálculo efetiva");
    CampoDec(fcDecimal2, "N35", "vBCEfet", 1, 15, 1, ICMS.vBCEfet, "Valor da base de cálculo efetiva");
    Aliquota("N36", "pICMSEfet", 1, ICMS.pICMSEfet, "Alíquota do ICMS efetiva");
    CampoDec(fcDecimal2, "N37", "vICMSEfet", 1, 15, 1, ICMS.vICMSEfet, "Valor do ICMS efetivo");
}

// vBCSTRet, then in 4.00 pST and vICMSSubstituto, then vICMSSTRet. pST
// follows the forced-field rule like vICMSSubstituto unless the group
// requires it (ICMSSN500).
void TNFeW::GerarICMSRetido(const TICMS &ICMS, const char *IdpST, bool pSTForcado, const char *DescricaoBC)
{
    CampoDec(fcDecimal2, "N26", "vBCSTRet", 1, 15, 1, ICMS.vBCSTRet, DescricaoBC);
    if (Layout(4.0)) {
        // pST follows the forced-field rule only when pSTForcado is true; otherwise it is required
        // (occurrence 1).
        Aliquota(IdpST, "pST", pSTForcado ? OcorrenciaForcada() : 1, ICMS.pST, descPST);
        // vICMSSubstituto always follows the forced-field rule, whatever the caller passes.
        CampoDec(fcDecimal2, "N26b", "vICMSSubstituto", 1, 15, OcorrenciaForcada(), ICMS.vICMSSubstituto,
                 descVICMSSubstituto);
    }
    CampoDec(fcDecimal2, "N27", "vICMSSTRet", 1, 15, 1, ICMS.vICMSSTRet, descVICMSSTRet);
}

void TNFeW::GerarICMSFCPSTRetido(const TICMS &ICMS, int Ocorrencias, const char *IdvFCPSTRet, bool DescricoesRetido)
{
    // DescricoesRetido changes only the descriptions, which name the previously retained ST
    // instead of the plain FCP. Ids and tags stay the same.
    CampoDec(fcDecimal2, "N27a", "vBCFCPSTRet", 1, 15, Ocorrencias, ICMS.vBCFCPSTRet,
             DescricoesRetido ? descVBCFCPST : descVBCFCP);
    Aliquota("N27b", "pFCPSTRet", Ocorrencias, ICMS.pFCPSTRet,
             DescricoesRetido ? "Percentual do FCP retido anteriormente por Substituição Tributária" : descPFCP);
    CampoDec(fcDecimal2, IdvFCPSTRet, "vFCPSTRet", 1, 15, Ocorrencias, ICMS.vFCPSTRet,
             DescricoesRetido ? descVFCPST : descVFCP);
}

void TNFeW::GerarCreditoSN(const TICMS &ICMS)
{
    // Both credit fields are required whenever this is called.
    Aliquota("N29", "pCredSN", 1, ICMS.pCredSN, descPCredSN);
    CampoDec(fcDecimal2, "N30", "vCredICMSSN", 1, 15, 1, ICMS.vCredICMSSN, descVCredICMSSN);
}
