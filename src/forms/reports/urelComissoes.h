#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroPar;
class FiltroPeriodo;

// "Relatório de Comissões": per seller, the commission on his own issued
// sales and, as a sales manager, on the sales he manages, for a period,
// optionally one seller and one point of sale.
//
// The commission management window runs it without showing it:
//
//   TrelComissoes relatorio(dono);
//   relatorio.DefinirFiltros(inicio, fim, todosPontosVenda);   // the point: tblPontosVenda's current row
//   relatorio.Executar();
class TrelComissoes : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelComissoes(QWidget *parent = nullptr);
    ~TrelComissoes() override;

    FiltroPeriodo *periodo;
    FiltroPar *vendedor;
    FiltroPar *pontoVenda;

    // One row per seller: ID_VENDEDOR, TX_VENDEDOR, VL_VENDEDOR, PR_VENDEDOR,
    // VL_TOTAL_VENDEDOR, VL_GERENTE, PR_GERENTE, VL_TOTAL_GERENTE, VL_TOTAL.
    MemTable tblComissoes;
    ReportDatasetPipeline pplComissoes{&tblComissoes};
    Report repComissoes{QStringLiteral("Comissões de Vendedores")};

    // The period and the point-of-sale "Todos" state of another window.
    void DefinirFiltros(const QDate &inicio, const QDate &fim, bool todosPontosVenda);

    void btnVisualizarClick() override;
};
