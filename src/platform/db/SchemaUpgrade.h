#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Connection;
class DatabaseCatalog;
class SchemaDefinition;
struct SchemaConstraint;
enum class SchemaConstraintKind;

// Brings an existing database to a schema in place, keeping every row and
// value: missing tables, columns, views, named objects, indexes and
// constraints are created, text columns narrower than the schema's are
// widened and views whose text changed are replaced.
//
// Before a key, unique index, NOT NULL, check or foreign key is added, the
// rows are checked; when some rows would break it, they are written to the
// log and that one is left off (no row is changed or deleted, and the next
// run checks again). A statement that fails is looked up again in the
// database: when another workstation made the same change meanwhile it
// counts as done, a conflict with another workstation's work is tried again,
// and anything else is logged; the upgrade goes on and never stops the
// program. On an up-to-date database it reads the catalog once and changes
// nothing.
//
// While it runs, database errors do not reach the connection's error handler
// (the user sees nothing), except a lost connection, which is handed to it
// as any other.
class SchemaUpgrade {
public:
    using Log = std::function<void(const QString &text)>;

    struct Result {
        int executed = 0;      // statements that changed the database
        int doneByOthers = 0;  // changes found made by another workstation
        QStringList leftOff;   // what was left off, one line each
    };

    SchemaUpgrade(Connection &connection, Log log);
    ~SchemaUpgrade();

    Result Run(const SchemaDefinition &schema);

private:
    struct Violations;

    const DatabaseCatalog &catalog();
    bool apply(const QString &sql, const std::function<bool(const DatabaseCatalog &)> &done);

    void createObjects(const SchemaDefinition &schema, bool beforeTables);
    void createTables(const SchemaDefinition &schema);
    void createViews(const SchemaDefinition &schema);
    void requireColumns(const SchemaDefinition &schema);
    void addKeys(const SchemaDefinition &schema);
    void addIndexes(const SchemaDefinition &schema);
    void addReferences(const SchemaDefinition &schema);
    void addConstraints(const SchemaDefinition &schema, const QList<SchemaConstraintKind> &kinds);
    void addConstraint(const SchemaDefinition &schema, const SchemaConstraint &constraint);

    Violations rowsWhere(const QString &table, const QString &condition, const QStringList &columns);
    Violations repeatedValues(const QString &table, const QStringList &columns);
    QStringList keyOf(const SchemaDefinition &schema, const QString &table);
    void leaveOff(const QString &what, const QString &reason, const Violations &violations);

    Connection &m_connection;
    Log m_log;
    std::unique_ptr<DatabaseCatalog> m_catalog;
    bool m_changed = false; // since the catalog was read
    bool m_busy = false;    // a conflict outlasted every try
    Result m_result;
};
