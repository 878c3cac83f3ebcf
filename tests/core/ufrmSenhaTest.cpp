/*
 * Tests TfrmSenha in its two uses: changing the logged user's password, typed twice, and
 * authorising an access code with another user's name and password. The fixture seeds two groups
 * with opposite rights on one code, a user of each group, and a blocked and a deactivated user. It
 * then refreshes the module's cached tables and logs in as the cashier. Messages go through the
 * scripted dialog service, whose answers each test queues before the click that shows them. The
 * static PedirNovaSenha and Autorizar are driven by queued callbacks that act on the modal window.
 */
#include "JanelasModaisTestSupport.h"
#include "SistemaTestSupport.h"
#include "UsuariosTestSupport.h"
#include "support/WindowTesting.h"

#include "core/ufrmSenha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The access code every authorisation test checks; only group 10 has it granted.
const QString CodigoDesconto = QStringLiteral("GPO.16.93.98");

} // namespace

// Two groups, one entitled to the discount authorisation and one not, their
// users, and the logged user (a cashier).
class SenhaTest : public SistemaTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the database exists before the rows below are inserted.
        SistemaTest::SetUp();
        TdtmSistema &s = sistema();
        Connection &c = database().connection();
        InserirGrupo(c, 10, "GERENTES");
        InserirGrupo(c, 20, "CAIXAS");
        DefinirDireito(c, 10, CodigoDesconto, "S");
        DefinirDireito(c, 20, CodigoDesconto, "N");
        InserirUsuario(c, {101, "GERENTE", "Chefe", 10, "ANA GERENTE"});
        InserirUsuario(c, {102, "CAIXA", "caixa1", 20, "BIA CAIXA"});
        // The blocked and deactivated users are in the granted group 10, so their refusals come
        // from the account state, not from the rights.
        UsuarioTeste bloqueado{103, "BLOQUEADO", "b", 10};
        bloqueado.bloqueada = "S";
        InserirUsuario(c, bloqueado);
        UsuarioTeste desativado{104, "DESATIVADO", "d", 10};
        desativado.desativada = "S";
        InserirUsuario(c, desativado);
        // The rows went in by plain SQL, so the module's cached tables are refreshed before the
        // dialog reads them.
        s.tblGrupos.Refresh();
        s.tblAcessos.Refresh();
        s.tblUsuarios.Refresh();
        // Logs in as the cashier of group 20, which lacks the right.
        s.IdUsuario = 102;
        s.NomeUsuario = "BIA CAIXA";
        s.IdGrupo = 20;
    }

    // Types into the dialog and clicks OK, answering the message it shows.
    static void confirmar(TfrmSenha &janela, const QString &usuario, const QString &senha, const QString &senha2)
    {
        // All three fields are set in either mode; in authorisation mode the confirmation is
        // hidden and, as a later test shows, ignored.
        janela.edtUsuario->setText(usuario);
        janela.edtSenha->setText(senha);
        janela.edtSenha2->setText(senha2);
        janela.btnOK->click();
    }
};

TEST_F(SenhaTest, PasswordChangeRefusesTheCurrentPasswordInAnyCaseAndDifferentEntries)
{
    QPointer<TfrmSenha> janela = new TfrmSenha;
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Mudança de Senha"));
    EXPECT_EQ(janela->lblMensagem->text(), "Digite abaixo a sua nova senha:");
    EXPECT_EQ(janela->lblSenha2->text(), QString::fromUtf8("Confirmação da Senha"));
    EXPECT_EQ(janela->edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(janela->edtSenha2->echoMode(), QLineEdit::Password);
    ShowActive(*janela);
    // In password-change mode the focus starts on the new password and the user field is hidden.
    EXPECT_EQ(QApplication::focusWidget(), janela->edtSenha);
    EXPECT_FALSE(janela->edtUsuario->isVisible());
    EXPECT_TRUE(janela->edtSenha2->isVisible());

    struct Caso {
        const char *senha;
        const char *confirmacao;
        const char *mensagem;
    };
    // Each refusal shows a Plain message, keeps the window open and puts the focus back on the
    // first password field.
    const Caso recusas[] = {
        {"caixa1", "caixa1", "A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR."},
        // The login takes it in any case: a change of case alone is no new password.
        {"CAIXA1", "CAIXA1", "A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR."},
        {"nova1", "Nova1", "AS SENHAS DIGITADAS NÃO COINCIDEM."},
        {"nova1", "", "AS SENHAS DIGITADAS NÃO COINCIDEM."},
    };
    for (const Caso &caso : recusas) {
        // One answer is queued before each click, since each refusal shows exactly one message.
        dialogs->Answer(DialogService::Ok);
        confirmar(*janela, QString(), caso.senha, caso.confirmacao);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(caso.mensagem)) << caso.senha;
        EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Plain);
        ASSERT_TRUE(janela->isVisible()) << caso.senha;
        EXPECT_EQ(QApplication::focusWidget(), janela->edtSenha);
    }
    confirmar(*janela, QString(), "nova1", "nova1");
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    // The matching pair is accepted without a message, so the four messages shown are the four
    // refusals.
    EXPECT_EQ(dialogs->shown().size(), 4u);
    FreeClosedWindows();
    EXPECT_TRUE(janela.isNull());
}

// After a refusal the password comes selected: what the user types replaces
// the refused text instead of being added to it.
TEST_F(SenhaTest, TextTypedAfterARefusalReplacesTheRefusedOne)
{
    QPointer<TfrmSenha> janela = new TfrmSenha;
    ShowActive(*janela);
    dialogs->Answer(DialogService::Ok);
    // Return moves the focus on field by field, and the last Return clicks OK with the old
    // password typed twice.
    TypeText("caixa1");
    PressKey(Qt::Key_Return);
    TypeText("caixa1");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("A SENHA DIGITADA NÃO PODE SER IGUAL A SENHA ANTERIOR."));
    EXPECT_EQ(QApplication::focusWidget(), janela->edtSenha);
    TypeText("nova1");
    // Had the refused text not been selected, the field would read "caixa1nova1".
    EXPECT_EQ(janela->edtSenha->text(), "nova1");
    PressKey(Qt::Key_Return);
    TypeText("nova1");
    EXPECT_EQ(janela->edtSenha2->text(), "nova1");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    // Only the one refusal showed a message.
    EXPECT_EQ(dialogs->shown().size(), 1u);
    FreeClosedWindows();
}

// Only the forced change at login refuses an empty password; the dialog's
// other uses take it as before.
TEST_F(SenhaTest, AnEmptyPasswordIsRefusedOnlyWhenAskedFor)
{
    // Runs the same dialog twice, once accepting and once refusing an empty password, each with
    // its own scripted dialogs.
    for (const auto vazia : {TfrmSenha::SenhaVazia::Aceita, TfrmSenha::SenhaVazia::Recusada}) {
        const bool recusa = vazia == TfrmSenha::SenhaVazia::Recusada;
        SCOPED_TRACE(recusa);
        ScopedScriptedDialogs dialogos;
        if (recusa)
            dialogos->Answer(DialogService::Ok);
        // The callback clicks OK with both fields empty; if the dialog refused and stayed open, it
        // cancels so that PedirNovaSenha returns.
        RespostasModais respostas({[](QWidget *janela) {
            auto *senha = qobject_cast<TfrmSenha *>(janela);
            senha->btnOK->click();
            if (senha->isVisible())
                senha->btnCancelar->click();
        }});
        const std::optional<QString> nova = TfrmSenha::PedirNovaSenha(nullptr, vazia);
        EXPECT_TRUE(respostas.todasUsadas());
        if (recusa) {
            EXPECT_EQ(nova, std::nullopt);
            EXPECT_EQ(dialogos->texts(), QStringList{QString::fromUtf8("A SENHA DIGITADA NÃO PODE FICAR EM BRANCO.")});
            EXPECT_EQ(dialogos->shown().back().kind, DialogService::Kind::Plain);
        } else {
            // An accepted empty password comes back as an empty string, not as nullopt.
            EXPECT_EQ(nova, std::optional<QString>(QString()));
            EXPECT_TRUE(dialogos->shown().empty());
        }
    }
}

TEST_F(SenhaTest, PedirNovaSenhaGivesTheNewPasswordOrNothing)
{
    {
        RespostasModais respostas({[](QWidget *janela) {
            auto *senha = qobject_cast<TfrmSenha *>(janela);
            senha->edtSenha->setText("Outra#2");
            senha->edtSenha2->setText("Outra#2");
            senha->btnOK->click();
        }});
        EXPECT_EQ(TfrmSenha::PedirNovaSenha(nullptr), std::optional<QString>("Outra#2"));
        EXPECT_TRUE(respostas.todasUsadas());
    }
    {
        RespostasModais respostas({[](QWidget *janela) {
            auto *senha = qobject_cast<TfrmSenha *>(janela);
            senha->edtSenha->setText("Outra#2");
            senha->edtSenha2->setText("Outra#2");
            senha->btnCancelar->click();
        }});
        // Cancel returns nullopt even though matching entries were typed.
        EXPECT_EQ(TfrmSenha::PedirNovaSenha(nullptr), std::nullopt);
    }
    {
        // Esc closes the dialog with no result, just as Cancel does.
        RespostasModais respostas({[](QWidget *) { PressKey(Qt::Key_Escape); }});
        EXPECT_EQ(TfrmSenha::PedirNovaSenha(nullptr), std::nullopt);
    }
    FreeClosedWindows();
    // After closed windows are freed, no TfrmSenha remains at top level: each window that
    // PedirNovaSenha opens is freed.
    for (QWidget *janela : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmSenha *>(janela), nullptr);
}

TEST_F(SenhaTest, AuthorisationNeedsAnEntitledUsersPasswordAndIsLogged)
{
    QPointer<TfrmSenha> janela = new TfrmSenha;
    // Setting an access code switches the dialog to authorisation: another title, the user field
    // shown and the confirmation hidden.
    janela->SetCodigoAcesso(CodigoDesconto);
    EXPECT_EQ(janela->CodigoAcesso(), CodigoDesconto);
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Autorização"));
    ShowActive(*janela);
    EXPECT_TRUE(janela->edtUsuario->isVisible());
    EXPECT_FALSE(janela->edtSenha2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), janela->edtUsuario);

    struct Caso {
        const char *usuario;
        const char *senha;
        const char *mensagem;
    };
    // Each refusal shows a Warning, keeps the window open and records no authoriser.
    const Caso recusas[] = {
        {"NINGUEM", "x", "USUÁRIO INEXISTENTE"},
        {"gerente", "errada", "SENHA INCORRETA"},
        // Two matching entries are no authorisation: the logged cashier's own
        // password does not authorise.
        {"caixa", "caixa1", "Este usuário não tem permissão para autorizar esta operação."},
        {"bloqueado", "b", "Conta de usuário bloqueada"},
        {"desativado", "d", "Conta de usuário desativada"},
    };
    for (const Caso &caso : recusas) {
        dialogs->Answer(DialogService::Ok);
        confirmar(*janela, caso.usuario, caso.senha, caso.senha);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(caso.mensagem)) << caso.usuario;
        EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
        ASSERT_TRUE(janela->isVisible()) << caso.usuario;
    }
    EXPECT_EQ(janela->IdUsuarioAutorizador, 0);
    // After the refusals no authoriser is set, and the manager's name does not appear in the log.
    EXPECT_FALSE(textoLog().contains("ANA GERENTE"));

    // The manager, name and password in other cases.
    confirmar(*janela, "gerente", "CHEFE", QString());
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(janela->IdUsuarioAutorizador, 101);
    EXPECT_EQ(janela->NomeUsuarioAutorizador, "ANA GERENTE");
    const QString log = textoLog();
    // The log records the code, the authoriser's name, login and id, and the logged user's name
    // and id.
    EXPECT_TRUE(log.contains(QString::fromUtf8("Autorização do acesso GPO.16.93.98 concedida por ANA GERENTE "
                                               "(GERENTE, código 101) ao usuário BIA CAIXA (código 102)")))
        << log.toStdString();
    // The login state and the logged group stay the cashier's.
    EXPECT_EQ(sistema().IdUsuario, 102);
    EXPECT_FALSE(sistema().TemAcesso(CodigoDesconto));
}

TEST_F(SenhaTest, AutorizarAnswersTrueOnlyForAGrantedAuthorisation)
{
    // Builds a modal callback that types a user and a password, then clicks OK, or Cancel when
    // asked to.
    const auto digitar = [](const char *usuario, const char *senha, bool cancelar) {
        return [=](QWidget *janela) {
            auto *prompt = qobject_cast<TfrmSenha *>(janela);
            prompt->edtUsuario->setText(usuario);
            prompt->edtSenha->setText(senha);
            (cancelar ? prompt->btnCancelar : prompt->btnOK)->click();
        };
    };
    {
        RespostasModais respostas({digitar("GERENTE", "chefe", false)});
        // A granted authorisation makes Autorizar return true.
        EXPECT_TRUE(TfrmSenha::Autorizar(nullptr, CodigoDesconto));
    }
    {
        // Refused, then given up.
        dialogs->Answer(DialogService::Ok);
        // One callback does both steps: the refused OK leaves the window open, then Cancel closes
        // it, so Autorizar returns false even though the second entries would have been granted.
        RespostasModais respostas({[&](QWidget *janela) {
            digitar("CAIXA", "caixa1", false)(janela);
            digitar("GERENTE", "chefe", true)(janela);
        }});
        EXPECT_FALSE(TfrmSenha::Autorizar(nullptr, CodigoDesconto));
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("Este usuário não tem permissão para autorizar esta operação."));
    }
    {
        // A code nobody registered denies nobody.
        RespostasModais respostas({digitar("CAIXA", "caixa1", false)});
        // Even the cashier's own entries authorise the unregistered code, so Autorizar returns
        // true.
        EXPECT_TRUE(TfrmSenha::Autorizar(nullptr, "GPO.99"));
    }
}
