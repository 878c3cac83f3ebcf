/*
 * Builds the sales window's selection page: filter boxes, a read-only grid over the window's sales
 * query, and a label with the listed total. MontarSelecaoVendas must run first. It stores the
 * query and creates the two lookup queries before montarFiltros and montarGrade bind combos and a
 * grid column to them. Those lookups are opened each time the page is shown and closed when it is
 * hidden, and the total is recomputed on show. Ler copies the boxes into a FiltroVendas for the
 * window's own selection code.
 */
#include "forms/movements/PaginaSelecaoVendas.h"

#include "core/CaixasFiltro.h"
#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/vendas/SelecaoVendas.h"
#include "platform/base/Currency.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PaginaSelecaoVendas::PaginaSelecaoVendas() = default;
PaginaSelecaoVendas::~PaginaSelecaoVendas() = default;

void PaginaSelecaoVendas::MontarSelecaoVendas(TabSheet *pagina, Query &vendas, std::function<void()> selecionar)
{
    // Stored before anything else, because montarGrade binds the grid to it and
    // MostrarTotalSelecao reads it later; the query must outlive the page.
    m_vendas = &vendas;
    // The page's own lists of every client and cost centre, read while the
    // page is shown.
    tblSelecionarCliente = std::make_unique<Query>(dtmSistema()->IBODatabase);
    tblSelecionarCliente->SetName(u"tblSelecionarCliente"_s);
    tblSelecionarCentroCusto = std::make_unique<Query>(dtmSistema()->IBODatabase);
    tblSelecionarCentroCusto->SetName(u"tblSelecionarCentroCusto"_s);
    // The order matters: montarFiltros creates the page's QVBoxLayout, and montarGrade fetches it
    // with pagina->layout() and a static_cast to append the grid and label below the filters. Run
    // the other way round, the cast would yield a null layout.
    montarFiltros(pagina, std::move(selecionar));
    montarGrade(pagina);
    pagina->OnShow = [this] {
        AbrirClientesSelecaoVendas(*tblSelecionarCliente);
        AbrirCentrosCustoSelecaoVendas(*tblSelecionarCentroCusto);
        // The sales listed now (a sale confirmed here included).
        MostrarTotalSelecao();
    };
    pagina->OnHide = [this] {
        // Only the queries are closed; the combos and the grid's client column keep pointing at
        // them and are refilled by the next OnShow.
        tblSelecionarCliente->Close();
        tblSelecionarCentroCusto->Close();
    };
}

void PaginaSelecaoVendas::montarFiltros(TabSheet *pagina, std::function<void()> selecionar)
{
    auto *leiaute = new QVBoxLayout(pagina);
    auto *filtros = new QGridLayout;
    edtSelCodigo = new QLineEdit(pagina);
    edtSelCodigo->setObjectName(u"edtSelCodigo"_s);
    edtSelInicio = NovaDataOpcional(pagina, u"edtSelInicio"_s);
    edtSelFim = NovaDataOpcional(pagina, u"edtSelFim"_s);
    cmbSelSituacao = NovoFiltroSituacao(pagina, u"cmbSelSituacao"_s, QString(), SituacoesVenda().Filtro());
    edtSelPedido = new QLineEdit(pagina);
    edtSelPedido->setObjectName(u"edtSelPedido"_s);
    cmbSelCliente = new DBLookupCombo(pagina);
    cmbSelCliente->setObjectName(u"cmbSelCliente"_s);
    cmbSelCliente->SetLookup(tblSelecionarCliente.get(), u"ID_CLIENTE"_s, u"TX_NOME"_s);
    cmbSelCentroCusto = new DBLookupCombo(pagina);
    cmbSelCentroCusto->setObjectName(u"cmbSelCentroCusto"_s);
    cmbSelCentroCusto->SetLookup(tblSelecionarCentroCusto.get(), u"ID_CENTROCUSTO"_s, u"TX_TITULO"_s);
    btnFiltrar = NovoBotao(pagina, u"btnFiltrar"_s, u"&Selecionar"_s);
    // The button runs the window's callback; the page itself never filters or reopens the sales
    // query.
    OnClick(btnFiltrar, std::move(selecionar));
    // Each box as wide as the value it shows: a whole date, a cost centre's
    // title.
    for (QDateEdit *data : {edtSelInicio, edtSelFim})
        data->setMinimumWidth(data->fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 40);
    cmbSelCentroCusto->setMinimumWidth(240);
    cmbSelCliente->setMinimumWidth(240);
    LinhaRotulada(filtros, 0, {{u"Nº Nota Fiscal"_s, edtSelCodigo}, {u"Data Inicial"_s, edtSelInicio},
                               {u"Data Final"_s, edtSelFim}, {u"Situação"_s, cmbSelSituacao}});
    LinhaRotulada(filtros, 1, {{u"Cliente"_s, cmbSelCliente}, {u"Centro de Custo"_s, cmbSelCentroCusto},
                               {u"Nº Pedido"_s, edtSelPedido}});
    // Row 1 has three labelled pairs against row 0's four, and the button is placed in the last
    // column of the grid layout.
    filtros->addWidget(btnFiltrar, 1, 7);
    filtros->setColumnStretch(1, 2);
    filtros->setColumnStretch(3, 2);
    filtros->setColumnStretch(5, 1);
    filtros->setColumnStretch(7, 1);
    leiaute->addLayout(filtros);
}

void PaginaSelecaoVendas::montarGrade(TabSheet *pagina)
{
    grdSelecionar = NovaGrade(pagina, u"grdSelecionar"_s, m_vendas);
    grdSelecionar->AddColumn(u"CD_VENDA"_s, 10, u"Nº Nota Fiscal"_s);
    grdSelecionar->AddColumn(u"DT_VENDA"_s, 10, u"Data Venda"_s);
    ColunaLookup(grdSelecionar, u"ID_CLIENTE"_s, 40, u"Cliente"_s, tblSelecionarCliente.get(), u"ID_CLIENTE"_s,
                 u"TX_NOME"_s);
    grdSelecionar->AddColumn(u"VL_TOTAL"_s, 12, u"Valor Total"_s);
    grdSelecionar->AddColumn(u"TP_SITUACAO"_s, 12, u"Situação"_s);
    grdSelecionar->SetPickList(u"TP_SITUACAO"_s, SituacoesVenda().LegendasListagem(), SituacoesVenda().Letras());
    grdSelecionar->SetReadOnly(true);
    auto *leiaute = static_cast<QVBoxLayout *>(pagina->layout());
    leiaute->addWidget(grdSelecionar, 1);
    // Starts at a zero amount, formatted like every later total, until the page is first shown.
    lblTotalSelecao = new QLabel(u"Valor Total: "_s + FormatCurr(u"#,##0.00"_s, Currency()), pagina);
    lblTotalSelecao->setObjectName(u"lblTotalSelecao"_s);
    leiaute->addWidget(lblTotalSelecao);
}

// Client and cost centre are written only when a key is chosen; with a blank combo those fields
// keep whatever the filter held, so the caller should pass a fresh filter. The status is the
// item's data (its letter), not the caption shown.
void PaginaSelecaoVendas::Ler(FiltroVendas &filtro) const
{
    filtro.codigo = edtSelCodigo->text().trimmed();
    filtro.inicio = DataOpcional(edtSelInicio);
    filtro.fim = DataOpcional(edtSelFim);
    filtro.situacao = cmbSelSituacao->currentData().toString();
    filtro.pedido = edtSelPedido->text().trimmed();
    if (cmbSelCliente->KeyValue().isValid())
        filtro.cliente = cmbSelCliente->KeyValue().toInt();
    if (cmbSelCentroCusto->KeyValue().isValid())
        filtro.centroCusto = cmbSelCentroCusto->KeyValue().toInt();
}

void PaginaSelecaoVendas::MostrarTotalSelecao()
{
    // A closed query counts as a zero total instead of being read.
    const Currency total = m_vendas->Active() ? TotalSelecionado(*m_vendas) : Currency();
    lblTotalSelecao->setText(u"Valor Total: "_s + FormatCurr(u"#,##0.00"_s, total));
}
