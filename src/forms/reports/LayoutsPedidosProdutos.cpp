// The layouts of the ordered-products report.

#include "forms/reports/LayoutsPedidosProdutos.h"

#include "forms/reports/LayoutsItens.h"
#include "platform/report/Report.h"

// `formato` indexes nine names, so it must lie between 0 and 8, matching the order of
// FiltroItensDocumento::Formato.
QString NomeLayoutPedidosProdutos(int formato)
{
    static const char *const nomes[] = {
        "Relatório de Pedidos de Produtos Sintético",          "Relatório de Pedidos de Produtos por Pedido",
        "Relatório de Pedidos de Produtos por Lote",           "Relatório de Pedidos de Produtos por Cliente",
        "Relatório de Pedidos de Produtos por Fabricante",     "Relatório de Pedidos de Produtos por Número de Série",
        "Relatório de Produtos Vendidos por Kit",              "Relatório de Produtos Pedidos por Vendedor",
        "Relatório de Produtos Pedidos por Classe"};
    // The literals hold accented text, so they are read as UTF-8.
    return QString::fromUtf8(nomes[formato]);
}

void MontarLayoutPedidosProdutos(Report &relatorio, int formato, const QString &pipeline)
{
    using F = FiltroItensDocumento::Formato;
    // The report's name is the layout name, which can differ from the printed title. For example,
    // format 0 is named "…Sintético" but printed as "Relatório de Produtos Pedidos".
    relatorio.name = NomeLayoutPedidosProdutos(formato);
    static const char *const titulos[] = {
        "Relatório de Produtos Pedidos",
        "Relatório de Pedidos de Produtos por Pedido",
        "Relatório de Pedidos de Produtos por Lote",
        "Relatório de Pedidos de Produtos por Cliente",
        "Relatório de Pedidos de Produtos por Fabricante",
        "Relatório de Pedidos de Produtos por Número de Série",
        "Relatório de Produtos Pedidos por Kit",
        "Relatório de Produtos Pedidos por Vendedor",
        "Relatório de Produtos Pedidos por Classe e Grupo"};
    const QString titulo = QString::fromUtf8(titulos[formato]);
    ReportListDefinition definition;
    definition.title = titulo;
    // Lote, Cliente and NumeroSerie are built here from this report's own order fields. Every
    // other format goes to the shared layouts.
    switch (F(formato)) {
    case F::Lote:
        // Date at 0, order at 22, client at 44 (62 wide, ending at 106), lot at 108 (16, ending at
        // 124), then quantity at 124, unit value at 148 and total at 172.
        definition.columns = {{QStringLiteral("Data Pedido"), QStringLiteral("DT_PEDIDO"), QStringLiteral("dd/mm/yyyy"), 0, 20},
                              {QStringLiteral("Nº Pedido"), QStringLiteral("CD_PEDIDO"), QString(), 22, 20},
                              {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 44, 62},
                              {QStringLiteral("Lote"), QStringLiteral("CD_LOTE"), QString(), 108, 16},
                              ColunaQuantidadeItens(124, QStringLiteral("Quant.")),
                              ColunaUnitarioItens(148, QStringLiteral("Vl.Unitário")),
                              ColunaTotalItens(172, QStringLiteral("Vl.Total"))};
        break;
    case F::Cliente:
        definition.columns = LinhaItens();
        definition.totalCaption = QStringLiteral("Total Geral:");
        // Grouped by client, and within each client by order number.
        definition.groups = {{QStringLiteral("TX_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE"),
                              QStringLiteral("Total por Cliente:")},
                             {QStringLiteral("CD_PEDIDO"), QStringLiteral("Pedido:"), QStringLiteral("CD_PEDIDO"), QString(),
                              QString(), true}};
        break;
    case F::NumeroSerie:
        // Landscape gives room for the columns running out to 254 + 26 = 280.
        definition.landscape = true;
        definition.columns = {{QStringLiteral("Data do Pedido"), QStringLiteral("DT_PEDIDO"), QStringLiteral("dd/mm/yyyy"), 0, 22},
                              {QStringLiteral("Pedido"), QStringLiteral("CD_PEDIDO"), QString(), 24, 20},
                              {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 46, 62},
                              {QStringLiteral("Produto"), QStringLiteral("TX_PRODUTO"), QString(), 110, 80},
                              {QStringLiteral("Número de Série"), QStringLiteral("CD_SERIE"), QString(), 192, 36},
                              ColunaQuantidadeItens(230), ColunaTotalItens(254, QStringLiteral("Valor do Pedido"))};
        // Rows are grouped per client, with no footer caption.
        definition.groups = {{QStringLiteral("TX_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE")}};
        break;
    default:
        // Orders are keyed and coded by CD_PEDIDO and dated by DT_PEDIDO. The early return is
        // needed because MontarLayoutItens builds the report itself, and calling RelatorioLista
        // again would build it twice.
        MontarLayoutItens(relatorio, pipeline, F(formato), titulo,
                          {QStringLiteral("CD_PEDIDO"), QStringLiteral("CD_PEDIDO"), QStringLiteral("DT_PEDIDO"),
                           QStringLiteral("Pedido:"), QStringLiteral("Total do Pedido")});
        return;
    }
    // Runs only for the three formats defined in this switch.
    RelatorioLista(relatorio, pipeline, definition);
}
