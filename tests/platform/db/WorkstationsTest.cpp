#include "DbTestSupport.h"
#include "support/FirebirdTestServer.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "platform/base/Exception.h"
#include "platform/db/EmbeddedEngine.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The other workstation: the db_workstation helper in a process of its own.
class Workstation {
public:
    explicit Workstation(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + "/db_workstation", arguments);
        m_process.waitForStarted(10000);
    }
    ~Workstation()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    // Sends a command and returns its answer lines (an error line comes
    // before the answer it belongs to).
    QStringList send(const QString &command)
    {
        post(command);
        return answer();
    }
    // The same in two steps, so that several workstations start a command
    // together.
    void post(const QString &command) { m_process.write((command + "\n").toUtf8()); }
    QStringList answer()
    {
        QStringList lines;
        for (;;) {
            while (!m_process.canReadLine())
                if (!m_process.waitForReadyRead(30000))
                    return lines << "timeout";
            QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            lines << line;
            if (!line.startsWith("error "))
                return lines;
        }
    }

private:
    QProcess m_process;
};

// Where a round of the engine folder tests prepares it: nothing there on even
// rounds, a stale folder (another version's configuration) on odd ones.
QString engineFolderOfRound(const TempDir &home, int round)
{
    const QString root = home.file(QString("round%1/firebird-3").arg(round));
    if (round % 2 == 1) {
        QDir().mkpath(root);
        QFile conf(root + "/firebird.conf");
        if (conf.open(QIODevice::WriteOnly))
            conf.write("ServerMode = Super\n");
    }
    return root;
}

} // namespace

TEST_F(DbLayerTest, SecondProcessOpensTheSameEmbeddedDatabaseAtTheSameTime)
{
    addProduct(1, "A1", "Água");
    auto mine = query("SELECT * FROM TST_PRODUTOS");
    mine->Open(); // this process keeps the file open
    Workstation other({database().path()});
    EXPECT_EQ(other.send("open"), QStringList({"ok Água"}));
    EXPECT_EQ(other.send("edit Água com gás"), QStringList({"ok"}));
    EXPECT_EQ(other.send("post"), QStringList({"ok"}));
    mine->Refresh();
    EXPECT_EQ(mine->FieldByName("TX_DESCRICAO").AsString(), "Água com gás");
}

// Six processes start together on a home folder without the embedded
// engine's folder, or with a stale one left by another version: each of them
// opens the database, and one sound folder is left, with nothing built aside
// lying around.
TEST_F(DbLayerTest, ProcessesPreparingTheEngineFolderTogetherAllStart)
{
    addProduct(1, "A1", "Água");
    connection().Disconnect();
    TempDir home;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QString root = engineFolderOfRound(home, round);
        ScopedEnvironmentVariable rootVariable("OVANI_FIREBIRD_ROOT", root.toUtf8());
        std::vector<std::unique_ptr<Workstation>> stations;
        for (int i = 0; i < 6; ++i)
            stations.push_back(std::make_unique<Workstation>(QStringList{database().path()}));
        for (auto &station : stations)
            station->post("open");
        for (auto &station : stations)
            EXPECT_EQ(station->answer(), QStringList({"ok Água"}));
        QFile conf(root + "/firebird.conf");
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(conf.readAll().contains("ServerMode = SuperClassic"));
        EXPECT_EQ(QDir(root + "/..").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"firebird-3"});
    }
}

// Threads of one process race harder than processes do: many prepare one
// root at the same moment, on a fresh folder or over a stale one. None fails,
// and one sound root is left, with nothing built aside lying around.
TEST(EmbeddedEngineTest, RootPreparedByManyAtOnceIsLeftSound)
{
    TempDir home;
    const QStringList config = {"ServerMode = SuperClassic", "# prepared together"};
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const QString root = engineFolderOfRound(home, round);
        constexpr int Threads = 24;
        std::latch start(Threads);
        std::mutex mutex;
        QStringList failures;
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&] {
                start.arrive_and_wait();
                try {
                    EmbeddedEngine::prepareRoot(root, config);
                } catch (const Exception &e) {
                    std::lock_guard<std::mutex> guard(mutex);
                    failures << e.message();
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        EXPECT_EQ(failures, QStringList());
        QFile conf(root + "/firebird.conf");
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(conf.readAll().contains("# prepared together"));
        EXPECT_TRUE(QFileInfo(root + "/intl/libfbintl.so").isFile());
        EXPECT_EQ(QDir(root + "/..").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"firebird-3"});
    }
}

TEST(EmbeddedEngineTest, MissingEngineIsReportedAsSuch)
{
    qputenv("OVANI_FIREBIRD_INSTALLED", "/nonexistent/firebird");
    Connection connection;
    connection.SetDatabaseName("/tmp/qualquer.fdb");
    try {
        connection.Connect();
        ADD_FAILURE() << "connected without an engine";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "O servidor Firebird embutido não está instalado (pacote firebird3.0-server-core).");
    }
    qunsetenv("OVANI_FIREBIRD_INSTALLED");
    EXPECT_TRUE(EmbeddedEngine::installed());
}

TEST(EmbeddedEngineTest, DatabaseNamesOfServersAndFiles)
{
    EXPECT_TRUE(EmbeddedEngine::isLocalPath("/var/dados/ovani.fdb"));
    EXPECT_TRUE(EmbeddedEngine::isLocalPath("dados/ovani.fdb"));
    EXPECT_FALSE(EmbeddedEngine::isLocalPath("servidor:/var/dados/ovani.fdb"));
    EXPECT_FALSE(EmbeddedEngine::isLocalPath("192.168.0.10/3051:/var/dados/ovani.fdb"));
}

TEST(SeveralWorkstations, ConflictReachesTheHandlerAndNothingIsLost)
{
    FirebirdTestServer server;
    if (!server.available())
        GTEST_SKIP() << server.skipReason().toStdString();
    ASSERT_TRUE(server.running()) << server.error().toStdString();

    const QString name = server.databaseName("ovani.fdb");
    Connection mine;
    mine.SetDatabaseName(name);
    mine.SetUser(server.user());
    mine.SetPassword(server.password());
    mine.SetLockTimeout(0);
    SchemaInstaller::createDatabase(mine, DbTestDatabase::schemaFolder(),
                                    {DbTestDatabase::sourceDir() + "/tests/platform/db/test_tables.sql"});
    std::vector<DatabaseError> errors;
    mine.SetErrorHandler([&](const DatabaseError &error) {
        errors.push_back(error);
        return ErrorDecision::Abort;
    });
    Query setup(mine);
    setup.SetSQL("INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (1, 'A1', 'Original')");
    setup.ExecSQL();

    // A workstation of a server has no use for the embedded engine's folder.
    TempDir home;
    const QString unusedRoot = home.file("firebird-3");
    ScopedEnvironmentVariable rootVariable("OVANI_FIREBIRD_ROOT", unusedRoot.toUtf8());
    Workstation other({name, server.user(), server.password()});
    ASSERT_EQ(other.send("open"), QStringList({"ok Original"}));
    EXPECT_FALSE(QFileInfo::exists(unusedRoot));
    Query product(mine);
    product.SetSQL("SELECT * FROM TST_PRODUTOS WHERE ID_PRODUTO = 1");
    product.Open();

    // Both edit the same row; this workstation posts first.
    EXPECT_EQ(other.send("edit Deles"), QStringList({"ok"}));
    product.Edit();
    product.FieldByName("TX_DESCRICAO").SetAsString("Meu");
    product.Post();
    // The other's post meets the change: its handler hears of it, its row
    // stays in edit with what was typed, and the first change is not lost.
    EXPECT_EQ(other.send("post"), QStringList({"error UpdateConflict 335544345", "aborted edit Deles"}));
    product.Refresh();
    EXPECT_EQ(product.FieldByName("TX_DESCRICAO").AsString(), "Meu");
    // Seeing the new value, it can change it knowingly.
    EXPECT_EQ(other.send("cancel"), QStringList({"ok Original"}));
    EXPECT_EQ(other.send("refresh"), QStringList({"ok Meu"}));
    EXPECT_EQ(other.send("edit Deles"), QStringList({"ok"}));
    EXPECT_EQ(other.send("post"), QStringList({"ok"}));
    product.Refresh();
    EXPECT_EQ(product.FieldByName("TX_DESCRICAO").AsString(), "Deles");

    // A row held in the other's open transaction is "in use" here.
    EXPECT_EQ(other.send("hold Segurando"), QStringList({"ok"}));
    product.Edit();
    product.FieldByName("TX_DESCRICAO").SetAsString("Tentativa");
    EXPECT_THROW(product.Post(), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::RecordInUse);
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::Deadlock);
    EXPECT_EQ(product.State(), DatasetState::Edit);
    EXPECT_EQ(other.send("release"), QStringList({"ok"}));
    product.Cancel();
    product.Refresh();
    EXPECT_EQ(product.FieldByName("TX_DESCRICAO").AsString(), "Segurando");
}
