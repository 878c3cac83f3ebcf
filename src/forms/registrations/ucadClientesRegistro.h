#pragma once

#include "core/umstMaster.h"

class DBLookupCombo;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

// "Clientes - Registro no Histórico": one contact-history row, with the date,
// action, attendant, situation and notes given here, for every client the
// clients dataset holds (the marked ones when the labels open it).
// "NÃO Registrar" closes without writing.
class TcadClientesRegistro : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadClientesRegistro(QWidget *owner = nullptr);

    QDateEdit *edtData;
    DBLookupCombo *cmbAcao;
    DBLookupCombo *cmbAtendente;
    DBLookupCombo *cmbSituacao;
    QPlainTextEdit *edtObservacoes;
    QPushButton *btnRegistrar;
    QPushButton *btnNaoRegistrar;

    void btnRegistrarClick();
};
