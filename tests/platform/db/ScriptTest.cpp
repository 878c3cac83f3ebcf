/*
 * Tests Script in two ways: split cuts a script text into statements at its terminator, and
 * Execute runs its statements on a connection. split keeps semicolons inside quotes or comments
 * and follows SET TERM changes. When errors are ignored, Execute goes on past each failure and
 * hands it to the connection's error handler marked as ignored. Otherwise an Abort decision stops
 * it at the first failure.
 */
#include "DbTestSupport.h"

#include "platform/db/Script.h"

TEST(ScriptSplit, SplitsStatementsAndHonoursSetTerm)
{
    QStringList statements = Script::split(
        "-- comment only\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b');\n"
        "/* ; inside a comment */ INSERT INTO A VALUES ('x');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n");
    // The two SET TERM lines give no statement of their own.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(statements[0].endsWith("CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b')"));
    EXPECT_TRUE(statements[1].endsWith("INSERT INTO A VALUES ('x')"));
    // Under SET TERM ^ the inner EXIT; stays in the text, and only ^ ends the statement.
    EXPECT_EQ(statements[2], "CREATE PROCEDURE P AS BEGIN EXIT; END");
    EXPECT_EQ(statements[3], "COMMIT");
}

TEST_F(DbLayerTest, ScriptIgnoringErrorsGoesOnAndLogsEachFailure)
{
    std::vector<DatabaseError> seen;
    connection().SetErrorHandler([&](const DatabaseError &error) {
        seen.push_back(error);
        return ErrorDecision::Raise; // an ignored failure never raises
    });
    Script script(connection());
    script.SetIgnoreErrors(true);
    script.SetStatements({"UPDATE TST_GRUPOS SET TX_DESCRICAO = 'um' WHERE ID_GRUPO = 1",
                          "UPDATE TABELA_QUE_NAO_EXISTE SET X = 1",
                          "ALTER TABLE TST_GRUPOS DROP CONSTRAINT R_999",
                          "UPDATE TST_GRUPOS SET TX_DESCRICAO = 'dois' WHERE ID_GRUPO = 2"});
    // Two of the four statements fail, on the missing table and on R_999.
    EXPECT_EQ(script.Execute(), 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].ignored());
    EXPECT_EQ(seen[0].sqlText(), "UPDATE TABELA_QUE_NAO_EXISTE SET X = 1");
    // The last statement still ran after both failures.
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 2").toString(), "dois");
}

TEST_F(DbLayerTest, ScriptStopsAtTheFirstFailureWhenNotIgnoring)
{
    int calls = 0;
    connection().SetErrorHandler([&](const DatabaseError &) {
        ++calls;
        return ErrorDecision::Abort;
    });
    Script script(connection());
    script.SetSQL("UPDATE NAO_EXISTE SET X = 1;\nUPDATE TST_GRUPOS SET TX_DESCRICAO = 'x';\n");
    EXPECT_THROW(script.Execute(), EAbort);
    // The handler is called only once, so the second UPDATE never runs and no row reads 'x'.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS WHERE TX_DESCRICAO = 'x'").toInt(), 0);
}
