/*
 * Shows the commissions window. The user filters sales by period, point of sale and three
 * "without" checkboxes; the matches are listed in a grid over the window's own query, and the
 * count and total appear in the status bar. The report button opens the commissions report with
 * the same period and point of sale. The constructor refreshes or opens the shared lists of points
 * of sale, salespeople and cost centres. It then declares the query against the cost-centre and
 * salesperson lists before the grid is bound to it. Each selection rebuilds and reopens the query.
 */
#include "forms/movements/ufrmComissoes.h"

#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "core/umstCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/GerenciamentoComissoes.h"
#include "forms/movements/EscolhaFiltro.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelComissoes.h"
#include "platform/base/NumberFormatting.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmComissoes::TfrmComissoes(QWidget *owner)
    : TmstMaster(u"frmComissoes"_s, owner), qryComissoes(dtmSistema()->IBODatabase)
{
    setWindowTitle(u"Comissões"_s);
    TdtmOvani *ovani = dtmOvani();
    TdtmQuistavell *quistavell = dtmQuistavell();
    // The filter is switched off so the lookups see every salesperson, whatever filter was left on
    // the shared dataset.
    ovani->tblVendedores.SetFiltered(false);
    // The names as they are now: the lists may have been open for long.
    for (Dataset *lista : {static_cast<Dataset *>(&ovani->tblPontosVenda), static_cast<Dataset *>(&ovani->tblVendedores),
                           static_cast<Dataset *>(&quistavell->tblCentrosCusto)})
        if (lista->Active())
            lista->Refresh();
        else
            lista->Open();
    // Declared only after the lists are open, because the query refers to the cost-centre and
    // salesperson datasets.
    DeclararConsultaComissoes(qryComissoes, quistavell->tblCentrosCusto, ovani->tblVendedores);

    QWidget *area = ClientArea();
    periodo = new FiltroPeriodo(area);
    const QDate hoje = QDate::currentDate();
    // The default period runs from the first of the current month to today; on the 17th, for
    // example, it covers the 1st to the 17th.
    periodo->Definir(QDate(hoje.year(), hoje.month(), 1), hoje);
    pontoVenda = NovoFiltroPontoVenda(area);
    QGroupBox *grpSem = NovoGrupo(area, u"grpSem"_s, u" Filtros "_s);
    auto *sem = new QVBoxLayout(grpSem);
    chkSemVendedor = new QCheckBox(u"Sem Vendedor"_s, grpSem);
    chkSemVendedor->setObjectName(u"chkSemVendedor"_s);
    chkSemGerente = new QCheckBox(u"Sem Gerente"_s, grpSem);
    chkSemGerente->setObjectName(u"chkSemGerente"_s);
    chkSemCentroCusto = new QCheckBox(u"Sem Centro Custo"_s, grpSem);
    chkSemCentroCusto->setObjectName(u"chkSemCentroCusto"_s);
    for (QCheckBox *caixa : {chkSemVendedor, chkSemGerente, chkSemCentroCusto})
        sem->addWidget(caixa);

    grdComissoes = NovaGrade(area, u"grdComissoes"_s, &qryComissoes);
    grdComissoes->SetAllowInsert(false);
    grdComissoes->AddColumn(u"DT_VENDA"_s, 10, u"Data"_s, true);
    grdComissoes->AddColumn(u"CD_VENDA"_s, 10, u"Nº Venda"_s, true);
    ColunaLookup(grdComissoes, u"TX_CENTROCUSTO"_s, 20, u"Centro de Custo"_s);
    ColunaLookup(grdComissoes, u"TX_GERENTE"_s, 20, u"Gerente"_s);
    ColunaLookup(grdComissoes, u"TX_VENDEDOR"_s, 20, u"Vendedor"_s);
    grdComissoes->AddColumn(u"VL_TOTAL"_s, 12, u"Valor Total"_s, true);

    btnSelecionar = NovoBotao(area, u"btnSelecionar"_s, u"Selecionar"_s);
    OnClick(btnSelecionar, [this] { btnSelecionarClick(); });
    btnRelatorio = NovoBotao(area, u"btnRelatorio"_s, u"Relatório de Comissões"_s);
    OnClick(btnRelatorio, [this] { btnRelatorioClick(); });
    btnFechar = NovoBotao(area, u"btnFechar"_s, u"Fechar"_s);
    OnClick(btnFechar, [this] { close(); });

    auto *layout = new QGridLayout(area);
    layout->addWidget(periodo, 0, 0);
    layout->addWidget(pontoVenda, 0, 1);
    layout->addWidget(grpSem, 0, 2, 2, 1);
    layout->addWidget(btnSelecionar, 1, 1, Qt::AlignRight);
    layout->addWidget(grdComissoes, 2, 0, 1, 3);
    layout->addLayout(LinhaBotoes({btnRelatorio, btnFechar}), 3, 0, 1, 3);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 1);
    resize(860, 560);
}

TfrmComissoes::~TfrmComissoes() = default;

QVariant TfrmComissoes::centroCustoEscolhido()
{
    const QVariant ponto = ChaveEscolhida(*pontoVenda, u"Selecione o Ponto de Venda."_s);
    if (!ponto.isValid())
        return {};
    const QVariant centro =
        pontoVenda->Lista().Lookup(u"ID_PONTOVENDA"_s, {ponto}, u"ID_CENTROCUSTO"_s);
    // A point of sale without cost centre matches no sale.
    return centro.isNull() ? QVariant(0) : centro;
}

void TfrmComissoes::btnSelecionarClick()
{
    // Leaves any pending grid edit before the query is rebuilt.
    qryComissoes.CheckBrowseMode();
    FiltroGerenciamentoComissoes filtro;
    filtro.inicio = periodo->Inicio();
    filtro.fim = periodo->Fim();
    filtro.semVendedor = chkSemVendedor->isChecked();
    filtro.semGerente = chkSemGerente->isChecked();
    filtro.semCentroCusto = chkSemCentroCusto->isChecked();
    filtro.centroCusto = centroCustoEscolhido();
    SelecionarComissoes(qryComissoes, filtro);
    qryComissoes.Open();
    // Totals are summed from the reopened query, so they always describe the rows now listed.
    const TotaisComissoes totais = SomarComissoes(qryComissoes);
    stbStatus->SetSimpleText(u"No Vendas: "_s + QString::number(totais.vendas) + u" - Valor Total: "_s
                             + FormatCurr(u"#,##0.00"_s, totais.valor));
}

void TfrmComissoes::btnRelatorioClick()
{
    qryComissoes.CheckBrowseMode();
    const QVariant ponto = ChaveEscolhida(*pontoVenda, u"Selecione o Ponto de Venda."_s);
    // The QPointer becomes null if the report is destroyed during Executar; deleting the null
    // pointer is then a no-op, so the explicit delete cannot run twice.
    QPointer<TrelComissoes> relatorio = new TrelComissoes(this);
    // The last argument is true exactly when no point of sale was chosen; otherwise the report's
    // point-of-sale filter is set to that key.
    relatorio->DefinirFiltros(periodo->Inicio(), periodo->Fim(), !ponto.isValid());
    if (ponto.isValid())
        relatorio->pontoVenda->Definir(false, ponto);
    relatorio->Executar();
    delete relatorio.data();
}

void TfrmComissoes::FormCloseQuery(bool &canClose)
{
    // Closing is refused while the grid holds an unposted edit. The message offers only Ok, so the
    // edit must be finished before the window can close.
    if (qryComissoes.Active() && EmEdicao(qryComissoes)) {
        Dialogs().Message(DialogService::Kind::Confirmation, TmstCadastro::PendingChangesText(), DialogService::Ok);
        canClose = false;
    }
}
