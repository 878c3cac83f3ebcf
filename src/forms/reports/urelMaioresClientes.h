#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroPar;
class FiltroPeriodo;

// "Relatório de Maiores Clientes": the clients ranked by what they bought
// in a period, largest first, optionally through one stock place.
class TrelMaioresClientes : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelMaioresClientes(QWidget *parent = nullptr);
    ~TrelMaioresClientes() override;

    FiltroPeriodo *periodo;
    FiltroPar *estoque;

    Query qryClientes;
    ReportDatasetPipeline pplClientes{&qryClientes};
    Report repClientes{QStringLiteral("Maiores Clientes")};

    void btnVisualizarClick() override;
};
