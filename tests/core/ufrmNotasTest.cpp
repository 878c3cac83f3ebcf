/*
 * Tests the release-notes window TfrmNotas and the progress window TfrmGauge. The notes window
 * fills a read-only memo with a fixed header followed by the module's NotasVersao. However it
 * closes, it writes the state of its "do not show again" box to the user setting OcultarNotas.
 * LerOcultarNotas reads that setting, and ExibirNotasVersao checks it before showing the window
 * modally. Modal showings are handled by a timer helper that clicks Fechar on the active modal
 * notes window.
 */
#include "SistemaTestSupport.h"

#include "core/ufrmGauge.h"
#include "core/ufrmNotas.h"
#include "platform/base/UserSettings.h"
#include "support/WindowTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Reads OcultarNotas straight from the user settings, returning -1 when the key or value is
// absent, so tests can tell "never written" apart from 0.
int valorOcultarNotas()
{
    UserSettings registro;
    if (!registro.OpenKey("Software\\Velquora\\Ovani", false) || !registro.ValueExists("OcultarNotas"))
        return -1;
    return registro.ReadInteger("OcultarNotas");
}

// Closes the next modal window with its Fechar button, and says whether one came.
class FechaJanelaModal {
public:
    FechaJanelaModal()
    {
        // ExibirNotasVersao blocks in its modal loop, so a timer firing every 10 ms looks for the
        // notes window from inside that loop. The timer is a member and stops when the helper is
        // destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *notas = qobject_cast<TfrmNotas *>(QApplication::activeModalWidget())) {
                // Marks the window as seen before clicking, so vista() is true even though the
                // click ends the modal loop.
                m_vista = true;
                notas->btnFechar->click();
            }
        });
        m_timer.start(10);
    }
    bool vista() const { return m_vista; }

private:
    QTimer m_timer;
    bool m_vista = false;
};

} // namespace

class NotasVersaoTest : public SistemaTest {};

TEST_F(NotasVersaoTest, WithoutNotesTheMemoHoldsExactlyFiveLines)
{
    // QPointer reads null once the window deletes itself, which the end of the test relies on.
    QPointer<TfrmNotas> notas = new TfrmNotas(sistema());
    EXPECT_EQ(notas->windowTitle(), QString::fromUtf8("Notas da Versão"));
    EXPECT_NE(qobject_cast<TmstMaster *>(notas.data()), nullptr);
    // Header lines come first, then the placeholder line when the module has no notes; splitting
    // on '\n' checks there are exactly five lines.
    EXPECT_EQ(notas->memNotas->toPlainText().split(u'\n'),
              QStringList({"Velquora Ovani", "", QString::fromUtf8("Versão 2.80.255.0"), "",
                           QString::fromUtf8("* Notas não informada para esta versão")}));
    EXPECT_TRUE(notas->memNotas->isReadOnly());
    EXPECT_EQ(notas->chkOcultarNotas->text(), QString::fromUtf8("Não mostrar novamente"));
    EXPECT_FALSE(notas->chkOcultarNotas->isChecked());
    EXPECT_EQ(notas->btnFechar->text(), "Fechar");
    notas->show();
    // The button is also looked up by object name, so its objectName must stay "btnFechar".
    notas->findChild<QPushButton *>("btnFechar")->click();
    EXPECT_EQ(notas->result(), QDialog::Accepted);
    // As every base window, it frees itself once closed.
    FreeClosedWindows();
    EXPECT_TRUE(notas.isNull());
}

TEST_F(NotasVersaoTest, NotesOfTheVersionFollowTheHeader)
{
    sistema().NotasVersao = QStringList({"* Vendas em lote", "* Etiquetas novas"});
    TfrmNotas notas(sistema());
    // This window lives on the stack, so it must not delete itself when closed.
    notas.SetFreeOnClose(false);
    // mid(4) skips the four header lines; the notes take the place of the placeholder line.
    EXPECT_EQ(notas.memNotas->toPlainText().split(u'\n').mid(4), QStringList({"* Vendas em lote", "* Etiquetas novas"}));
}

TEST_F(NotasVersaoTest, ClosingWritesTheStateOfTheBoxHoweverItCloses)
{
    TdtmSistema &s = sistema();
    // The settings start without the value, and LerOcultarNotas then reads false.
    EXPECT_EQ(valorOcultarNotas(), -1);
    EXPECT_FALSE(s.LerOcultarNotas());
    // Reading creates the value with 0.
    EXPECT_EQ(valorOcultarNotas(), 0);
    {
        QPointer<TfrmNotas> notas = new TfrmNotas(s);
        notas->chkOcultarNotas->setChecked(true);
        notas->show();
        // Closing through Fechar with the box ticked writes 1.
        notas->btnFechar->click();
        FreeClosedWindows();
        EXPECT_TRUE(notas.isNull());
    }
    EXPECT_EQ(valorOcultarNotas(), 1);
    EXPECT_TRUE(s.LerOcultarNotas());
    {
        // Esc or the close box, without ticking: shown again next time.
        QPointer<TfrmNotas> notas = new TfrmNotas(s);
        ShowActive(*notas);
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(notas && notas->isVisible());
        FreeClosedWindows();
    }
    // Each close overwrites the value with the box's state, so the earlier 1 is replaced by 0.
    EXPECT_EQ(valorOcultarNotas(), 0);
    {
        QPointer<TfrmNotas> notas = new TfrmNotas(s);
        notas->chkOcultarNotas->setChecked(true);
        notas->show();
        // close() instead of Fechar still writes the ticked state.
        notas->close();
        FreeClosedWindows();
        EXPECT_TRUE(notas.isNull());
    }
    EXPECT_EQ(valorOcultarNotas(), 1);
}

// The notes are read-only text: Enter and Esc work in it as in the rest of
// the window. Enter moves on and clicks the focused Fechar; Esc closes.
TEST_F(NotasVersaoTest, EnterAndEscWorkFromTheNotesToo)
{
    {
        QPointer<TfrmNotas> notas = new TfrmNotas(sistema());
        ShowActive(*notas);
        // Fechar holds the focus when the window is first shown.
        EXPECT_EQ(QApplication::focusWidget(), notas->btnFechar);
        notas->memNotas->setFocus();
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(notas && notas->isVisible());
        FreeClosedWindows();
        EXPECT_TRUE(notas.isNull());
    }
    QPointer<TfrmNotas> notas = new TfrmNotas(sistema());
    ShowActive(*notas);
    notas->memNotas->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notas->chkOcultarNotas);
    // Space ticks the box that Return moved to, which is why LerOcultarNotas is true after the
    // closing Return.
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notas->btnFechar);
    EXPECT_TRUE(notas->isVisible());
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(notas && notas->isVisible());
    EXPECT_TRUE(sistema().LerOcultarNotas());
    FreeClosedWindows();
}

TEST_F(NotasVersaoTest, EveryLoginShowsTheNotesUntilTheUserHidesThem)
{
    TdtmSistema &s = sistema();
    // Installs notes on the module so that ExibirNotasVersao has something to show.
    InstalarNotasVersao(s);
    {
        // The helper lives for this block, so its timer closes the modal window that
        // ExibirNotasVersao opens.
        FechaJanelaModal fecha;
        s.ExibirNotasVersao();
        EXPECT_TRUE(fecha.vista());
    }
    s.GravarOcultarNotas(true);
    {
        FechaJanelaModal fecha;
        s.ExibirNotasVersao();
        // Once the notes are hidden, ExibirNotasVersao opens no window, so the helper sees
        // nothing.
        EXPECT_FALSE(fecha.vista());
    }
}

TEST(ProgressoTest, ProgressWindowProtocol)
{
    QWidget dono;
    // frmGauge is a global reference; the gauge is parented to a local widget, so the owner's
    // children can be checked at the end.
    frmGauge = new TfrmGauge(&dono);
    EXPECT_EQ(frmGauge->txtMensagem->text(), "Aguarde, processando");
    EXPECT_TRUE(frmGauge->txtMensagem->wordWrap());
    EXPECT_TRUE(frmGauge->txtMensagem->font().bold());
    frmGauge->setWindowTitle("Importando segmentos");
    frmGauge->Show();
    EXPECT_TRUE(frmGauge->isVisible());
    // Show() displays the gauge without making it modal, so the caller keeps working while it
    // updates.
    EXPECT_FALSE(frmGauge->isModal());
    frmGauge->Gauge->SetMaxValue(3);
    EXPECT_EQ(frmGauge->Gauge->Progress(), 0);
    for (const char *item : {"AÇOUGUE", "PADARIA", "BEBIDAS"})
        frmGauge->Avancar(QString::fromUtf8(item));
    EXPECT_EQ(frmGauge->Gauge->Progress(), 3);
    EXPECT_EQ(frmGauge->Gauge->MaxValue(), 3);
    EXPECT_EQ(frmGauge->txtMensagem->text(), "BEBIDAS");
    frmGauge->close();
    // It frees itself once closed; the global reference then reads null.
    QTRY_VERIFY(frmGauge.isNull());
    // The gauge is freed, not just hidden: none remains among the owner's children.
    EXPECT_TRUE(dono.findChildren<TfrmGauge *>().isEmpty());
}
