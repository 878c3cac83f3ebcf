#pragma once

#include "core/umstMaster.h"
#include "platform/ui/DialogService.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Mudança de Senha": asks a new password twice. OK closes it only when the
// two entries match and the new password is not the current one (passwords
// compare without regard to case, as the login does, so a change of case
// alone is refused too). The forced change at login also refuses an empty
// one (SenhaVazia::Recusada); the other uses accept it.
//
// Given an access code (SetCodigoAcesso) it is the authorisation prompt of
// the movement windows instead: it asks a user name and that user's
// password, and OK closes it only when the user exists, the password
// matches, the account is neither blocked nor disabled and the user's group
// holds the access code (TdtmSistema::TemAcesso of that group). The
// authorising user is written to the day's log.
//
// The window frees itself when closed (ShowModal returns after it is gone):
// openers use PedirNovaSenha or Autorizar, which read it before it goes.
class TfrmSenha : public TmstMaster {
    Q_OBJECT

public:
    explicit TfrmSenha(QWidget *owner = nullptr);
    ~TfrmSenha() override;

    QLabel *lblMensagem;
    QLabel *lblUsuario;
    QLineEdit *edtUsuario;  // authorisation prompt only
    QLabel *lblSenha;
    QLineEdit *edtSenha;
    QLabel *lblSenha2;
    QLineEdit *edtSenha2;   // password change only
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    // Whether a password change takes an empty new password.
    enum class SenhaVazia { Aceita, Recusada };
    SenhaVazia NovaSenhaVazia = SenhaVazia::Aceita;

    // What TX_SENHA holds for the password being replaced (a hash or, in an
    // older database, the password itself): the logged user's when the
    // window is created.
    QString SenhaAtual;

    // An access code ("GPO.16.93.98") makes this an authorisation prompt;
    // an empty one a password change.
    void SetCodigoAcesso(const QString &codigo);
    const QString &CodigoAcesso() const { return m_codigoAcesso; }

    // The user who authorised (after an OK of the authorisation prompt).
    int IdUsuarioAutorizador = 0;
    QString NomeUsuarioAutorizador;

    void btnOKClick();
    void btnCancelarClick();
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

    // A password change shown modally: the new password, or nothing when
    // the user cancelled.
    static std::optional<QString> PedirNovaSenha(QWidget *owner, SenhaVazia vazia = SenhaVazia::Aceita);
    // The authorisation prompt for an access code shown modally: true when
    // an entitled user authorised.
    static bool Autorizar(QWidget *owner, const QString &codigoAcesso);

private:
    void confirmarMudanca();
    void confirmarAutorizacao();
    // Shows the refusal, puts the focus back on the field to retype (its
    // text selected, so that typing replaces it) and ends the handler
    // silently.
    [[noreturn]] void recusar(DialogService::Kind tipo, const QString &mensagem, QLineEdit *foco);

    QString m_codigoAcesso;
};
