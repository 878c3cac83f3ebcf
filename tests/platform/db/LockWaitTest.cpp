// Writes that meet a row another workstation holds, on a Firebird server
// with two connections: they wait for it (up to the connection's lock
// timeout, or the wait of their transaction scope), go on once the holder
// has ended, and fail as "record in use" past the wait with nothing
// written; reads never wait; an insert guard refuses a row whose master
// another workstation removed meanwhile.
#include "DbTestSupport.h"
#include "support/FirebirdTestServer.h"
#include "support/TempDir.h"

#include "platform/base/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/TransactionScope.h"

#include <QElapsedTimer>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

class LockWaitTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<FirebirdTestServer>();
        if (!s_server->available() || !s_server->running())
            return;
        // The data layer's test tables alone: no schema of the program.
        TempDir noSchema;
        Connection creation;
        connectTo(creation, "espera.fdb");
        SchemaInstaller::createDatabase(creation, noSchema.path(),
                                        {DbTestDatabase::sourceDir() + "/tests/platform/db/test_tables.sql"});
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!s_server->available())
            GTEST_SKIP() << s_server->skipReason().toStdString();
        ASSERT_TRUE(s_server->running()) << s_server->error().toStdString();
        for (Connection *c : {&holder, &station}) {
            connectTo(*c, "espera.fdb");
            c->Connect();
        }
        holder.SetLockTimeout(0);
        station.SetErrorHandler([this](const DatabaseError &error) {
            errors.push_back(error);
            return ErrorDecision::Abort;
        });
        run(holder, "DELETE FROM TST_CONTATOS");
        run(holder, "DELETE FROM TST_CLIENTES");
        run(holder, "INSERT INTO TST_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (1, 'ANA')");
        run(holder, "DELETE FROM TST_PRODUTOS");
        run(holder, "INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA) VALUES (1, 'P1', 'PRIMEIRO', 1)");
    }

    static void connectTo(Connection &connection, const char *file)
    {
        connection.SetDatabaseName(s_server->databaseName(QString::fromLatin1(file)));
        connection.SetUser(s_server->user());
        connection.SetPassword(s_server->password());
    }
    static void run(Connection &connection, const QString &sql)
    {
        Query command(connection);
        command.SetSQL(sql);
        command.ExecSQL();
    }
    static QString read(Connection &connection, const QString &sql)
    {
        Query query(connection);
        query.SetSQL(sql);
        query.Open();
        return query.IsEmpty() ? QString() : query.Fields().front()->AsString();
    }

    // The holder makes a change in a transaction it keeps open, and ends
    // it (commit or rollback) after `after` on a thread of its own.
    void hold(const QString &change, std::chrono::milliseconds after, bool commit = true)
    {
        m_hold = std::make_unique<TransactionScope>(holder);
        run(holder, change);
        m_ender = std::thread([this, after, commit] {
            std::this_thread::sleep_for(after);
            if (commit)
                m_hold->Commit();
            else
                m_hold->Rollback();
        });
    }
    void TearDown() override
    {
        if (m_ender.joinable())
            m_ender.join();
        m_hold.reset();
    }

    Connection holder, station;
    std::vector<DatabaseError> errors;
    static std::unique_ptr<FirebirdTestServer> s_server;

private:
    std::unique_ptr<TransactionScope> m_hold;
    std::thread m_ender;
};

std::unique_ptr<FirebirdTestServer> LockWaitTest::s_server;

TEST_F(LockWaitTest, AWriteWaitsForTheHolderAndGoesOnOnceItEnded)
{
    // A post in the connection's own transaction, and a scope's statement
    // on a connection that would not wait by itself: the holder, which
    // changes another column of the row, commits or rolls back while each
    // waits; its change stays when it committed.
    struct Case {
        const char *name;
        bool commit;
        bool scope;
    };
    for (const Case &c : {Case{"post, holder commits", true, false}, Case{"post, holder rolls back", false, false},
                          Case{"scope, holder commits", true, true}}) {
        SCOPED_TRACE(c.name);
        errors.clear();
        station.SetLockTimeout(c.scope ? 0 : 5);
        const double price = read(holder, "SELECT VL_VENDA FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toDouble();
        hold(QStringLiteral("UPDATE TST_PRODUTOS SET VL_VENDA = VL_VENDA + 1 WHERE ID_PRODUTO = 1"),
             std::chrono::milliseconds(400), c.commit);
        QElapsedTimer waited;
        waited.start();
        const QString mine = QString::fromLatin1(c.name);
        if (c.scope) {
            TransactionScope action(station, 5);
            run(station, "UPDATE TST_PRODUTOS SET TX_DESCRICAO = '" + mine + "' WHERE ID_PRODUTO = 1");
            action.Commit();
        } else {
            Query product(station);
            product.SetSQL("SELECT * FROM TST_PRODUTOS WHERE ID_PRODUTO = 1");
            product.Open();
            product.Edit();
            product.FieldByName("TX_DESCRICAO").SetAsString(mine);
            product.Post();
        }
        EXPECT_GE(waited.elapsed(), 300);
        EXPECT_LT(waited.elapsed(), 3000);
        EXPECT_TRUE(errors.empty()) << errors.front().message().toStdString();
        EXPECT_EQ(read(holder, "SELECT TX_DESCRICAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 1"), mine);
        TearDown();
        EXPECT_EQ(read(holder, "SELECT VL_VENDA FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toDouble(),
                  c.commit ? price + 1 : price);
    }
}

TEST_F(LockWaitTest, PastTheWaitTheWriteIsInUseAndNothingOfTheScopeStays)
{
    // Held well past the scope's own wait, so that giving up at that wait
    // stays apart from waiting for the holder on a loaded machine.
    hold("UPDATE TST_CLIENTES SET TX_NOME = 'DO OUTRO' WHERE ID_CLIENTE = 1", std::chrono::milliseconds(7000));
    station.SetLockTimeout(0);
    QElapsedTimer waited;
    waited.start();
    {
        TransactionScope action(station, 2);
        run(station, "INSERT INTO TST_CONTATOS (ID_CONTATO, ID_CLIENTE, TX_NOME) VALUES (1, 1, 'JOAO')");
        EXPECT_THROW(run(station, "UPDATE TST_CLIENTES SET TX_NOME = 'MEU' WHERE ID_CLIENTE = 1"), EAbort);
    }
    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_LT(waited.elapsed(), 6000);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::RecordInUse);
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::Deadlock);
    TearDown();
    EXPECT_EQ(read(holder, "SELECT TX_NOME FROM TST_CLIENTES WHERE ID_CLIENTE = 1"), "DO OUTRO");
    EXPECT_EQ(read(holder, "SELECT COUNT(*) FROM TST_CONTATOS"), "0");
}

TEST_F(LockWaitTest, ReadingNeverWaits)
{
    station.SetLockTimeout(5);
    hold("UPDATE TST_CLIENTES SET TX_NOME = 'DO OUTRO' WHERE ID_CLIENTE = 1", std::chrono::milliseconds(3000));
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(read(station, "SELECT TX_NOME FROM TST_CLIENTES WHERE ID_CLIENTE = 1"), "ANA");
    {
        // Nor inside a scope that waits for rows.
        TransactionScope action(station, 5);
        EXPECT_EQ(read(station, "SELECT TX_NOME FROM TST_CLIENTES WHERE ID_CLIENTE = 1"), "ANA");
    }
    EXPECT_LT(waited.elapsed(), 1000);
}

TEST_F(LockWaitTest, AnInsertGuardRefusesARowWhoseMasterWentMeanwhile)
{
    station.SetLockTimeout(5);
    Query contacts(station);
    contacts.SetSQL("SELECT * FROM TST_CONTATOS");
    contacts.SetInsertGuard("UPDATE TST_CLIENTES SET ID_CLIENTE = ID_CLIENTE WHERE ID_CLIENTE = :ID_CLIENTE "
                            "AND TX_NOME <> 'FECHADO'");
    contacts.Open();
    auto insert = [&contacts](int id, int client) {
        contacts.Append();
        contacts.FieldByName("ID_CONTATO").SetAsInteger(id);
        contacts.FieldByName("ID_CLIENTE").SetAsInteger(client);
        contacts.FieldByName("TX_NOME").SetAsString(QStringLiteral("CONTATO %1").arg(id));
        contacts.Post();
    };
    // Its master there, held a moment by a change that commits: it goes in.
    hold("UPDATE TST_CLIENTES SET TX_NOME = 'ANA MARIA' WHERE ID_CLIENTE = 1", std::chrono::milliseconds(300));
    insert(1, 1);
    TearDown();
    EXPECT_TRUE(errors.empty());
    // Its master being deleted meanwhile: it waits, then is refused as a
    // concurrent update, and stays typed in.
    hold("DELETE FROM TST_CLIENTES WHERE ID_CLIENTE = 1", std::chrono::milliseconds(800));
    run(holder, "DELETE FROM TST_CONTATOS");
    EXPECT_THROW(insert(2, 1), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::UpdateConflict) << errors[0].message().toStdString();
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::LockConflict);
    EXPECT_EQ(contacts.State(), DatasetState::Insert);
    contacts.Cancel();
    TearDown();
    // A master that is not there at all.
    EXPECT_THROW(insert(3, 7), EAbort);
    EXPECT_EQ(errors.size(), 2u);
    contacts.Cancel();
    // A master changed meanwhile so that it no longer takes rows: the
    // insert waits for the change, then reads the condition again.
    run(holder, "INSERT INTO TST_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (2, 'BETO')");
    hold("UPDATE TST_CLIENTES SET TX_NOME = 'FECHADO' WHERE ID_CLIENTE = 2", std::chrono::milliseconds(800));
    EXPECT_THROW(insert(4, 2), EAbort);
    EXPECT_EQ(errors.size(), 3u);
    contacts.Cancel();
    TearDown();
    EXPECT_EQ(read(holder, "SELECT COUNT(*) FROM TST_CONTATOS"), "0");
}
