// The layouts of the ordered-products report.

#include "forms/reports/LayoutsPedidosProdutos.h"

#include "forms/reports/LayoutsRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportSection.h"

namespace {

const QString DinheiroPedidos = QStringLiteral("#,0.00;-#,0.00");
const QString QuantidadePedidos = QStringLiteral("#,0.##;-#,0.##");

ReportListColumn quantidadePedidos(double x, const QString &legenda = QStringLiteral("Quantidade"))
{
    return {legenda, QStringLiteral("NR_QUANTIDADE"), QuantidadePedidos, x, 22, ReportHAlign::Right, true};
}

ReportListColumn unitarioPedidos(double x, const QString &legenda = QStringLiteral("Valor Unitário"))
{
    return {legenda, QStringLiteral("VL_UNITARIO"), DinheiroPedidos, x, 24, ReportHAlign::Right};
}

ReportListColumn totalPedidos(double x, const QString &legenda = QStringLiteral("Valor Total"))
{
    return {legenda, QStringLiteral("VL_TOTAL"), DinheiroPedidos, x, 26, ReportHAlign::Right, true};
}

// Code, description, quantity, unit value and value of an item.
std::vector<ReportListColumn> itensPedidos()
{
    return {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 26},
            {QStringLiteral("Descrição"), QStringLiteral("TX_PRODUTO"), QString(), 28, 94},
            quantidadePedidos(122), unitarioPedidos(146), totalPedidos(172)};
}

ReportListGroup grupoPedido(const QString &rodape)
{
    return {QStringLiteral("CD_PEDIDO"), QStringLiteral("Pedido:"), QStringLiteral("CD_PEDIDO"), rodape, QString(), true};
}

// Date and client beside the order's code in its group header.
void dataClientePedido(ReportGroup &grupo)
{
    ReportBand &cabecalho = *grupo.headers.front();
    if (ReportItem *codigo = cabecalho.findItem(QStringLiteral("dbtGrupo1")))
        codigo->rect.setWidth(24);
    const struct {
        const char *nome, *legenda, *campo;
        double x, largura;
        const char *mascara;
    } itens[] = {{"lblData", "Data:", "DT_PEDIDO", 45, 18, "dd/mm/yyyy"}, {"lblCliente", "Cliente:", "TX_CLIENTE", 85, 110, ""}};
    for (const auto &item : itens) {
        auto &legenda = cabecalho.add<ReportItemLabel>(QString::fromLatin1(item.nome), {item.x, 1, 12, 5});
        legenda.caption = QString::fromLatin1(item.legenda);
        legenda.font = ReportFont(QStringLiteral("Arial"), 8, true);
        auto &texto = cabecalho.add<ReportItemDataText>(QStringLiteral("dbt") + QString::fromLatin1(item.campo),
                                                        {item.x + 13, 1, item.largura, 5});
        texto.bind(QString(), QString::fromLatin1(item.campo));
        texto.mask = QString::fromLatin1(item.mascara);
        texto.font = ReportFont(QStringLiteral("Arial"), 8, true);
    }
}

}  // namespace

QString NomeLayoutPedidosProdutos(int formato)
{
    static const char *const nomes[] = {
        "Relatório de Pedidos de Produtos Sintético",          "Relatório de Pedidos de Produtos por Pedido",
        "Relatório de Pedidos de Produtos por Lote",           "Relatório de Pedidos de Produtos por Cliente",
        "Relatório de Pedidos de Produtos por Fabricante",     "Relatório de Pedidos de Produtos por Número de Série",
        "Relatório de Produtos Vendidos por Kit",              "Relatório de Produtos Pedidos por Vendedor",
        "Relatório de Produtos Pedidos por Classe"};
    return QString::fromUtf8(nomes[formato]);
}

void MontarLayoutPedidosProdutos(Report &relatorio, int formato, const QString &pipeline)
{
    relatorio.name = NomeLayoutPedidosProdutos(formato);
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Produtos Pedidos");
    definition.columns = itensPedidos();
    switch (formato) {
    case 0: {
        definition.detail = false;
        ReportListGroup produto{QStringLiteral("TX_PRODUTO")};
        produto.footerColumns = true;
        definition.columns.erase(definition.columns.begin() + 3);  // no unit value on a product's line
        definition.groups = {produto};
        break;
    }
    case 1:
        definition.title = QStringLiteral("Relatório de Pedidos de Produtos por Pedido");
        definition.groups = {grupoPedido(QStringLiteral("Total do Pedido"))};
        break;
    case 2:
        definition.title = QStringLiteral("Relatório de Pedidos de Produtos por Lote");
        definition.columns = {{QStringLiteral("Data Pedido"), QStringLiteral("DT_PEDIDO"), QStringLiteral("dd/mm/yyyy"), 0, 20},
                        {QStringLiteral("Nº Pedido"), QStringLiteral("CD_PEDIDO"), QString(), 22, 20},
                        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 44, 62},
                        {QStringLiteral("Lote"), QStringLiteral("CD_LOTE"), QString(), 108, 16},
                        quantidadePedidos(124, QStringLiteral("Quant.")), unitarioPedidos(148, QStringLiteral("Vl.Unitário")),
                        totalPedidos(172, QStringLiteral("Vl.Total"))};
        break;
    case 3:
        definition.title = QStringLiteral("Relatório de Pedidos de Produtos por Cliente");
        definition.totalCaption = QStringLiteral("Total Geral:");
        definition.groups = {{QStringLiteral("TX_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE"),
                        QStringLiteral("Total por Cliente:")},
                       {QStringLiteral("CD_PEDIDO"), QStringLiteral("Pedido:"), QStringLiteral("CD_PEDIDO"), QString(),
                        QString(), true}};
        break;
    case 4:
        definition.title = QStringLiteral("Relatório de Pedidos de Produtos por Fabricante");
        definition.groups = {{QStringLiteral("ID_FABRICANTE"), QStringLiteral("Fabricante:"), QStringLiteral("TX_FABRICANTE")}};
        break;
    case 5:
        definition.title = QStringLiteral("Relatório de Pedidos de Produtos por Número de Série");
        definition.landscape = true;
        definition.columns = {{QStringLiteral("Data do Pedido"), QStringLiteral("DT_PEDIDO"), QStringLiteral("dd/mm/yyyy"), 0, 22},
                        {QStringLiteral("Pedido"), QStringLiteral("CD_PEDIDO"), QString(), 24, 20},
                        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 46, 62},
                        {QStringLiteral("Produto"), QStringLiteral("TX_PRODUTO"), QString(), 110, 80},
                        {QStringLiteral("Número de Série"), QStringLiteral("CD_SERIE"), QString(), 192, 36},
                        quantidadePedidos(230), totalPedidos(254, QStringLiteral("Valor do Pedido"))};
        definition.groups = {{QStringLiteral("TX_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE")}};
        break;
    case 6:
        definition.title = QStringLiteral("Relatório de Produtos Pedidos por Kit");
        definition.groups = {grupoPedido(QStringLiteral("Total do Pedido"))};
        break;
    case 7:
        definition.title = QStringLiteral("Relatório de Produtos Pedidos por Vendedor");
        definition.groups = {{QStringLiteral("ID_VENDEDOR"), QStringLiteral("Vendedor:"), QStringLiteral("TX_VENDEDOR"),
                        QStringLiteral("Total do Vendedor")}};
        break;
    default:
        definition.title = QStringLiteral("Relatório de Produtos Pedidos por Classe e Grupo");
        definition.groups = {{QStringLiteral("ID_CLASSE"), QStringLiteral("Classe:"), QStringLiteral("TX_CLASSE"),
                        QStringLiteral("Total da Classe")},
                       {QStringLiteral("ID_GRUPO"), QStringLiteral("Grupo:"), QStringLiteral("TX_GRUPO"),
                        QStringLiteral("Total do Grupo")}};
        break;
    }
    const ReportListBands bandas = RelatorioLista(relatorio, pipeline, definition);
    if (formato == 1 || formato == 6)
        dataClientePedido(*bandas.groups.front());
}
