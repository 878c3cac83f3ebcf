#pragma once

#include "core/umstMaster.h"

class DBLookupCombo;
class QLineEdit;
class QPushButton;

// "Gerar Grade": products made from a size grid, one per size, with the
// code, description and prices typed here.
class TcadProdutosGrades : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadProdutosGrades(QWidget *owner = nullptr);

    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;
    DBLookupCombo *cmbTamanhos;
    QLineEdit *edtCusto;
    QLineEdit *edtMargem;
    QLineEdit *edtVenda;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    // Refuses a missing code, description or size grid (the focus goes
    // there and the window stays), else makes the products and closes.
    void btnConfirmarClick();
};
