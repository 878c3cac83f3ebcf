/*
 * Gives the data layer's tests a fixture built on DbTest that also loads a script of test tables,
 * plus helpers that build, run or read statements on the fixture's connection. A query is returned
 * unopened, so a test can declare fields or set rules before calling Open.
 */
#pragma once

#include "support/DbTestDatabase.h"

#include "platform/db/Query.h"

#include <memory>

// The data layer's own test tables.
class DbLayerTest : public DbTest<DbLayerTest> {
public:
    static QString extraSqlFile() { return QStringLiteral("tests/platform/db/test_tables.sql"); }

protected:
    std::unique_ptr<Query> query(const QString &sql, const QString &name = QStringLiteral("qry"))
    {
        auto q = std::make_unique<Query>(connection());
        q->SetName(name);
        q->SetSQL(sql);
        return q;
    }
    // Runs a statement in a transaction of its own.
    void exec(const QString &sql)
    {
        Query q(connection());
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // A single value read through a fresh query.
    QVariant scalar(const QString &sql)
    {
        Query q(connection());
        q.SetSQL(sql);
        q.Open();
        // An empty result gives an invalid QVariant instead of reading a field of a row that isn't
        // there.
        return q.IsEmpty() ? QVariant() : q.Fields()[0]->Value();
    }
    void addProduct(int id, const QString &code, const QString &description, int group = 1)
    {
        // arg(code, description) fills %2 and %3 in one call, and %1 appears twice, so the price
        // is the id followed by .5: id 3 stores VL_VENDA 3.5.
        exec(QStringLiteral("INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_GRUPO, VL_VENDA) "
                            "VALUES (%1, '%2', '%3', %4, %1.5)")
                 .arg(id)
                 .arg(code, description)
                 .arg(group));
    }
};
