/*
 * Drives the data layer into database errors and transactions and checks what each leaves behind.
 * The fixture stores one product and installs a connection error handler that records every
 * DatabaseError and answers Abort, so a failing post, delete or read throws EAbort while the test
 * inspects the recorded kind, codes and statement. A failed post leaves the dataset in its editing
 * state with what was typed, so the same row can be posted again once the cause is gone. Later
 * tests nest TransactionScope objects, end them by commit, rollback or exception, and compare what
 * a second connection sees. The last test maps lists of server error codes to kinds with no
 * database.
 */
#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionScope.h"

class ErrorsTest : public DbLayerTest {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        // Product 1 takes group 1 and code A1, which the duplicate-key and foreign-key tests rely
        // on.
        addProduct(1, "A1", "Água");
        // The handler keeps a copy of each error and returns Abort, which the failing call turns
        // into EAbort.
        connection().SetErrorHandler([this](const DatabaseError &error) {
            errors.push_back(error);
            return ErrorDecision::Abort;
        });
    }
    std::vector<DatabaseError> errors;
};

TEST_F(ErrorsTest, DuplicateKeyReachesTheHandlerAndThePostStaysUndone)
{
    auto q = query("SELECT * FROM TST_PRODUTOS");
    q->Open();
    q->Append();
    q->FieldByName("ID_PRODUTO").SetAsInteger(2);
    q->FieldByName("CD_PRODUTO").SetAsString("A1"); // unique code taken
    q->FieldByName("TX_DESCRICAO").SetAsString("Outra água");
    EXPECT_THROW(q->Post(), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::DuplicateKey);
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::UniqueKey);
    // sqlText holds the statement the layer generated for the post, checked here by its prefix
    // only.
    EXPECT_TRUE(errors[0].sqlText().startsWith("INSERT INTO TST_PRODUTOS"));
    EXPECT_FALSE(errors[0].messageLines().isEmpty());
    // Still being inserted, with what was typed.
    EXPECT_EQ(q->State(), DatasetState::Insert);
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").AsString(), "Outra água");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS").toInt(), 1);
    // With a free code, the same row posts from the Insert state it kept.
    q->FieldByName("CD_PRODUTO").SetAsString("A2");
    q->Post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS").toInt(), 2);
}

// The refresh statement reads the row in the write's own transaction: when
// it fails, the write is undone with it, and the post fails with nothing
// stored.
TEST_F(ErrorsTest, ARefreshThatFailsUndoesItsPost)
{
    auto q = query("SELECT * FROM TST_PRODUTOS");
    // NAO_EXISTE is no column, so the refresh fails after the write; for both the insert and the
    // later edit, nothing is stored and the dataset keeps its state.
    q->SetRefreshSQL("SELECT P.*, P.NAO_EXISTE FROM TST_PRODUTOS P WHERE P.ID_PRODUTO = :ID_PRODUTO");
    q->Open();
    q->Append();
    q->FieldByName("ID_PRODUTO").SetAsInteger(2);
    q->FieldByName("CD_PRODUTO").SetAsString("B2");
    EXPECT_THROW(q->Post(), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(q->State(), DatasetState::Insert);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS").toInt(), 1);
    // Cancel drops the new row, so Edit works on product 1.
    q->Cancel();
    q->Edit();
    q->FieldByName("TX_DESCRICAO").SetAsString("Água mineral");
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), DatasetState::Edit);
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toString(), "Água");
}

TEST_F(ErrorsTest, IntegrityViolationOnDeleteKeepsTheRow)
{
    auto groups = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    groups->Open();
    bool deleted = false;
    groups->AfterDelete = [&](Dataset &) { deleted = true; };
    EXPECT_THROW(groups->Delete(), EAbort); // a product uses group 1
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::IntegrityViolation);
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::ForeignKey);
    // AfterDelete doesn't run, and the cursor stays on group 1 with all three rows.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(groups->RecordCount(), 3);
    EXPECT_EQ(groups->FieldByName("ID_GRUPO").AsInteger(), 1);
}

TEST_F(ErrorsTest, WithoutAHandlerTheErrorIsRaised)
{
    // With no handler, the DatabaseError itself is thrown instead of EAbort.
    connection().SetErrorHandler(nullptr);
    auto q = query("SELECT * FROM NAO_EXISTE");
    try {
        q->Open();
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.kind(), DatabaseErrorKind::Other);
        EXPECT_EQ(error.sqlCode(), -204);
    }
    // A failed Open leaves the query inactive.
    EXPECT_FALSE(q->Active());
}

TEST_F(ErrorsTest, HandlerMayChooseToRaise)
{
    // Raise makes the DatabaseError itself leave exec; group 1 already exists, so the insert
    // fails.
    connection().SetErrorHandler([](const DatabaseError &) { return ErrorDecision::Raise; });
    EXPECT_THROW(exec("INSERT INTO TST_GRUPOS (ID_GRUPO) VALUES (1)"), DatabaseError);
}

TEST_F(ErrorsTest, RowHeldByAnotherConnectionIsRecordInUse)
{
    auto other = database().newConnection();
    // The scope keeps the other connection's update uncommitted, so product 1 stays locked until
    // the rollback below.
    TransactionScope holding(*other);
    Query holder(*other);
    holder.SetSQL("UPDATE TST_PRODUTOS SET TX_DESCRICAO = 'segurando' WHERE ID_PRODUTO = 1");
    holder.ExecSQL();

    auto q = query("SELECT * FROM TST_PRODUTOS");
    q->Open();
    q->Edit();
    q->FieldByName("TX_DESCRICAO").SetAsString("minha");
    // Posting the same row meets that lock: the kind is RecordInUse, and the edit stays open for a
    // retry.
    EXPECT_THROW(q->Post(), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::RecordInUse);
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::Deadlock);
    EXPECT_EQ(q->State(), DatasetState::Edit);
    holding.Rollback();
    q->Post(); // the row is free again
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toString(), "minha");
}

TEST_F(ErrorsTest, ChangeCommittedMeanwhileIsAnUpdateConflictAndIsNotOverwritten)
{
    auto q = query("SELECT * FROM TST_PRODUTOS");
    q->Open();
    auto other = database().newConnection();
    Query theirs(*other);
    theirs.SetSQL("SELECT * FROM TST_PRODUTOS");
    theirs.Open();
    theirs.Edit();
    theirs.FieldByName("TX_DESCRICAO").SetAsString("deles");
    // Their change is stored and visible to other connections, as the later reads show, while q
    // still holds the row as it was read before.
    theirs.Post();

    q->Edit();
    q->FieldByName("TX_DESCRICAO").SetAsString("minha");
    q->FieldByName("NR_ESTOQUE").SetAsFloat(5);
    // Changing the column they changed is an UpdateConflict, and the whole post is undone,
    // NR_ESTOQUE included.
    EXPECT_THROW(q->Post(), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::UpdateConflict);
    EXPECT_EQ(errors[0].primaryCode(), DatabaseError::LockConflict);
    EXPECT_EQ(q->State(), DatasetState::Edit);
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_PRODUTOS").toString(), "deles");
    EXPECT_TRUE(scalar("SELECT NR_ESTOQUE FROM TST_PRODUTOS").isNull());
    // A change of another column of the same row goes through.
    q->Cancel();
    // After Cancel and a fresh Edit, changing only NR_ESTOQUE posts and leaves TX_DESCRICAO as the
    // other connection wrote it.
    q->Edit();
    q->FieldByName("NR_ESTOQUE").SetAsFloat(5);
    q->Post();
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_PRODUTOS").toString(), "deles");
    EXPECT_EQ(scalar("SELECT NR_ESTOQUE FROM TST_PRODUTOS").toDouble(), 5.0);
}

TEST_F(ErrorsTest, TransactionScopeCommitsAllOrNothing)
{
    auto groups = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    groups->Open();
    {
        TransactionScope scope(connection());
        EXPECT_TRUE(connection().InTransaction());
        groups->Append();
        groups->FieldByName("ID_GRUPO").SetAsInteger(20);
        groups->Post();
        exec("INSERT INTO TST_GRUPOS (ID_GRUPO) VALUES (21)");
        // Reads inside the scope see its own work; others do not.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 5);
        auto other = database().newConnection();
        Query outside(*other);
        outside.SetSQL("SELECT COUNT(*) FROM TST_GRUPOS");
        outside.Open();
        // The other connection still sees only the three committed rows.
        EXPECT_EQ(outside.Fields()[0]->AsInteger(), 3);
        {
            TransactionScope inner(connection()); // joins
            exec("INSERT INTO TST_GRUPOS (ID_GRUPO) VALUES (22)");
            inner.Commit();
        }
        // Once the outer scope commits, the connection has left the transaction, and all three
        // inserts, the joined one included, are stored: 3 + 3 = 6.
        scope.Commit();
    }
    EXPECT_FALSE(connection().InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 6);
}

TEST_F(ErrorsTest, ScopeLeftByAnExceptionRollsBackAndDatasetsForgetTheRows)
{
    auto groups = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    groups->Open();
    try {
        // The second post fails on a duplicate key, the handler aborts, and the exception leaves
        // the scope without Commit, which rolls back group 30 as well.
        TransactionScope scope(connection());
        groups->Append();
        groups->FieldByName("ID_GRUPO").SetAsInteger(30);
        groups->Post();
        groups->Append();
        groups->FieldByName("ID_GRUPO").SetAsInteger(1); // duplicate: the handler aborts
        groups->Post();
        scope.Commit();
    } catch (const EAbort &) {
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 3);
    // The dataset drops the rolled-back row: it is back in Browse with three rows and can't locate
    // 30.
    EXPECT_EQ(groups->State(), DatasetState::Browse);
    EXPECT_EQ(groups->RecordCount(), 3); // the row of 30 no longer shows
    EXPECT_FALSE(groups->Locate("ID_GRUPO", 30));
}

TEST_F(ErrorsTest, InnerScopeEndingWithoutCommitDoomsTheTransaction)
{
    TransactionScope outer(connection());
    exec("INSERT INTO TST_GRUPOS (ID_GRUPO) VALUES (40)");
    {
        // A scope destroyed without Commit marks the joined transaction, so the outer Commit
        // throws and the insert of 40 is rolled back.
        TransactionScope inner(connection());
    }
    EXPECT_THROW(outer.Commit(), Exception);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS WHERE ID_GRUPO = 40").toInt(), 0);
}

TEST_F(ErrorsTest, LostConnectionIsClassifiedAndReconnectWorks)
{
    auto q = query("SELECT * FROM TST_GRUPOS");
    q->Open();
    // Another attachment ends ours, as a server shutdown or a dropped link would.
    auto admin = database().newConnection();
    Query killer(*admin);
    // The delete ends every attachment other than the admin's own, the fixture's connection among
    // them.
    killer.SetSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    killer.ExecSQL();
    // The next read fails as LostConnection; after Reconnect the query can be reopened and reads
    // the three rows again.
    EXPECT_THROW(q->Refresh(), EAbort);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind(), DatabaseErrorKind::LostConnection);
    connection().Reconnect();
    q->Close();
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST(DatabaseErrorKinds, CodesAreClassified)
{
    struct Case {
        std::vector<std::int32_t> codes;
        DatabaseErrorKind kind;
    };
    // Each case lists codes in the order the server reports them; the same leading code maps to
    // different kinds depending on the codes after it, so classify looks at the whole list.
    const Case cases[] = {
        {{335544336, 335544451, 335544878}, DatabaseErrorKind::RecordInUse},
        {{335544336}, DatabaseErrorKind::RecordInUse},
        {{335544336, 335544451}, DatabaseErrorKind::UpdateConflict},
        {{335544345, 335544451}, DatabaseErrorKind::UpdateConflict},
        {{335544665, 335545072}, DatabaseErrorKind::DuplicateKey},
        {{335544466}, DatabaseErrorKind::IntegrityViolation},
        {{335544741}, DatabaseErrorKind::LostConnection},
        {{335544856}, DatabaseErrorKind::LostConnection},
        // A server that is starting or stopping rejects the attachment.
        {{335544421}, DatabaseErrorKind::LostConnection},
        // The loss stands below the general network error.
        {{335544721, 335544726}, DatabaseErrorKind::LostConnection},
        {{335544721, 335544727}, DatabaseErrorKind::LostConnection},
        // No server to attach to: a first connection refused.
        {{335544721, 335544722}, DatabaseErrorKind::ConnectionFailed},
        {{335544375}, DatabaseErrorKind::ConnectionFailed},
        {{335544344, 335544734}, DatabaseErrorKind::ConnectionFailed},
        {{335544321, 335544914}, DatabaseErrorKind::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DatabaseError::classify(c.codes), c.kind) << c.codes.front();
}
