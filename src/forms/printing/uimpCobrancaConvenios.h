#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class DBRadioGroup;
class FiltroPar;
class FiltroPeriodo;

// "Impressão de Cobrança de Convênios": the open receivables of the clients
// billed through an agreement, as a statement per client (summary, or
// detailed by state and city) or as address labels of those clients.
class TimpCobrancaConvenios : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TimpCobrancaConvenios(QWidget *parent = nullptr);
    ~TimpCobrancaConvenios() override;

    FiltroPeriodo *periodo;
    FiltroPar *cliente;
    FiltroPar *formaRecebimento;
    DBRadioGroup *rdgTipo;     // "Cobrança", "Etiquetas"
    DBRadioGroup *rdgFormato;  // "Sintético", "Analítico"

    Query qryCobranca;
    ReportDatasetPipeline pplCobranca{&qryCobranca};
    Report repSintetico{QStringLiteral("Relação de Cobrança Sintético")};
    Report repAnalitico{QStringLiteral("Relação de Cobrança Analítico")};
    Report repEtiquetas{QStringLiteral("Etiqueta de Cobrança")};

    void btnVisualizarClick() override;

private:
    void tipoMudou();
};
