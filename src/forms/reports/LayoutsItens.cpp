// The layouts that the ordered- and sold-products reports share.

#include "forms/reports/LayoutsItens.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportSection.h"

namespace {

// Money mask with an explicit negative section.
const QString DinheiroItens = QStringLiteral("#,0.00;-#,0.00");
// Quantity mask showing at most two decimals, dropping trailing zeros.
const QString QuantidadeItens = QStringLiteral("#,0.##;-#,0.##");

// Date and client beside the document's code in its group header.
void dataClienteItens(ReportGroup &grupo, const QString &campoData)
{
    // Edits the first header band of the group built by RelatorioLista.
    ReportBand &cabecalho = *grupo.headers.front();
    // The code item is narrowed to 24 so it ends before "Data:" at x 45. If the item is absent,
    // nothing is narrowed.
    if (ReportItem *codigo = cabecalho.findItem(QStringLiteral("dbtGrupo1")))
        codigo->rect.setWidth(24);
    const struct {
        QString nome, legenda, campo;
        double x, largura;
        QString mascara;
    } itens[] = {{QStringLiteral("lblData"), QStringLiteral("Data:"), campoData, 45, 18, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE"), 85, 110, {}}};
    // Each text sits 13 to the right of its caption. "Data:" at 45 puts the date at 58 to 76, and
    // "Cliente:" at 85 puts the client at 98 to 208.
    for (const auto &item : itens) {
        auto &legenda = cabecalho.add<ReportItemLabel>(item.nome, {item.x, 1, 12, 5});
        legenda.caption = item.legenda;
        legenda.font = ReportFont(QStringLiteral("Arial"), 8, true);
        // Item names are "dbt" plus the field, for example "dbtTX_CLIENTE".
        auto &texto = cabecalho.add<ReportItemDataText>(QStringLiteral("dbt") + item.campo, {item.x + 13, 1, item.largura, 5});
        texto.bind(QString(), item.campo);
        texto.mask = item.mascara;
        texto.font = ReportFont(QStringLiteral("Arial"), 8, true);
    }
}

}  // namespace

// Quantity, unit and total columns are 22, 24 and 26 wide. All are right-aligned, and only
// quantity and total pass the trailing true flag.
ReportListColumn ColunaQuantidadeItens(double x, const QString &legenda, const QString &campo)
{
    return {legenda, campo, QuantidadeItens, x, 22, ReportHAlign::Right, true};
}

ReportListColumn ColunaUnitarioItens(double x, const QString &legenda)
{
    return {legenda, QStringLiteral("VL_UNITARIO"), DinheiroItens, x, 24, ReportHAlign::Right};
}

ReportListColumn ColunaTotalItens(double x, const QString &legenda, const QString &campo)
{
    return {legenda, campo, DinheiroItens, x, 26, ReportHAlign::Right, true};
}

// Code at 0 (26 wide), description at 28 (94, ending at 122), quantity at 122, unit value at 146
// and total at 172, ending at 198.
std::vector<ReportListColumn> LinhaItens()
{
    return {{QStringLiteral("Código"), QStringLiteral("CD_PRODUTO"), QString(), 0, 26},
            {QStringLiteral("Descrição"), QStringLiteral("TX_PRODUTO"), QString(), 28, 94},
            ColunaQuantidadeItens(122), ColunaUnitarioItens(146), ColunaTotalItens(172)};
}

void MontarLayoutItens(Report &relatorio, const QString &pipeline, FiltroItensDocumento::Formato formato, const QString &titulo,
                       const DocumentoItens &documento)
{
    using F = FiltroItensDocumento::Formato;
    ReportListDefinition definition;
    definition.title = titulo;
    definition.columns = LinhaItens();
    switch (formato) {
    case F::Produto: {
        // With no detail band, each product prints only as its group footer, giving one line per
        // product.
        definition.detail = false;
        ReportListGroup produto{QStringLiteral("TX_PRODUTO")};
        produto.footerColumns = true;
        produto.keepTogether = true;
        // Index 3 of LinhaItens is the unit-value column. The quantity and total remain at 122 and
        // 172.
        definition.columns.erase(definition.columns.begin() + 3);  // no unit value on a product's line
        definition.groups = {produto};
        break;
    }
    case F::Documento:
    case F::Kits:
        // The caller's DocumentoItens supplies the break field, caption, code field and footer
        // caption. Kits share this layout with Documento.
        definition.groups = {{documento.chave, documento.legenda, documento.codigo, documento.total, QString(), true}};
        break;
    case F::Fabricante:
        // Item lines grouped per manufacturer, with no footer caption given.
        definition.groups = {{QStringLiteral("ID_FABRICANTE"), QStringLiteral("Fabricante:"), QStringLiteral("TX_FABRICANTE")}};
        break;
    case F::Vendedor:
        definition.groups = {{QStringLiteral("ID_VENDEDOR"), QStringLiteral("Vendedor:"), QStringLiteral("TX_VENDEDOR"),
                              QStringLiteral("Total do Vendedor")}};
        break;
    case F::ClasseGrupo: {
        ReportListGroup grupo{QStringLiteral("ID_GRUPO"), QStringLiteral("Grupo:"), QStringLiteral("TX_GRUPO"),
                              QStringLiteral("Total do Grupo")};
        grupo.keepTogether = true;
        // Class is the outer group and group the inner one, so each class footer follows its
        // groups' footers.
        definition.groups = {{QStringLiteral("ID_CLASSE"), QStringLiteral("Classe:"), QStringLiteral("TX_CLASSE"),
                              QStringLiteral("Total da Classe")},
                             grupo};
        break;
    }
    case F::Lote:
    case F::Cliente:
    case F::NumeroSerie:
        break;  // each report's own
    }
    // The definition is turned into report bands, and their group bands are returned for further
    // editing.
    const ReportListBands bandas = RelatorioLista(relatorio, pipeline, definition);
    // Only the per-document formats get date and client in the header. This is added after the
    // bands exist because it edits the header RelatorioLista created.
    if (formato == F::Documento || formato == F::Kits)
        dataClienteItens(*bandas.groups.front(), documento.data);
}
