/*
 * Logs a user in against tblUsuarios and fills the session fields of dtmSistema. EfetuarLogin
 * shows the form modally. FormShow resets the state and prefills the remembered name. btnOKClick
 * checks the name, the password, and the blocked and disabled flags in that order; each failure
 * goes through falhou, which ends the click with Abort(). FormClose ends the program unless the
 * login succeeded, and it forces a password change when the password is empty or the account asks
 * for one.
 */
#include "app/ufrmLogin.h"

#include "core/EncerrarPrograma.h"
#include "core/LocalizarUsuario.h"
#include "core/Senhas.h"
#include "core/TeclaEnterBotao.h"
#include "core/uRegistrySetting.h"
#include "core/udtmSistema.h"
#include "core/ufrmSenha.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Ends of the program: the user gave up, or the login was refused.
constexpr int SaidaDesistencia = 0;
constexpr int SaidaRecusa = 1;
// The third failed attempt ends the program.
constexpr int MaximoFalhas = 3;

QString campo(Dataset &usuarios, const char *nome)
{
    return usuarios.FieldByName(QString::fromLatin1(nome)).AsString();
}

// A password of an older database, still as typed, is stored as a hash from
// now on. When the row cannot be written now (another workstation holds it;
// the database handler has said so) the login goes on and the next one tries
// again.
void guardarSenhaComoResumo(Dataset &usuarios, const QString &senha)
{
    // EProgramaEncerrado passes through so that a request to end the program is not swallowed. An
    // EAbort only cancels a pending edit, returning the dataset to Browse.
    try {
        usuarios.Edit();
        TdtmSistema::DefinirSenha(usuarios, senha);
        usuarios.Post();
    } catch (const EProgramaEncerrado &) {
        throw;
    } catch (const EAbort &) {
        if (usuarios.State() != DatasetState::Browse)
            usuarios.Cancel();
    }
}

} // namespace

TfrmLogin *frmLogin()
{
    return InstanciaGlobal<TfrmLogin>::atual();
}

TfrmLogin::TfrmLogin(QWidget *owner)
    : Form(owner),
      edtNome(new QLineEdit(this)),
      edtSenha(new QLineEdit(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancelar(new QPushButton(QStringLiteral("&Cancelar"), this)),
      regUsuario(new TRegistrySetting(this))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetFreeOnClose(true);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(20);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome do Usuário"), edtNome);
    campos->addRow(QStringLiteral("Senha de Acesso"), edtSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    edtNome->setMinimumWidth(200);
    setTabOrder(edtNome, edtSenha);
    setTabOrder(edtSenha, btnOK);
    setTabOrder(btnOK, btnCancelar);

    regUsuario->setPath(QStringLiteral("Software\\Velquora"));
    regUsuario->setValueName(QStringLiteral("Usuario"));
    regUsuario->setValueType(TKeyType::vtString);

    OnClick(btnOK, [this] { btnOKClick(); });
    OnClick(btnCancelar, [this] { btnCancelarClick(); });
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::FormShow()
{
    // Reset on every show, so a form shown again starts with a clean count and no login.
    m_logado = false;
    m_senhaVazia = false;
    m_falhas = 0;
    setFixedSize(sizeHint());
    Dataset &usuarios = dtmSistema()->tblUsuarios;
    if (!usuarios.Active())
        usuarios.Open();
    // With no users the form closes at once; FormClose then ends the program, because m_logado is
    // false.
    if (usuarios.IsEmpty()) {
        close();
        return;
    }
    // A missing value is created empty.
    regUsuario->setActive(false);
    regUsuario->setAsString(QString());
    regUsuario->setActive(true);
    edtNome->setText(regUsuario->AsString());
    edtNome->setFocus();
}

void TfrmLogin::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        close();
    } else if (!ClicarBotaoComEnter(key) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        key = 0;
        SelectNextControl(QApplication::focusWidget());
    }
}

void TfrmLogin::btnOKClick()
{
    TdtmSistema &sistema = *dtmSistema();
    const QString nome = edtNome->text();
    const QString senha = edtSenha->text();
    if (!regUsuario->Active())
        regUsuario->setActive(true);
    // The typed name is remembered before any check, so even a refused name is offered next time.
    regUsuario->setAsString(nome);

    Dataset &usuarios = sistema.tblUsuarios;
    // falhou ends with Abort(), so each check below is reached only after the earlier ones have
    // passed.
    if (!LocalizarUsuario(usuarios, nome))
        falhou(QStringLiteral("USUÁRIO INEXISTENTE"), edtNome);
    const QString gravada = campo(usuarios, "TX_SENHA");
    if (!SenhaConfere(senha, gravada))
        falhou(QStringLiteral("SENHA INCORRETA"), edtSenha);
    // Blocked and disabled accounts are reported only after a correct password.
    if (campo(usuarios, "TP_BLOQUEADA") == u"S") {
        Dialogs().Warning(QStringLiteral("Conta de usuário bloqueada"));
        EncerrarPrograma(SaidaRecusa);
    }
    if (campo(usuarios, "TP_DESATIVADA") == u"S") {
        Dialogs().Warning(QStringLiteral("Conta de usuário desativada"));
        EncerrarPrograma(SaidaRecusa);
    }
    if (SenhaEmTextoClaro(gravada))
        guardarSenhaComoResumo(usuarios, senha);
    // An account without a password must get one before going on.
    m_senhaVazia = senha.isEmpty();

    sistema.IdGrupo = usuarios.FieldByName(QStringLiteral("ID_GRUPO")).AsInteger();
    sistema.IdUsuario = usuarios.FieldByName(QStringLiteral("ID_USUARIO")).AsInteger();
    sistema.CentrosCusto = campo(usuarios, "TP_CENTROSCUSTO");
    sistema.NomeUsuario = campo(usuarios, "TX_NOME");
    sistema.AvisoBackup = campo(usuarios, "TP_AVISO_BACKUP");
    sistema.IdFuncionario = usuarios.FieldByName(QStringLiteral("ID_FUNCIONARIO")).Value();
    m_logado = true;
    accept();
}

void TfrmLogin::btnCancelarClick()
{
    close();
}

void TfrmLogin::falhou(const QString &mensagem, QLineEdit *foco)
{
    Dialogs().Warning(mensagem);
    // The count covers both wrong names and wrong passwords; for example, two wrong passwords and
    // then an unknown name end the program.
    if (++m_falhas >= MaximoFalhas)
        EncerrarPrograma(SaidaRecusa);
    // Selected, so that what the user types next replaces the refused text.
    foco->setFocus();
    foco->selectAll();
    Abort();
}

void TfrmLogin::FormClose()
{
    if (!m_logado)
        EncerrarPrograma(SaidaDesistencia);
    // Reads the current row of tblUsuarios, which after a successful btnOKClick is the logged
    // user's row.
    if (m_senhaVazia || campo(dtmSistema()->tblUsuarios, "TP_ALTERAR_LOGON") == u"S")
        trocarSenhaObrigatoria();
}

void TfrmLogin::trocarSenhaObrigatoria()
{
    const std::optional<QString> nova = TfrmSenha::PedirNovaSenha(this, TfrmSenha::SenhaVazia::Recusada);
    if (!nova) {
        // Cancelling the forced change ends the program, and Logado() then reports false.
        m_logado = false;
        EncerrarPrograma(SaidaDesistencia);
    }
    Dataset &usuarios = dtmSistema()->tblUsuarios;
    usuarios.Edit();
    TdtmSistema::DefinirSenha(usuarios, *nova);
    // The flag is cleared so that the next login does not ask again.
    usuarios.FieldByName(QStringLiteral("TP_ALTERAR_LOGON")).SetAsString(QStringLiteral("N"));
    usuarios.Post();
}

bool TfrmLogin::EfetuarLogin(QWidget *owner)
{
    std::unique_ptr<TfrmLogin> login(new TfrmLogin(owner));
    // Kept alive after closing so that Logado() can be read; the unique_ptr deletes the form.
    login->SetFreeOnClose(false);
    login->ShowModal();
    return login->Logado();
}
