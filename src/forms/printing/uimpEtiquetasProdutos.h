#pragma once

#include "core/umstMarcacao.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTablePipeline.h"

class DBRadioGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Impressão de Etiquetas": labels of the products marked for printing
// (TP_IMPRIMIR 'S'), NR_ETIQUETAS of each, from a position of a partly used
// sheet, with the price of a table, the batch and consecutive serial
// numbers.
class TimpEtiquetasProdutos : public TmstMarcacao {
    Q_OBJECT
public:
    explicit TimpEtiquetasProdutos(QWidget *parent = nullptr);
    ~TimpEtiquetasProdutos() override;

    QPushButton *btnVerSelecionadas;
    QPushButton *btnVerTodos;
    QPushButton *btnLegendas;
    DBRadioGroup *rdgProcurar;  // "Descrição", "Código", "Código EAN", "Código no Fabricante"
    QLineEdit *edtProcurar;
    QComboBox *cmbTabela;       // "A" to "F"
    QCheckBox *chkSemPreco;

    Query qryProdutos;
    Query qryLotes;
    Query qrySeries;
    ReportTablePipeline pplEtiquetas;
    Report repEtiquetas{QStringLiteral("Etiquetas de Produtos")};

    // The label records: position - 1 empty ones, then NR_ETIQUETAS per
    // marked product. False (and a warning) when no product is marked.
    bool MontarEtiquetas(int posicao);
    void btnVisualizarClick() override;
    void DesmarcarTodos() override;

private:
    void procurarPor();
};
