// The groups that open infNFe: ide with the referenced documents, emit,
// avulsa, dest, retirada, entrega and autXML.

#include "fiscal/nfe/uNFeW.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscDataHora.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscMunicipios.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/dfe/fscValidarIE.h"
#include "fiscal/nfe/fscNFeWValores.h"
#include "fiscal/nfe/uNFe.h"

namespace {

using enum TfscFormatoCampo;


// Descriptions passed to Campo and Alerta for fields that occur in more than one group, so each
// such field reads the same wherever it is written.
constexpr const char *descCUF = "Código do UF (Unidade da Federação)";
constexpr const char *descSerie = "Série do Documento Fiscal";
constexpr const char *descNNF = "Número do Documento Fiscal";
constexpr const char *descIE = "Inscrição Estadual";
constexpr const char *descXNome = "Razão Social ou Nome";

// The municipality code, name and state that an address is written with.
struct TLocalidade {
    // Zero means the code is not known; NormalizarLocalidade may then look it up from xMun.
    int cMun = 0;
    QString xMun;
    QString UF;
};

// Trims before a case-insensitive comparison, so " isento " and "Isento" both count as exempt,
// while text with any other characters does not.
bool EhIsento(const QString &IE)
{
    return Aparar(IE).compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0;
}

// "ISENTO" as is, else the digits of the registration.
QString TextoIE(const QString &IE)
{
    // e.g. " isento " is written as "ISENTO", with case and blanks normalized.
    return EhIsento(IE) ? QStringLiteral("ISENTO") : SomenteNumeros(IE);
}

// Layout ids of the fields of an address (enderEmit, enderDest).
struct TIdsEndereco {
    // Members are set by position in the two initializers below, so their order must match;
    // GerarEndereco picks one set by its Prefixo.
    const char *grupo, *xLgr, *nro, *xCpl, *xBairro, *cMun, *xMun, *UF, *CEP, *cPais, *xPais, *fone;
};
constexpr TIdsEndereco idsEnderEmit{"C05", "C06", "C07", "C08", "C09", "C10", "C11", "C12", "C13", "C14", "C15", "C16"};
constexpr TIdsEndereco idsEnderDest{"E05", "E06", "E07", "E08", "E09", "E10", "E11", "E12", "E13", "E14", "E15", "E16"};

// Layout ids of the fields of a pick-up or delivery place.
struct TIdsLocal {
    const char *grupo, *CNPJ, *CPF, *xNome, *xLgr, *nro, *xCpl, *xBairro, *cMun, *xMun, *UF, *CEP, *cPais, *xPais,
        *fone, *email, *IE;
};
// GerarLocal takes idsRetirada when Prefixo is 'F' and idsEntrega for any other prefix; both lists
// are initialized by position and must keep the member order of TIdsLocal.
constexpr TIdsLocal idsRetirada{"F01", "F02", "F02a", "F02b", "F03", "F04", "F05", "F06", "F07",
                                "F08", "F09", "F10", "F11",  "F12",  "F13", "F14", "F15"};
constexpr TIdsLocal idsEntrega{"G01", "G02", "G02a", "G02b", "G03", "G04", "G05", "G06", "G07",
                               "G08", "G09", "G10", "G11",  "G12",  "G13", "G14", "G15"};

} // namespace

// A party abroad gets the exterior municipality; with NormatizarMunicipios a
// missing code is looked up from the name, or a missing name from the code.
static TLocalidade NormalizarLocalidade(int cMun, const QString &xMun, const QString &UF, int CodigoPais,
                                        const fscNFeW::TGeradorOpcoes &Opcoes)
{
    // Every code other than 1058 takes this branch, 0 included, and the given code, name and UF
    // are then all discarded.
    if (CodigoPais != 1058)
        return {CodigoMunicipioExterior, NomeMunicipioExterior(), UFExterior()};
    TLocalidade l{cMun, xMun, UF};
    if (Opcoes.NormatizarMunicipios) {
        // At most one lookup runs: name to code when the code is zero, otherwise code to name when
        // the name is empty; a locality with both filled, or carrying the exterior name or code,
        // comes back unchanged.
        if (l.cMun == 0 && l.xMun != NomeMunicipioExterior())
            l.cMun = ObterCodigoMunicipio(l.xMun, l.UF, Opcoes.PathArquivoMunicipios);
        else if (l.xMun.isEmpty() && l.cMun != CodigoMunicipioExterior)
            l.xMun = ObterNomeMunicipio(l.UF, l.cMun, Opcoes.PathArquivoMunicipios);
    }
    return l;
}

QString TNFeW::DataHoraComFuso(const QDateTime &DataHora) const
{
    // An empty date yields an empty string, so optional date fields stay empty instead of getting
    // a bare offset.
    if (DataVazia(DataHora))
        return QString();
    return DataHoraParaISO(DataHora) + ObterFusoHorario(CodigoParaUF(NFe.ide.cUF), DataHora);
}

// Fields come out in the order of the calls, so moving a Campo changes the output order;
// GerarNFref runs either right after cMunFG or at the end of the group, and Layout(3.0) makes
// exactly one of the two calls fire.
void TNFeW::GerarIde()
{
    TIde &ide = NFe.ide;
    Grupo(QStringLiteral("ide"), "B01");
    // cUF is written before it is checked, so an invalid code still reaches the output together
    // with the alert; the other checks in this file follow the same write-then-alert order.
    Campo(fcInteiro, "B02", "cUF", 2, 2, 1, ide.cUF, descCUF);
    if (!ValidarCodigoUF(ide.cUF))
        Alerta("B02", "cUF", descCUF, msgInvalido);
    // The number is left-padded to eight digits, e.g. 1234 becomes "00001234".
    Campo(fcTexto, "B03", "cNF", 8, 8, 1, IntParaStrZeros(ide.cNF, 8), "Número da Nota Fiscal Eletrônica");
    Campo(fcTexto, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (!Layout(4.0))
        Campo(fcTexto, "B05", "indPag", 1, 1, 1, IndicadorPagamentoToStr(ide.indPag),
              "Indicador da forma de pagamento");
    Campo(fcInteiro, "B06", "mod", 2, 2, 1, ide.mod, "Modelo");
    Campo(fcInteiro, "B07", "serie", 1, 3, 1, ide.serie, descSerie);
    Campo(fcInteiro, "B08", "nNF", 1, 9, 1, ide.nNF, descNNF);
    // With Layout(3.0) each date carries time and offset in one field, and dhSaiEnt is written
    // only for model 55 with a non-empty date; otherwise date and time are separate fields and
    // hSaiEnt only follows a non-empty dSaiEnt.
    if (Layout(3.0)) {
        Campo(fcTexto, "B09", "dhEmi", 25, 25, 1, DataHoraComFuso(ide.dEmi), "Data de emissão");
        if (ide.mod == 55 && !DataVazia(ide.dSaiEnt))
            Campo(fcTexto, "B10", "dhSaiEnt", 25, 25, 0, DataHoraComFuso(ide.dSaiEnt),
                  "Data de saída ou entrada da mercadoria/produto");
    } else {
        Campo(fcData, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão");
        Campo(fcData, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt, "Data de saída ou entrada da mercadoria/produto");
        if (!DataVazia(ide.dSaiEnt))
            Campo(fcHora, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt, "Hora de saída ou entrada da mercadoria/produto");
    }
    Campo(fcTexto, "B11", "tpNF", 1, 1, 1, TipoNFeToStr(ide.tpNF), "Tipo do Documento Fiscal");
    if (Layout(3.0))
        Campo(fcTexto, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest), "Destino da Operação");
    Campo(fcInteiro, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    if (!ValidarCodigoMunicipio(ide.cMunFG))
        Alerta("B12", "cMunFG", "Código do Município FG", msgInvalido);
    if (!Layout(3.0))
        GerarNFref();
    // Sets the level id back to ide after the NFref groups that GerarNFref may have opened just
    // before, in the pre-3.0 order.
    Gerador.IDNivel = QStringLiteral("B01");
    Campo(fcTexto, "B21", "tpImp", 1, 1, 1, TipoImpressaoToStr(ide.tpImp), "Formato de Impressão do Documento Auxiliar");
    Campo(fcTexto, "B22", "tpEmis", 1, 1, 1, TipoEmissaoToStr(ide.tpEmis), "Forma de Emissão do DF-e");
    Campo(fcInteiro, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    Campo(fcTexto, "B24", "tpAmb", 1, 1, 1, TipoAmbienteToStr(ide.tpAmb), "Identificação do Ambiente");
    Campo(fcTexto, "B25", "finNFe", 1, 1, 1, FinalidadeNFeToStr(ide.finNFe), "Finalidade de emissão da NFe");
    if (Layout(3.0)) {
        Campo(fcTexto, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
              "Indicador de Operação com Consumidor Final");
        Campo(fcTexto, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres),
              "Indicador de Presença do Consumidor Final");
    }
    Campo(fcTexto, "B26", "procEmi", 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi), "Processo de emissão do DF-e");
    Campo(fcTexto, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do Processo de emissão do DF-e");
    // The contingency pair is written when either value is present, and both fields are then
    // written as required; before Layout(3.0) dhCont is plain ISO without offset, or empty when
    // only xJust is set.
    if (!DataVazia(ide.dhCont) || !ide.xJust.isEmpty()) {
        if (Layout(3.0))
            Campo(fcTexto, "B28", "dhCont", 25, 25, 1, DataHoraComFuso(ide.dhCont),
                  "Data e Hora de entrada em contingencia");
        else
            Campo(fcTexto, "B28", "dhCont", 19, 19, 1, DataVazia(ide.dhCont) ? QString() : DataHoraParaISO(ide.dhCont),
                  "Data e Hora de entrada em contingencia");
        Campo(fcTexto, "B29", "xJust", 1, 256, 1, ide.xJust, "Justificativa de entrada em contingencia");
    }
    if (Layout(3.0))
        GerarNFref();
    FecharGrupo("ide");
}

// Each reference item opens its own NFref group and writes every kind of reference filled in it;
// an item with none filled still gives an empty NFref group. The count is compared to 500 only
// after the loop, so excess items are already written when the alert is raised.
void TNFeW::GerarNFref()
{
    const TNFrefCollection &lista = NFe.ide.NFref;
    for (int i = 0; i < lista.Count(); ++i) {
        const TNFrefCollectionItem &ref = lista[i];
        Grupo(QStringLiteral("NFref"), "B12a");
        if (!ref.refNFe.isEmpty()) {
            // Only digits are kept before the key is written and checked, so a key typed with
            // separators still yields its 44 digits.
            const QString chave = SomenteNumeros(ref.refNFe);
            Campo(fcDigitos, "B13", "refNFe", 44, 44, 1, chave, "Chave de acesso das NF-e referenciadas");
            if (!ValidarChaveAcesso(chave))
                Alerta("B13", "refNFe", "Chave de acesso das NF-e referenciadas", msgInvalido);
        }
        // Each kind is chosen by its own marker: a positive nNF for refNF and refNFP, a non-empty
        // nCOO for refECF.
        if (ref.refNF.nNF > 0)
            GerarRefNF(ref.refNF);
        if (ref.refNFP.nNF > 0)
            GerarRefNFP(ref.refNFP);
        if (!ref.refCTe.isEmpty()) {
            const QString chave = SomenteNumeros(ref.refCTe);
            Campo(fcDigitos, "B20i", "refCTe", 44, 44, 1, chave, "Chave de acesso do CT-e referenciado");
            if (!ValidarChaveAcesso(chave))
                Alerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", msgInvalido);
        }
        if (!ref.refECF.nCOO.isEmpty())
            GerarRefECF(ref.refECF);
        FecharGrupo("NFref");
    }
    AlertarLimite(lista.Count(), 500, "B12a", "NFref", "Quantidade de Documento Fiscal");
}

// Shared by refNF and refNFP, which write the same UF and period pair under different ids.
void TNFeW::GerarUFAnoMes(const char *IdUF, const char *IdAAMM, int cUF, const QString &AAMM)
{
    Campo(fcInteiro, IdUF, "cUF", 2, 2, 1, cUF, descCUF);
    if (!ValidarCodigoUF(cUF))
        Alerta(IdUF, "cUF", descCUF, msgInvalido);
    Campo(fcDigitos, IdAAMM, "AAMM", 4, 4, 1, AAMM, "Ano e Mês");
    if (!ValidarAnoMes(AAMM))
        Alerta(IdAAMM, "AAMM", "Ano e Mês", QStringLiteral("Periodo inválido"));
}

void TNFeW::GerarRefNF(const TRefNF &Ref)
{
    Grupo(QStringLiteral("refNF"), "B14");
    GerarUFAnoMes("B15", "B16", Ref.cUF, Ref.AAMM);
    Gerador.EscreverCampoCNPJCPF(QStringLiteral("B17"), QStringLiteral("B17"), Ref.CNPJ, true, true);
    Campo(fcInteiro, "B18", "mod", 2, 2, 1, Ref.mod, "Modelo");
    // The accepted models depend on m_versao as well as on the model code.
    if (!ValidarModeloNFReferenciada(Ref.mod, m_versao))
        Alerta("B18", "mod", "Modelo", QStringLiteral("Modelo de documento inválido"));
    Campo(fcInteiro, "B19", "serie", 1, 3, 1, Ref.serie, descSerie);
    Campo(fcInteiro, "B20", "nNF", 1, 9, 1, Ref.nNF, descNNF);
    FecharGrupo("refNF");
}

void TNFeW::GerarRefNFP(const TRefNFP &Ref)
{
    Grupo(QStringLiteral("refNFP"), "B20a");
    GerarUFAnoMes("B20b", "B20c", Ref.cUF, Ref.AAMM);
    Gerador.EscreverCampoCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), Ref.CNPJCPF, true, true);
    Campo(fcTexto, "B20f", "IE", 1, 14, 1, Ref.IE, descIE);
    Campo(fcInteiro, "B20f", "mod", 2, 2, 1, Ref.mod, "Modelo");
    Campo(fcInteiro, "B20g", "serie", 1, 3, 1, Ref.serie, descSerie);
    Campo(fcInteiro, "B20h", "nNF", 1, 9, 1, Ref.nNF, descNNF);
    FecharGrupo("refNFP");
}

void TNFeW::GerarRefECF(const TRefECF &Ref)
{
    Grupo(QStringLiteral("refECF"), "B20j");
    Campo(fcTexto, "B20k", "mod", 2, 2, 1, ModeloECFToStr(Ref.mod), "Modelo");
    Campo(fcInteiro, "B20l", "nECF", 3, 3, 1, Ref.nECF, "Número de ordem seqüencial do ECF");
    Campo(fcInteiro, "B20m", "nCOO", 6, 6, 1, Ref.nCOO, "Número do Contador de Ordem de Operação - COO");
    FecharGrupo("refECF");
}

void TNFeW::GerarEmit()
{
    // The emitter's address is always generated with country 1058, so NormalizarLocalidade never
    // replaces its municipality with the exterior one.
    const TEmit &emit = NFe.emit;
    Grupo(QStringLiteral("emit"), "C01");
    Gerador.EscreverCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emit.CNPJCPF, true, true);
    Campo(fcTexto, "C03", "xNome", 2, 60, 1, emit.xNome, descXNome);
    Campo(fcTexto, "C04", "xFant", 1, 60, 0, emit.xFant, "Nome de Fantasia");
    GerarEndereco(emit.enderEmit, 'C', 1058);
    // Sets the level id back to emit after the nested enderEmit group.
    Gerador.IDNivel = QStringLiteral("C01");
    Campo(fcTexto, "C17", "IE", 0, 14, 1, TextoIE(emit.IE), descIE);
    // Checking is off when the options say so or when procEmi is peAvulsaFisco; a blank IE gets
    // its own message, and any other value is checked against the UF taken from ide.cUF, not from
    // the address.
    if (Opcoes.ValidarInscricoes() && NFe.ide.procEmi != TfscProcessoEmissao::peAvulsaFisco) {
        if (Aparar(emit.IE).isEmpty())
            Alerta("C17", "IE", descIE, QStringLiteral("Nenhum valor informado"));
        else if (!ValidarIE(emit.IE, CodigoParaUF(NFe.ide.cUF)))
            Alerta("C17", "IE", descIE, msgInvalido);
    }
    Campo(fcTexto, "C18", "IEST", 2, 14, 0, emit.IEST, "Inscrição Estadual do Substituto tributário");
    Campo(fcTexto, "C19", "IM", 1, 15, 0, emit.IM, "Inscrição Municipal");
    // CNAE is written only together with a municipal registration.
    if (!emit.IM.isEmpty())
        Campo(fcTexto, "C20", "CNAE", 7, 7, 0, emit.CNAE, "Classificação Nacional de Atividades Econômicas");
    Campo(fcTexto, "C21", "CRT", 1, 1, 1, CRTToStr(emit.CRT), "Código de Regime Tributário");
    FecharGrupo("emit");
}

QString TNFeW::GerarEndereco(const TEnderecoNFe &E, char Prefixo, int CodigoPais)
{
    // 'C' selects the emitter ids and rules, any other prefix the recipient's. Emitter: bairro at
    // least 2 chars, CEP required, cPais fixed at 1058 whatever E.cPais holds. Recipient: bairro 1
    // char, CEP optional, E.cPais written and alerted on when positive but unknown to
    // ValidarCodigoPais. Returns the normalized UF, which GerarDest uses to check the recipient's
    // IE.
    const bool emitente = Prefixo == 'C';
    const TIdsEndereco &id = emitente ? idsEnderEmit : idsEnderDest;
    // Normalized before the group opens so the municipality fields get looked-up values, while
    // street, number and the rest are written as given.
    const TLocalidade l = NormalizarLocalidade(E.cMun, E.xMun, E.UF, CodigoPais, Opcoes);
    Grupo(emitente ? QStringLiteral("enderEmit") : QStringLiteral("enderDest"), id.grupo);
    Campo(fcTexto, id.xLgr, "xLgr", 2, 60, 1, E.xLgr, "Logradouro");
    // The number passes through AjustarNumeroEndereco under the AjustarTagNro option before it is
    // written.
    Campo(fcTexto, id.nro, "nro", 1, 60, 1, AjustarNumeroEndereco(Opcoes.AjustarTagNro(), E.nro), "Número");
    Campo(fcTexto, id.xCpl, "xCpl", 1, 60, 0, E.xCpl, "Complemento (Endereço)");
    Campo(fcTexto, id.xBairro, "xBairro", emitente ? 2 : 1, 60, 1, E.xBairro, "Bairro");
    GerarMunicipio(id.cMun, id.xMun, id.UF, l.cMun, l.xMun, l.UF);
    Campo(fcInteiro, id.CEP, "CEP", 8, 8, emitente ? 1 : 0, E.CEP, "CEP");
    if (emitente) {
        Campo(fcInteiro, id.cPais, "cPais", 4, 4, 0, 1058, "Código do País");
        Campo(fcTexto, id.xPais, "xPais", 1, 60, 0, E.xPais, "Nome do País");
    } else {
        Campo(fcInteiro, id.cPais, "cPais", 2, 4, 0, E.cPais, "Código do País");
        if (E.cPais > 0 && ValidarCodigoPais(E.cPais) == -1)
            Alerta(id.cPais, "cPais", "Código do País", msgInvalido);
        Campo(fcTexto, id.xPais, "xPais", 2, 60, 0, E.xPais, "Nome do País");
    }
    Campo(fcTexto, id.fone, "fone", 6, 14, 0, SomenteNumeros(E.fone), "Telefone");
    FecharGrupo(emitente ? "enderEmit" : "enderDest");
    return l.UF;
}

void TNFeW::GerarMunicipio(const char *IdCMun, const char *IdXMun, const char *IdUF, int cMun, const QString &xMun,
                           const QString &UF)
{
    // Code and UF are each written first and alerted on afterwards; the name is written without a
    // check.
    Campo(fcInteiro, IdCMun, "cMun", 1, 7, 1, cMun, "Código do Município");
    if (!ValidarCodigoMunicipio(cMun))
        Alerta(IdCMun, "cMun", "Código do Município", msgInvalido);
    Campo(fcTexto, IdXMun, "xMun", 2, 60, 1, xMun, "Nome do Município");
    Campo(fcTexto, IdUF, "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!ValidarUF(UF))
        Alerta(IdUF, "UF", "Sigla da UF", msgInvalido);
}

void TNFeW::GerarAvulsa()
{
    const TAvulsa &a = NFe.avulsa;
    // A blank or space-only CNPJ means no avulsa group at all; the CNPJ itself is written
    // untrimmed, while the phone keeps only digits.
    if (Aparar(a.CNPJ).isEmpty())
        return;
    Grupo(QStringLiteral("avulsa"), "D01");
    Campo(fcTexto, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
    Campo(fcTexto, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
    Campo(fcTexto, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
    Campo(fcTexto, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
    Campo(fcTexto, "D06", "fone", 6, 14, 0, SomenteNumeros(a.fone), "Telefone");
    Campo(fcTexto, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!ValidarUF(a.UF))
        Alerta("D07", "UF", "Sigla da UF", msgInvalido);
    Campo(fcTexto, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita");
    Campo(fcData, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
    CampoDec(fcDecimal2, "D10", "vDAR", 1, 15, 0, a.vDAR,
             "Valor total constante no Documento de arrecadação de Receita");
    Campo(fcTexto, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
    Campo(fcData, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação");
    FecharGrupo("avulsa");
}

void TNFeW::GerarDest()
{
    TDest &dest = NFe.dest;
    const bool nfe55 = NFe.ide.mod == 55;
    const int cPais = dest.enderDest.cPais;
    Grupo(QStringLiteral("dest"), "E01");
    // With Layout(3.0) a foreign recipient, marked by an idEstrangeiro or a country other than 0
    // and 1058, gets idEstrangeiro instead of CNPJ/CPF; a cPais of 0 counts as domestic here.
    // Model 55 makes CNPJ/CPF and the name required.
    if (Layout(3.0) && (!dest.idEstrangeiro.isEmpty() || (cPais != 0 && cPais != 1058)))
        Campo(fcTexto, "E03a", "idEstrangeiro", 0, 20, 1, dest.idEstrangeiro,
              "Documento de Identificação do Estrangeiro");
    else
        Gerador.EscreverCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF, nfe55, true);
    // In the homologation environment the recipient's name is always replaced by the fixed text,
    // whatever dest.xNome holds.
    const QString nome = NFe.ide.tpAmb == TfscTipoAmbiente::taHomologacao
                             ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                             : dest.xNome;
    Campo(fcTexto, "E04", "xNome", 2, 60, nfe55 ? 1 : 0, nome, descXNome);
    // The address group is written for model 55 or when a street is given; otherwise only the UF
    // is derived, so the IE check below still has a UF.
    const QString uf = nfe55 || !dest.enderDest.xLgr.isEmpty()
                           ? GerarEndereco(dest.enderDest, 'E', cPais)
                           : NormalizarLocalidade(dest.enderDest.cMun, dest.enderDest.xMun, dest.enderDest.UF, cPais,
                                                  Opcoes).UF;
    Gerador.IDNivel = QStringLiteral("E01");
    // Without Layout(3.1) indIEDest is overwritten in the document with inContribuinte, which is
    // why dest is a non-const reference; later readers of the field see that value.
    if (Layout(3.1))
        Campo(fcTexto, "E16a", "indIEDest", 1, 1, 1, IndicadorIEDestinatarioToStr(dest.indIEDest),
              "Indicador da IE do Destinatário");
    else
        dest.indIEDest = TfscIndicadorIEDestinatario::inContribuinte;
    // Nothing is written for an exempt indicator. From Layout(3.0) an empty IE is omitted too;
    // before it, the field is written even when empty.
    if (dest.indIEDest != TfscIndicadorIEDestinatario::inIsento && (!dest.IE.isEmpty() || !Layout(3.0))) {
        // Skips only a model 65 IE made of blanks: e.g. "  " with mod 65 makes all three tests
        // false, while the same text with mod 55 is written.
        if (dest.IE.isEmpty() || !Aparar(dest.IE).isEmpty() || NFe.ide.mod != 65)
            Campo(fcTexto, "E17", "IE", 0, 14, 1, TextoIE(dest.IE), descIE);
        // Blank and ISENTO values are not checked; others are checked against the UF returned for
        // the recipient's address.
        if (Opcoes.ValidarInscricoes() && !Aparar(dest.IE).isEmpty() && !EhIsento(dest.IE)
            && !ValidarIE(dest.IE, uf))
            Alerta("E17", "IE", descIE, msgInvalido);
    }
    Campo(fcTexto, "E18", "ISUF", 8, 9, 0, dest.ISUF, "Inscrição na SUFRAMA");
    if (Opcoes.ValidarInscricoes() && !dest.ISUF.isEmpty() && !ValidarSuframa(dest.ISUF))
        Alerta("E18", "ISUF", "Inscrição na SUFRAMA", msgInvalido);
    Campo(fcTexto, "E18a", "IM", 1, 15, 0, dest.IM, "Inscrição Municipal");
    Campo(fcTexto, "E19", "email", 1, 60, 0, dest.email, "Endereço de Email");
    FecharGrupo("dest");
}

void TNFeW::GerarLocal(const TLocalNFe &Local, const char *NomeGrupo, char Prefixo, bool Normalizar)
{
    // A blank street means the place is omitted.
    if (Aparar(Local.xLgr).isEmpty())
        return;
    const TIdsLocal &id = Prefixo == 'F' ? idsRetirada : idsEntrega;
    // The lookup uses the emitter's country code, not Local.cPais, so Local.cPais only affects the
    // written cPais field; with Normalizar false the locality is written as given.
    const TLocalidade l = Normalizar
                              ? NormalizarLocalidade(Local.cMun, Local.xMun, Local.UF, NFe.emit.enderEmit.cPais, Opcoes)
                              : TLocalidade{Local.cMun, Local.xMun, Local.UF};
    Grupo(QLatin1String(NomeGrupo), id.grupo);
    Gerador.EscreverCampoCNPJCPF(QLatin1String(id.CNPJ), QLatin1String(id.CPF), Local.CNPJCPF, true, false);
    Campo(fcTexto, id.xNome, "xNome", 2, 60, 0, Local.xNome, descXNome);
    Campo(fcTexto, id.xLgr, "xLgr", 2, 60, 1, Local.xLgr, "Logradouro");
    Campo(fcTexto, id.nro, "nro", 1, 60, 1, AjustarNumeroEndereco(Opcoes.AjustarTagNro(), Local.nro), "Número");
    Campo(fcTexto, id.xCpl, "xCpl", 1, 60, 0, Local.xCpl, "Complemento (Endereço)");
    Campo(fcTexto, id.xBairro, "xBairro", 1, 60, 1, Local.xBairro, "Bairro");
    GerarMunicipio(id.cMun, id.xMun, id.UF, l.cMun, l.xMun, l.UF);
    Campo(fcInteiro, id.CEP, "CEP", 8, 8, 0, Local.CEP, "CEP");
    Campo(fcInteiro, id.cPais, "cPais", 2, 4, 0, Local.cPais, "Código do País");
    if (Local.cPais > 0 && ValidarCodigoPais(Local.cPais) == -1)
        Alerta(id.cPais, "cPais", "Código do País", msgInvalido);
    Campo(fcTexto, id.xPais, "xPais", 2, 60, 0, Local.xPais, "Nome do País");
    Campo(fcTexto, id.fone, "fone", 6, 14, 0, SomenteNumeros(Local.fone), "Telefone");
    Campo(fcTexto, id.email, "email", 1, 60, 0, Local.email, "Endereço de Email");
    // An ISENTO IE is written as required with a minimum of 0, while any other IE is written
    // optional with a minimum of 2, digits only.
    if (EhIsento(Local.IE))
        Campo(fcTexto, id.IE, "IE", 0, 14, 1, TextoIE(Local.IE), descIE);
    else
        Campo(fcTexto, id.IE, "IE", 2, 14, 0, TextoIE(Local.IE), descIE);
    FecharGrupo(NomeGrupo);
}

void TNFeW::GerarAutXML()
{
    const TautXMLCollection &lista = NFe.autXML;
    // One autXML group per entry, each holding only a CNPJ or CPF; the limit of 10 is checked
    // after all entries are written.
    for (int i = 0; i < lista.Count(); ++i) {
        Grupo(QStringLiteral("autXML"), "G50");
        Gerador.EscreverCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), lista[i].CNPJCPF, true, true);
        FecharGrupo("autXML");
    }
    AlertarLimite(lista.Count(), 10, "G50", "autXML", "");
}
