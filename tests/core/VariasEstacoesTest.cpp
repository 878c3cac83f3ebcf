#include "support/DbTestDatabase.h"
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
class Estacao {
public:
    Estacao(int ids, int numeros)
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QCoreApplication::applicationDirPath() + "/sistema_workstation",
                         {QString::number(ids), QString::number(numeros)});
    }
    ~Estacao()
    {
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }
    // The next line it writes ("" after a long silence or its end).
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

} // namespace

// Four workstations take 500 ids and 200 document numbers each of the same
// keys at the same time, through a Firebird server: every id and every
// number is given exactly once and none is lost.
TEST(VariasEstacoesTest, IdsAndNumbersAreGivenOnceEachAcrossWorkstations)
{
    FirebirdTestServer servidor;
    if (!servidor.available())
        GTEST_SKIP() << servidor.skipReason().toStdString();
    ASSERT_TRUE(servidor.running()) << servidor.error().toStdString();
    const QString banco = servidor.databaseName("ovani.fdb");
    {
        Connection criacao;
        criacao.SetDatabaseName(banco);
        criacao.SetUser(servidor.user());
        criacao.SetPassword(servidor.password());
        SchemaInstaller::createDatabase(criacao, DbTestDatabase::schemaFolder());
        criacao.Disconnect();
    }

    TempDir programa, home, configuracao;
    ScopedEnvironmentVariable envPrograma("OVANI_PROGRAM_DIR", programa.path().toUtf8());
    ScopedEnvironmentVariable envHome("HOME", home.path().toUtf8());
    ScopedEnvironmentVariable envConfiguracao("OVANI_CONFIG_HOME", configuracao.path().toUtf8());
    QFile ini(programa.file("sistema.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(Win1252::encode(QString("[Dados]\r\nDir=%1\r\nUsuario=%2\r\nSenha=%3\r\n[Sistema]\r\nAjustarDataHora=0\r\n")
                                  .arg(banco, servidor.user(), servidor.password())));
    ini.close();
    ScopedFormatSettings formatos(FormatSettings::current());
    {
        // The first start seeds the system tables, as the first workstation does.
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

    Connection verificacao;
    verificacao.SetDatabaseName(banco);
    verificacao.SetUser(servidor.user());
    verificacao.SetPassword(servidor.password());
    Query contadores(verificacao);
    contadores.SetSQL("SELECT (SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'TST_IDS') AS ID_CODIGO, "
                      "(SELECT CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = 'TST_DOC') AS CD_NUMERACAO "
                      "FROM RDB$DATABASE");
    verificacao.Connect();
    contadores.Open();
    EXPECT_EQ(contadores.FieldByName("ID_CODIGO").AsInteger(), Estacoes * Ids + 1);
    EXPECT_EQ(contadores.FieldByName("CD_NUMERACAO").AsString(), "00800");
}
