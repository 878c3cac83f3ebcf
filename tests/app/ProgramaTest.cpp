/*
 * Tests of the program's start: the single-instance guard and its "open again?" question,
 * IniciarPrograma building the data modules and main window, a start stopped by the system data
 * module, the main window's status bar, title and login sequence, and the splash and about box.
 * ProgramaTest adds a private TMPDIR on top of SistemaTest, so each guard's files stay inside the
 * test. Dialog answers are queued with dialogs->Answer before the step that asks. Aguardar waits
 * on conditions reached through the event loop. terminador records whether the program asked to
 * end, and with which codes.
 */
#include "core/JanelasModaisTestSupport.h"
#include "core/SistemaTestSupport.h"

#include "app/Program.h"
#include "app/ufrmLogin.h"
#include "app/ufrmOvani.h"
#include "app/ufrmSplash.h"
#include "core/udtmCep.h"
#include "core/udtmRemoto.h"
#include "platform/ui/StatusBar.h"
#include "platform/base/SingleInstanceGuard.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

// Guards of the tests live in a temporary folder of their own, apart from a
// program that may be running for the same user.
// (set after the test database, whose template lives in the usual one).
class ProgramaTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        // Held in an optional so the variable is set only once the base setup has finished.
        m_tmpdir.emplace("TMPDIR", QFile::encodeName(m_temporaria.path()));
    }
    void TearDown() override
    {
        // Undone before the base TearDown, the reverse of SetUp, so the base cleans up under the
        // TMPDIR it started with.
        m_tmpdir.reset();
        SistemaTest::TearDown();
    }

private:
    TempDir m_temporaria;
    std::optional<ScopedEnvironmentVariable> m_tmpdir;
};

// Three guards on one name: the first owns it, the second is refused, and the third is let through
// by the user.
TEST_F(ProgramaTest, SecondStartAsksAndNoBringsTheRunningOneForward)
{
    SingleInstanceGuard primeira("ovani");
    ASSERT_TRUE(ConfirmarNovaInstancia(primeira));
    int chamadas = 0;
    // Counts how many times a later start asked this first instance to come forward.
    primeira.setActivationHandler([&] { ++chamadas; });

    SingleInstanceGuard segunda("ovani");
    dialogs->Answer(DialogService::No);
    EXPECT_FALSE(ConfirmarNovaInstancia(segunda));
    EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8("O OVANI já está aberto, deseja abrir novamente?")});
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Confirmation);
    EXPECT_EQ(dialogs->shown().back().buttons, DialogService::Yes | DialogService::No);
    // The activation reaches the first guard through the event loop, so the test waits for it
    // instead of checking at once.
    EXPECT_TRUE(Aguardar([&] { return chamadas == 1; }));

    SingleInstanceGuard terceira("ovani");
    dialogs->Answer(DialogService::Yes);
    EXPECT_TRUE(ConfirmarNovaInstancia(terceira));
    // Answering Yes lets the start go on even though this guard never became the first instance.
    EXPECT_FALSE(terceira.isFirstInstance());
}

// A declined second start must leave no data modules, no seeded user and no log file behind.
TEST_F(ProgramaTest, NoToASecondInstanceTouchesNothing)
{
    SingleInstanceGuard primeira("ovani");
    ASSERT_TRUE(primeira.tryAcquire());
    SingleInstanceGuard segunda("ovani");
    dialogs->Answer(DialogService::No);
    EXPECT_EQ(IniciarPrograma(segunda, {"ovani"}), nullptr);
    EXPECT_EQ(dtmSistema(), nullptr);
    EXPECT_EQ(dtmRemoto(), nullptr);
    EXPECT_EQ(contar("SIS_USUARIOS"), 0);
    EXPECT_TRUE(arquivosLog().isEmpty());
}

TEST_F(ProgramaTest, StartCreatesTheModulesInTheirOrderAndFreesTheSplash)
{
    SingleInstanceGuard guarda("ovani");
    std::unique_ptr<ObjetosPrograma> programa = IniciarPrograma(guarda, {"ovani"});
    ASSERT_NE(programa, nullptr);
    QStringList ordem;
    for (const auto &objeto : programa->objetos())
        ordem << objeto->objectName();
    // The exact order in which the modules come back from IniciarPrograma; any change to the start
    // sequence shows up here.
    EXPECT_EQ(ordem, QStringList({"dtmRemoto", "dtmSistema", "frmOvani", "dtmCep", "dtmPalinkor", "dtmQuistavell",
                                  "dtmOvani", "dtmGorvash", "dtmZenthor", "dtmDorev", "dtmYelto"}));
    EXPECT_EQ(QCoreApplication::applicationName(), "Ovani");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Ovani");
    EXPECT_EQ(dtmSistema()->Modulo, "OVANI");
    // The first start seeds exactly one user into an empty SIS_USUARIOS.
    EXPECT_EQ(contar("SIS_USUARIOS"), 1);
    EXPECT_FALSE(dtmCep()->conCEP.Connected());
    EXPECT_EQ(frmOvani(), programa->janelaPrincipal());
    // Nothing is shown before the event loop runs: the splash is gone and
    // the main window waits hidden.
    EXPECT_FALSE(programa->janelaPrincipal()->isVisible());
    for (QWidget *janela : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmSplash *>(janela), nullptr);
    EXPECT_TRUE(guarda.isFirstInstance());

    // A later start that the user lets through brings this one forward
    // (without its release notes; the login that follows is answered).
    dtmSistema()->GravarOcultarNotas(true);
    // The login that follows the bring-forward is answered by filling both name and password with
    // the same text and pressing OK.
    RespostasModais login({[](QWidget *janela) {
        auto *dialogo = qobject_cast<TfrmLogin *>(janela);
        ASSERT_NE(dialogo, nullptr);
        dialogo->edtNome->setText("LZJZLJ");
        dialogo->edtSenha->setText("LZJZLJ");
        dialogo->btnOK->click();
    }});
    SingleInstanceGuard outra("ovani");
    dialogs->Answer(DialogService::No);
    // Declining this later start is what brings the running program forward and makes its hidden
    // main window visible.
    EXPECT_FALSE(ConfirmarNovaInstancia(outra));
    EXPECT_TRUE(Aguardar([&] { return programa->janelaPrincipal()->isVisible(); }));
    EXPECT_TRUE(Aguardar([&] { return login.todasUsadas() && !QApplication::activeModalWidget(); }));
    // The login went through, so nothing asked the program to end.
    EXPECT_FALSE(terminador.encerrou());

    // Freeing the program's objects must also clear every global accessor, checked one by one
    // below.
    programa.reset();
    EXPECT_EQ(dtmSistema(), nullptr);
    EXPECT_EQ(dtmCep(), nullptr);
    EXPECT_EQ(frmOvani(), nullptr);
}

TEST_F(ProgramaTest, AStopOfTheSystemDataModuleShowsNoWindow)
{
    // An update situation of "S" in the ini makes the system data module stop the start; the
    // queued Ok answers its message.
    escreverIni(iniPadrao() + QString::fromUtf8("[Atualização]\nSituação=S\n"));
    SingleInstanceGuard guarda("ovani");
    dialogs->Answer(DialogService::Ok);
    EXPECT_THROW(IniciarPrograma(guarda, {"ovani"}), EAbort);
    EXPECT_TRUE(terminador.encerrou());
    EXPECT_EQ(dtmRemoto(), nullptr);
    // Passes when no top-level widget exists, or when none of the existing ones is visible.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() || std::none_of(QApplication::topLevelWidgets().begin(),
                                                                          QApplication::topLevelWidgets().end(),
                                                                          [](QWidget *w) { return w->isVisible(); }));
}

TEST_F(ProgramaTest, MainWindowShowsTheDatabaseAndTheCompanyThenTheReleaseNotes)
{
    SingleInstanceGuard guarda("ovani");
    auto programa = IniciarPrograma(guarda, {"ovani"});
    ASSERT_NE(programa, nullptr);
    TfrmOvani *principal = programa->janelaPrincipal();
    executar("UPDATE SIS_EMPRESA SET TX_NOME = 'PADARIA PÃO QUENTE'");
    QStringList janelas;
    // Every 10 ms the active modal window is recorded by name and closed, standing in for a user
    // who closes each one.
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            janelas << modal->objectName();
            modal->close();
        }
    });
    fecha.start(10);
    principal->show();
    // Panel 1 joins the database path with the version "2.80".
    EXPECT_EQ(principal->StatusBar->PanelText(1), QString("Dados: %1 (2.80)").arg(database().path()));
    EXPECT_EQ(principal->windowTitle(), QString::fromUtf8("Ovani - PADARIA PÃO QUENTE"));
    // The login sequence starts once the window is up: the release notes,
    // then the login, whose closing without a login ends the program.
    EXPECT_TRUE(Aguardar([&] { return terminador.encerrou(); }));
    EXPECT_EQ(janelas, QStringList({"frmNotas", "frmLogin"}));
    // Closing the login without logging in ends the program once, with code 0.
    EXPECT_EQ(terminador.codigos(), std::vector<int>{0});
}

TEST(SplashTest, DescriptionAndVersionOverThePicture)
{
    TfrmSplash splash;
    splash.show();
    // The splash is a fixed 500 by 300 window without a frame.
    EXPECT_EQ(splash.size(), QSize(500, 300));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.lblDescricao->text(), QString::fromUtf8("Gestão Comercial"));
    EXPECT_EQ(splash.txtVersao->text(), QString::fromUtf8("Versão 2.80.255.0"));
    EXPECT_TRUE(splash.lblDescricao->font().bold());
    EXPECT_EQ(splash.lblDescricao->font().family(), "Arial");
    EXPECT_FALSE(splash.imgSplash->pixmap().isNull());
    // At start the timer stays off: only the program closes it.
    EXPECT_FALSE(splash.tmrClose->isActive());
    EXPECT_EQ(splash.tmrClose->interval(), 10000);
    // A click on the picture hides the splash before its timer runs.
    QTest::mouseClick(splash.imgSplash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashTest, AboutBoxClosesItselfWithItsTimer)
{
    QWidget principal;
    bool temporizado = false;
    // The about box is modal, so its state is checked from this timer while ExibirSobre is still
    // running.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *sobre = qobject_cast<TfrmSplash *>(QApplication::activeModalWidget())) {
            temporizado = sobre->tmrClose->isActive() && sobre->parentWidget() == &principal;
            // Its tick, without waiting ten seconds.
            sobre->tmrClose->setInterval(0);
            sobre->tmrClose->start();
        }
    });
    vigia.start(10);
    TfrmSplash::ExibirSobre(&principal);
    EXPECT_TRUE(temporizado);
}
