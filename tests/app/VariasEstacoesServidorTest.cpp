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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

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

    // "ovani --criar-banco BANCO", the program itself, in this folder.
    QProcess &criarBanco(const QString &banco)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("OVANI_PROGRAM_DIR", m_programa.path());
        m_criacao.setProcessEnvironment(ambiente);
        m_criacao.setWorkingDirectory(m_programa.path());
        m_criacao.start(QStringLiteral(OVANI_PROGRAM_DIR_PATH) + "/ovani", {"--criar-banco", banco});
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
    TempDir m_programa, m_home, m_configuracao;
    ScopedEnvironmentVariable m_envPrograma, m_envHome, m_envConfiguracao;
    ScopedFormatSettings m_formatos;
    QProcess m_criacao;
};

// Another workstation: the system data module in a process of its own (the
// sistema_workstation helper), on the database that the sistema.ini of
// OVANI_PROGRAM_DIR names.
class OutraEstacao {
public:
    OutraEstacao()
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QCoreApplication::applicationDirPath() + "/sistema_workstation", {"1", "0"});
    }
    ~OutraEstacao()
    {
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }
    QString linha()
    {
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(120000))
                return QString();
        return QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    void enviar(const QByteArray &linha) { m_processo.write(linha + "\n"); }

private:
    QProcess m_processo;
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

// The login dialog answered with the administrator's login.
RespostasModais loginDoAdministrador()
{
    return RespostasModais({[](QWidget *janela) {
        auto *login = qobject_cast<TfrmLogin *>(janela);
        ASSERT_NE(login, nullptr);
        login->edtNome->setText("LZJZLJ");
        login->edtSenha->setText("LZJZLJ");
        login->btnOK->click();
    }});
}

} // namespace

// The steps a shop follows for several workstations, on a server of its own:
// the server gets the program's database login, "ovani --criar-banco
// host/port:/path" creates the database on it with that login (its owner),
// and workstations whose sistema.ini points there work on it at the same
// time, each logging in.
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

    // The first workstation starts (and seeds the new database).
    OutraEstacao primeira;
    ASSERT_EQ(primeira.linha(), "pronto");

    // The second one, at the same time, logs in.
    ScopedScriptedDialogs dialogos;
    ScopedTerminador terminador;
    TdtmSistema segunda({"ovani"});
    RespostasModais login = loginDoAdministrador();
    ASSERT_TRUE(TfrmLogin::EfetuarLogin(nullptr));
    EXPECT_TRUE(login.todasUsadas());
    EXPECT_EQ(segunda.NomeUsuario, "LZJZLJ");
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(dialogos->shown().empty());

    Connection &conexao = segunda.IBODatabase;
    EXPECT_EQ(valores(conexao, "SELECT RDB$OWNER_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SIS_USUARIOS'"),
              QStringList{"OVANI"});
    // Two programs attached through the server.
    EXPECT_EQ(valores(conexao, "SELECT COUNT(DISTINCT MON$REMOTE_PID) FROM MON$ATTACHMENTS WHERE MON$USER = 'OVANI' "
                               "AND MON$REMOTE_PROTOCOL IS NOT NULL"),
              QStringList{"2"});
    EXPECT_EQ(valores(conexao, "SELECT COUNT(*) FROM SIS_USUARIOS"), QStringList{"1"});
    // Both take ids of one counter.
    primeira.enviar("vai");
    EXPECT_EQ(primeira.linha(), "id 1");
    EXPECT_EQ(primeira.linha(), "fim");
    EXPECT_EQ(segunda.GerarID("TST_IDS"), 2);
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
