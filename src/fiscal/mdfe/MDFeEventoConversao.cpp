#include "fiscal/mdfe/MDFeEventoConversao.h"

#include "fiscal/dfe/fscValorEnum.h"

namespace {

using E = TfscTpEvento;

constexpr TTabelaCodigos<TfscTpEvento, 5> tabEventosMDFe{
    {"-99999", "110111", "110112", "110114", "110115"},
    {E::teNaoMapeado, E::teCancelamento, E::teEncerramento, E::teInclusaoCondutor, E::teInclusaoDFe}};

} // namespace

TfscTpEvento StrToTipoEventoMDFe(bool &Ok, const QString &Codigo)
{
    return tabEventosMDFe.Ler(Ok, Codigo);
}

void RegistrarConversaoEventoMDFe()
{
    RegistrarStrToTipoEvento(StrToTipoEventoMDFe, QStringLiteral("MDFe"));
}

// The registration runs when the program starts. Every program that links
// the MDF-e library pulls this object in by this symbol (see the library's
// CMakeLists.txt), whichever other part of the library it uses.
extern "C" {
extern const bool ovani_fiscal_mdfe_eventos_registrados;
const bool ovani_fiscal_mdfe_eventos_registrados = (RegistrarConversaoEventoMDFe(), true);
}
