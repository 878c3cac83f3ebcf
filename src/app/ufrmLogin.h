#pragma once

#include "core/InstanciaGlobal.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class TRegistrySetting;

// "Acesso ao Sistema": the login of every start and of every log-on after a
// log-off, shown modally by the main window; it frees itself when closed.
//
// OK finds the user in the users dataset of the system data module by the
// login name in upper case, lower case or as typed, checks the password
// (without regard to case; a password still stored as typed is accepted once
// and stored as a hash from then on) and the account's flags, and fills the
// login state of the system data module; the users dataset then stands on the
// logged user. Three failures (names not found and wrong passwords together),
// a blocked or disabled account, Esc, Cancel or closing without a login end
// the program. A user flagged for it, or whose password is empty, must then
// choose a new, non-empty password (TfrmSenha), or the program ends. After a
// refusal the field to retype comes selected.
//
// The login name typed last is kept in the user's settings
// (Software\Velquora, "Usuario"), also when the login fails.
class TfrmLogin : public Form {
    Q_OBJECT

public:
    explicit TfrmLogin(QWidget *owner = nullptr);
    ~TfrmLogin() override;

    QLineEdit *edtNome;
    QLineEdit *edtSenha;
    QPushButton *btnOK;
    QPushButton *btnCancelar;
    TRegistrySetting *regUsuario;

    bool Logado() const { return m_logado; }
    int Falhas() const { return m_falhas; }

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormClose() override;
    void btnOKClick();
    void btnCancelarClick();

    // Shows the dialog modally; true when a user logged in (false: the
    // program has been told to end).
    static bool EfetuarLogin(QWidget *owner);

private:
    // A name not found or a wrong password: the warning, then the end of the
    // program at the third failure, else the focus back and a silent end of
    // the handler.
    [[noreturn]] void falhou(const QString &mensagem, QLineEdit *foco);
    void trocarSenhaObrigatoria();

    bool m_logado = false;
    bool m_senhaVazia = false;
    int m_falhas = 0;
    InstanciaGlobal<TfrmLogin> m_instancia{this};
};

// The login dialog while it is up (null otherwise).
TfrmLogin *frmLogin();
