/*
 * Tests the login dialog against the users of a real system database. SetUp fills that database
 * with cases for name case, blocked, disabled and old accounts, and forced password changes. abrir
 * shows a new dialog, and entrar types a name and password and clicks OK. Answers to message boxes
 * are queued on the scripted dialog service before the action that opens the box. Modal windows
 * are answered through RespostasModais, and ScopedTerminador records the exit codes the program
 * asks for instead of ending. QPointer becomes null when a dialog is deleted, so the tests use it
 * to tell whether a closed dialog was freed.
 */
#include "core/JanelasModaisTestSupport.h"
#include "core/SistemaTestSupport.h"
#include "core/UsuariosTestSupport.h"
#include "support/WindowTesting.h"

#include "app/ufrmLogin.h"
#include "core/ufrmSenha.h"
#include "platform/base/UserSettings.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Builds QStrings from the accented literals as UTF-8, so expected messages compare with their
// accents intact.
QString textoUtf8(const char *texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

// The users of a shop: names stored in upper, lower and mixed case, a
// blocked and a disabled account, a password of an older database still as
// typed, and a user who must change the password at the next login.
class LoginTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        TdtmSistema &s = sistema();
        Connection &c = database().connection();
        InserirGrupo(c, 10, "VENDAS");
        InserirUsuario(c, {11, "JOAO", "Segredo", 10, textoUtf8("JOÃO DA SILVA")});
        InserirUsuario(c, {12, "maria", "m1", 10});
        InserirUsuario(c, {13, "PeDro", "p1", 10});
        UsuarioTeste bloqueado{14, "BLOQ", "b1", 10};
        bloqueado.bloqueada = "S";
        InserirUsuario(c, bloqueado);
        UsuarioTeste desativado{15, "DESAT", "d1", 10};
        desativado.desativada = "S";
        InserirUsuario(c, desativado);
        UsuarioTeste antigo{16, "ANTIGO", "Velha", 10};
        antigo.senhaEmClaro = true;
        InserirUsuario(c, antigo);
        UsuarioTeste troca{17, "TROCA", "atual", 10};
        troca.alterarLogon = "S";
        InserirUsuario(c, troca);
        // Only user 13 gets an employee and the "S" flags. The other users keep the defaults,
        // which LoginFillsTheLoginState checks against JOAO.
        executar("UPDATE SIS_USUARIOS SET ID_FUNCIONARIO = 7, TP_CENTROSCUSTO = 'S', TP_AVISO_BACKUP = 'S' "
                 "WHERE ID_USUARIO = 13");
        // The rows were written with plain SQL, so the system's user table is refreshed before any
        // login reads it.
        s.tblUsuarios.Refresh();
    }

    // The dialog has no parent. The QPointer turns null once the dialog is deleted, which is how
    // the tests see that a closed dialog was freed.
    static QPointer<TfrmLogin> abrir()
    {
        QPointer<TfrmLogin> login = new TfrmLogin;
        ShowActive(*login);
        return login;
    }

    // Fills both fields and clicks OK directly, bypassing the keyboard path that the Enter tests
    // cover.
    static void entrar(TfrmLogin &login, const QString &nome, const QString &senha)
    {
        login.edtNome->setText(nome);
        login.edtSenha->setText(senha);
        login.btnOK->click();
    }

    // Returns an empty string when no row matches, because QStringList::value(0) on an empty list
    // gives an empty string.
    QString senhaGravada(int id)
    {
        return valores(QString("SELECT TX_SENHA FROM SIS_USUARIOS WHERE ID_USUARIO = %1").arg(id)).value(0);
    }
};

TEST_F(LoginTest, TheDialogAsShown)
{
    QPointer<TfrmLogin> login = abrir();
    EXPECT_EQ(login->windowTitle(), "Acesso ao Sistema");
    EXPECT_EQ(login->btnOK->text(), "&OK");
    EXPECT_EQ(login->btnCancelar->text(), "&Cancelar");
    EXPECT_EQ(login->edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(QApplication::focusWidget(), login->edtNome);
    EXPECT_EQ(login->edtNome->text(), "");
    EXPECT_EQ(frmLogin(), login.data());
}

TEST_F(LoginTest, UserFoundInUpperCaseLowerCaseOrAsTypedAndPasswordInAnyCase)
{
    struct Caso {
        const char *nome;
        const char *senha;
        int usuario;          // 0: refused
        const char *mensagem; // of a refusal
    };
    const Caso casos[] = {
        {"joao", "Segredo", 11, ""},  // the upper-case try
        {"JOAO", "SEGREDO", 11, ""},
        {"Joao", "segredo", 11, ""},
        {"MARIA", "M1", 12, ""},      // the lower-case try
        {"Maria", "m1", 12, ""},
        {"PeDro", "p1", 13, ""},      // mixed case only as typed
        {"pedro", "p1", 0, "USUÁRIO INEXISTENTE"},
        {"PEDRO", "p1", 0, "USUÁRIO INEXISTENTE"},
        {" JOAO", "Segredo", 0, "USUÁRIO INEXISTENTE"}, // not trimmed
        {"JOAO", "Segred", 0, "SENHA INCORRETA"},
        {"JOAO", "", 0, "SENHA INCORRETA"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Resets the logged user, so a success in one case cannot make the next case look
        // successful.
        sistema().IdUsuario = 0;
        QPointer<TfrmLogin> login = abrir();
        // Only a refusal opens a warning, so only a refused case queues an answer. An unused
        // answer would be left over for the next case.
        if (caso.usuario == 0)
            dialogs->Answer(DialogService::Ok);
        entrar(*login, caso.nome, caso.senha);
        if (caso.usuario == 0) {
            EXPECT_EQ(dialogs->lastText(), textoUtf8(caso.mensagem));
            EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
            ASSERT_TRUE(login && login->isVisible());
            EXPECT_EQ(login->Falhas(), 1);
            EXPECT_EQ(sistema().IdUsuario, 0);
            // A refused dialog stays open, so it is deleted here. The successful ones are freed by
            // FreeClosedWindows below.
            login->SetFreeOnClose(true);
            delete login.data();
        } else {
            EXPECT_EQ(sistema().IdUsuario, caso.usuario);
            EXPECT_EQ(sistema().tblUsuarios.FieldByName("ID_USUARIO").AsInteger(), caso.usuario);
            EXPECT_TRUE(login.isNull() || !login->isVisible());
        }
        FreeClosedWindows();
    }
    EXPECT_FALSE(terminador.encerrou());
}

TEST_F(LoginTest, LoginFillsTheLoginState)
{
    QPointer<TfrmLogin> login = abrir();
    // The password "segredo" was stored as "Segredo", so this login also shows that the password
    // match ignores case.
    entrar(*login, "JOAO", "segredo");
    TdtmSistema &s = sistema();
    EXPECT_EQ(s.IdGrupo, 10);
    EXPECT_EQ(s.IdUsuario, 11);
    EXPECT_EQ(s.NomeUsuario, textoUtf8("JOÃO DA SILVA"));
    EXPECT_EQ(s.CentrosCusto, "N");
    EXPECT_EQ(s.AvisoBackup, "N");
    EXPECT_TRUE(s.IdFuncionario.isNull());
    FreeClosedWindows();
    // Closing after a successful login frees the dialog, so the QPointer is null once closed
    // windows are freed.
    EXPECT_TRUE(login.isNull());

    login = abrir();
    entrar(*login, "PeDro", "P1");
    EXPECT_EQ(s.IdUsuario, 13);
    EXPECT_EQ(s.CentrosCusto, "S");
    EXPECT_EQ(s.AvisoBackup, "S");
    EXPECT_EQ(s.IdFuncionario.toInt(), 7);

    // A failed login changes nothing of the last one.
    login = abrir();
    dialogs->Answer(DialogService::Ok);
    entrar(*login, "JOAO", "errada");
    EXPECT_EQ(s.IdUsuario, 13);
    // The failed try as JOAO leaves the state of the earlier PeDro login as it was, including the
    // name shown.
    EXPECT_EQ(s.NomeUsuario, "PeDro");
}

TEST_F(LoginTest, TheThirdFailureEndsTheProgram)
{
    QPointer<TfrmLogin> login = abrir();
    // Two answers are queued, one for each of the first two refusals. The third refusal gets its
    // own answer below.
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    entrar(*login, "JOAO", "x");
    // Focus goes to the field that was wrong: the password after a wrong password, the name after
    // an unknown user.
    EXPECT_EQ(QApplication::focusWidget(), login->edtSenha);
    entrar(*login, "FULANO", "x");
    EXPECT_EQ(QApplication::focusWidget(), login->edtNome);
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_EQ(login->Falhas(), 2);
    dialogs->Answer(DialogService::Ok);
    entrar(*login, "maria", "x");
    EXPECT_EQ(dialogs->texts(), QStringList({"SENHA INCORRETA", textoUtf8("USUÁRIO INEXISTENTE"), "SENHA INCORRETA"}));
    // Only the third failure asks the program to end, with code 1.
    EXPECT_EQ(terminador.codigos(), std::vector<int>{1});
    EXPECT_EQ(sistema().IdUsuario, 0);
}

TEST_F(LoginTest, FailuresCountAgainEachTimeTheDialogIsShown)
{
    QPointer<TfrmLogin> login = abrir();
    // Two failures and then a success on the same dialog. The next dialog must start again from
    // zero failures.
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    entrar(*login, "JOAO", "x");
    entrar(*login, "JOAO", "y");
    entrar(*login, "JOAO", "Segredo");
    EXPECT_EQ(sistema().IdUsuario, 11);
    FreeClosedWindows();

    login = abrir();
    EXPECT_EQ(login->Falhas(), 0);
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    entrar(*login, "JOAO", "x");
    entrar(*login, "JOAO", "y");
    // Two more failures on the new dialog are still below the limit of three, so the program keeps
    // running.
    EXPECT_FALSE(terminador.encerrou());
}

TEST_F(LoginTest, BlockedAndDisabledAccountsEndTheProgram)
{
    struct Caso {
        const char *nome;
        const char *senha;
        const char *mensagem;
        bool encerra;
    };
    const Caso casos[] = {
        {"BLOQ", "b1", "Conta de usuário bloqueada", true},
        {"DESAT", "D1", "Conta de usuário desativada", true},
        // The password is checked first.
        {"BLOQ", "errada", "SENHA INCORRETA", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case has its own terminator, so the exit codes checked belong to that case alone.
        ScopedTerminador fim;
        QPointer<TfrmLogin> login = abrir();
        dialogs->Answer(DialogService::Ok);
        entrar(*login, caso.nome, caso.senha);
        EXPECT_EQ(dialogs->lastText(), textoUtf8(caso.mensagem));
        EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
        EXPECT_EQ(fim.codigos(), caso.encerra ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(sistema().IdUsuario, 0);
        delete login.data();
    }
}

TEST_F(LoginTest, EscCancelOrClosingWithoutLoginEndTheProgram)
{
    // Escape, the Cancel button and closing the window are the three exits tested. Each ends the
    // program with code 0 and shows no message.
    const std::function<void(TfrmLogin &)> saidas[] = {
        [](TfrmLogin &) { PressKey(Qt::Key_Escape); },
        [](TfrmLogin &login) { login.btnCancelar->click(); },
        [](TfrmLogin &login) { login.close(); },
    };
    for (const auto &sair : saidas) {
        ScopedTerminador fim;
        QPointer<TfrmLogin> login = abrir();
        sair(*login);
        EXPECT_EQ(fim.codigos(), std::vector<int>{0});
        FreeClosedWindows();
        EXPECT_TRUE(login.isNull());
    }
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(LoginTest, EnterMovesToTheNextControlAndClicksTheFocusedButton)
{
    QPointer<TfrmLogin> login = abrir();
    // Typing goes to the focused widget. Since the dialog opens with focus on the name, the text
    // lands in that field.
    TypeText("maria");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), login->edtSenha);
    TypeText("m1");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), login->btnOK);
    EXPECT_EQ(sistema().IdUsuario, 0);
    // Enter on the focused OK button clicks it. Only then does the login happen, as IdUsuario
    // shows.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(sistema().IdUsuario, 12);
}

// After a refusal the field to retype comes selected: what the user types
// replaces the refused text instead of being added to it.
TEST_F(LoginTest, TextTypedAfterARefusalReplacesTheRefusedOne)
{
    QPointer<TfrmLogin> login = abrir();
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    TypeText("FULANO");
    // Enter moves from the name to the password field. After "x", the first Enter moves to OK and
    // the second one clicks it.
    PressKey(Qt::Key_Return);
    TypeText("x");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialogs->lastText(), textoUtf8("USUÁRIO INEXISTENTE"));
    EXPECT_EQ(QApplication::focusWidget(), login->edtNome);
    TypeText("maria");
    EXPECT_EQ(login->edtNome->text(), "maria");

    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), login->edtSenha);
    TypeText("errada");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialogs->lastText(), "SENHA INCORRETA");
    EXPECT_EQ(QApplication::focusWidget(), login->edtSenha);
    TypeText("m1");
    EXPECT_EQ(login->edtSenha->text(), "m1");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(sistema().IdUsuario, 12);
    EXPECT_FALSE(terminador.encerrou());
}

TEST_F(LoginTest, TheNameTypedLastIsKeptAlsoWhenTheLoginFails)
{
    QPointer<TfrmLogin> login = abrir();
    // The name is saved even though this login fails, and the next dialog fills it in from the
    // same settings key.
    dialogs->Answer(DialogService::Ok);
    entrar(*login, "fulano", "x");
    UserSettings registro;
    ASSERT_TRUE(registro.OpenKey("Software\\Velquora", false));
    EXPECT_EQ(registro.ReadString("Usuario"), "fulano");
    delete login.data();

    login = abrir();
    EXPECT_EQ(login->edtNome->text(), "fulano");
    entrar(*login, "maria", "m1");
    EXPECT_EQ(registro.ReadString("Usuario"), "maria");
}

TEST_F(LoginTest, APasswordStoredAsTypedIsAcceptedOnceAndStoredAsAHash)
{
    // User 16 was inserted with its password in clear text. The first login accepts it in any case
    // and rewrites it as a hash, which SenhaConfere then matches in any case ("velha").
    ASSERT_EQ(senhaGravada(16), "Velha");
    QPointer<TfrmLogin> login = abrir();
    entrar(*login, "antigo", "VELHA");
    EXPECT_EQ(sistema().IdUsuario, 16);
    const QString gravada = senhaGravada(16);
    EXPECT_FALSE(SenhaEmTextoClaro(gravada));
    EXPECT_TRUE(SenhaConfere("velha", gravada));
    EXPECT_FALSE(SenhaConfere("outra", gravada));
}

TEST_F(LoginTest, ForcedPasswordChangeRefusesTheCurrentPassword)
{
    // Two refusals are queued: "atual", and "ATUAL", which counts as the same password because
    // case is ignored. The third try, "Nova#1", is taken.
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    RespostasModais respostas({[](QWidget *janela) {
        auto *senha = qobject_cast<TfrmSenha *>(janela);
        ASSERT_NE(senha, nullptr);
        for (const char *tentativa : {"atual", "ATUAL", "Nova#1"}) {
            senha->edtSenha->setText(tentativa);
            senha->edtSenha2->setText(tentativa);
            senha->btnOK->click();
        }
    }});
    QPointer<TfrmLogin> login = abrir();
    entrar(*login, "TROCA", "atual");
    EXPECT_EQ(respostas.janelas(), QStringList{"frmSenha"});
    EXPECT_EQ(dialogs->texts(), QStringList(2, textoUtf8("A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR.")));
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_EQ(sistema().IdUsuario, 17);
    const QString gravada = senhaGravada(17);
    EXPECT_TRUE(SenhaConfere("nova#1", gravada));
    EXPECT_FALSE(SenhaConfere("atual", gravada));
    EXPECT_EQ(valores("SELECT TP_ALTERAR_LOGON FROM SIS_USUARIOS WHERE ID_USUARIO = 17"), QStringList{"N"});
    // The change fills no TX_SENHA2 for any user.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM SIS_USUARIOS WHERE TX_SENHA2 IS NOT NULL"), QStringList{"0"});
}

TEST_F(LoginTest, ForcedPasswordChangeCancelledEndsTheProgram)
{
    // Cancelling the change ends the program with code 0. The flag stays "S" and the old password
    // still works, so the next login asks again.
    RespostasModais respostas({[](QWidget *janela) { qobject_cast<TfrmSenha *>(janela)->btnCancelar->click(); }});
    QPointer<TfrmLogin> login = abrir();
    entrar(*login, "TROCA", "atual");
    EXPECT_TRUE(respostas.todasUsadas());
    EXPECT_EQ(terminador.codigos(), std::vector<int>{0});
    EXPECT_EQ(valores("SELECT TP_ALTERAR_LOGON FROM SIS_USUARIOS WHERE ID_USUARIO = 17"), QStringList{"S"});
    EXPECT_TRUE(SenhaConfere("atual", senhaGravada(17)));
}

TEST_F(LoginTest, ForcedPasswordChangeRefusesAnEmptyPassword)
{
    // Only the empty try is refused, so a single answer is queued.
    dialogs->Answer(DialogService::Ok);
    RespostasModais respostas({[](QWidget *janela) {
        auto *senha = qobject_cast<TfrmSenha *>(janela);
        ASSERT_NE(senha, nullptr);
        for (const char *tentativa : {"", "Nova#1"}) {
            senha->edtSenha->setText(tentativa);
            senha->edtSenha2->setText(tentativa);
            senha->btnOK->click();
        }
    }});
    QPointer<TfrmLogin> login = abrir();
    entrar(*login, "TROCA", "atual");
    EXPECT_EQ(dialogs->texts(), QStringList{textoUtf8("A SENHA DIGITADA NÃO PODE FICAR EM BRANCO.")});
    EXPECT_TRUE(respostas.todasUsadas());
    EXPECT_TRUE(SenhaConfere("nova#1", senhaGravada(17)));
    EXPECT_EQ(valores("SELECT TP_ALTERAR_LOGON FROM SIS_USUARIOS WHERE ID_USUARIO = 17"), QStringList{"N"});
}

// A user whose stored password is empty (as typed, NULL, or a hash of the
// empty password) logs in with an empty password and must then choose one.
TEST_F(LoginTest, AnEmptyStoredPasswordLeadsToTheForcedChange)
{
    UsuarioTeste vazio{20, "VAZIO", "", 10};
    vazio.senhaEmClaro = true;
    InserirUsuario(database().connection(), vazio);
    InserirUsuario(database().connection(), {21, "HASHVAZIO", "", 10});
    InserirUsuario(database().connection(), {22, "NULO", "x", 10});
    executar("UPDATE SIS_USUARIOS SET TX_SENHA = NULL WHERE ID_USUARIO = 22");
    sistema().tblUsuarios.Refresh();
    struct Caso {
        const char *nome;
        int id;
    };
    // The three kinds of empty password are an empty string stored in clear, a hash of the empty
    // string, and NULL. Each goes through a cancelled change first and then an accepted one.
    for (const Caso &caso : {Caso{"VAZIO", 20}, Caso{"HASHVAZIO", 21}, Caso{"NULO", 22}}) {
        SCOPED_TRACE(caso.nome);
        // Cancelled, the change ends the program and the password stays empty.
        {
            ScopedTerminador fim;
            RespostasModais respostas({[](QWidget *janela) { qobject_cast<TfrmSenha *>(janela)->btnCancelar->click(); }});
            QPointer<TfrmLogin> login = abrir();
            entrar(*login, caso.nome, "");
            EXPECT_TRUE(respostas.todasUsadas());
            EXPECT_EQ(fim.codigos(), std::vector<int>{0});
            EXPECT_TRUE(SenhaConfere("", senhaGravada(caso.id)));
            FreeClosedWindows();
        }
        // This time the change is taken, so the user logs in and the empty password no longer
        // matches.
        RespostasModais respostas({[](QWidget *janela) {
            auto *senha = qobject_cast<TfrmSenha *>(janela);
            senha->edtSenha->setText("Nova#2");
            senha->edtSenha2->setText("Nova#2");
            senha->btnOK->click();
        }});
        QPointer<TfrmLogin> login = abrir();
        entrar(*login, caso.nome, "");
        EXPECT_TRUE(respostas.todasUsadas());
        EXPECT_EQ(sistema().IdUsuario, caso.id);
        EXPECT_TRUE(SenhaConfere("nova#2", senhaGravada(caso.id)));
        EXPECT_FALSE(SenhaConfere("", senhaGravada(caso.id)));
        FreeClosedWindows();
    }
    EXPECT_FALSE(terminador.encerrou());
    // A password that is not empty goes straight in, with no change.
    QPointer<TfrmLogin> login = abrir();
    entrar(*login, "VAZIO", "nova#2");
    EXPECT_EQ(sistema().IdUsuario, 20);
    // No TfrmSenha is open, which shows that no forced change was asked for.
    for (QWidget *janela : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmSenha *>(janela), nullptr);
}

TEST_F(LoginTest, WithoutUsersTheDialogClosesAndTheProgramEnds)
{
    // With no users at all, showing the dialog closes it by itself. The dialog is freed and the
    // program ends with code 0.
    executar("DELETE FROM SIS_USUARIOS");
    sistema().tblUsuarios.Refresh();
    QPointer<TfrmLogin> login = new TfrmLogin;
    login->show();
    FreeClosedWindows();
    EXPECT_TRUE(login.isNull());
    EXPECT_EQ(terminador.codigos(), std::vector<int>{0});
}
