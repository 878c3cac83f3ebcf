#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class DBRadioGroup;
class FiltroPar;
class FiltroPeriodo;

// "Relatório de Estatística de Vendas": the receivables of the sales of a
// period spread over the payment forms, per cost centre ("Total") or per day
// ("Diário"), with each form's share, the pieces and the number of sales.
// Printed with its built-in landscape layout (the stored layouts are not
// used). With more than ten forms, the tenth printed column is "OUTRAS" and
// a message says so.
class TrelEstatisticaVendas : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelEstatisticaVendas(QWidget *parent = nullptr);
    ~TrelEstatisticaVendas() override;

    FiltroPeriodo *periodo;
    FiltroPar *centroCusto;
    DBRadioGroup *rdgTipo;

    // One row of 15 captions TX_FORMA_01 ... TX_FORMA_15.
    MemTable tblFormas;
    // One row per cost centre or day: TX_CENTROCUSTO, DT_VENDA, VL_FORMA_nn,
    // PR_FORMA_nn, VL_TOTAL, NR_QUANTIDADE, NR_CLIENTES, PR_QUANTIDADE, PR_CLIENTES.
    MemTable tblEstatistica;
    ReportDatasetPipeline pplEstatistica{&tblEstatistica};
    ReportDatasetPipeline pplFormas{&tblFormas};
    Report repTotal{QStringLiteral("Estatística de Vendas Total")};
    Report repDiario{QStringLiteral("Estatística de Vendas Diário")};

    void btnVisualizarClick() override;

private:
    void montarRelatorio(Report &relatorio, bool diario);
};
