// A transaction scope that ends without Commit() puts every dataset back to
// what the database holds, master and details alike, with and without a
// foreign key between them.

#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionScope.h"

// The parameter is the name of the contacts table, run once with and once without a foreign key to
// clients.
class RollbackTest : public DbLayerTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        // One client and one contact exist before each test; the counts below go back to these.
        exec("INSERT INTO TST_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (1, 'Cliente antigo')");
        exec(QStringLiteral("INSERT INTO %1 (ID_CONTATO, ID_CLIENTE, TX_NOME) VALUES (1, 1, 'C1')").arg(contatos()));
        // The second argument is the dataset's name.
        clientes = query("SELECT * FROM TST_CLIENTES ORDER BY ID_CLIENTE", "tblClientes");
        contatosDoCliente = query(
            QStringLiteral("SELECT * FROM %1 WHERE ID_CLIENTE = :ID_CLIENTE ORDER BY ID_CONTATO").arg(contatos()),
            "tblContatos");
        // The detail's :ID_CLIENTE parameter is taken from the master's ID_CLIENTE, so it shows
        // the contacts of the current client.
        contatosDoCliente->SetMasterSource(clientes.get(), "ID_CLIENTE");
        clientes->Open();
        contatosDoCliente->Open();
    }
    QString contatos() const { return QString::fromLatin1(GetParam()); }
    int count(const QString &table) { return scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // Does not set ID_CLIENTE; the new contact relies on the master link for it.
    void appendContato(int id, const QString &name)
    {
        contatosDoCliente->Append();
        contatosDoCliente->FieldByName("ID_CONTATO").SetAsInteger(id);
        contatosDoCliente->FieldByName("TX_NOME").SetAsString(name);
        contatosDoCliente->Post();
    }

    std::unique_ptr<Query> clientes;
    std::unique_ptr<Query> contatosDoCliente;
};

TEST_P(RollbackTest, AFailedDetailPostUndoesMasterAndDetails)
{
    {
        TransactionScope scope(connection());
        clientes->Append();
        clientes->FieldByName("ID_CLIENTE").SetAsInteger(2);
        clientes->FieldByName("TX_NOME").SetAsString("Cliente novo");
        clientes->Post();
        appendContato(2, "C2");
        // A second contact named as the first of client 1: a unique key.
        EXPECT_THROW(appendContato(3, "C1"), DatabaseError);
        EXPECT_EQ(contatosDoCliente->State(), DatasetState::Insert);
    } // no Commit()

    // Leaving the scope without Commit undid the client and the contact posted inside it.
    EXPECT_EQ(count("TST_CLIENTES"), 1);
    EXPECT_EQ(count(contatos()), 1);
    EXPECT_EQ(clientes->State(), DatasetState::Browse);
    EXPECT_EQ(contatosDoCliente->State(), DatasetState::Browse);
    // The master is read again: the appended client 2 is gone and client 1 is current.
    EXPECT_EQ(clientes->RecordCount(), 1);
    EXPECT_EQ(clientes->FieldByName("ID_CLIENTE").AsInteger(), 1);
    // The detail shows the contacts of the client now current.
    ASSERT_EQ(contatosDoCliente->RecordCount(), 1);
    // The detail follows the current master, back to client 1 and its contact C1.
    EXPECT_EQ(contatosDoCliente->FieldByName("TX_NOME").AsString(), "C1");
}

TEST_P(RollbackTest, ADetailStillEditingIsCancelledNotPosted)
{
    {
        TransactionScope scope(connection());
        clientes->Append();
        clientes->FieldByName("ID_CLIENTE").SetAsInteger(2);
        clientes->Post();
        appendContato(2, "C2");
        contatosDoCliente->Append();
        contatosDoCliente->FieldByName("ID_CONTATO").SetAsInteger(3);
        contatosDoCliente->FieldByName("TX_NOME").SetAsString("C3");
        // The detail row is still being inserted; Rollback cancels it rather than posting it.
        scope.Rollback();
    }
    EXPECT_EQ(count("TST_CLIENTES"), 1);
    EXPECT_EQ(count(contatos()), 1);
    EXPECT_EQ(contatosDoCliente->State(), DatasetState::Browse);
}

TEST_P(RollbackTest, ACommittedScopeKeepsEverything)
{
    TransactionScope scope(connection());
    clientes->Append();
    clientes->FieldByName("ID_CLIENTE").SetAsInteger(2);
    clientes->Post();
    appendContato(2, "C2");
    // After Commit nothing is undone when the scope ends.
    scope.Commit();
    EXPECT_EQ(count("TST_CLIENTES"), 2);
    EXPECT_EQ(count(contatos()), 2);
    // The current client is 2, and the detail shows its one contact, C2.
    EXPECT_EQ(contatosDoCliente->RecordCount(), 1);
}

// Runs every test above for both contacts tables.
INSTANTIATE_TEST_SUITE_P(ComESemChaveEstrangeira, RollbackTest,
                         ::testing::Values("TST_CONTATOS", "TST_CONTATOS_FK"));
