// The sales window's receipt printout.
#include "forms/movements/umovVendas.h"

#include "core/udtmSistema.h"
#include "data/vendas/CupomVenda.h"
#include "data/vendas/NotaVenda.h"
#include "data/comercial/udtmOvani.h"
#include "platform/report/Report.h"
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

void TmovVendas::btnImprimirClick()
{
    Query &venda = dtmOvani()->tblVendas;
    if (!Editing() && (venda.IsEmpty() || venda.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X")) {
        if (!venda.IsEmpty())
            Dialogs().Warning(u"ESTA NOTA DE VENDA FOI CANCELADA E NÃO PODE SER EMITIDA"_s);
        return;
    }
    const bool editando = Editing();
    if (!m_nota)
        m_nota = std::make_unique<PipelinesNotaVenda>();
    SetImpressao(LayoutNotaVenda(dtmOvani()->tblSeriesID_SERIE.AsInteger()),
                 u"A NOTA DE VENDA deve ser confirmada antes da impressão"_s,
                 [this](Report &relatorio) { PrepararNotaVenda(relatorio, *m_nota); });
    TmstDocumento::btnImprimirClick();
    if (!editando)
        MarcarVendaEmitida();
}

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
    const QList<int> listadas = vendasListadas(true);
    if (listadas.isEmpty())
        return;
    if (!m_nota)
        m_nota = std::make_unique<PipelinesNotaVenda>();
    Report relatorio(LayoutNotaVenda(dtmOvani()->tblSeriesID_SERIE.AsInteger()));
    PrepararNotasVenda(relatorio, *m_nota, listadas);
    dtmSistema()->VisualizarRelatorio(relatorio);
    MarcarVendasEmitidas(listadas);
    Query &vendas = dtmOvani()->tblVendas;
    vendas.Refresh();
    vendas.First();
}
