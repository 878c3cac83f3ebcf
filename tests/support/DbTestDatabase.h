#pragma once

#include "support/QtGTest.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// A fresh embedded Firebird database in a temporary folder, copied from a
// template that is built once per test process from every
// resources/schema/*.sql file in order, plus an optional extra SQL file (a
// suite's own test tables). Copying the template takes a millisecond.
class DbTestDatabase {
public:
    // `extraSqlFile`: path relative to the source tree ("tests/platform/db/test_tables.sql") or absolute.
    explicit DbTestDatabase(const QString &extraSqlFile = QString());
    ~DbTestDatabase();

    const QString &path() const { return m_path; }
    // A connection to this database, connected, without error handler.
    Connection &connection();
    std::unique_ptr<Connection> newConnection() const;

    // The source tree this was built from.
    static QString sourceDir();
    static QString schemaFolder();

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Connection> m_connection;
};

// Fixture: each test gets its own fresh database. A suite names its extra
// SQL file by defining `static QString extraSqlFile()`.
//
//   class DatasetTest : public DbTest<DatasetTest> {
//   public:
//       static QString extraSqlFile() { return "tests/platform/db/test_tables.sql"; }
//   };
template <class Suite>
class DbTest : public ::testing::Test {
public:
    static QString extraSqlFile() { return QString(); }

protected:
    void SetUp() override { m_database = std::make_unique<DbTestDatabase>(Suite::extraSqlFile()); }
    void TearDown() override { m_database.reset(); }

    DbTestDatabase &database() { return *m_database; }
    Connection &connection() { return m_database->connection(); }

private:
    std::unique_ptr<DbTestDatabase> m_database;
};
