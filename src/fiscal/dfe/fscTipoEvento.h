#pragma once

#include <QString>

#include <functional>

// The event kinds of every fiscal document, in the order of their positions
// (the printouts and stored settings use the position).
enum class TfscTpEvento {
    teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
    teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal, teRegistroPassagem,
    teRegistroPassagemBRId, teEPECNFe, teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID,
    teCTeCancelado, teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
    teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2,
    teRegistroPassagemNFe, teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado, tePrestDesacordo, teGTV,
    teMDFeAutorizado2, teNaoEmbarque, teMDFeCancelado2, teMDFeAutorizadoComCTe, teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte, teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe, teAverbacaoExportacao,
    teAutCteComplementar, teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC,
    teLiberacaoPrazoCanc, teAutorizadoRedespacho, teAutorizadoRedespIntermed, teAutorizadoSubcontratacao,
    teAutorizadoServMultimodal, teCancelamentoPorSubstituicao, teAlteracaoPoltrona,
    // The last three have a code but no name.
    teComprovanteEntrega, teCancComprovanteEntrega, teInclusaoDFe,
};

// The six-digit event code ("-99999" for the unmapped kind).
QString TipoEventoToCodigo(TfscTpEvento Tipo);
// The kind's name, used as the folder name of event files; empty for the
// last three kinds.
QString TipoEventoToNome(TfscTpEvento Tipo);

// A document kind's converter from an event code to the event kind.
using TStrToTpEventoFunc = std::function<TfscTpEvento(bool &Ok, const QString &Codigo)>;

// Each document kind (NF-e, MDF-e) registers its converter once at start-up
// under its name (kept in upper case); a second registration under the same
// name leaves the first in place.
void RegistrarStrToTipoEvento(const TStrToTpEventoFunc &Conversor, const QString &Documento);

// Converts through the converter registered for the document kind; with none
// registered the result is teNaoMapeado and Ok is left as it was.
TfscTpEvento StrToTipoEventoDFe(bool &Ok, const QString &Codigo, const QString &Documento);
