/*
 * Converts the NF-e code sets between enumeration values and their layout texts, mostly by
 * position. A value's ordinal indexes a table of names, codes or texts, so every table here must
 * list its entries in the enumeration's order. Schema names, web-service names and DANFE texts
 * come from arrays indexed this way. The ...ToStr and StrTo... pairs forward to the Escrever and
 * Ler of TTabelaCodigos or TabelaSequencial tables. Ordinals out of range give an empty text,
 * schErro or a fallback phrase instead of reading past a table.
 */
#include "fiscal/nfe/fscConversaoNFe.h"

#include "fiscal/dfe/fscValorEnum.h"

#include <QStringList>

#include <array>

namespace {

using S = TSchemaNFe;
using L = TLayOut;

// Indexed by the TSchemaNFe ordinal. The 28 names must keep the enumeration's order and count,
// because SchemaNFeToStr reads entry i for value i.
constexpr const char *nomesSchemaNFe[] = {
    "schErro", "schNfe", "schcancNFe", "schInutNFe", "schEnvCCe", "schEnvEventoCancNFe", "schEnvConfRecebto",
    "schEnvEPEC", "schconsReciNFe", "schconsSitNFe", "schconsStatServ", "schconsCad", "schenvEvento",
    "schconsNFeDest", "schdownloadNFe", "schretEnviNFe", "schadmCscNFCe", "schdistDFeInt", "scheventoEPEC",
    "schCancSubst", "schPedProrrog1", "schPedProrrog2", "schCanPedProrrog1", "schCanPedProrrog2",
    "schManifDestConfirmacao", "schManifDestCiencia", "schManifDestDesconhecimento", "schManifDestOperNaoRealizada",
};

// The cancellation request travels as an event: both of its schema values
// name the cancellation's detail schema.
constexpr TTabelaCodigos<TSchemaNFe, 13> tabSchemaEvento{
    {"e110110", "e110111", "e110111", "e110112", "e110140", "e111500", "e111501", "e111502", "e111503", "e210200",
     "e210210", "e210220", "e210240"},
    {S::schEnvCCe, S::schcancNFe, S::schEnvEventoCancNFe, S::schCancSubst, S::schEnvEPEC, S::schPedProrrog1,
     S::schPedProrrog2, S::schCanPedProrrog1, S::schCanPedProrrog2, S::schManifDestConfirmacao,
     S::schManifDestCiencia, S::schManifDestDesconhecimento, S::schManifDestOperNaoRealizada}};

// Pairs a layout's web-service name with the schema that LayOutToSchema returns for it.
struct TServicoLayOut {
    const char *servico;
    TSchemaNFe schema;
};

// One row per TLayOut value, in order.
constexpr std::array<TServicoLayOut, 17> servicosLayOut{{
    {"NfeRecepcao", S::schNfe},
    {"NfeRetRecepcao", S::schconsReciNFe},
    {"NfeCancelamento", S::schcancNFe},
    {"NfeInutilizacao", S::schInutNFe},
    {"NfeConsultaProtocolo", S::schconsSitNFe},
    {"NfeStatusServico", S::schconsStatServ},
    {"NfeConsultaCadastro", S::schconsCad},
    {"RecepcaoEvento", S::schenvEvento},
    {"RecepcaoEvento", S::schenvEvento},
    {"RecepcaoEvento", S::schenvEvento},
    {"NfeConsultaDest", S::schconsNFeDest},
    {"NfeDownloadNF", S::schdownloadNFe},
    {"NfeAutorizacao", S::schNfe},
    {"NfeRetAutorizacao", S::schretEnviNFe},
    {"AdministrarCSCNFCe", S::schadmCscNFCe},
    {"NFeDistribuicaoDFe", S::schdistDFeInt},
    {"EventoEPEC", S::scheventoEPEC},
}};

// Looks up a row by TLayOut ordinal with a bounds check. A value cast from an integer of 17 or
// more gives null, which the callers turn into an empty name or schErro.
const TServicoLayOut *ServicoDoLayOut(TLayOut LayOut)
{
    const auto i = std::size_t(LayOut);
    return i < servicosLayOut.size() ? &servicosLayOut[i] : nullptr;
}

// Each TabelaSequencial lists its codes in the enumeration's value order. So tabTipoOperacao's "0"
// belongs to the last value, toOutros, and tabIndEscala's empty code belongs to ieNenhum.
constexpr auto tabModeloDF = TabelaSequencial<TfscModeloDF>({"55", "65"});
constexpr auto tabPrefixoModeloDF = TabelaSequencial<TfscModeloDF>({"NFe", "NFCe"});
constexpr auto tabVersaoDF = TabelaSequencial<TfscVersaoDF>({"2.00", "3.00", "3.10", "4.00"});
constexpr auto tabVersaoQrCode = TabelaSequencial<TfscVersaoQrCode>({"0", "1", "2"});
constexpr auto tabFinalidadeNFe = TabelaSequencial<TfscFinalidadeNFe>({"1", "2", "3", "4"});
constexpr auto tabTipoOperacao = TabelaSequencial<TfscTipoOperacao>({"1", "2", "3", "0"});
constexpr auto tabCondicaoVeiculo = TabelaSequencial<TfscCondicaoVeiculo>({"1", "2", "3"});
constexpr auto tabTipoArma = TabelaSequencial<TfscTipoArma>({"0", "1"});
constexpr auto tabIndEscala = TabelaSequencial<TfscIndEscala>({"S", "N", ""});
constexpr auto tabModalidadeFrete = TabelaSequencial<TfscModalidadeFrete>({"0", "1", "2", "3", "4", "9"});

// A text of a numbered list, or the number's text followed by the fallback.
template <std::size_t N>
QString TextoNumerado(int Numero, const std::array<const char *, N> &Textos, int Primeiro, const char *SemTexto)
{
    // Shifts the number so that Primeiro maps to entry 0. For especiesVeiculo with Primeiro 1, the
    // number 3 gives "03-MISTO"; 0 and 8 fall outside and give "0NÃO DEFINIDA" and "8NÃO
    // DEFINIDA".
    const int i = Numero - Primeiro;
    if (i >= 0 && i < int(N))
        return QString::fromUtf8(Textos[std::size_t(i)]);
    return QString::number(Numero) + QString::fromUtf8(SemTexto);
}

constexpr std::array<const char *, 16> coresVeiculo{
    "01-AMARELO", "02-AZUL", "03-BEGE", "04-BRANCA", "05-CINZA", "06-DOURADA", "07-GRENÁ", "08-LARANJA",
    "09-MARROM", "10-PRATA", "11-PRETA", "12-ROSA", "13-ROXA", "14-VERDE", "15-VERMELHA", "16-FANTASIA"};

constexpr std::array<const char *, 18> combustiveisVeiculo{
    "01-ÁLCOOL", "02-GASOLINA", "03-DIESEL", "04-GASOGÊNIO", "05-GÁS METANO", "06-ELETRICO/F INTERNA",
    "07-ELETRICO/F EXTERNA", "08-GASOLINA/GNC", "09-ÁLCOOL/GNC", "10-DIESEL / GNC", "11-VIDE CAMPO OBSERVAÇÃO",
    "12-ÁLCOOL/GNV", "13-GASOLINA/GNV", "14-DIESEL/GNV", "15-GÁS NATURAL VEICULAR", "16-ÁLCOOL/GASOLINA",
    "17-GASOLINA/ÁLCOOL/GNV", "18-GASOLINA/ELÉTRICO"};

constexpr std::array<const char *, 26> tiposVeiculo{
    "01-BICICLETA", "02-CICLOMOTOR", "03-MOTONETA", "04-MOTOCICLETA", "05-TRICICLO", "06-AUTOMÓVEL",
    "07-MICROONIBUS", "08-ONIBUS", "09-BONDE", "10-REBOQUE", "11-SEMI-REBOQUE", "12-CHARRETE", "13-CAMIONETA",
    "14-CAMINHÃO", "15-CARROÇA", "16-CARRO DE MÃO", "17-CAMINHÃO TRATOR", "18-TRATOR DE RODAS",
    "19-TRATOR DE ESTEIRAS", "20-TRATOR MISTO", "21-QUADRICICLO", "22-CHASSI/PLATAFORMA", "23-CAMINHONETE",
    "24-SIDE-CAR", "25-UTILITÁRIO", "26-MOTOR-CASA"};

constexpr std::array<const char *, 7> especiesVeiculo{
    "01-PASSAGEIRO", "02-CARGA", "03-MISTO", "04-CORRIDA", "05-TRAÇÃO", "06-ESPECIAL", "07-COLEÇÃO"};

// A code text that reads as a number; anything else counts 0.
int NumeroDoCodigo(const QString &Codigo)
{
    bool ok = false;
    // Trims first, so " 05 " reads as 5. "AB" or an empty code fail toInt and give 0, which no
    // 1-based table accepts.
    const int n = Codigo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString SchemaNFeToStr(TSchemaNFe Schema)
{
    const auto i = std::size_t(Schema);
    if (i >= std::size(nomesSchemaNFe))
        return QString();
    // mid(3) drops the "sch" prefix, so schconsReciNFe gives "consReciNFe". Ordinals beyond the 28
    // names give an empty string.
    return QString::fromLatin1(nomesSchemaNFe[i]).mid(3);
}

QString SchemaEventoToStr(TSchemaNFe Schema)
{
    return tabSchemaEvento.Escrever(Schema);
}

QString LayOutToServico(TLayOut LayOut)
{
    const TServicoLayOut *s = ServicoDoLayOut(LayOut);
    return s ? QString::fromLatin1(s->servico) : QString();
}

TLayOut ServicoToLayOut(bool &Ok, const QString &Servico)
{
    // Searches the layouts in order, ignoring case. The three rows named "RecepcaoEvento"
    // therefore always resolve to the first, LayNFeEvento (ordinal 7); LayNFeEvento2 and
    // LayNFeEvento3 are never returned.
    for (std::size_t i = 0; i < servicosLayOut.size(); ++i) {
        if (Servico.compare(QLatin1String(servicosLayOut[i].servico), Qt::CaseInsensitive) == 0) {
            Ok = true;
            return static_cast<TLayOut>(i);
        }
    }
    // The fallback LayNfeRecepcao is also a real layout (ordinal 0), so only Ok tells a miss from
    // a match.
    Ok = false;
    return L::LayNfeRecepcao;
}

TSchemaNFe LayOutToSchema(TLayOut LayOut)
{
    const TServicoLayOut *s = ServicoDoLayOut(LayOut);
    return s ? s->schema : S::schErro;
}

QString ModeloDFToStr(TfscModeloDF Modelo) { return tabModeloDF.Escrever(Modelo); }
TfscModeloDF StrToModeloDF(bool &Ok, const QString &Codigo) { return tabModeloDF.Ler(Ok, Codigo); }
QString ModeloDFToPrefixo(TfscModeloDF Modelo) { return tabPrefixoModeloDF.Escrever(Modelo); }

QString VersaoDFToStr(TfscVersaoDF Versao) { return tabVersaoDF.Escrever(Versao); }
TfscVersaoDF StrToVersaoDF(bool &Ok, const QString &Codigo) { return tabVersaoDF.Ler(Ok, Codigo); }

double VersaoDFToDbl(TfscVersaoDF Versao)
{
    switch (Versao) {
    case TfscVersaoDF::ve200: return 2.0;
    case TfscVersaoDF::ve300: return 3.0;
    case TfscVersaoDF::ve310: return 3.1;
    case TfscVersaoDF::ve400: return 4.0;
    }
    // Reached only for a value outside the four enumerators.
    return 0.0;
}

TfscVersaoDF VersaoDFFromNumero(bool &Ok, double Numero)
{
    Ok = true;
    // The bands are half-open. 3.05 gives ve300, exactly 3.1 gives ve310, 4.5 gives ve400, and
    // anything below 3, negatives included, gives ve200.
    if (Numero < 3.0)
        return TfscVersaoDF::ve200;
    if (Numero < 3.1)
        return TfscVersaoDF::ve300;
    if (Numero < 4.0)
        return TfscVersaoDF::ve310;
    return TfscVersaoDF::ve400;
}

QString VersaoQrCodeToStr(TfscVersaoQrCode Versao) { return tabVersaoQrCode.Escrever(Versao); }
TfscVersaoQrCode StrToVersaoQrCode(bool &Ok, const QString &Codigo) { return tabVersaoQrCode.Ler(Ok, Codigo); }

double VersaoQrCodeToDbl(TfscVersaoQrCode Versao)
{
    switch (Versao) {
    case TfscVersaoQrCode::veqr100: return 1.0;
    case TfscVersaoQrCode::veqr200: return 2.0;
    // veqr000 and any out-of-range value give 0.
    default: return 0.0;
    }
}

// Expands to one writer and one reader per code set, both forwarding to the named table. The
// #undef after the list keeps the macro inside this file's list.
#define FSC_PAR_CONVERSAO_NFE(Nome, Tipo, tabela)                                                                     \
    QString Nome##ToStr(Tipo Valor) { return tabela.Escrever(Valor); }                                               \
    Tipo StrTo##Nome(bool &Ok, const QString &Codigo) { return tabela.Ler(Ok, Codigo); }

FSC_PAR_CONVERSAO_NFE(FinalidadeNFe, TfscFinalidadeNFe, tabFinalidadeNFe)
FSC_PAR_CONVERSAO_NFE(TipoOperacao, TfscTipoOperacao, tabTipoOperacao)
FSC_PAR_CONVERSAO_NFE(CondicaoVeiculo, TfscCondicaoVeiculo, tabCondicaoVeiculo)
FSC_PAR_CONVERSAO_NFE(TipoArma, TfscTipoArma, tabTipoArma)
FSC_PAR_CONVERSAO_NFE(IndEscala, TfscIndEscala, tabIndEscala)
FSC_PAR_CONVERSAO_NFE(ModalidadeFrete, TfscModalidadeFrete, tabModalidadeFrete)

#undef FSC_PAR_CONVERSAO_NFE

QString TipoOperacaoVeiculoToDescricao(TfscTipoOperacao Valor)
{
    // Built once on the first call, then reused by every later call.
    static const QStringList textos{QStringLiteral("1-VENDA CONCESSIONÁRIA"),
                                    QStringLiteral("2-FAT. DIRETO CONS. FINAL"), QStringLiteral("3-VENDA DIRETA"),
                                    QStringLiteral("0-OUTROS")};
    // QStringList::value gives an empty string for an index out of range. The index is the
    // enumeration ordinal, so textos must follow TfscTipoOperacao's order, with "0-OUTROS" last
    // for toOutros.
    return textos.value(int(Valor));
}

QString CondicaoVeiculoToDescricao(TfscCondicaoVeiculo Valor)
{
    static const QStringList textos{QStringLiteral("1-ACABADO"), QStringLiteral("2-INACABADO"),
                                    QStringLiteral("3-SEMI-ACABADO")};
    return textos.value(int(Valor));
}

QString TipoArmaToDescricao(TfscTipoArma Valor)
{
    static const QStringList textos{QStringLiteral("0-USO PERMITIDO"), QStringLiteral("1-USO RESTRITO")};
    return textos.value(int(Valor));
}

QString CondicaoVINToDescricao(const QString &VIN)
{
    // The match is exact and case-sensitive, so "r" or "R " gives "NÃO DEFINIDA".
    if (VIN == QLatin1String("R"))
        return QStringLiteral("R-REMARCADO");
    if (VIN == QLatin1String("N"))
        return QStringLiteral("N-NORMAL");
    return QStringLiteral("NÃO DEFINIDA");
}

QString TipoRestricaoVeiculoToDescricao(int Restricao)
{
    switch (Restricao) {
    case 0: return QStringLiteral("0-NÃO HÁ");
    case 1: return QStringLiteral("1-ALIENAÇÃO FIDUCIÁRIA");
    case 2: return QStringLiteral("2-RESERVA DE DOMICÍLIO");
    case 3: return QStringLiteral("3-RESERVA DE DOMÍNIO");
    case 4: return QStringLiteral("4-PENHOR DE VEÍCULOS");
    case 9: return QStringLiteral("9-OUTRAS");
    // Codes 5 to 8 and every other number land here, e.g. 7 gives "7NÃO DEFINIDO".
    default: return QString::number(Restricao) + QStringLiteral("NÃO DEFINIDO");
    }
}

QString EspecieVeiculoToDescricao(int Especie)
{
    return TextoNumerado(Especie, especiesVeiculo, 1, "NÃO DEFINIDA");
}

QString CorVeiculoToDescricao(const QString &Cor)
{
    // The code text must read as 1 to 16, so "07" gives "07-GRENÁ". "17" or "X" fall back to the
    // caller's original text followed by "NÃO DEFINIDA", so "X" gives "XNÃO DEFINIDA".
    const int n = NumeroDoCodigo(Cor);
    if (n >= 1 && n <= int(coresVeiculo.size()))
        return QString::fromUtf8(coresVeiculo[std::size_t(n - 1)]);
    return Cor + QStringLiteral("NÃO DEFINIDA");
}

QString CombustivelVeiculoToDescricao(const QString &Combustivel)
{
    // Same scheme over the 18 fuel texts. The fallback keeps the caller's text untrimmed.
    const int n = NumeroDoCodigo(Combustivel);
    if (n >= 1 && n <= int(combustiveisVeiculo.size()))
        return QString::fromUtf8(combustiveisVeiculo[std::size_t(n - 1)]);
    return Combustivel + QStringLiteral("NÃO DEFINIDO");
}

QString TipoVeiculoToDescricao(int Tipo)
{
    // Valid numbers are 1 to 26; for example, 6 gives "06-AUTOMÓVEL".
    return TextoNumerado(Tipo, tiposVeiculo, 1, "NÃO DEFINIDO");
}

QString ModalidadeFreteToDescricao(TfscModalidadeFrete Modalidade, TfscVersaoDF Versao)
{
    using enum TfscModalidadeFrete;
    // Rejects ordinals above ve400, which only a value cast from an integer can have.
    if (int(Versao) > int(TfscVersaoDF::ve400))
        return QString();
    // Only 4.00 renames values 0 and 1: mfContaEmitente gives "0 - EMITENTE" for ve310 but "0 -
    // REMETENTE" for ve400. The other four texts are the same for every version.
    const bool v400 = Versao == TfscVersaoDF::ve400;
    switch (Modalidade) {
    case mfContaEmitente: return v400 ? QStringLiteral("0 - REMETENTE") : QStringLiteral("0 - EMITENTE");
    case mfContaDestinatario: return v400 ? QStringLiteral("1 - DESTINATARIO") : QStringLiteral("1 - DEST/REM");
    case mfContaTerceiros: return QStringLiteral("2 - TERCEIROS");
    case mfProprioRemetente: return QStringLiteral("3 - PROP/REMT");
    case mfProprioDestinatario: return QStringLiteral("4 - PROP/DEST");
    case mfSemFrete: return QStringLiteral("9 - SEM FRETE");
    }
    // Reached only for a Modalidade outside the six enumerators.
    return QString();
}
