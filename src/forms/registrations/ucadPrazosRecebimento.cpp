/*
 * Shows the terms of receipt on two pages, each with a grid over its own query from dtmQuistavell;
 * the list form's grid is moved onto the first page. The window's data source follows the page
 * shown, so the navigator and status bar act on that page's query. On closing, a page holding an
 * edit is brought to the front before the base class decides, and the query of all terms is
 * refreshed when the window may close.
 */
#include "forms/registrations/ucadPrazosRecebimento.h"

#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/PageControl.h"

#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TcadPrazosRecebimento::TcadPrazosRecebimento(QWidget *owner)
    : TmstLista(u"cadPrazosRecebimento"_s, owner)
{
    setWindowTitle(u"Prazos de Recebimento"_s);
    TdtmQuistavell *quistavell = dtmQuistavell();
    Query &parcelados = quistavell->tblPrazosRecebimentoParc;
    Query &fixos = quistavell->tblPrazosRecebimentoFixo;
    AbrirUsuarios();
    AbrirDatasets({&quistavell->tblPrazosRecebimento, &parcelados, &fixos});

    pcPrazos = new PageControl(grpLista);
    pcPrazos->setObjectName(u"pcPrazos"_s);
    tsParcelados = pcPrazos->AddPage(u"tsParcelados"_s, u"Parcelados"_s);
    tsFixos = pcPrazos->AddPage(u"tsFixos"_s, u"Dias Fixos"_s);
    // grdLista leaves the group's layout and the page control takes its place; the grid is then
    // reparented onto the Parcelados page.
    grpLista->layout()->removeWidget(grdLista);
    grpLista->layout()->addWidget(pcPrazos);

    grdLista->setParent(tsParcelados);
    grdLista->SetDataSet(&parcelados);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 22, u"Descrição"_s);
    grdLista->AddColumn(u"NR_PARCELAS"_s, 7, u"Parcelas"_s);
    for (int i = 1; i <= 12; ++i)
        grdLista->AddColumn(u"NR_PRAZO_%1"_s.arg(i), 4, u"Pr %1"_s.arg(i));
    ColunaSituacao(grdLista);
    (new QVBoxLayout(tsParcelados))->addWidget(grdLista);

    grdFixos = NovaGrade(tsFixos, u"grdFixos"_s, &fixos);
    grdFixos->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s);
    grdFixos->AddColumn(u"NR_DIA"_s, 5, u"Dia"_s);
    ColunaSituacao(grdFixos);
    (new QVBoxLayout(tsFixos))->addWidget(grdFixos);

    // The data source starts on the first page's query, and the OnShow handlers switch it as pages
    // change.
    dtsDB->SetDataSet(&parcelados);
    // parcelados and fixos are references to data-module members, so the captured references stay
    // valid while the window lives.
    tsParcelados->OnShow = [this, &parcelados] { dtsDB->SetDataSet(&parcelados); };
    tsFixos->OnShow = [this, &fixos] { dtsDB->SetDataSet(&fixos); };
}

// Fixos is tested first, so when both pages hold an edit the Dias Fixos page is the one brought
// forward.
void TcadPrazosRecebimento::FormCloseQuery(bool &canClose)
{
    // The page not shown may hold a pending row too: it is shown.
    if (grdFixos->GetDataSource()->Editing())
        pcPrazos->SetActivePage(tsFixos);
    else if (grdLista->GetDataSource()->Editing())
        pcPrazos->SetActivePage(tsParcelados);
    TmstLista::FormCloseQuery(canClose);
    // Refreshed only when the base class left canClose true and the query is open.
    Query &todos = dtmQuistavell()->tblPrazosRecebimento;
    if (canClose && todos.Active())
        todos.Refresh();
}
