#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class DBDateEdit;
struct LinhaMovimentoProduto;
class DBRadioGroup;
class FiltroMultiplo;
class FiltroPar;
class FiltroPeriodo;
class QCheckBox;
class QComboBox;
class QPushButton;

// "Relatório de Movimentação de Produtos": per product of the chosen
// classes and groups, the stock at a date and its value at a price table,
// the sales (per price table, or with cost and profit), returns, entries,
// purchases, exits and transfers of a period through the chosen points of
// sale, grouped by class. The computation is long: "Parar" (or Esc) asks
// whether to stop it, and the window cannot be closed under it.
class TrelMovimentacaoProdutos : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelMovimentacaoProdutos(QWidget *parent = nullptr);
    ~TrelMovimentacaoProdutos() override;

    FiltroPeriodo *periodo;
    FiltroPar *pontoVenda;
    FiltroMultiplo *pontos;
    FiltroPar *classe;
    FiltroMultiplo *classes;
    FiltroPar *grupo;
    FiltroMultiplo *grupos;
    QCheckBox *chkEstoque;
    QCheckBox *chkVendidos;
    DBDateEdit *edtDataEstoque;
    QComboBox *cmbTabela;
    DBRadioGroup *rdgFormato;  // "Movimentação e Tabelas", "Movimentação e Lucratividade"
    DBRadioGroup *rdgOrdem;
    DBRadioGroup *rdgProdutos;
    QPushButton *btnParar;

    MemTable memMovimento;
    ReportDatasetPipeline pplMovimento{&memMovimento};
    Report repMovimento{QStringLiteral("Movimentação de Produtos")};
    Report repLucratividade{QStringLiteral("Lucratividade de Produtos")};

    void btnVisualizarClick() override;
    void btnPararClick();

private:
    // Which member of the run's filter each box fills.
    void declararFiltro();
    void passo(const QString &status);
    void preencher(const std::vector<LinhaMovimentoProduto> &linhas);
};
