/*
 * Holds one constant table per fiscal code set and defines each converter as a one-line call into
 * it: Escrever for the ...ToStr writers and Ler for the StrTo... readers. Most sets use one table
 * both ways. CSOSN, CSTICMS and CRT have a separate reading table, so writing a value and reading
 * its code back can give another value or fail. Below the tables, CSOSN and CST values are mapped
 * to the group and id suffixes of the layout. The file ends with small lookups for process-origin
 * descriptions, state initials and list entries.
 */
#include "fiscal/dfe/fscConversao.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscValorEnum.h"

namespace {

using C = TfscCSTICMS;

// Codes are listed in the order of the enumerators, so the last, empty code belongs to ipNenhum
// and IndicadorPagamentoToStr(ipNenhum) gives an empty text.
constexpr auto tabIndicadorPagamento = TabelaSequencial<TfscIndicadorPagamento>({"0", "1", "2", ""});
constexpr auto tabTipoImpressao = TabelaSequencial<TfscTipoImpressao>({"0", "1", "2", "3", "4", "5"});
constexpr auto tabTipoEmissao = TabelaSequencial<TfscTipoEmissao>({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
constexpr auto tabTipoAmbiente = TabelaSequencial<TfscTipoAmbiente>({"1", "2"});
constexpr auto tabProcessoEmissao = TabelaSequencial<TfscProcessoEmissao>({"0", "1", "2", "3"});
constexpr auto tabOrigemMercadoria = TabelaSequencial<TfscOrigemMercadoria>({"0", "1", "2", "3", "4", "5", "6", "7", "8"});
// csosnVazio, the first enumerator, is written as "0"; the other ten write their own number.
constexpr auto tabCSOSNEscrita = TabelaSequencial<TfscCSOSN>(
    {"0", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"});
// The reading table puts the empty text where writing has "0", so StrToCSOSN with "0" sets Ok
// false, and a csosnVazio written and read back does not come back the same way.
constexpr auto tabCSOSNLeitura = TabelaSequencial<TfscCSOSN>(
    {"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"});
// Holds 21 codes, one per enumerator, including the empty one for cstVazio and "90" for cst91.
// Because "10", "90", "41" and "60" each appear twice, this table alone could not tell cst10 from
// cstPart10, which is why reading uses its own table.
constexpr auto tabCSTICMSEscrita = TabelaSequencial<TfscCSTICMS>({"00", "10", "20", "30", "40", "41", "45", "50", "51",
                                                                  "60", "70", "80", "81", "90", "10", "90", "41", "",
                                                                  "90", "SN", "60"});
// Reading leaves out the value without a code and reads the sharing,
// passed-on and 91 values from their own codes.
constexpr TTabelaCodigos<TfscCSTICMS, 20> tabCSTICMSLeitura{
    {"00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90", "10part", "90part", "41rep",
     "91", "SN", "60rep"},
    {C::cst00, C::cst10, C::cst20, C::cst30, C::cst40, C::cst41, C::cst45, C::cst50, C::cst51, C::cst60, C::cst70,
     C::cst80, C::cst81, C::cst90, C::cstPart10, C::cstPart90, C::cstRep41, C::cst91, C::cstICMSSN, C::cstRep60}};
// The empty last code stands for dbiNenhum.
constexpr auto tabModalidadeBC = TabelaSequencial<TfscModalidadeBC>({"0", "1", "2", "3", ""});
constexpr auto tabModalidadeBCST = TabelaSequencial<TfscModalidadeBCST>({"0", "1", "2", "3", "4", "5"});
constexpr auto tabMotivoDesoneracaoICMS = TabelaSequencial<TfscMotivoDesoneracaoICMS>(
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "16", "90"});
// The list follows the enum order, not numeric order: "01" is the fifth entry. A new code has to
// go where its enumerator sits.
constexpr auto tabCSTIPI = TabelaSequencial<TfscCSTIPI>(
    {"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54", "55"});
// One list backs both the PIS and the COFINS tables, so the two enums must keep the same 33
// entries in the same order; adding a code to one means adding it to the other.
constexpr const char *codigosPISCOFINS[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                            "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                            "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr auto tabCSTPIS = TabelaSequencial<TfscCSTPIS>(codigosPISCOFINS);
constexpr auto tabCSTCOFINS = TabelaSequencial<TfscCSTCOFINS>(codigosPISCOFINS);
constexpr auto tabOrigemProcesso = TabelaSequencial<TfscOrigemProcesso>({"0", "1", "2", "3", "9"});
constexpr auto tabCRTEscrita = TabelaSequencial<TfscCRT>({"1", "2", "3"});
// The empty text also reads as crtRegimeNormal, but CRTToStr(crtRegimeNormal) writes "3", so an
// empty CRT that is read and then written comes out as "3".
constexpr TTabelaCodigos<TfscCRT, 4> tabCRTLeitura{
    {"1", "2", "3", ""},
    {TfscCRT::crtSimplesNacional, TfscCRT::crtSimplesExcessoReceita, TfscCRT::crtRegimeNormal, TfscCRT::crtRegimeNormal}};
// The first enumerator, itSomaTotalNFe, writes "1" and the second writes "0", the reverse of their
// positions.
constexpr auto tabIndicadorTotal = TabelaSequencial<TfscIndicadorTotal>({"1", "0"});
// An empty first code stands for meNenhum; the ECF models start at the second entry.
constexpr auto tabModeloECF = TabelaSequencial<TfscModeloECF>({"", "2B", "2C", "2D"});
// The empty first code stands for stNenhum.
constexpr auto tabSituacaoTributariaISSQN = TabelaSequencial<TfscSituacaoTributariaISSQN>({"", "N", "R", "S", "I"});
constexpr auto tabDestinoOperacao = TabelaSequencial<TfscDestinoOperacao>({"1", "2", "3"});
constexpr auto tabConsumidorFinal = TabelaSequencial<TfscConsumidorFinal>({"0", "1"});
constexpr auto tabPresencaComprador = TabelaSequencial<TfscPresencaComprador>({"0", "1", "2", "3", "4", "5", "9"});
constexpr auto tabFormaPagamento = TabelaSequencial<TfscFormaPagamento>(
    {"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15", "90", "99"});
constexpr auto tabBandeiraCartao = TabelaSequencial<TfscBandeiraCartao>(
    {"01", "02", "03", "04", "05", "06", "07", "08", "09", "99"});
// "0" is the last entry, for rtNenhum, and not the first.
constexpr auto tabRegimeTributarioISSQN = TabelaSequencial<TfscRegimeTributarioISSQN>({"1", "2", "3", "4", "5", "6", "0"});
constexpr auto tabIndicadorIEDestinatario = TabelaSequencial<TfscIndicadorIEDestinatario>({"1", "2", "9"});
constexpr auto tabViaTransporte = TabelaSequencial<TfscViaTransporte>(
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
constexpr auto tabFormaImportacao = TabelaSequencial<TfscFormaImportacao>({"1", "2", "3"});
constexpr auto tabIndicadorISS = TabelaSequencial<TfscIndicadorISS>({"1", "2", "3", "4", "5", "6", "7"});
constexpr auto tabIndicadorIncentivo = TabelaSequencial<TfscIndicadorIncentivo>({"1", "2"});
// The list skips "4", "7" and "8", so StrToTipoAutor with "4" sets Ok false.
constexpr auto tabTipoAutor = TabelaSequencial<TfscTipoAutor>({"1", "2", "3", "5", "6", "9"});
constexpr auto tabOperacaoCSC = TabelaSequencial<TfscOperacaoCSC>({"1", "2", "3"});
// The empty first code stands for tiNaoInformado.
constexpr auto tabTipoIntegracao = TabelaSequencial<TfscTipoIntegracao>({"", "1", "2"});
constexpr auto tabTipoNFe = TabelaSequencial<TfscTipoNFe>({"0", "1"});

// The manifest tables from here to tabTipoNavegacao, plus tabIndicadorSimNao, feed writers only;
// no reader is defined for them below.
constexpr auto tabTipoRodado = TabelaSequencial<TfscTipoRodado>({"00", "01", "02", "03", "04", "05", "06"});
constexpr auto tabTipoCarroceria = TabelaSequencial<TfscTipoCarroceria>({"00", "01", "02", "03", "04", "05"});
constexpr auto tabTipoUnidadeTransporte = TabelaSequencial<TfscTipoUnidadeTransporte>({"1", "2", "3", "4", "5", "6", "7"});
constexpr auto tabTipoUnidadeCarga = TabelaSequencial<TfscTipoUnidadeCarga>({"1", "2", "3", "4"});
constexpr auto tabTipoProprietario = TabelaSequencial<TfscTipoProprietario>({"0", "1", "2"});
constexpr auto tabUnidadeMedida = TabelaSequencial<TfscUnidadeMedida>({"00", "01", "02", "03", "04", "05"});
constexpr auto tabTipoNavegacao = TabelaSequencial<TfscTipoNavegacao>({"0", "1"});
// As with tabIndicadorTotal, the first enumerator (isnSim) writes "1".
constexpr auto tabIndicadorSimNao = TabelaSequencial<TfscIndicadorSimNao>({"1", "0"});
// This table and tabModal feed readers only.
constexpr auto tabSituacaoNFe = TabelaSequencial<TfscSituacaoNFe>({"1", "2", "3", "4"});
constexpr auto tabModal = TabelaSequencial<TfscModal>({"01", "02", "03", "04", "05", "06"});

} // namespace

// Each pair reads and writes through its own tables (the same one for most sets).
#define FSC_PAR_CONVERSAO(Nome, Tipo, escrita, leitura)                                                               \
    QString Nome##ToStr(Tipo Valor) { return escrita.Escrever(Valor); }                                              \
    Tipo StrTo##Nome(bool &Ok, const QString &Codigo) { return leitura.Ler(Ok, Codigo); }

// Each line defines a writer and a reader. For example, IndicadorPagamentoToStr(ipPrazo) gives
// "1", and StrToIndicadorPagamento(Ok, "2") gives ipOutras.
FSC_PAR_CONVERSAO(IndicadorPagamento, TfscIndicadorPagamento, tabIndicadorPagamento, tabIndicadorPagamento)
FSC_PAR_CONVERSAO(TipoImpressao, TfscTipoImpressao, tabTipoImpressao, tabTipoImpressao)
FSC_PAR_CONVERSAO(TipoEmissao, TfscTipoEmissao, tabTipoEmissao, tabTipoEmissao)
FSC_PAR_CONVERSAO(TipoAmbiente, TfscTipoAmbiente, tabTipoAmbiente, tabTipoAmbiente)
FSC_PAR_CONVERSAO(ProcessoEmissao, TfscProcessoEmissao, tabProcessoEmissao, tabProcessoEmissao)
FSC_PAR_CONVERSAO(OrigemMercadoria, TfscOrigemMercadoria, tabOrigemMercadoria, tabOrigemMercadoria)
FSC_PAR_CONVERSAO(CSOSN, TfscCSOSN, tabCSOSNEscrita, tabCSOSNLeitura)
FSC_PAR_CONVERSAO(CSTICMS, TfscCSTICMS, tabCSTICMSEscrita, tabCSTICMSLeitura)
FSC_PAR_CONVERSAO(ModalidadeBC, TfscModalidadeBC, tabModalidadeBC, tabModalidadeBC)
FSC_PAR_CONVERSAO(ModalidadeBCST, TfscModalidadeBCST, tabModalidadeBCST, tabModalidadeBCST)
FSC_PAR_CONVERSAO(MotivoDesoneracaoICMS, TfscMotivoDesoneracaoICMS, tabMotivoDesoneracaoICMS, tabMotivoDesoneracaoICMS)
FSC_PAR_CONVERSAO(CSTIPI, TfscCSTIPI, tabCSTIPI, tabCSTIPI)
FSC_PAR_CONVERSAO(CSTPIS, TfscCSTPIS, tabCSTPIS, tabCSTPIS)
FSC_PAR_CONVERSAO(CSTCOFINS, TfscCSTCOFINS, tabCSTCOFINS, tabCSTCOFINS)
FSC_PAR_CONVERSAO(OrigemProcesso, TfscOrigemProcesso, tabOrigemProcesso, tabOrigemProcesso)
FSC_PAR_CONVERSAO(CRT, TfscCRT, tabCRTEscrita, tabCRTLeitura)
FSC_PAR_CONVERSAO(IndicadorTotal, TfscIndicadorTotal, tabIndicadorTotal, tabIndicadorTotal)
FSC_PAR_CONVERSAO(ModeloECF, TfscModeloECF, tabModeloECF, tabModeloECF)
FSC_PAR_CONVERSAO(SituacaoTributariaISSQN, TfscSituacaoTributariaISSQN, tabSituacaoTributariaISSQN, tabSituacaoTributariaISSQN)
FSC_PAR_CONVERSAO(DestinoOperacao, TfscDestinoOperacao, tabDestinoOperacao, tabDestinoOperacao)
FSC_PAR_CONVERSAO(ConsumidorFinal, TfscConsumidorFinal, tabConsumidorFinal, tabConsumidorFinal)
FSC_PAR_CONVERSAO(PresencaComprador, TfscPresencaComprador, tabPresencaComprador, tabPresencaComprador)
FSC_PAR_CONVERSAO(FormaPagamento, TfscFormaPagamento, tabFormaPagamento, tabFormaPagamento)
FSC_PAR_CONVERSAO(BandeiraCartao, TfscBandeiraCartao, tabBandeiraCartao, tabBandeiraCartao)
FSC_PAR_CONVERSAO(RegimeTributarioISSQN, TfscRegimeTributarioISSQN, tabRegimeTributarioISSQN, tabRegimeTributarioISSQN)
FSC_PAR_CONVERSAO(IndicadorIEDestinatario, TfscIndicadorIEDestinatario, tabIndicadorIEDestinatario, tabIndicadorIEDestinatario)
FSC_PAR_CONVERSAO(ViaTransporte, TfscViaTransporte, tabViaTransporte, tabViaTransporte)
FSC_PAR_CONVERSAO(FormaImportacao, TfscFormaImportacao, tabFormaImportacao, tabFormaImportacao)
FSC_PAR_CONVERSAO(IndicadorISS, TfscIndicadorISS, tabIndicadorISS, tabIndicadorISS)
FSC_PAR_CONVERSAO(IndicadorIncentivo, TfscIndicadorIncentivo, tabIndicadorIncentivo, tabIndicadorIncentivo)
FSC_PAR_CONVERSAO(TipoAutor, TfscTipoAutor, tabTipoAutor, tabTipoAutor)
FSC_PAR_CONVERSAO(OperacaoCSC, TfscOperacaoCSC, tabOperacaoCSC, tabOperacaoCSC)
FSC_PAR_CONVERSAO(TipoIntegracao, TfscTipoIntegracao, tabTipoIntegracao, tabTipoIntegracao)
FSC_PAR_CONVERSAO(TipoNFe, TfscTipoNFe, tabTipoNFe, tabTipoNFe)

#undef FSC_PAR_CONVERSAO

QString TipoRodadoToStr(TfscTipoRodado Valor) { return tabTipoRodado.Escrever(Valor); }
QString TipoCarroceriaToStr(TfscTipoCarroceria Valor) { return tabTipoCarroceria.Escrever(Valor); }
QString TipoUnidadeTransporteToStr(TfscTipoUnidadeTransporte Valor) { return tabTipoUnidadeTransporte.Escrever(Valor); }
QString TipoUnidadeCargaToStr(TfscTipoUnidadeCarga Valor) { return tabTipoUnidadeCarga.Escrever(Valor); }
QString TipoProprietarioToStr(TfscTipoProprietario Valor) { return tabTipoProprietario.Escrever(Valor); }
QString UnidadeMedidaToStr(TfscUnidadeMedida Valor) { return tabUnidadeMedida.Escrever(Valor); }
QString TipoNavegacaoToStr(TfscTipoNavegacao Valor) { return tabTipoNavegacao.Escrever(Valor); }
QString IndicadorSimNaoToStr(TfscIndicadorSimNao Valor) { return tabIndicadorSimNao.Escrever(Valor); }

TfscSituacaoNFe StrToSituacaoNFe(bool &Ok, const QString &Codigo) { return tabSituacaoNFe.Ler(Ok, Codigo); }
TfscModal StrToModal(bool &Ok, const QString &Codigo) { return tabModal.Ler(Ok, Codigo); }

namespace {

// The ICMSSN group of each CSOSN: element suffix and layout id suffix.
struct TGrupoCSOSN {
    // The CSOSN this row describes; each value appears in at most one row, and GrupoCSOSN returns
    // the first match.
    TfscCSOSN csosn;
    // The suffix of the ICMSSN element name. Several CSOSN share one: 102, 103, 300 and 400 all
    // use "102", and 202 and 203 use "202".
    const char *grupo;
    // The layout id suffix paired with grupo; rows with the same grupo carry the same id.
    const char *id;
};

// csosnVazio has no row, so both lookups below give an empty text for it.
constexpr TGrupoCSOSN gruposCSOSN[] = {
    {TfscCSOSN::csosn101, "101", "10c"}, {TfscCSOSN::csosn102, "102", "10d"}, {TfscCSOSN::csosn103, "102", "10d"},
    {TfscCSOSN::csosn300, "102", "10d"}, {TfscCSOSN::csosn400, "102", "10d"}, {TfscCSOSN::csosn201, "201", "10e"},
    {TfscCSOSN::csosn202, "202", "10f"}, {TfscCSOSN::csosn203, "202", "10f"}, {TfscCSOSN::csosn500, "500", "10g"},
    {TfscCSOSN::csosn900, "900", "10h"},
};

// Searches the ten rows one by one. The pointer returned points into a static constexpr array, so
// it stays valid for the life of the program; nullptr means no row.
const TGrupoCSOSN *GrupoCSOSN(TfscCSOSN csosn)
{
    for (const TGrupoCSOSN &g : gruposCSOSN)
        if (g.csosn == csosn)
            return &g;
    return nullptr;
}

} // namespace

QString CSOSNToGrupoICMSSN(TfscCSOSN CSOSN)
{
    const TGrupoCSOSN *g = GrupoCSOSN(CSOSN);
    // For example, csosn203 gives "202", the group it shares with csosn202.
    return g ? QLatin1String(g->grupo) : QString();
}

QString CSOSNToIdTag(TfscCSOSN CSOSN)
{
    const TGrupoCSOSN *g = GrupoCSOSN(CSOSN);
    // For example, csosn400 gives "10d", and csosnVazio gives an empty text.
    return g ? QLatin1String(g->id) : QString();
}

QString CSTICMSToIdTag(TfscCSTICMS CST)
{
    using enum TfscCSTICMS;
    // Some values share a suffix: cst40, cst41 and cst50 all give "06", the sharing pair gives
    // "10a" and the passed-on pair gives "10b".
    switch (CST) {
    case cst00: return QStringLiteral("02");
    case cst10: return QStringLiteral("03");
    case cst20: return QStringLiteral("04");
    case cst30: return QStringLiteral("05");
    case cst40: case cst41: case cst50: return QStringLiteral("06");
    case cst51: return QStringLiteral("07");
    case cst60: return QStringLiteral("08");
    case cst70: return QStringLiteral("09");
    case cst80: return QStringLiteral("10");
    case cst81: return QStringLiteral("11");
    case cst90: return QStringLiteral("12");
    case cstPart10: case cstPart90: return QStringLiteral("10a");
    case cstRep41: case cstRep60: return QStringLiteral("10b");
    // cst45, cstVazio, cst91 and cstICMSSN reach this point and produce an empty text.
    default: break;
    }
    return QString();
}

QString OrigemProcessoToDescricao(TfscOrigemProcesso Origem)
{
    using enum TfscOrigemProcesso;
    // Every enumerator has a case, so the final return is reached only by a value outside the
    // five.
    switch (Origem) {
    case opSEFAZ: return QStringLiteral("SEFAZ");
    case opJusticaFederal: return QStringLiteral("JUSTIÇA FEDERAL");
    case opJusticaEstadual: return QStringLiteral("JUSTIÇA ESTADUAL");
    case opSecexRFB: return QStringLiteral("SECEX / RFB");
    case opOutros: return QStringLiteral("OUTROS");
    }
    return QString();
}

QString CodigoUFToSiglaUF(int CodigoUF)
{
    // Compares codigo with each entry of EstadosUF() in turn and returns the sigla of the first
    // match; if nothing matches, the result is empty.
    for (const TEstadoUF &e : EstadosUF())
        if (e.codigo == CodigoUF)
            return QLatin1String(e.sigla);
    return QString();
}

QString StrDaListaPorIndice(int Indice, const QStringList &Lista)
{
    // Negative indexes and indexes past the end both give an empty text; for example, index 3 of a
    // three-element list is empty.
    return Indice >= 0 && Indice < Lista.size() ? Lista.at(Indice) : QString();
}
