/*
 * A list of the commission tables: a description column plus one PR_COMISSAO_ rate column per
 * price table. The column titles are set again at each show, so they follow the current
 * price-table names.
 */
#include "forms/registrations/ucadComissoes.h"

#include "data/comercial/udtmOvani.h"
#include "forms/registrations/ColunasTabelasPreco.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"

using namespace Qt::StringLiterals;

TcadComissoes::TcadComissoes(QWidget *owner)
    : TmstLista(u"cadComissoes"_s, owner)
{
    setWindowTitle(u"Comissões"_s);
    dtsDB->SetDataSet(&dtmOvani()->tblComissoes);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 30, u"Descrição"_s);
    ColunasPorTabelaPreco(grdLista, u"PR_COMISSAO_"_s);
}

void TcadComissoes::FormShow()
{
    TmstLista::FormShow();
    TitularColunasPorTabelaPreco(grdLista, u"PR_COMISSAO_"_s);
}

void TcadComissoes::FormActivate()
{
    // Replaces the base activation entirely and only clears the busy state.
    Dialogs().ResetBusy();
}
