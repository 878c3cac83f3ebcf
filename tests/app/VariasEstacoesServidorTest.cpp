#include "LoginTestSupport.h"
#include "core/JanelasModaisTestSupport.h"
#include "core/SistemaTestSupport.h"
#include "support/FirebirdTestServer.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "app/ufrmLogin.h"
#include "core/udtmSistema.h"
#include "platform/base/Win1252.h"
#include "platform/db/EmbeddedEngine.h"
#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

const QString SenhaBanco = QStringLiteral("senha-do-banco");

// The logins an administrator gives a new server, in its users database
// before it starts: the program's database login, allowed to create
// databases.
QString loginsDoServidor()
{
    return QStringLiteral("CREATE OR ALTER USER OVANI PASSWORD '%1';\nGRANT CREATE DATABASE TO USER OVANI;\n")
        .arg(SenhaBanco);
}

// The folder of a workstation's program: its sistema.ini pointing at the
// server's database with the program's database login; its user's own
// settings and home. (The process's embedded engine, which keeps its root
// under the real home for the other tests, is settled first.)
class Estacao {
public:
    Estacao(const QString &banco, const QString &senha, const QString &usuario = QStringLiteral("OVANI"))
        : m_motor((EmbeddedEngine::prepareEnvironment(), true)),
          m_envPrograma("OVANI_PROGRAM_DIR", m_programa.path().toUtf8()),
          m_envHome("HOME", m_home.path().toUtf8()),
          m_envConfiguracao("OVANI_CONFIG_HOME", m_configuracao.path().toUtf8()),
          m_formatos(FormatSettings::current())
    {
        QFile ini(m_programa.file("sistema.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(Win1252::encode(
                QStringLiteral("[Dados]\r\nDir=%1\r\nUsuario=%2\r\nSenha=%3\r\n[Sistema]\r\nAjustarDataHora=0\r\n")
                    .arg(banco, usuario, senha)));
    }

    // The program itself, in this folder, with its own temporary folder
    // (the guard of a single instance lives there).
    void iniciar(QProcess &ovani, const QStringList &argumentos) const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("OVANI_PROGRAM_DIR", m_programa.path());
        ambiente.insert("TMPDIR", m_temporaria.path());
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        ovani.setProcessEnvironment(ambiente);
        ovani.setWorkingDirectory(m_programa.path());
        ovani.start(QStringLiteral(OVANI_PROGRAM_DIR_PATH) + "/ovani", argumentos);
    }

    // "ovani --criar-banco BANCO".
    QProcess &criarBanco(const QString &banco)
    {
        iniciar(m_criacao, {"--criar-banco", banco});
        m_criacao.waitForFinished(120000);
        return m_criacao;
    }

    QString pasta() const { return m_programa.path(); }
    QString textoLog() const
    {
        QString texto;
        for (const QString &arquivo : QDir(m_programa.file("log")).entryList(QDir::Files)) {
            QFile log(m_programa.file("log/" + arquivo));
            if (log.open(QIODevice::ReadOnly))
                texto += Win1252::decode(log.readAll());
        }
        return texto;
    }

private:
    bool m_motor;
    TempDir m_programa, m_home, m_configuracao, m_temporaria;
    ScopedEnvironmentVariable m_envPrograma, m_envHome, m_envConfiguracao;
    ScopedFormatSettings m_formatos;
    QProcess m_criacao;
};

QStringList valores(Connection &conexao, const QString &sql)
{
    Query consulta(conexao);
    consulta.SetSQL(sql);
    consulta.Open();
    QStringList lista;
    for (; !consulta.Eof(); consulta.Next())
        lista << consulta.Fields().front()->AsString().trimmed();
    return lista;
}

} // namespace

// The steps a shop follows for several workstations, on a server of its own:
// the server gets the program's database login, "ovani --criar-banco
// host/port:/path" creates the database on it with that login (its owner),
// and workstations whose sistema.ini points there work on it at the same
// time: the program started, and another one logged in.
TEST(VariasEstacoesServidorTest, TheSetupStepsEndWithTwoWorkstationsOnOneServerDatabase)
{
    FirebirdTestServer servidor(loginsDoServidor());
    if (!servidor.available())
        GTEST_SKIP() << servidor.skipReason().toStdString();
    ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
    const QString banco = servidor.databaseName("ovani.fdb");
    Estacao estacao(banco, SenhaBanco);

    QProcess &criacao = estacao.criarBanco(banco);
    ASSERT_EQ(criacao.exitCode(), 0) << criacao.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(criacao.readAllStandardOutput()).trimmed(), "Banco de dados criado: " + banco);
    // Nothing of the server's name became a folder here.
    EXPECT_EQ(QDir(estacao.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sistema.ini"});
    EXPECT_EQ(estacao.criarBanco(banco).exitCode(), 1) << "the database exists already";

    // The first workstation: the program, started (it fills the system
    // tables of the new database and waits for its user).
    QProcess primeira;
    estacao.iniciar(primeira, {});
    ASSERT_TRUE(primeira.waitForStarted(10000));
    Connection verificacao;
    verificacao.SetDatabaseName(banco);
    verificacao.SetUser("OVANI");
    verificacao.SetPassword(SenhaBanco);
    verificacao.Connect();
    QDeadlineTimer prazo(60000);
    while (valores(verificacao, "SELECT COUNT(*) FROM SIS_USUARIOS") != QStringList{"1"} && !prazo.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(primeira.state(), QProcess::Running);

    // The second one, at the same time, logs in.
    ScopedScriptedDialogs dialogos;
    ScopedTerminador terminador;
    TdtmSistema segunda({"ovani"});
    RespostasModais login({EntrarComo("LZJZLJ", "LZJZLJ")});
    ASSERT_TRUE(TfrmLogin::EfetuarLogin(nullptr));
    EXPECT_TRUE(login.todasUsadas());
    EXPECT_EQ(segunda.NomeUsuario, "LZJZLJ");
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(dialogos->shown().empty());

    EXPECT_EQ(valores(verificacao,
                      "SELECT RDB$OWNER_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SIS_USUARIOS'"),
              QStringList{"OVANI"});
    // Both programs attached through the server, besides this check.
    EXPECT_EQ(valores(verificacao,
                      QString("SELECT COUNT(DISTINCT MON$REMOTE_PID) FROM MON$ATTACHMENTS WHERE MON$USER = 'OVANI' "
                              "AND MON$REMOTE_PROTOCOL IS NOT NULL AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")),
              QStringList{"2"});
    EXPECT_EQ(primeira.state(), QProcess::Running);
    primeira.kill();
    primeira.waitForFinished(10000);
}

// A wrong database login: the database is not created, and a workstation
// says so in Portuguese, writes it to its log and stops. A login without the
// right to create databases is told so.
TEST(VariasEstacoesServidorTest, AWrongDatabaseLoginIsRefusedInPortuguese)
{
    FirebirdTestServer servidor(loginsDoServidor() + "CREATE OR ALTER USER CAIXA PASSWORD 'caixa';\n");
    if (!servidor.available())
        GTEST_SKIP() << servidor.skipReason().toStdString();
    ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
    const QString banco = servidor.databaseName("ovani.fdb");
    {
        Estacao certa(banco, SenhaBanco);
        ASSERT_EQ(certa.criarBanco(banco).exitCode(), 0);
    }
    const auto erroCriacao = [&](Estacao &estacao) {
        QProcess &criacao = estacao.criarBanco(servidor.databaseName("outro.fdb"));
        EXPECT_EQ(criacao.exitCode(), 1);
        return QString::fromUtf8(criacao.readAllStandardError());
    };
    {
        Estacao semDireito(banco, "caixa", "CAIXA");
        EXPECT_TRUE(erroCriacao(semDireito)
                        .startsWith(QString::fromUtf8("Não foi possível criar o banco de dados %1: o usuário do banco "
                                                      "de dados não tem permissão para criar um banco de dados.")
                                        .arg(servidor.databaseName("outro.fdb"))));
    }
    Estacao estacao(banco, "errada");
    EXPECT_TRUE(erroCriacao(estacao)
                    .startsWith(QString::fromUtf8("Não foi possível criar o banco de dados %1: usuário ou senha do "
                                                  "banco de dados inválidos")
                                    .arg(servidor.databaseName("outro.fdb"))));

    ScopedScriptedDialogs dialogos;
    ScopedTerminador terminador;
    dialogos->Answer(DialogService::Ok);
    EXPECT_THROW(TdtmSistema({"ovani"}), EAbort);
    EXPECT_TRUE(terminador.encerrou());
    ASSERT_EQ(dialogos->shown().size(), 1u);
    EXPECT_EQ(dialogos->shown()[0].kind, DialogService::Kind::Error);
    EXPECT_EQ(dialogos->lastText(), QString::fromUtf8("Não foi possível conectar ao banco %1: usuário ou senha do "
                                                      "banco de dados inválidos.\r\rPor favor, contacte o "
                                                      "administrador do sistema.")
                                        .arg(banco));
    // The server's own words, in the day's log.
    EXPECT_TRUE(estacao.textoLog().contains("Your user name and password are not defined"))
        << estacao.textoLog().toStdString();
}
