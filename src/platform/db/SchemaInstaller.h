#pragma once

#include "platform/db/SchemaUpgrade.h"

#include <QString>
#include <QStringList>

class Connection;

// The database schema: SQL files named "NN_PREFIX.sql" (one per module
// prefix), applied in name order to a new database, and brought into an
// existing one (SchemaUpgrade). The program reads them from its resources
// (":/schema"); tests from the source tree.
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
    // Brings the connected database to the schema of a folder in place
    // (SchemaUpgrade); problems go to the log, the caller goes on. A folder
    // without schema files changes nothing. Then the indexes never measured
    // with rows get their statistics (MeasureUnmeasuredIndexes).
    static SchemaUpgrade::Result upgrade(Connection &connection, const QString &folder, const SchemaUpgrade::Log &log);
};
