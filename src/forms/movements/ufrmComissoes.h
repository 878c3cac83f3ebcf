#pragma once

#include "core/umstMaster.h"
#include "platform/db/Query.h"

class DBGrid;
class FiltroPar;
class FiltroPeriodo;
class QCheckBox;
class QPushButton;

// "Comissões": the issued sales of a period (of one point of sale, or all;
// optionally only those without seller, manager or cost centre) whose
// seller, manager and cost centre are filled in in the grid, with their
// count and sum; "Relatório de Comissões" previews the commission report
// of the same period and point of sale.
class TfrmComissoes : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmComissoes(QWidget *owner = nullptr);
    ~TfrmComissoes() override;

    Query qryComissoes;

    FiltroPeriodo *periodo;
    FiltroPar *pontoVenda;
    QCheckBox *chkSemVendedor;
    QCheckBox *chkSemGerente;
    QCheckBox *chkSemCentroCusto;
    QPushButton *btnSelecionar;
    QPushButton *btnRelatorio;
    QPushButton *btnFechar;
    DBGrid *grdComissoes;

    void btnSelecionarClick();
    void btnRelatorioClick();

    void FormCloseQuery(bool &canClose) override;

private:
    // The cost centre of the point of sale chosen; invalid with "Todos".
    QVariant centroCustoEscolhido();
};
