/*
 * Checks the key chosen in a filter pair.
 */
#include "forms/movements/EscolhaFiltro.h"

#include "core/FiltrosRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FocusTracker.h"

QVariant ChaveEscolhida(FiltroPar &par, const QString &mensagem)
{
    if (!par.Ativo())
        return {};
    const QVariant chave = par.edtCombo->KeyValue();
    // Both an invalid QVariant and one holding null count as nothing chosen.
    if (!chave.isValid() || chave.isNull()) {
        Dialogs().Warning(mensagem);
        FocusRefused(par.edtCombo);
        Abort();
    }
    return chave;
}
