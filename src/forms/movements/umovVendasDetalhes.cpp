/*
 * Builds the sale-items detail dialog as one grid over the sales items table. The grid shows code,
 * description, unit and quantity beside the lot and serial columns, and new rows are refused. The
 * lot column is rewritten as it is left, and the window opens at 860 by 360.
 */
#include "forms/movements/umovVendasDetalhes.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/DetalhesItemVenda.h"
#include "platform/ui/DBGrid.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmovVendasDetalhes::TmovVendasDetalhes(QWidget *owner) : TmstMaster(u"movVendasDetalhes"_s, owner)
{
    setWindowTitle(u"Notas de Venda - Detalhes"_s);
    Query &itens = dtmOvani()->tblVendasProdutos;
    auto *pagina = new QVBoxLayout(ClientArea());
    grdItens = NovaGrade(ClientArea(), u"grdItens"_s, &itens);
    grdItens->SetColumns({{u"CD_PRODUTO"_s, 10, u"Código"_s, true}, {u"TX_PRODUTO"_s, 45, u"Descrição"_s, true},
                          {u"TX_UNIDADE"_s, 3, u"Unid."_s, true}, {u"NR_QUANTIDADE"_s, 6, u"Quant."_s, true},
                          {u"CD_LOTE"_s, 10, u"Nº Lote"_s}, {u"CD_SERIE"_s, 15, u"Nº Série"_s}});
    grdItens->SetAllowInsert(false);
    // Leaving the lot column while the item row is in edit rewrites the typed lot through
    // LoteVenda; leaving any other column, or leaving it while browsing, changes nothing.
    grdItens->OnColExit = [this, &itens] {
        if (grdItens->SelectedField() == u"CD_LOTE" && EmEdicao(itens)) {
            Field &lote = itens.FieldByName(u"CD_LOTE"_s);
            lote.SetAsString(LoteVenda(lote.AsString()));
        }
    };
    pagina->addWidget(grdItens);
    resize(860, 360);
}
