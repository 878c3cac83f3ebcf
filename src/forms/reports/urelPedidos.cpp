#include "forms/reports/urelPedidos.h"

#include "core/udtmSistema.h"
#include "data/relatorios/ConsultasOrcamentosPedidos.h"
#include "data/udtmOvani.h"
#include "data/udtmQuistavell.h"
#include "forms/reports/FiltrosRelatorio.h"
#include "forms/reports/LayoutsRelatorio.h"
#include "forms/reports/TextosRelatorio.h"

QList<std::pair<QString, QString>> SituacoesPedido()
{
    return {{QStringLiteral("Aguardando"), QStringLiteral("A")},
            {QStringLiteral("Cancelado"), QStringLiteral("X")},
            {QStringLiteral("Faturado Parcial"), QStringLiteral("P")},
            {QStringLiteral("Faturado Total"), QStringLiteral("T")}};
}

TrelPedidos::TrelPedidos(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relPedidos"), QStringLiteral("Relatório de Pedidos de Venda"), parent),
      qryPedidos(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    cliente = new FiltroPar(ClientArea(), QStringLiteral(" Cliente "), QStringLiteral("chkCliente"),
                            QStringLiteral("edtCliente"), dtmQuistavell()->tblClientes, QStringLiteral("ID_CLIENTE"),
                            QStringLiteral("TX_NOME"), QStringLiteral("Clientes: "));
    Colocar(cliente, 1, 0);
    tipoVenda = new FiltroPar(ClientArea(), QStringLiteral(" Tipo de Pedido "), QStringLiteral("chkTipoVenda"),
                              QStringLiteral("edtTipoVenda"), dtmQuistavell()->tblContasReceitas,
                              QStringLiteral("ID_PLANOCONTA"), QStringLiteral("TX_TITULO"),
                              QStringLiteral("Tipo de Venda: "));
    Colocar(tipoVenda, 1, 1);
    fabricante = new FiltroPar(ClientArea(), QStringLiteral(" Fabricantes "), QStringLiteral("chkFabricante"),
                               QStringLiteral("edtFabricante"), dtmOvani()->tblFabricantes,
                               QStringLiteral("ID_FABRICANTE"), QStringLiteral("TX_NOME"), QStringLiteral("Fabricante: "));
    Colocar(fabricante, 2, 0);
    centroCusto = new FiltroPar(ClientArea(), QStringLiteral(" Centro de Custo "), QStringLiteral("chkCentroCusto"),
                                QStringLiteral("edtCentroCusto"), dtmQuistavell()->tblCentrosCusto,
                                QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"),
                                QStringLiteral("Centro de Custo: "));
    Colocar(centroCusto, 2, 1);
    situacao = new FiltroItens(ClientArea(), QStringLiteral(" Situação "), QStringLiteral("chkSituacao"),
                               QStringLiteral("edtSituacao"), SituacoesPedido(), QStringLiteral("Situação: "));
    Colocar(situacao, 0, 1);

    ReportListSpec spec;
    spec.title = QStringLiteral("Relatório de Pedidos de Venda");
    spec.totalCaption = QStringLiteral("Total");
    spec.columns = {
        {QStringLiteral("Emissão"), QStringLiteral("DT_PEDIDO"), QStringLiteral("dd/mm/yyyy"), 0, 20},
        {QStringLiteral("Pedido"), QStringLiteral("CD_PEDIDO"), QString(), 22, 20},
        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 44, 90},
        {QStringLiteral("Vlr. Total"), QStringLiteral("VL_TOTAL"), QStringLiteral("#,0.00;-#,0.00"), 136, 28,
         ReportHAlign::Right, true},
        {QStringLiteral("Situação"), QStringLiteral("TX_SITUACAO"), QString(), 168, 30},
    };
    RelatorioLista(repPedidos, QStringLiteral("Pedidos"), spec);
    repPedidos.setPipeline(QStringLiteral("Pedidos"), &pplPedidos);
}

TrelPedidos::~TrelPedidos() = default;

void TrelPedidos::btnVisualizarClick()
{
    FiltroPedidos filtro;
    filtro.inicio = periodo->Inicio();
    filtro.fim = periodo->Fim();
    if (cliente->Ativo())
        filtro.cliente = cliente->Id();
    if (tipoVenda->Ativo())
        filtro.contaReceita = tipoVenda->Id();
    if (fabricante->Ativo())
        filtro.fabricante = fabricante->Id();
    if (centroCusto->Ativo())
        filtro.centroCusto = centroCusto->Id();
    if (situacao->Ativo())
        filtro.situacao = situacao->Codigo();
    SqlPedidos(filtro).Aplicar(qryPedidos);
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({situacao->Peca(), cliente->Peca(), centroCusto->Peca(),
                                                           tipoVenda->Peca(), fabricante->Peca()}));
    Visualizar(repPedidos, qryPedidos);
}
