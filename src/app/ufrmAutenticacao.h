#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Autenticação": asks the authentication code of a maintenance tool. OK is
// the default button (Enter), Cancelar the cancel one (Esc). The window is
// wide enough for its whole title.
class TfrmAutenticacao : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAutenticacao(QWidget *owner = nullptr);

    QLineEdit *edtSenha;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

protected:
    void showEvent(QShowEvent *event) override;
};
