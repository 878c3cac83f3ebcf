// The sales window's "Faturamento" page: orders, service orders and
// manufacturing orders billed into the sale and removed from it.
#include "forms/movements/umovVendas.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/FaturamentoVenda.h"
#include "data/vendas/RecebimentosVenda.h"
#include "forms/movements/umovVendasFabricacao.h"
#include "forms/movements/umovVendasOrdens.h"
#include "forms/movements/umovVendasPedidos.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/PageControl.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The dialog of a kind of document: refused with `vazio` when none is
// pending, else shown modally and freed.
template <typename Janela>
void faturarNaVenda(QWidget *dono, const QString &vazio)
{
    // The dialog selects its pending documents while it is built, so Vazio can be asked at once.
    QPointer<Janela> janela = new Janela(dono);
    // With nothing pending, the dialog is freed before the message and is never shown.
    if (janela->Vazio()) {
        delete janela.data();
        Dialogs().Information(vazio);
        return;
    }
    // The dialog is freed after the modal run; if it was destroyed while shown, the QPointer is
    // null and deleting null does nothing.
    janela->ShowModal();
    delete janela.data();
}

// An ID_CLIENTE of 0 on the current sale row counts as no client.
bool vendaTemCliente()
{
    return dtmOvani()->tblVendas.FieldByName(u"ID_CLIENTE"_s).AsInteger() != 0;
}

} // namespace

// Adds the Faturamento page to pcClientes with three inner tabs: orders, service orders and
// manufacturing orders.
void TmovVendas::montarFaturamento()
{
    TdtmOvani &o = *dtmOvani();
    tsFaturamento = pcClientes->AddPage(u"tsFaturamento"_s, u"Faturamento"_s);
    auto *pagina = new QVBoxLayout(tsFaturamento);
    auto *abas = new PageControl(tsFaturamento);
    abas->setObjectName(u"pcFaturamento"_s);
    pagina->addWidget(abas);
    // Every button made here has its click handler run through RunEvent, so all billing actions
    // take the same error path.
    const auto botao = [this](QWidget *pai, const QString &nome, const QString &texto, std::function<void()> clique) {
        QPushButton *novo = NovoBotao(pai, nome, texto);
        connect(novo, &QPushButton::clicked, this, [clique] { RunEvent(clique); });
        return novo;
    };

    TabSheet *pedidos = abas->AddPage(u"tsPedidos"_s, u"Pedidos"_s);
    auto *colunaPedidos = new QVBoxLayout(pedidos);
    grdPedidos = NovaGrade(pedidos, u"grdPedidos"_s, &o.tblVendasPedidos);
    grdPedidos->SetColumns({{u"CD_PEDIDO"_s, 10, u"Pedido"_s}, {u"DT_PEDIDO"_s, 10, u"Data Pedido"_s},
                            {u"TX_SITUACAO"_s, 20, u"Situação"_s}});
    // The grid is read only; orders enter and leave the sale only through the buttons below it.
    grdPedidos->SetReadOnly(true);
    colunaPedidos->addWidget(grdPedidos, 1);
    btnFaturarPedido = botao(pedidos, u"btnFaturarPedido"_s, u"Faturar"_s, [this] { btnFaturarPedidoClick(); });
    btnRemoverPedido = botao(pedidos, u"btnRemoverPedido"_s, u"Remover"_s, [this] { btnRemoverPedidoClick(); });
    colunaPedidos->addLayout(LinhaBotoes({btnFaturarPedido, btnRemoverPedido}));

    TabSheet *ordens = abas->AddPage(u"tsOrdens"_s, u"Ordens de Serviço"_s);
    auto *colunaOrdens = new QVBoxLayout(ordens);
    grdOrdens = NovaGrade(ordens, u"grdOrdens"_s, &o.tblVendasOrdens);
    grdOrdens->SetColumns({{u"CD_ORDEMSERVICO"_s, 10, u"Ordem de Serviço"_s}, {u"DT_EMISSAO"_s, 10, u"Data"_s},
                           {u"TX_SITUACAO"_s, 20, u"Situação"_s}});
    grdOrdens->SetReadOnly(true);
    colunaOrdens->addWidget(grdOrdens, 1);
    btnFaturarOrdem = botao(ordens, u"btnFaturarOrdem"_s, u"Faturar"_s, [this] { btnFaturarOrdemClick(); });
    // The removal of a service order is in its dialog.
    colunaOrdens->addLayout(LinhaBotoes({btnFaturarOrdem, NovoBotao(ordens, u"btnRemoverOrdem"_s, u"Remover"_s)}));

    TabSheet *fabricacao = abas->AddPage(u"tsFabricacao"_s, u"Ordens de Fabricação"_s);
    auto *colunaFabricacao = new QVBoxLayout(fabricacao);
    // This tab has no grid; the stretch pushes its buttons to the bottom.
    colunaFabricacao->addStretch(1);
    btnFaturarFabricacao =
        botao(fabricacao, u"btnFaturarFabricacao"_s, u"Faturar"_s, [this] { btnFaturarFabricacaoClick(); });
    colunaFabricacao->addLayout(
        LinhaBotoes({btnFaturarFabricacao, NovoBotao(fabricacao, u"btnRemoverFabricacao"_s, u"Remover"_s)}));
}

void TmovVendas::btnFaturarPedidoClick()
{
    // Nothing happens unless the sale is in edit.
    if (!Editing())
        return;
    // Orders can be billed without a client; whether one is set only changes the wording of the
    // empty-list message.
    faturarNaVenda<TmovVendasPedidos>(this, vendaTemCliente() ? u"Não existem PEDIDOS PENDENTES para esse cliente"_s
                                                              : u"Não existem PEDIDOS PENDENTES"_s);
}

void TmovVendas::btnRemoverPedidoClick()
{
    Query &pedidos = dtmOvani()->tblVendasPedidos;
    // Needs the sale in edit and a current order row; the order removed is the grid's current one.
    if (!Editing() || !pedidos.Active() || pedidos.IsEmpty())
        return;
    RemoverPedidoVenda(pedidos.FieldByName(u"ID_PEDIDO"_s).AsInteger());
}

void TmovVendas::btnFaturarOrdemClick()
{
    if (!Editing())
        return;
    // Service orders need a client; without one, the warning is shown and focus goes back to the
    // client box.
    if (!vendaTemCliente()) {
        Dialogs().Warning(u"Antes de FATURAR AS ORDENS DE SERVIÇO você deve SELECIONAR UM CLIENTE"_s);
        FocusRefused(edtCliente);
        return;
    }
    faturarNaVenda<TmovVendasOrdens>(this, u"Não existem ORDENS DE SERVIÇO PENDENTES para esse cliente"_s);
}

void TmovVendas::btnFaturarFabricacaoClick()
{
    if (!Editing())
        return;
    if (!vendaTemCliente()) {
        Dialogs().Warning(u"Antes de FATURAR AS ORDENS DE FABRICAÇÃO você deve SELECIONAR UM CLIENTE"_s);
        FocusRefused(edtCliente);
        return;
    }
    faturarNaVenda<TmovVendasFabricacao>(this, u"Não existem ORDENS DE FABRICAÇÃO PENDENTES para esse cliente"_s);
}

// Shows the order and order item that the current sale item came from, for example "120 - 3"; with
// no item, nothing is shown.
void TmovVendas::mnuVerPedidoClick()
{
    Query &itens = dtmOvani()->tblVendasProdutos;
    if (!itens.Active() || itens.IsEmpty())
        return;
    Dialogs().ShowMessage(itens.FieldByName(u"ID_PEDIDO"_s).AsString() + u" - "_s
                          + itens.FieldByName(u"ID_PEDIDO_ITEM"_s).AsString());
}

void TmovVendas::mnuLancarPedidosClick()
{
    RefuseWhileEditing();
    // Works on the sales listed in the window, then reloads the receipts table only if it is open,
    // so its page shows the new rows.
    LancarPedidosEmRecebimentos(vendasListadas());
    if (dtmOvani()->tblVendasRecebimentos.Active())
        dtmOvani()->tblVendasRecebimentos.Refresh();
    Dialogs().ShowMessage(u">>>>> Fim da Atualização <<<<<"_s);
}
