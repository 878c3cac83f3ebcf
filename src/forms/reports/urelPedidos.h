#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroItens;
class FiltroPar;
class FiltroPeriodo;

// "Relatório de Pedidos de Venda": the sales orders of a period (either
// bound may be left empty), optionally of one client, order type,
// manufacturer, cost centre and status, with their total.
class TrelPedidos : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelPedidos(QWidget *parent = nullptr);
    ~TrelPedidos() override;

    FiltroPeriodo *periodo;
    FiltroPar *cliente;
    FiltroPar *tipoVenda;
    FiltroPar *fabricante;
    FiltroPar *centroCusto;
    FiltroItens *situacao;

    Query qryPedidos;
    ReportDatasetPipeline pplPedidos{&qryPedidos};
    Report repPedidos{QStringLiteral("Relatório de Pedidos de Venda")};

    void btnVisualizarClick() override;
};

