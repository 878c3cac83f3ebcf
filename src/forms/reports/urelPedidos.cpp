/*
 * Builds the sales-order report screen and prints the orders it selects. Six filter boxes are
 * placed in a two-column grid and bound to FiltroPedidos members, with the period filling both
 * bounds. A single list layout, with the date, number and code columns of the orders, reads
 * qryPedidos through pplPedidos. Each preview turns the current filter into SQL on the query, sets
 * the period and title texts and shows the report.
 */
#include "forms/reports/urelPedidos.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasOrcamentosPedidos.h"
#include "forms/reports/FiltrosComuns.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "forms/reports/LayoutsDocumentosVenda.h"
#include "data/relatorios/TextosRelatorio.h"

TrelPedidos::TrelPedidos(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relPedidos"), QStringLiteral("Relatório de Pedidos de Venda"), parent),
      qryPedidos(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    cliente = NovoFiltroCliente(ClientArea(), QStringLiteral("Clientes: "));
    Colocar(cliente, 1, 0);
    tipoVenda = NovoFiltroTipoVenda(ClientArea(), QStringLiteral(" Tipo de Pedido "));
    Colocar(tipoVenda, 1, 1);
    fabricante = NovoFiltroFabricante(ClientArea(), QStringLiteral(" Fabricantes "));
    Colocar(fabricante, 2, 0);
    centroCusto = NovoFiltroCentroCusto(ClientArea());
    Colocar(centroCusto, 2, 1);
    situacao = new FiltroItens(ClientArea(), QStringLiteral(" Situação "), QStringLiteral("chkSituacao"),
                               QStringLiteral("edtSituacao"), SituacoesPedido().Filtro(), QStringLiteral("Situação: "));
    // The status box goes at row 0, column 1, beside the period; the other boxes fill rows 1 and
    // 2.
    Colocar(situacao, 0, 1);
    Preencher(&FiltroPedidos::inicio, &FiltroPedidos::fim, periodo);
    Preencher(&FiltroPedidos::cliente, cliente);
    // The order-type box fills the filter's contaReceita member, not a member named after the
    // type.
    Preencher(&FiltroPedidos::contaReceita, tipoVenda);
    Preencher(&FiltroPedidos::fabricante, fabricante);
    Preencher(&FiltroPedidos::centroCusto, centroCusto);
    Preencher(&FiltroPedidos::situacao, situacao);

    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Pedidos de Venda");
    definition.totalCaption = QStringLiteral("Total");
    definition.columns =
        ColunasDocumentosVenda(QStringLiteral("DT_PEDIDO"), QStringLiteral("Pedido"), QStringLiteral("CD_PEDIDO"));
    RelatorioLista(repPedidos, QStringLiteral("Pedidos"), definition);
    // Uses the same name given to RelatorioLista so the layout reads from qryPedidos.
    repPedidos.setPipeline(QStringLiteral("Pedidos"), &pplPedidos);
}

TrelPedidos::~TrelPedidos() = default;

void TrelPedidos::btnVisualizarClick()
{
    SqlPedidos(LerFiltro<FiltroPedidos>()).Aplicar(qryPedidos);
    // No prefix is passed, unlike the quotes report's "Emissão: ".
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // The title pieces follow the order status, client, cost centre, order type, manufacturer.
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({situacao->Peca(), cliente->Peca(), centroCusto->Peca(),
                                                           tipoVenda->Peca(), fabricante->Peca()}));
    Visualizar(repPedidos, qryPedidos);
}
