// The layouts of the sold-products report.

#include "forms/reports/LayoutsVendasProdutos.h"

#include "forms/reports/LayoutsItens.h"
#include "platform/report/Report.h"

// Builds the summary-by-code layout as one flat list with no groups: code, description, quantity
// and total on each line, with QTDTOT passed as the quantity column's field. The report name
// carries "por Código", while the printed title stays the plain "Relatório de Produtos Vendidos".
void MontarLayoutVendasProdutosCodigo(Report &relatorio, const QString &pipeline)
{
    relatorio.name = QStringLiteral("Relatório de Vendas de Produtos Sintético por Código");
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Produtos Vendidos");
    definition.columns = {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 26},
                          {QStringLiteral("Descrição"), QStringLiteral("TX_PRODUTO"), QString(), 28, 118},
                          ColunaQuantidadeItens(146, QStringLiteral("Quantidade"), QStringLiteral("QTDTOT")),
                          ColunaTotalItens(172)};
    RelatorioLista(relatorio, pipeline, definition);
}

// Only the batch, client and serial-number formats get their own column lists here and then reach
// RelatorioLista below. Every other format goes to MontarLayoutItens, with a name and a title
// looked up by the format's integer value.
void MontarLayoutVendasProdutos(Report &relatorio, FiltroItensDocumento::Formato formato, const QString &pipeline)
{
    using F = FiltroItensDocumento::Formato;
    ReportListDefinition definition;
    switch (formato) {
    case F::Lote:
        relatorio.name = QStringLiteral("Relatório de Vendas de Produtos por Lote");
        definition.title = relatorio.name;
        definition.columns = {{QStringLiteral("Data Venda"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"), 0, 18},
                              {QStringLiteral("Nº Pedido"), QStringLiteral("CD_PEDIDO"), QString(), 19, 15},
                              {QStringLiteral("Nº Nota"), QStringLiteral("CD_VENDA"), QString(), 35, 15},
                              {QStringLiteral("Tp"), QStringLiteral("TP_VENDA"), QString(), 51, 5},
                              {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 57, 42},
                              {QStringLiteral("Estado"), QStringLiteral("TX_ESTADO"), QString(), 100, 11},
                              {QStringLiteral("Lote"), QStringLiteral("CD_LOTE"), QString(), 112, 14},
                              ColunaQuantidadeItens(126, QStringLiteral("Quant.")),
                              ColunaUnitarioItens(148, QStringLiteral("Vl.Unitário")),
                              ColunaTotalItens(172, QStringLiteral("Vl.Total"))};
        break;
    // Uses the shared item line and breaks the list on ID_CLIENTE, while the group header shows
    // TX_CLIENTE. A per-client total comes before the "Total Geral:" line.
    case F::Cliente: {
        relatorio.name = QStringLiteral("Relatório de Vendas de Produtos por Cliente");
        definition.title = relatorio.name;
        definition.columns = LinhaItens();
        definition.totalCaption = QStringLiteral("Total Geral:");
        definition.groups = {{QStringLiteral("ID_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE"),
                              QStringLiteral("Total por Cliente:"), QString(), true}};
        break;
    }
    // Landscape gives room for the wider row, whose last column starts at 248. The value column
    // reads VL_VENDA, the sale's value, and the rows are grouped by supplier.
    case F::NumeroSerie:
        relatorio.name = QStringLiteral("Relatório de Vendas de Produtos por Número de Série");
        definition.title = relatorio.name;
        definition.landscape = true;
        definition.columns = {{QStringLiteral("Data da Venda"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"), 0, 22},
                              {QStringLiteral("Venda"), QStringLiteral("CD_VENDA"), QString(), 24, 20},
                              {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 46, 70},
                              {QStringLiteral("Produto"), QStringLiteral("TX_PRODUTO"), QString(), 118, 90},
                              {QStringLiteral("Número de Série"), QStringLiteral("CD_SERIE"), QString(), 210, 36},
                              ColunaTotalItens(248, QStringLiteral("Valor da Venda"), QStringLiteral("VL_VENDA"))};
        definition.groups = {{QStringLiteral("TX_FORNECEDOR"), QStringLiteral("Fornecedor:"), QStringLiteral("TX_FORNECEDOR"),
                              QStringLiteral("Total do Fornecedor"), QString(), true}};
        break;
    default: {
        // Both tables are indexed by int(formato), so every format that reaches this branch must
        // have a value from 0 to 8, the size of both tables.
        static const char *const nomes[] = {
            "Relatório de Vendas de Produtos Sintético", "Relatório de Produtos Vendidos por Venda", "", "",
            "Relatório de Vendas de Produtos por Fabricante", "", "Relatório de Produtos Vendidos por Venda",
            "Relatório de Produtos Vendidos por Vendedor", "Relatório de Produtos Vendidos por Classe"};
        static const char *const titulos[] = {
            "Relatório de Produtos Vendidos", "Relatório de Produtos Vendidos por Venda", "", "",
            "Relatório de Vendas de Produtos por Consignatário", "", "Relatório de Produtos Vendidos por Venda",
            "Relatório de Produtos Vendidos por Vendedor", "Relatório de Produtos Vendidos por Classe e Grupo"};
        // The literals hold accented text, so they are decoded as UTF-8; fromLatin1 would turn
        // each "ó" into two wrong characters.
        relatorio.name = QString::fromUtf8(nomes[int(formato)]);
        // For these layouts the sale is the document, given by its id, number and date fields and
        // its group captions. The return keeps this branch away from the RelatorioLista call at
        // the end.
        MontarLayoutItens(relatorio, pipeline, formato, QString::fromUtf8(titulos[int(formato)]),
                          {QStringLiteral("ID_VENDA"), QStringLiteral("CD_VENDA"), QStringLiteral("DT_VENDA"),
                           QStringLiteral("Venda:"), QStringLiteral("Total da Venda")});
        return;
    }
    }
    RelatorioLista(relatorio, pipeline, definition);
}
