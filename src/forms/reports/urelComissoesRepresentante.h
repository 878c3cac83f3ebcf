#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroEscolha;
class FiltroPeriodo;

// "Relatório de Comissões" of a representation business: one
// representative's commission on the instalments received in a period, at
// his rate for each manufacturer. A representative must be chosen.
class TrelComissoesRepresentante : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelComissoesRepresentante(QWidget *parent = nullptr);
    ~TrelComissoesRepresentante() override;

    FiltroPeriodo *periodo;
    FiltroEscolha *vendedor;

    Query qryComissoes;
    ReportDatasetPipeline pplComissoes{&qryComissoes};
    Report repComissoes{QStringLiteral("Comissões de Representantes")};

    void btnVisualizarClick() override;
};
