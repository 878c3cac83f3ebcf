// The sales window's receipt printout.
#include "forms/movements/umovVendas.h"

#include "core/udtmSistema.h"
#include "data/CupomVenda.h"
#include "data/udtmOvani.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void TmovVendas::mnuMatricialClick()
{
    RefuseWhileEditing();
    if (dtmOvani()->tblVendas.IsEmpty())
        return;
    int vias = dtmSistema()->Impressora40Vias;
    if (vias > 1 && !Dialogs().Question(u"Deseja imprimir OUTRA VIA?"_s))
        vias = 1;
    const QString falha = ImprimirCupomVenda(std::max(vias, 1));
    if (!falha.isEmpty()) {
        Dialogs().Error(falha);
        Abort();
    }
}
