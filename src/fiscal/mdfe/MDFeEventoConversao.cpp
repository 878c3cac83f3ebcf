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
