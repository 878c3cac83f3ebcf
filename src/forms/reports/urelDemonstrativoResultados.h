#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <array>
#include <memory>

class DBRadioGroup;
class FiltroPar;
class FiltroPeriodo;
class QCheckBox;
class QLabel;
class QProgressBar;

// "Demonstrativo de Resultados": the income statement of the sales over
// the revenue and expense accounts for a period, in one total column or in
// months, weeks or days. A user restricted to cost centres sees only his
// own and must choose one.
class TrelDemonstrativoResultados : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelDemonstrativoResultados(QWidget *parent = nullptr);
    ~TrelDemonstrativoResultados() override;

    FiltroPeriodo *periodo;
    FiltroPar *centroCusto;
    DBRadioGroup *rdgFormato;        // "Total", "Mensal", "Semanal", "Diário"
    DBRadioGroup *rdgDemonstrativo;  // "Sintético", "Analítico"
    DBRadioGroup *rdgCusto;          // "Todos", "Sim", "Não"
    DBRadioGroup *rdgContabilizado;
    QCheckBox *chkMovimento;
    QLabel *lblProgresso;
    QProgressBar *pbProgresso;

    MemTable memDemonstrativo;
    ReportDatasetPipeline pplDemonstrativo{&memDemonstrativo};
    // "Total", "Mensal", "Semanal", "Diário".
    std::array<std::unique_ptr<Report>, 4> relatorios;

    void btnVisualizarClick() override;
};
