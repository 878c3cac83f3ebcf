#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <array>
#include <memory>

class DBRadioGroup;
class FiltroMultiplo;
class FiltroPar;
class FiltroPeriodo;
class QCheckBox;

// "Relatório Financeiro de Vendas": the sales of a period with their
// client, payment form and term in twelve formats (a list, a daily summary,
// grouped by client, seller, cost centre, sale type, payment form or term,
// the sales with open receivables, and sums by city, state and country).
class TrelVendasFinanceiro : public TmstRelatorio {
    Q_OBJECT
public:
    static constexpr int Formatos = 12;

    explicit TrelVendasFinanceiro(QWidget *parent = nullptr);
    ~TrelVendasFinanceiro() override;

    FiltroPeriodo *periodo;
    FiltroPar *cliente;
    FiltroPar *tipoVenda;
    FiltroPar *formaRecebimento;
    FiltroPar *cidade;
    FiltroPar *estado;
    FiltroPar *vendedor;
    FiltroPar *centroCusto;
    FiltroPar *prazoRecebimento;
    FiltroPar *serie;
    FiltroPar *cfop;
    FiltroMultiplo *cfops;
    DBRadioGroup *rdgSituacao;
    QCheckBox *cb_consignada;
    DBRadioGroup *rdgFormato;

    Query qryVendas;
    ReportDatasetPipeline pplVendas{&qryVendas};
    // One per format (" Formato ").
    std::array<std::unique_ptr<Report>, Formatos> relatorios;

    void btnVisualizarClick() override;
};
