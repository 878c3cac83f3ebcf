#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroPar;
class FiltroPeriodo;

// "Relatório de Entregas": the sales to deliver in a period (by delivery
// date), optionally of one route and one driver, and below them the total
// quantity of each product to load. A period without deliveries shows the
// no-data message and a blank page.
class TrelEntregas : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelEntregas(QWidget *parent = nullptr);
    ~TrelEntregas() override;

    FiltroPeriodo *periodo;
    FiltroPar *rota;
    FiltroPar *motorista;

    Query qryEntregas;
    Query qryProdutos;
    ReportDatasetPipeline pplEntregas{&qryEntregas};
    ReportDatasetPipeline pplProdutos{&qryProdutos};
    Report repEntregas{QStringLiteral("Relação de Entregas")};

    void btnVisualizarClick() override;
};
