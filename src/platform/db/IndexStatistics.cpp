/*
 * Lists from the system tables each user index that is active and has a zero or null statistic,
 * grouped by table. It then issues SET STATISTICS on each of those indexes, but only for tables
 * that hold at least one row, and each statement runs in its own write transaction. A failing
 * index is skipped and the loop goes on, except on a lost connection, which is rethrown. The count
 * returned covers only the statements that did not throw.
 */
#include "platform/db/IndexStatistics.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QMap>
#include <QStringList>

namespace {

// The active indexes of the user's tables whose statistics were never
// computed with rows, by table.
QMap<QString, QStringList> unmeasuredIndexes(Connection &connection)
{
    QMap<QString, QStringList> indexes;
    Query query(connection);
    // COALESCE makes a null system flag, inactive flag or statistic count as zero. An index whose
    // columns were never set therefore counts as a user index that is active and unmeasured.
    query.SetSQL(QStringLiteral("SELECT RDB$RELATION_NAME AS TABELA, RDB$INDEX_NAME AS INDICE FROM RDB$INDICES "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 "
                                "AND COALESCE(RDB$STATISTICS, 0) = 0 ORDER BY RDB$RELATION_NAME"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        indexes[query.FieldByName(QStringLiteral("TABELA")).AsString().trimmed()]
            << query.FieldByName(QStringLiteral("INDICE")).AsString().trimmed();
    return indexes;
}

bool hasRows(Connection &connection, const QString &table)
{
    Query query(connection);
    // FIRST 1 reads at most one row, so the check does not grow with the table.
    query.SetSQL(QStringLiteral("SELECT FIRST 1 1 AS UM FROM %1").arg(table));
    query.Open();
    return !query.IsEmpty();
}

} // namespace

int MeasureUnmeasuredIndexes(Connection &connection)
{
    int measured = 0;
    ConnectionImpl &impl = connection.impl();
    const QMap<QString, QStringList> indexes = unmeasuredIndexes(connection);
    for (auto table = indexes.begin(); table != indexes.end(); ++table) {
        // An empty table is skipped whole: measuring its indexes now would again give figures that
        // say nothing.
        if (!hasRows(connection, table.key()))
            continue;
        for (const QString &index : table.value()) {
            try {
                impl.write(nullptr, [&](fb::ITransaction *tx) {
                    impl.executeImmediate(QStringLiteral("SET STATISTICS INDEX %1").arg(index), tx);
                });
                ++measured;
            } catch (const DatabaseError &error) {
                // Without a connection no later statement could run, so only this error stops the
                // loop; any other failure leaves that index for another run.
                if (error.kind() == DatabaseErrorKind::LostConnection)
                    throw;
            }
        }
    }
    return measured;
}
