#pragma once

#include "core/umstMaster.h"

class DBLookupCombo;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Reajuste do Preço de Compra": the cost of the products of the products
// window's selection, of one manufacturer and one group (or all), raised
// by a percentage, their sale prices recomputed; each product changed is
// listed.
class TfrmReajustePrecoCompra : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmReajustePrecoCompra(QWidget *owner = nullptr);

    DBLookupCombo *cmbFabricante;
    QCheckBox *chkTodosFabricantes;
    DBLookupCombo *cmbGrupo;
    QCheckBox *chkTodosGrupos;
    QLineEdit *edtPercentual;
    QPlainTextEdit *memSaida;
    QPushButton *btnConfirmar;
    QPushButton *btnFechar;

    void btnConfirmarClick();
};
