// The statistics the server plans with: an index made on an empty table is
// measured once the table has rows, and then left as measured.

#include "DbTestSupport.h"

#include "platform/db/IndexStatistics.h"
#include "platform/db/TransactionScope.h"

namespace {

class IndexStatisticsTest : public DbLayerTest {
protected:
    double statistics(const QString &index)
    {
        return scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(index))
            .toDouble();
    }
};

TEST_F(IndexStatisticsTest, IndexesMadeOnEmptyTablesAreMeasuredOnceTheyHaveRows)
{
    exec("CREATE TABLE TST_MEDIDA (ID INTEGER NOT NULL, NR_GRUPO INTEGER, CONSTRAINT PK_TST_MEDIDA PRIMARY KEY (ID))");
    exec("CREATE INDEX IX_TST_MEDIDA_GRUPO ON TST_MEDIDA (NR_GRUPO)");
    exec("CREATE TABLE TST_VAZIA (ID INTEGER NOT NULL, CONSTRAINT PK_TST_VAZIA PRIMARY KEY (ID))");
    EXPECT_EQ(statistics("IX_TST_MEDIDA_GRUPO"), 0.0);
    {
        TransactionScope escopo(connection());
        auto linha = query("INSERT INTO TST_MEDIDA (ID, NR_GRUPO) VALUES (:ID, :GRUPO)");
        for (int id = 1; id <= 400; ++id) {
            linha->ParamByName("ID").SetAsInteger(id);
            linha->ParamByName("GRUPO").SetAsInteger(id % 4);
            linha->ExecSQL();
        }
        escopo.Commit();
    }

    EXPECT_GE(MeasureUnmeasuredIndexes(connection()), 2);
    // Four values in the group index: a quarter of the rows each.
    EXPECT_NEAR(statistics("IX_TST_MEDIDA_GRUPO"), 0.25, 0.01);
    EXPECT_NEAR(statistics("PK_TST_MEDIDA"), 1.0 / 400, 0.0001);
    // The empty table's index says nothing yet and waits for rows.
    EXPECT_EQ(statistics("PK_TST_VAZIA"), 0.0);
    // Measured once: the next start measures nothing again.
    exec("INSERT INTO TST_MEDIDA (ID, NR_GRUPO) VALUES (401, 9)");
    const double antes = statistics("IX_TST_MEDIDA_GRUPO");
    MeasureUnmeasuredIndexes(connection());
    EXPECT_EQ(statistics("IX_TST_MEDIDA_GRUPO"), antes);
}

} // namespace
