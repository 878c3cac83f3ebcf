#pragma once

#include "data/relatorios/ConsultasItens.h"
#include "core/LayoutsRelatorio.h"

class Report;

// What the layouts of the item reports (ordered products, sold products)
// share: the item columns and the formats both print alike.

// The quantity (NR_QUANTIDADE, summed), unit value and value (VL_TOTAL,
// summed) columns of an item, and an item's line: code, description,
// quantity, unit value, value.
ReportListColumn ColunaQuantidadeItens(double x, const QString &legenda = QStringLiteral("Quantidade"),
                                       const QString &campo = QStringLiteral("NR_QUANTIDADE"));
ReportListColumn ColunaUnitarioItens(double x, const QString &legenda = QStringLiteral("Valor Unitário"));
ReportListColumn ColunaTotalItens(double x, const QString &legenda = QStringLiteral("Valor Total"),
                                  const QString &campo = QStringLiteral("VL_TOTAL"));
std::vector<ReportListColumn> LinhaItens();

// The documents whose items are listed: the break field of a document
// ("CD_PEDIDO", "ID_VENDA"), its code and date fields, the caption of its
// group header ("Pedido:") and of its footer ("Total do Pedido").
struct DocumentoItens {
    QString chave;
    QString codigo;
    QString data;
    QString legenda;
    QString total;
};

// The layouts of the formats both reports print alike, under `titulo`:
// - Produto: one line per product (the footer of a group per TX_PRODUTO)
//   with code, description and the sums of quantity and value;
// - Documento and Kits: a group per document, its header holding the
//   code, "Data:", "Cliente:" and the item captions, its footer the
//   document's total;
// - Fabricante, Vendedor: item lines in a group per manufacturer or seller
//   (footer "Total do Vendedor");
// - ClasseGrupo: groups per class ("Total da Classe") and group ("Total do
//   Grupo").
// All end with "Total Geral" and the sums of quantity and value.
void MontarLayoutItens(Report &relatorio, const QString &pipeline, FiltroItensDocumento::Formato formato, const QString &titulo,
                       const DocumentoItens &documento);
