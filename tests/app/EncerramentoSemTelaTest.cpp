#include "ProgramaRodandoTestSupport.h"

#include <QDir>
#include <QElapsedTimer>

#include <functional>

namespace {

// An X server of the test's own on a display number nobody uses.
class ServidorX {
public:
    ServidorX()
    {
        for (int numero = 90; numero < 190; ++numero) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero))
                || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero)))
                continue;
            tela = QStringLiteral(":%1").arg(numero);
            processo.start("Xvfb", {tela, "-nolisten", "tcp", "-screen", "0", "1366x768x24"});
            if (!processo.waitForStarted(5000))
                return;
            QDeadlineTimer prazo(10000);
            while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero)) && !prazo.hasExpired())
                QThread::msleep(50);
            return;
        }
    }
    ~ServidorX() { Terminar(); }
    void Terminar()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            processo.waitForFinished(10000);
        }
    }
    QString tela;
    QProcess processo;
};

// How long the program takes to end after `encerrar`, at most `limite` ms
// (-1 when it did not end).
qint64 tempoAteTerminar(QProcess &programa, const std::function<void()> &encerrar, int limite)
{
    QElapsedTimer relogio;
    relogio.start();
    encerrar();
    if (!programa.waitForFinished(limite))
        return -1;
    return relogio.elapsed();
}

} // namespace

// The desktop session ends (its X server dies) or the system asks the
// program to end while it waits on its display: it ends within seconds and
// its database opens as before.
TEST(EncerramentoSemTelaTest, TheProgramEndsWithinSecondsWhenItsDisplayGoesAway)
{
    struct Caso {
        const char *nome;
        bool comTela;
    };
    ProgramaRodando ovani;
    ASSERT_NO_FATAL_FAILURE(ovani.CriarBanco());
    for (const Caso caso : {Caso{"the X server dies", true}, Caso{"SIGTERM", false}}) {
        SCOPED_TRACE(caso.nome);
        ServidorX servidor;
        ASSERT_FALSE(servidor.tela.isEmpty());
        ovani.ambiente.insert("QT_QPA_PLATFORM", caso.comTela ? "xcb" : "offscreen");
        ovani.ambiente.insert("DISPLAY", servidor.tela);
        ASSERT_EQ(ovani.IniciarAteSemear(), "LZJZLJ");
        // The login window waits on the display.
        ASSERT_FALSE(ovani.processo.waitForFinished(3000));
        const qint64 tempo = tempoAteTerminar(
            ovani.processo,
            [&] {
                if (caso.comTela)
                    servidor.Terminar();
                else
                    ovani.processo.terminate();
            },
            10000);
        EXPECT_GE(tempo, 0) << "still running after 10 s";
        EXPECT_LT(tempo, 5000);

        Connection conexao;
        conexao.SetDatabaseName(ovani.Banco());
        conexao.Connect();
        Query usuarios(conexao);
        usuarios.SetSQL("SELECT COUNT(*) FROM SIS_USUARIOS");
        usuarios.Open();
        EXPECT_EQ(usuarios.Fields().front()->AsInteger(), 1);
    }
}
