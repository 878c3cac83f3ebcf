#include "SistemaTestSupport.h"

#include "support/DbTestDatabase.h"
#include "support/EstacaoProcesso.h"
#include "support/FirebirdTestServer.h"
#include "support/ScriptedDialogService.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "core/udtmSistema.h"
#include "platform/base/Win1252.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <map>
#include <memory>
#include <vector>

namespace {

// One workstation: the sistema_workstation helper in a process of its own.
class Estacao : public EstacaoProcesso {
public:
    Estacao(int ids, int numeros) : Estacao({QString::number(ids), QString::number(numeros)}) {}
    explicit Estacao(const QStringList &argumentos) : EstacaoProcesso(QStringLiteral("sistema_workstation"), argumentos)
    {
    }
};

// The folders that the stations of a test share: the program's (with its
// sistema.ini), the home folder and the user settings.
class AmbienteDasEstacoes {
public:
    AmbienteDasEstacoes()
        : m_envPrograma("OVANI_PROGRAM_DIR", m_programa.path().toUtf8()),
          m_envHome("HOME", m_home.path().toUtf8()),
          m_envConfiguracao("OVANI_CONFIG_HOME", m_configuracao.path().toUtf8()),
          m_formatos(FormatSettings::current())
    {
    }

    void escreverIni(const QString &banco, const QString &usuario = QString(), const QString &senha = QString())
    {
        QFile ini(m_programa.file("sistema.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString texto = QString("[Dados]\r\nDir=%1\r\n").arg(banco);
        if (!usuario.isEmpty())
            texto += QString("Usuario=%1\r\nSenha=%2\r\n").arg(usuario, senha);
        ini.write(Win1252::encode(texto + "[Sistema]\r\nAjustarDataHora=0\r\n"));
    }

private:
    TempDir m_programa, m_home, m_configuracao;
    ScopedEnvironmentVariable m_envPrograma, m_envHome, m_envConfiguracao;
    ScopedFormatSettings m_formatos;
};

// A new database with the schema and no rows, on the test server.
QString criarBancoNoServidor(const FirebirdTestServer &servidor, const QString &arquivo)
{
    const QString banco = servidor.databaseName(arquivo);
    Connection criacao;
    criacao.SetDatabaseName(banco);
    criacao.SetUser(servidor.user());
    criacao.SetPassword(servidor.password());
    SchemaInstaller::createDatabase(criacao, DbTestDatabase::schemaFolder());
    criacao.Disconnect();
    return banco;
}

std::unique_ptr<Connection> conectar(const QString &banco, const QString &usuario = QString(),
                                     const QString &senha = QString())
{
    auto conexao = std::make_unique<Connection>();
    conexao->SetDatabaseName(banco);
    conexao->SetUser(usuario);
    conexao->SetPassword(senha);
    conexao->Connect();
    return conexao;
}

// A new database on a server of its own, named in the stations' sistema.ini,
// where a first start has seeded the system tables.
class VariasEstacoesNoServidorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!servidor.available())
            GTEST_SKIP() << servidor.skipReason().toStdString();
        ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
        banco = criarBancoNoServidor(servidor, "ovani.fdb");
        ambiente.escreverIni(banco, servidor.user(), servidor.password());
        ScopedScriptedDialogs dialogos;
        TdtmSistema primeira({"ovani"});
    }

    std::unique_ptr<Connection> verificacao() { return conectar(banco, servidor.user(), servidor.password()); }

    FirebirdTestServer servidor;
    QString banco;
    AmbienteDasEstacoes ambiente;
};


// Four workstations take 500 ids and 200 document numbers each of the same
// keys at the same time, through a Firebird server: every id and every
// number is given exactly once and none is lost.
TEST_F(VariasEstacoesNoServidorTest, IdsAndNumbersAreGivenOnceEachAcrossWorkstations)
{
    {
        ScopedScriptedDialogs dialogos;
        TdtmSistema primeira({"ovani"});
        EXPECT_EQ(primeira.GerarID("TST_IDS"), 1);
    }

    constexpr int Estacoes = 4, Ids = 500, Numeros = 200;
    std::vector<std::unique_ptr<Estacao>> estacoes;
    for (int i = 0; i < Estacoes; ++i)
        estacoes.push_back(std::make_unique<Estacao>(Ids, Numeros));
    for (auto &estacao : estacoes)
        ASSERT_EQ(estacao->linha(), "pronto");
    for (auto &estacao : estacoes)
        estacao->enviar("vai");

    std::map<int, int> ids;
    std::map<QString, int> numeros;
    QStringList outras;
    for (auto &estacao : estacoes) {
        for (QString linha = estacao->linha(); linha != "fim"; linha = estacao->linha()) {
            if (linha.startsWith("id "))
                ++ids[linha.mid(3).toInt()];
            else if (linha.startsWith("numero "))
                ++numeros[linha.mid(7)];
            else
                outras << linha;
            if (linha.isEmpty())
                break;
        }
    }
    EXPECT_TRUE(outras.isEmpty()) << outras.join(" | ").toStdString();
    // The ids after the first one, each once.
    ASSERT_EQ(ids.size(), size_t(Estacoes * Ids));
    EXPECT_EQ(ids.begin()->first, 2);
    EXPECT_EQ(ids.rbegin()->first, Estacoes * Ids + 1);
    for (const auto &[id, vezes] : ids)
        ASSERT_EQ(vezes, 1) << id;
    ASSERT_EQ(numeros.size(), size_t(Estacoes * Numeros));
    EXPECT_EQ(numeros.begin()->first, "00001");
    EXPECT_EQ(numeros.rbegin()->first, "00800");
    for (const auto &[numero, vezes] : numeros)
        ASSERT_EQ(vezes, 1) << numero.toStdString();

    auto conexao = verificacao();
    EXPECT_EQ(valoresDaConsulta(*conexao, "SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'TST_IDS'"),
              QStringList{QString::number(Estacoes * Ids + 1)});
    EXPECT_EQ(valoresDaConsulta(*conexao, "SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'TST_DOC'"),
              QStringList{"00800"});
}


const char *const TabelasSemeadas[] = {"SIS_GRUPOS", "SIS_USUARIOS", "SIS_EMPRESA",
                                       "SIS_VERSAO", "SIS_INTERNET", "SIS_BACKUP"};

// Starts the stations at once on the database of sistema.ini and waits until
// each has started (and seeded); returns what any of them wrote on the way.
QStringList iniciarJuntas(int quantas)
{
    std::vector<std::unique_ptr<Estacao>> estacoes;
    for (int i = 0; i < quantas; ++i)
        estacoes.push_back(std::make_unique<Estacao>(QStringList{"comandos"}));
    QStringList escritas;
    for (auto &estacao : estacoes)
        escritas << estacao->ate("pronto");
    return escritas;
}

// How many rows each seeded table holds, as "TABELA=n".
QStringList contagens(Connection &conexao)
{
    QStringList resultado;
    for (const char *tabela : TabelasSemeadas)
        resultado << QString("%1=%2").arg(tabela, valoresDaConsulta(conexao, QString("SELECT COUNT(*) FROM %1").arg(tabela)).value(0));
    return resultado;
}

QStringList umaLinhaCada()
{
    QStringList resultado;
    for (const char *tabela : TabelasSemeadas)
        resultado << QString("%1=1").arg(tabela);
    return resultado;
}


// Six workstations open a new database at the same moment: each system table
// gets its seed row once and no station shows a message. The race is run
// several times, on one embedded file and through a server.
TEST(VariasEstacoesTest, StationsOpeningANewDatabaseTogetherSeedEachTableOnce)
{
    constexpr int Estacoes = 6;
    AmbienteDasEstacoes ambiente;
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE("embutido, rodada " + std::to_string(rodada));
        DbTestDatabase banco;
        ambiente.escreverIni(banco.path());
        EXPECT_EQ(iniciarJuntas(Estacoes), QStringList());
        EXPECT_EQ(contagens(banco.connection()), umaLinhaCada());
    }

    FirebirdTestServer servidor;
    if (!servidor.available())
        GTEST_SKIP() << servidor.skipReason().toStdString();
    ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE("servidor, rodada " + std::to_string(rodada));
        const QString banco = criarBancoNoServidor(servidor, QString("novo%1.fdb").arg(rodada));
        ambiente.escreverIni(banco, servidor.user(), servidor.password());
        EXPECT_EQ(iniciarJuntas(Estacoes), QStringList());
        EXPECT_EQ(contagens(*conectar(banco, servidor.user(), servidor.password())), umaLinhaCada());
    }
}

// The server goes away while three stations have a new group typed and not
// yet posted, and comes back a little later. Each station asks once; Yes
// while the server is down says that the reconnection failed and asks again;
// Yes once it is back reconnects: the typed group is still there and posts,
// and the counters' connection works again without another question.
TEST_F(VariasEstacoesNoServidorTest, StationsReconnectOnceTheServerIsBackAndKeepWhatWasTyped)
{
    constexpr int Estacoes = 3;
    std::vector<std::unique_ptr<Estacao>> estacoes;
    for (int i = 0; i < Estacoes; ++i)
        estacoes.push_back(std::make_unique<Estacao>(QStringList{"comandos"}));
    for (int i = 0; i < Estacoes; ++i) {
        ASSERT_EQ(estacoes[i]->ate("pronto"), QStringList());
        ASSERT_EQ(estacoes[i]->comando(QString("novo GRUPO %1").arg(i).toUtf8()), "ok");
    }

    servidor.kill();
    const QString pergunta = QString::fromUtf8("pergunta A conexão com o banco de dados foi perdida. Deseja reconectar?");
    const QString falhou = QString::fromUtf8("pergunta Não foi possível reconectar ao banco:") + banco
        + QString::fromUtf8("  A conexão com o banco de dados foi perdida. Deseja reconectar?");
    for (auto &estacao : estacoes)
        EXPECT_EQ(estacao->comando("gravar"), pergunta);
    for (auto &estacao : estacoes)
        EXPECT_EQ(estacao->comando("sim"), falhou);

    ASSERT_TRUE(servidor.restart()) << servidor.error().toStdString();
    for (int i = 0; i < Estacoes; ++i) {
        SCOPED_TRACE(i);
        // The interrupted post is not tried again; what was typed waits.
        EXPECT_EQ(estacoes[i]->comando("sim"), QString("abortado insert GRUPO %1").arg(i));
        EXPECT_EQ(estacoes[i]->comando("gravar"), "ok");
        EXPECT_TRUE(estacoes[i]->comando("id").startsWith("id "));
    }
    auto conexao = verificacao();
    EXPECT_EQ(valoresDaConsulta(*conexao, "SELECT TX_DESCRICAO FROM SIS_GRUPOS WHERE TX_DESCRICAO LIKE 'GRUPO %' "
                                          "ORDER BY TX_DESCRICAO"),
              QStringList({"GRUPO 0", "GRUPO 1", "GRUPO 2"}));
    EXPECT_EQ(valoresDaConsulta(*conexao, "SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'TST_IDS'"),
              QStringList{QString::number(Estacoes)});
}

} // namespace
