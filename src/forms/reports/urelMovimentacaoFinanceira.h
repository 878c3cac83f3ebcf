#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class DBRadioGroup;
class FiltroPar;
class FiltroPeriodo;

// "Relatório de Movimentação Financeira": a client's (or every client's)
// sales or receivables due against the receipts of a period, as a running
// account that starts with the debt carried from before the period.
class TrelMovimentacaoFinanceira : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelMovimentacaoFinanceira(QWidget *parent = nullptr);
    ~TrelMovimentacaoFinanceira() override;

    FiltroPeriodo *periodo;
    FiltroPar *cliente;
    DBRadioGroup *rdgFormato;  // "Movimentação de Vendas", "Movimentação de Recebimentos"
    DBRadioGroup *rdgTipo;     // "Resumido", "Detalhado"

    MemTable memMovimento;
    ReportDatasetPipeline pplMovimento{&memMovimento};
    Report repMovimento{QStringLiteral("Movimento Financeiro de Vendas")};

    void btnVisualizarClick() override;
};
