#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The database schema: SQL files named "NN_PREFIX.sql" (one per module
// prefix), applied in name order to a new database. The program reads them
// from its resources (":/schema"); tests from the source tree.
class SchemaInstaller {
public:
    static QString programSchemaFolder() { return QStringLiteral(":/schema"); }

    // The "*.sql" files of a folder, in name order.
    static QStringList schemaFiles(const QString &folder);
    // Runs the statements of a file; the first failure stops it (through the
    // connection's error handler).
    static void applyFile(Connection &connection, const QString &path);
    static void apply(Connection &connection, const QString &folder);
    // Creates a new database at the connection's DatabaseName and applies
    // the schema folder and then any extra files.
    static void createDatabase(Connection &connection, const QString &folder, const QStringList &extraFiles = {});
};
