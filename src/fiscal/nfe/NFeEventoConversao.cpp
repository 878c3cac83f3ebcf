#include "fiscal/nfe/NFeEventoConversao.h"

#include "fiscal/dfe/fscValorEnum.h"

namespace {

using E = TfscTpEvento;

constexpr TTabelaCodigos<TfscTpEvento, 15> tabEventosNFe{
    {"-99999", "110110", "110111", "110112", "110140", "111500", "111501", "111502", "111503", "210200", "210210",
     "210220", "210240", "610600", "610614"},
    {E::teNaoMapeado, E::teCCe, E::teCancelamento, E::teCancelamentoPorSubstituicao, E::teEPECNFe,
     E::tePedProrrog1, E::tePedProrrog2, E::teCanPedProrrog1, E::teCanPedProrrog2, E::teManifDestConfirmacao,
     E::teManifDestCiencia, E::teManifDestDesconhecimento, E::teManifDestOperNaoRealizada, E::teRegistroCTe,
     E::teMDFeAutorizadoComCTe}};

} // namespace

TfscTpEvento StrToTipoEventoNFe(bool &Ok, const QString &Codigo)
{
    return tabEventosNFe.Ler(Ok, Codigo);
}

void RegistrarConversaoEventoNFe()
{
    RegistrarStrToTipoEvento(StrToTipoEventoNFe, QStringLiteral("NFe"));
}

// The registration runs when the program starts. Every program that links
// the NF-e library pulls this object in by this symbol (see the library's
// CMakeLists.txt), whichever other part of the library it uses.
extern "C" {
extern const bool ovani_fiscal_nfe_eventos_registrados;
const bool ovani_fiscal_nfe_eventos_registrados = (RegistrarConversaoEventoNFe(), true);
}
