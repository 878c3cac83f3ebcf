#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class DBRadioGroup;
class FiltroPar;
class FiltroPeriodo;

// "Relatório de Fechamento Diário": the receivables issued (and with
// "Vendas e Recebimentos" also received) in a period, totalled per payment
// form ("Sintético") or listed under each form ("Analítico").
class TrelVendasFechamento : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelVendasFechamento(QWidget *parent = nullptr);
    ~TrelVendasFechamento() override;

    FiltroPeriodo *periodo;
    FiltroPar *tipoVenda;
    FiltroPar *formaRecebimento;
    FiltroPar *contaCredito;
    FiltroPar *pontoVenda;
    DBRadioGroup *rdgTipo;
    DBRadioGroup *rdgFormato;

    Query qryVendasFechamento;
    ReportDatasetPipeline pplVendasFechamento{&qryVendasFechamento};
    Report repVendasSintetico{QStringLiteral("Fechamento Diário de Vendas Sintético")};
    Report repVendasAnalitico{QStringLiteral("Fechamento Diário de Vendas Analítico")};

    void btnVisualizarClick() override;
};
