#pragma once

#include "core/umstRelatorioItens.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <array>
#include <memory>

// "Relatório de Produtos Pedidos": the items of the sales orders (neither
// cancelled nor of quantity 0 or less) in nine formats, with the
// item-report filters (TmstRelatorioItens); the batch typed short is padded
// with zeros to six characters and compared whole.
class TrelPedidosProdutos : public TmstRelatorioItens {
    Q_OBJECT
public:
    explicit TrelPedidosProdutos(QWidget *parent = nullptr);
    ~TrelPedidosProdutos() override;

    DBRadioGroup *rdgFormato;

    Query qryPedidos;
    ReportDatasetPipeline pplPedidos{&qryPedidos};
    // One per format (" Formato ").
    std::array<std::unique_ptr<Report>, 9> relatorios;

    void btnVisualizarClick() override;
};
