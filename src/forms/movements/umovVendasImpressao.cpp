// The sales window's receipt printout.
#include "forms/movements/umovVendas.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/CupomVenda.h"
#include "data/vendas/NotaVenda.h"
#include "forms/movements/FormulariosVenda.h"
#include "platform/report/Report.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Printing is refused while the sale is being edited, and nothing happens with no sale. The copy
// count comes from Impressora40Vias. If it is above one and the user declines another copy, one
// copy prints. std::max keeps at least one, so a setting of 0 still prints one copy.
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
        // A failure is shown first, then Abort() stops the rest of the event.
        Abort();
    }
}

void TmovVendas::imprimirNota()
{
    Query &venda = dtmOvani()->tblVendas;
    if (venda.IsEmpty())
        return;
    // A sale whose TP_SITUACAO is "X" counts as cancelled and is never printed or marked.
    if (venda.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X") {
        Dialogs().Warning(u"ESTA NOTA DE VENDA FOI CANCELADA E NÃO PODE SER EMITIDA"_s);
        return;
    }
    ImprimirNotasVenda(dtmOvani()->tblSeriesID_SERIE.AsInteger(), {});
    MarcarVendaEmitida();
}

// Every row is walked with the grid's controls disabled. The bookmark puts the cursor back only if
// that row still exists.
QList<int> TmovVendas::vendasListadas(bool semCanceladas)
{
    Query &vendas = dtmOvani()->tblVendas;
    QList<int> listadas;
    if (!vendas.Active())
        return listadas;
    const Bookmark atual = vendas.GetBookmark();
    vendas.DisableControls();
    for (vendas.First(); !vendas.Eof(); vendas.Next())
        if (!semCanceladas || vendas.FieldByName(u"TP_SITUACAO"_s).AsString() != u"X")
            listadas << vendas.FieldByName(u"ID_VENDA"_s).AsInteger();
    if (vendas.BookmarkValid(atual))
        vendas.GotoBookmark(atual);
    vendas.EnableControls();
    return listadas;
}

void TmovVendas::mnuNotasSelecionadasClick()
{
    RefuseWhileEditing();
    // Passing true leaves cancelled sales out. With none left, nothing is printed or marked.
    const QList<int> listadas = vendasListadas(true);
    if (listadas.isEmpty())
        return;
    ImprimirNotasVenda(dtmOvani()->tblSeriesID_SERIE.AsInteger(), listadas);
    MarcarVendasEmitidas(listadas);
    Query &vendas = dtmOvani()->tblVendas;
    // The sales are reloaded after marking, and the cursor goes back to the first one.
    vendas.Refresh();
    vendas.First();
}
