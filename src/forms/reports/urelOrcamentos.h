#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroItens;
class FiltroPar;
class FiltroPeriodo;

// "Relatório de Orçamentos de Venda": the quotes of a period, optionally of
// one client, one cost centre and one status (Aguardando, Aprovado,
// Reprovado, Cancelado), with their total.
class TrelOrcamentos : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelOrcamentos(QWidget *parent = nullptr);
    ~TrelOrcamentos() override;

    FiltroPeriodo *periodo;
    FiltroPar *cliente;
    FiltroPar *centroCusto;
    FiltroItens *situacao;

    Query qryOrcamentos;
    ReportDatasetPipeline pplOrcamentos{&qryOrcamentos};
    Report repOrcamentos{QStringLiteral("Relatório de Orçamentos de Venda")};

    void btnVisualizarClick() override;
};
