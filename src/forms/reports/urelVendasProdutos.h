#pragma once

#include "core/umstRelatorioItens.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <array>
#include <memory>

class QCheckBox;

// "Relatório de Produtos Vendidos": the items of the sales of a period
// (neither cancelled nor of quantity 0 or less) in eight formats, with the
// item-report filters (TmstRelatorioItens) plus the sales series, the sale
// type and "Venda Consignada" (only the consigned sales, else none of
// them); the batch filter finds the batches containing the text typed.
// "por Produto" by code sums each product in one line ("Sintético por
// Código"). The format "por Kits", for which nothing is settled to print,
// is not offered.
class TrelVendasProdutos : public TmstRelatorioItens {
    Q_OBJECT
public:
    explicit TrelVendasProdutos(QWidget *parent = nullptr);
    ~TrelVendasProdutos() override;

    FiltroPar *serie;
    FiltroPar *tipoVenda;
    QCheckBox *cb_consignado;
    // Its items stand for the formats of FormatosOferecidos, in order.
    DBRadioGroup *rdgFormato;

    Query qryVendas;
    ReportDatasetPipeline pplVendas{&qryVendas};
    // One per format (none for the kits), and the summary by code.
    std::array<std::unique_ptr<Report>, 9> relatorios;
    Report repProdutosCodigo;

    void btnVisualizarClick() override;
};
