#pragma once

#include "support/DbTestDatabase.h"
#include "support/TempDir.h"

#include "platform/base/UserSettings.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

// The program itself, as a user starts it on a fresh computer: its own
// folders, a database it creates, its sistema.ini, the release notes hidden
// (they would wait for a click on a screen nobody sees).
class ProgramaRodando {
public:
    ProgramaRodando()
    {
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("OVANI_PROGRAM_DIR", programa.path());
        ambiente.insert("OVANI_CONFIG_HOME", configuracao.path());
        ambiente.insert("TMPDIR", temporaria.path());
        ambiente.insert("HOME", home.path());
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    }

    // Creates the database with the program's "--criar-banco" and writes
    // the sistema.ini that names it.
    void CriarBanco()
    {
        QProcess criar;
        criar.setProcessEnvironment(ambiente);
        criar.start(Executavel(), {"--criar-banco", Banco()});
        ASSERT_TRUE(criar.waitForFinished(60000));
        ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();

        QFile ini(programa.file("sistema.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(Win1252::encode(QString("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(Banco())));
        ini.close();
        qputenv("OVANI_CONFIG_HOME", configuracao.path().toUtf8());
        UserSettings registro;
        registro.OpenKey("Software\\Velquora\\Ovani", true);
        registro.WriteInteger("OcultarNotas", 1);
        qunsetenv("OVANI_CONFIG_HOME");
    }

    // Starts the program and waits until its first start has seeded the
    // users; the login name found (empty when it never came).
    QString IniciarAteSemear()
    {
        processo.setProcessEnvironment(ambiente);
        processo.start(Executavel(), QStringList());
        if (!processo.waitForStarted(10000))
            return QString();
        Connection conexao;
        conexao.SetDatabaseName(Banco());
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
        return usuarios.FieldByName("TX_USUARIO").AsString();
    }

    static QString Executavel() { return QStringLiteral(OVANI_PROGRAM_DIR_PATH) + "/ovani"; }
    QString Banco() const { return programa.file("dados/ovani.fdb"); }

    ~ProgramaRodando()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(10000);
        }
    }

    TempDir programa, configuracao, temporaria, home;
    QProcessEnvironment ambiente;
    QProcess processo;
};
