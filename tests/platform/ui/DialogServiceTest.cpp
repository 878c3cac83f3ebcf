/*
 * Tests of the dialog service in two forms. The scripted form is installed for a scope by
 * ScopedScriptedDialogs. It hands out queued answers in order and records the text of each dialog.
 * It turns an unexpected dialog or an unused answer into a test failure. The Qt form,
 * QtDialogService, is checked for how it converts text, for its busy cursor and for its password
 * box, against real Qt widgets. Calls through Dialogs() are answered by the scripted service while
 * one is in scope.
 */
#include "platform/ui/QtDialogService.h"
#include "support/ScriptedDialogService.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(DialogService, ScriptedAnswersComeInOrderAndTextsAreRecorded)
{
    ScopedScriptedDialogs dialogs;
    // Each call takes the next queued answer, so the calls below must come in this order; the No
    // makes Question give false.
    dialogs->Answer(DialogService::No)
        .AnswerInput(QStringLiteral("123"))
        .AnswerPassword(QStringLiteral("segredo"))
        .AnswerPath(QStringLiteral("/tmp/x.pdf"));

    EXPECT_FALSE(Dialogs().Question(QStringLiteral("Deseja excluir?")));
    EXPECT_EQ(Dialogs().InputQuery(QStringLiteral("Código"), QStringLiteral("Informe"), QString()),
              std::optional<QString>(QStringLiteral("123")));
    EXPECT_EQ(Dialogs().PasswordQuery(QStringLiteral("Certificado"), QStringLiteral("Senha")),
              std::optional<QString>(QStringLiteral("segredo")));
    EXPECT_EQ(Dialogs().SaveFileName(QStringLiteral("Salvar"), QString(), QStringLiteral("pdf"), QString()),
              QStringLiteral("/tmp/x.pdf"));
    {
        // WaitCursor raises the busy depth for its scope and lowers it again when the scope ends.
        WaitCursor wait;
        EXPECT_EQ(dialogs->busyDepth(), 1);
    }
    EXPECT_EQ(dialogs->busyDepth(), 0);
    // The recorded text is the message or prompt of each dialog, not its title.
    EXPECT_EQ(dialogs->texts(),
              (QStringList{QStringLiteral("Deseja excluir?"), QStringLiteral("Informe"), QStringLiteral("Senha"),
                           QStringLiteral("Salvar")}));
}

TEST(DialogService, CarriageReturnsBecomeLineBreaks)
{
    // A lone \r and a \r\n each become one \n, so \r\r gives an empty line.
    EXPECT_EQ(QtDialogService::DisplayText(QStringLiteral("Linha 1\r\rLinha 3\r\nFim")),
              QStringLiteral("Linha 1\n\nLinha 3\nFim"));
}

TEST(DialogService, AnUnscriptedDialogFailsTheTest)
{
    // Each block must raise exactly one non-fatal failure containing the text: an unscripted
    // dialog, or a queued answer still unused when the scope ends.
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedScriptedDialogs dialogs;
            Dialogs().Warning(QStringLiteral("Inesperado"));
        },
        "Unexpected dialog: Inesperado");
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedScriptedDialogs dialogs;
            dialogs->AnswerPath(QStringLiteral("/tmp"));
        },
        "never used");
}

TEST(DialogService, TheHourglassCanBeResetWhateverItsNesting)
{
    QtDialogService service;
    // Two SetBusy(true) calls nest. ResetBusy clears the cursor at once. The later SetBusy(false)
    // calls leave it cleared. A fresh true/false pair afterwards still shows and clears it.
    service.SetBusy(true);
    service.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    service.ResetBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    service.SetBusy(false); // the opener's scope ends later: no effect
    service.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    service.SetBusy(true);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    service.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DialogService, ThePasswordBoxMasksWhatIsTyped)
{
    QtDialogService service;
    // Answers the box once it is up: the typed text, then OK or Cancel.
    QLineEdit::EchoMode eco = QLineEdit::Normal;
    QString rotulo;
    bool aceitar = true;
    QTimer responder;
    // The box is modal and runs its own event loop, where this timer keeps firing every 5 ms; each
    // tick answers whatever input box is active, and ticks with no box do nothing.
    QObject::connect(&responder, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        eco = caixa->textEchoMode();
        rotulo = caixa->labelText();
        caixa->setTextValue(QStringLiteral("S3nh@"));
        if (aceitar)
            caixa->accept();
        else
            caixa->reject();
    });
    responder.start(5);
    EXPECT_EQ(service.PasswordQuery(QStringLiteral("Certificado"), QStringLiteral("Senha do Certificado:")),
              std::optional<QString>(QStringLiteral("S3nh@")));
    EXPECT_EQ(eco, QLineEdit::Password);
    EXPECT_EQ(rotulo, QStringLiteral("Senha do Certificado:"));
    // Rejecting the box makes PasswordQuery give nullopt.
    aceitar = false;
    EXPECT_EQ(service.PasswordQuery(QStringLiteral("Certificado"), QStringLiteral("Senha")), std::nullopt);
    // The plain input box shows what is typed.
    aceitar = true;
    // The same responder answers the plain input box, which is expected to echo the text normally.
    EXPECT_EQ(service.InputQuery(QStringLiteral("Código"), QStringLiteral("Informe"), QString()),
              std::optional<QString>(QStringLiteral("S3nh@")));
    EXPECT_EQ(eco, QLineEdit::Normal);
}
