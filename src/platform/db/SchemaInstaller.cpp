/*
 * Finds the "*.sql" files of a folder in name order and runs each one through a Script on a
 * connection, either into a newly created database or into the connected one. upgrade instead
 * parses the whole folder into a SchemaDefinition first. When parsing throws, the message is
 * logged and returned as the only left-off line, and nothing is run against the database, not even
 * MeasureUnmeasuredIndexes. Otherwise SchemaUpgrade runs, and the index statistics are measured
 * afterwards.
 */
#include "platform/db/SchemaInstaller.h"

#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/SchemaDefinition.h"
#include "platform/db/Script.h"

#include <QDir>
#include <QFile>

QStringList SchemaInstaller::schemaFiles(const QString &folder)
{
    QDir dir(folder);
    QStringList files;
    // QDir::Name sorts by name, so "01_A.sql" runs before "02_B.sql"; QDir::Files keeps
    // directories out.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void SchemaInstaller::applyFile(Connection &connection, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    Script script(connection);
    // The whole file is read as UTF-8 and handed to the Script as one text.
    script.SetSQL(QString::fromUtf8(file.readAll()));
    script.Execute();
}

void SchemaInstaller::apply(Connection &connection, const QString &folder)
{
    for (const QString &path : schemaFiles(folder))
        applyFile(connection, path);
}

void SchemaInstaller::createDatabase(Connection &connection, const QString &folder, const QStringList &extraFiles)
{
    // The database must exist before any statement can run, and the extra files only run after the
    // whole schema folder.
    connection.CreateDatabase();
    apply(connection, folder);
    for (const QString &path : extraFiles)
        applyFile(connection, path);
}

SchemaUpgrade::Result SchemaInstaller::upgrade(Connection &connection, const QString &folder,
                                               const SchemaUpgrade::Log &log)
{
    SchemaDefinition schema;
    try {
        schema = SchemaDefinition::fromFolder(folder);
    } catch (const Exception &error) {
        log(QStringLiteral("Atualização do banco de dados: %1").arg(error.message()));
        SchemaUpgrade::Result result;
        // A folder that cannot be parsed still yields a Result, and its leftOff line tells the
        // caller why.
        result.leftOff << error.message();
        return result;
    }
    const SchemaUpgrade::Result result = SchemaUpgrade(connection, log).Run(schema);
    // Indexes made on empty tables (or just made by the upgrade) get the
    // statistics the server plans with.
    MeasureUnmeasuredIndexes(connection);
    return result;
}
