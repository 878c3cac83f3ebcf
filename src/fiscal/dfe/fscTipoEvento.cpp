/*
 * Maps each event kind to its code text and its name through two tables indexed by the enum's
 * integer value, and keeps one process-wide registry of per-document converters from code text
 * back to a kind. Because lookups use the position, both tables must follow the enum's declaration
 * order, and the static asserts tie their lengths to it. RegistrarStrToTipoEvento adds converters
 * under a mutex. StrToTipoEventoDFe finds the converter by the upper-cased document name and then
 * calls it.
 */
#include "fiscal/dfe/fscTipoEvento.h"

#include <mutex>
#include <vector>

namespace {

// Row i is the code of enum value i, so a new kind needs its code inserted at the same position.
// This table covers every enumerator, including the last three.
constexpr const char *codigos[] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114",
    "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900",
    "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910",
    "000000", "610610", "610110", "110170", "310610", "110115", "310611", "610614", "610510", "610514",
    "610554", "610615", "790700", "240130", "240131", "240140", "240150", "240160", "240170", "440130",
    "440140", "440150", "440160", "110112", "110116", "110180", "110181", "110115",
};

// Ends at teAlteracaoPoltrona, so the last three kinds fall past its end and TipoEventoToNome
// gives them an empty string.
constexpr const char *nomesEventos[] = {
    "NaoMapeado", "CCe", "Cancelamento", "ManifDestConfirmacao", "ManifDestCiencia", "ManifDestDesconhecimento",
    "ManifDestOperNaoRealizada", "Encerramento", "EPEC", "InclusaoCondutor", "MultiModal", "RegistroPassagem",
    "RegistroPassagemBRId", "EPECNFe", "RegistroCTe", "RegistroPassagemNFeCancelado", "RegistroPassagemNFeRFID",
    "CTeCancelado", "MDFeCancelado", "VistoriaSuframa", "PedProrrog1", "PedProrrog2", "CanPedProrrog1",
    "CanPedProrrog2", "EventoFiscoPP1", "EventoFiscoPP2", "EventoFiscoCPP1", "EventoFiscoCPP2",
    "RegistroPassagemNFe", "ConfInternalizacao", "CTeAutorizado", "MDFeAutorizado", "PrestDesacordo", "GTV",
    "MDFeAutorizado2", "NaoEmbarque", "MDFeCancelado2", "MDFeAutorizadoComCTe", "RegPasNfeProMDFe",
    "RegPasNfeProMDFeCte", "RegPasAutMDFeComCte", "CancelamentoMDFeAutComCTe", "AverbacaoExportacao",
    "AutCteComplementar", "CancCteComplementar", "CTeSubstituicao", "CTeAnulacao", "LiberacaoEPEC",
    "LiberacaoPrazoCanc", "AutorizadoRedespacho", "AutorizadoRedespIntermed", "AutorizadoSubcontratacao",
    "AutorizadoServMultimodal", "CancelamentoPorSubstituicao", "AlteracaoPoltrona",
};

// Compilation fails if either table gains or loses a row relative to the enum.
static_assert(std::size(codigos) == std::size_t(TfscTpEvento::teInclusaoDFe) + 1);
static_assert(std::size(nomesEventos) == std::size_t(TfscTpEvento::teAlteracaoPoltrona) + 1);

struct TStrToTpEventoDFe {
    QString Nome;
    TStrToTpEventoFunc Conversor;
};

struct Registro {
    std::mutex trava;
    std::vector<TStrToTpEventoDFe> entradas;
};

// A function-local static is built on first call, and C++ makes that initialization thread-safe,
// so a registration made from another file's static initializer still finds it constructed.
Registro &RegistroGlobal()
{
    static Registro registro;
    return registro;
}

} // namespace

QString TipoEventoToCodigo(TfscTpEvento Tipo)
{
    const auto i = std::size_t(Tipo);
    // The bounds check turns a value cast from an out-of-range integer into an empty string
    // instead of a read past the table.
    return i < std::size(codigos) ? QLatin1String(codigos[i]) : QString();
}

QString TipoEventoToNome(TfscTpEvento Tipo)
{
    const auto i = std::size_t(Tipo);
    return i < std::size(nomesEventos) ? QLatin1String(nomesEventos[i]) : QString();
}

void RegistrarStrToTipoEvento(const TStrToTpEventoFunc &Conversor, const QString &Documento)
{
    Registro &r = RegistroGlobal();
    // Upper-casing here and in the lookup makes "nfe" and "NFe" the same entry.
    const QString nome = Documento.toUpper();
    std::lock_guard trava(r.trava);
    // Linear scan; a duplicate name returns early, so the first converter registered under a name
    // is kept.
    for (const TStrToTpEventoDFe &e : r.entradas)
        if (e.Nome == nome)
            return;
    r.entradas.push_back({nome, Conversor});
}

TfscTpEvento StrToTipoEventoDFe(bool &Ok, const QString &Codigo, const QString &Documento)
{
    Registro &r = RegistroGlobal();
    const QString nome = Documento.toUpper();
    // The converter is copied out while locked and called after the lock is released; std::mutex
    // is not recursive, so a converter that itself registered or looked up would deadlock if
    // called inside the lock.
    TStrToTpEventoFunc conversor;
    {
        std::lock_guard trava(r.trava);
        for (const TStrToTpEventoDFe &e : r.entradas)
            if (e.Nome == nome)
                conversor = e.Conversor;
    }
    return conversor ? conversor(Ok, Codigo) : TfscTpEvento::teNaoMapeado;
}
