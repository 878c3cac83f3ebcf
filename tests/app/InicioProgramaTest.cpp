#include "support/DbTestDatabase.h"
#include "support/TempDir.h"

#include "platform/base/UserSettings.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

// The program as a user starts it on a fresh computer: it creates its
// database, starts on it, seeds it and reaches its main window.
TEST(InicioProgramaTest, FreshDatabaseIsSeededAndTheProgramKeepsRunning)
{
    TempDir programa, configuracao, temporaria, home;
    const QString executavel = QStringLiteral(OVANI_PROGRAM_DIR_PATH) + "/ovani";
    const QString banco = programa.file("dados/ovani.fdb");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("OVANI_PROGRAM_DIR", programa.path());
    ambiente.insert("OVANI_CONFIG_HOME", configuracao.path());
    ambiente.insert("TMPDIR", temporaria.path());
    ambiente.insert("HOME", home.path());
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess criar;
    criar.setProcessEnvironment(ambiente);
    criar.start(executavel, {"--criar-banco", banco});
    ASSERT_TRUE(criar.waitForFinished(60000));
    ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();

    QFile ini(programa.file("sistema.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(Win1252::encode(QString("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(banco)));
    ini.close();
    {
        // The release notes would wait for a click on a screen nobody sees.
        qputenv("OVANI_CONFIG_HOME", configuracao.path().toUtf8());
        UserSettings registro;
        registro.OpenKey("Software\\Velquora\\Ovani", true);
        registro.WriteInteger("OcultarNotas", 1);
        qunsetenv("OVANI_CONFIG_HOME");
    }

    QProcess ovani;
    ovani.setProcessEnvironment(ambiente);
    ovani.start(executavel, QStringList());
    ASSERT_TRUE(ovani.waitForStarted(10000));
    Connection conexao;
    conexao.SetDatabaseName(banco);
    conexao.Connect();
    Query usuarios(conexao);
    usuarios.SetSQL("SELECT TX_USUARIO FROM SIS_USUARIOS");
    QDeadlineTimer prazo(60000);
    for (;;) {
        usuarios.Open();
        if (!usuarios.IsEmpty() || prazo.hasExpired())
            break;
        usuarios.Close();
        QThread::msleep(50);
    }
    EXPECT_EQ(usuarios.FieldByName("TX_USUARIO").AsString(), "LZJZLJ");
    // Still running: it waits in its event loop with the main window.
    EXPECT_FALSE(ovani.waitForFinished(500));
    EXPECT_EQ(ovani.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(programa.file("log")));
    ovani.kill();
    ovani.waitForFinished(10000);
}
