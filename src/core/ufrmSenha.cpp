/*
 * Runs one dialog in two modes. In password change, the new password is typed twice and checked
 * against the stored one. In authorization, another user's name and password are checked against
 * SIS_USUARIOS, along with that user's group right to an access code. SetCodigoAcesso picks the
 * mode by showing or hiding the user and confirmation fields, and btnOKClick runs the matching
 * check. Each failed rule goes through recusar, which shows the message, selects the field and
 * calls Abort. PedirNovaSenha and Autorizar build the window, show it modally and read its result
 * before it is deleted.
 */
#include "core/ufrmSenha.h"

#include "core/LocalizarUsuario.h"
#include "core/Senhas.h"
#include "core/TeclaEnterBotao.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

QLineEdit *campoSenha(QWidget *parent, const char *nome)
{
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setEchoMode(QLineEdit::Password);
    // The password character of the program's masked edits.
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return campo;
}

// The label is created on the field's parent, so the field must already have one; setBuddy ties
// the label to that field.
QLabel *rotulo(const QString &texto, QWidget *campo)
{
    auto *label = new QLabel(texto, campo->parentWidget());
    label->setBuddy(campo);
    return label;
}

// TX_SENHA of the logged user, as stored.
QString senhaDoUsuarioLogado()
{
    TdtmSistema *sistema = dtmSistema();
    // With no module, or no user logged (IdUsuario 0), the query is not run and the stored
    // password is an empty string.
    if (!sistema || sistema->IdUsuario == 0)
        return QString();
    Query consulta(sistema->IBODatabase);
    consulta.SetSQL(QStringLiteral("SELECT TX_SENHA FROM SIS_USUARIOS WHERE ID_USUARIO = :ID_USUARIO"));
    consulta.ParamByName(QStringLiteral("ID_USUARIO")).SetAsInteger(sistema->IdUsuario);
    consulta.Open();
    return consulta.FieldByName(QStringLiteral("TX_SENHA")).AsString();
}

// Runs a modal showing of a window that frees itself when closed, reading
// what the caller needs while it still exists.
template <class Leitura>
auto mostrarELer(TfrmSenha *janela, Leitura &&leitura)
{
    // The window would otherwise free itself on close. With that turned off, the unique_ptr is its
    // only owner, and it deletes the window after leitura returns, also when ShowModal or leitura
    // throws.
    janela->SetFreeOnClose(false);
    std::unique_ptr<TfrmSenha> dono(janela);
    const int resultado = janela->ShowModal();
    return leitura(resultado, *janela);
}

} // namespace

TfrmSenha::TfrmSenha(QWidget *owner)
    : TmstMaster(QStringLiteral("frmSenha"), owner)
{
    setWindowTitle(QStringLiteral("Mudança de Senha"));
    QWidget *area = ClientArea();
    lblMensagem = new QLabel(QStringLiteral("Digite abaixo a sua nova senha:"), area);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    edtUsuario = new QLineEdit(area);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(20);
    lblUsuario = rotulo(QStringLiteral("Usuário"), edtUsuario);
    edtSenha = campoSenha(area, "edtSenha");
    lblSenha = rotulo(QStringLiteral("Senha"), edtSenha);
    edtSenha2 = campoSenha(area, "edtSenha2");
    lblSenha2 = rotulo(QStringLiteral("Confirmação da Senha"), edtSenha2);
    btnOK = new QPushButton(QStringLiteral("&OK"), area);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), area);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *grade = new QGridLayout(area);
    grade->addWidget(lblMensagem, 0, 0, 1, 2);
    grade->addWidget(lblUsuario, 1, 0);
    grade->addWidget(edtUsuario, 1, 1);
    grade->addWidget(lblSenha, 2, 0);
    grade->addWidget(edtSenha, 2, 1);
    grade->addWidget(lblSenha2, 3, 0);
    grade->addWidget(edtSenha2, 3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    grade->addLayout(botoes, 4, 0, 1, 2);
    grade->setColumnMinimumWidth(1, 180);
    setTabOrder(edtUsuario, edtSenha);
    setTabOrder(edtSenha, edtSenha2);
    setTabOrder(edtSenha2, btnOK);
    setTabOrder(btnOK, btnCancelar);

    OnClick(btnOK, [this] { btnOKClick(); });
    OnClick(btnCancelar, [this] { btnCancelarClick(); });

    // Read once, when the window is built; confirmarMudanca uses it to refuse a new password equal
    // to the current one.
    SenhaAtual = senhaDoUsuarioLogado();
    // The window starts in password-change mode; Autorizar switches it to authorization
    // afterwards.
    SetCodigoAcesso(QString());
}

TfrmSenha::~TfrmSenha() = default;

void TfrmSenha::SetCodigoAcesso(const QString &codigo)
{
    m_codigoAcesso = codigo;
    // An empty code means password change; any other code means authorization for that access
    // code.
    const bool autorizacao = !codigo.isEmpty();
    setWindowTitle(autorizacao ? QStringLiteral("Autorização") : QStringLiteral("Mudança de Senha"));
    lblMensagem->setText(autorizacao ? QStringLiteral("Digite o usuário e a senha de quem autoriza:")
                                     : QStringLiteral("Digite abaixo a sua nova senha:"));
    lblUsuario->setVisible(autorizacao);
    edtUsuario->setVisible(autorizacao);
    lblSenha2->setVisible(!autorizacao);
    edtSenha2->setVisible(!autorizacao);
    // Resized because hiding or showing a row of the grid changes the height the window needs.
    adjustSize();
}

void TfrmSenha::FormShow()
{
    TmstMaster::FormShow();
    (m_codigoAcesso.isEmpty() ? edtSenha : edtUsuario)->setFocus();
}

void TfrmSenha::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (!ClicarBotaoComEnter(key))
        TmstMaster::FormKeyDown(key, modifiers);
}

void TfrmSenha::btnOKClick()
{
    if (m_codigoAcesso.isEmpty())
        confirmarMudanca();
    else
        confirmarAutorizacao();
}

void TfrmSenha::btnCancelarClick()
{
    reject();
}

void TfrmSenha::recusar(DialogService::Kind tipo, const QString &mensagem, QLineEdit *foco)
{
    Dialogs().Message(tipo, mensagem, DialogService::Ok);
    foco->setFocus();
    foco->selectAll();
    // The field is focused and its text selected before Abort, so the user can retype it at once.
    Abort();
}

void TfrmSenha::confirmarMudanca()
{
    const QString nova = edtSenha->text();
    // An empty password is refused only when NovaSenhaVazia is Recusada; otherwise it goes on to
    // the checks below.
    if (nova.isEmpty() && NovaSenhaVazia == SenhaVazia::Recusada)
        recusar(DialogService::Kind::Plain, QStringLiteral("A SENHA DIGITADA NÃO PODE FICAR EM BRANCO."), edtSenha);
    // The typed password is compared with the stored one through SenhaConfere, not by plain text
    // equality.
    if (SenhaConfere(nova, SenhaAtual))
        recusar(DialogService::Kind::Plain, QStringLiteral("A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR."),
                edtSenha);
    // The confirmation is checked last; on a mismatch, focus goes back to the first password
    // field, not to the confirmation.
    if (nova != edtSenha2->text())
        recusar(DialogService::Kind::Plain, QStringLiteral("AS SENHAS DIGITADAS NÃO COINCIDEM."), edtSenha);
    accept();
}

void TfrmSenha::confirmarAutorizacao()
{
    TdtmSistema &sistema = *dtmSistema();
    // Every user is read, and the fields below come from the query's current row, the one
    // LocalizarUsuario leaves it on.
    Query usuarios(sistema.IBODatabase);
    usuarios.SetSQL(QStringLiteral("SELECT ID_USUARIO, TX_NOME, TX_USUARIO, TX_SENHA, ID_GRUPO, TP_BLOQUEADA, "
                                   "TP_DESATIVADA FROM SIS_USUARIOS"));
    usuarios.Open();
    const auto campo = [&](const char *nome) { return usuarios.FieldByName(QString::fromLatin1(nome)).AsString(); };
    if (!LocalizarUsuario(usuarios, edtUsuario->text()))
        recusar(DialogService::Kind::Warning, QStringLiteral("USUÁRIO INEXISTENTE"), edtUsuario);
    // The checks run in this order: the user exists, the password matches, the account is not
    // blocked, the account is not disabled, and the group has the right to m_codigoAcesso.
    if (!SenhaConfere(edtSenha->text(), campo("TX_SENHA")))
        recusar(DialogService::Kind::Warning, QStringLiteral("SENHA INCORRETA"), edtSenha);
    if (campo("TP_BLOQUEADA") == u"S")
        recusar(DialogService::Kind::Warning, QStringLiteral("Conta de usuário bloqueada"), edtUsuario);
    if (campo("TP_DESATIVADA") == u"S")
        recusar(DialogService::Kind::Warning, QStringLiteral("Conta de usuário desativada"), edtUsuario);
    const int grupo = usuarios.FieldByName(QStringLiteral("ID_GRUPO")).AsInteger();
    // The rights checked are those of the authorizer's group, not the logged user's IdGrupo.
    // TemAcesso grants the access when it does not find the code, the group or a rights row for
    // them.
    if (!sistema.TemAcesso(m_codigoAcesso, grupo))
        recusar(DialogService::Kind::Warning,
                QStringLiteral("Este usuário não tem permissão para autorizar esta operação."), edtUsuario);
    // The authorizer's id and name are kept on the window for a caller that still holds it.
    IdUsuarioAutorizador = usuarios.FieldByName(QStringLiteral("ID_USUARIO")).AsInteger();
    NomeUsuarioAutorizador = campo("TX_NOME");
    // Each granted authorization is logged with the access code, the authorizer's name, login and
    // id, and the logged user's name and id.
    sistema.GravarLog(sistema.Modulo, sistema.Versao,
                      QStringLiteral("Autorização do acesso %1 concedida por %2 (%3, código %4) ao usuário %5 "
                                     "(código %6).")
                          .arg(m_codigoAcesso, NomeUsuarioAutorizador, campo("TX_USUARIO"))
                          .arg(IdUsuarioAutorizador)
                          .arg(sistema.NomeUsuario)
                          .arg(sistema.IdUsuario));
    accept();
}

std::optional<QString> TfrmSenha::PedirNovaSenha(QWidget *owner, SenhaVazia vazia)
{
    // From here mostrarELer owns the window, and the lambda reads the typed password before the
    // window is deleted.
    auto *janela = new TfrmSenha(owner);
    janela->NovaSenhaVazia = vazia;
    return mostrarELer(janela, [](int resultado, TfrmSenha &janela) -> std::optional<QString> {
        // Any result other than Accepted gives nullopt. An accepted window gives the new password,
        // which can be empty when NovaSenhaVazia lets it through.
        if (resultado != QDialog::Accepted)
            return std::nullopt;
        return janela.edtSenha->text();
    });
}

bool TfrmSenha::Autorizar(QWidget *owner, const QString &codigoAcesso)
{
    auto *janela = new TfrmSenha(owner);
    // The code is set before the modal showing, so the window opens in authorization mode. A true
    // result means confirmarAutorizacao reached accept.
    janela->SetCodigoAcesso(codigoAcesso);
    return mostrarELer(janela, [](int resultado, TfrmSenha &) { return resultado == QDialog::Accepted; });
}
