/*
 * Asks for confirmation of a sale's cancellation on the Ovani data module, then leaves the
 * cancellation itself to the module.
 */
#include "data/vendas/CancelamentoVenda.h"

#include "data/comercial/udtmOvani.h"
#include "platform/ui/DialogService.h"

ResultadoDocumento CancelarNotaVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    // While the sale is being edited no question is asked, and CancelarVenda gives the document's
    // own answer.
    if (!ovani.Venda.Editando()) {
        if (ovani.tblVendas.IsEmpty())
            return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
        // The refusal comes from the cancellation itself, before any question.
        if (ovani.RecusaCancelamentoVenda().isEmpty()
            && !Dialogs().Question(QStringLiteral("Confirma o CANCELAMENTO desta NOTA DE VENDA?")))
            return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    }
    return ovani.CancelarVenda();
}
