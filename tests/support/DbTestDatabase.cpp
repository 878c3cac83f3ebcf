/*
 * Builds each template database once per process for each extra SQL file, under a mutex, and
 * copies it into every DbTestDatabase's own temporary folder. The connection to the copy is opened
 * only when first asked for.
 */
#include "DbTestDatabase.h"

#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdlib>
#include <mutex>

namespace {

// Template files of this process, by extra SQL file.
struct Templates {
    QTemporaryDir dir;
    QHash<QString, QString> files;
    std::mutex mutex;
};

Templates &templates()
{
    static Templates instance;
    return instance;
}

// Empty and absolute paths are returned as they are; a relative path is joined to the source tree.
QString resolve(const QString &file)
{
    if (file.isEmpty() || QFileInfo(file).isAbsolute())
        return file;
    return DbTestDatabase::sourceDir() + u'/' + file;
}

// The lock is held while a template is built, so concurrent callers wait and reuse the same file.
QString templateFor(const QString &extraSqlFile)
{
    Templates &t = templates();
    std::lock_guard lock(t.mutex);
    auto found = t.files.constFind(extraSqlFile);
    if (found != t.files.constEnd())
        return *found;
    // Templates are numbered by how many exist so far: the second distinct file gets
    // template-1.fdb.
    QString path = t.dir.filePath(QStringLiteral("template-%1.fdb").arg(t.files.size()));
    {
        Connection connection;
        connection.SetDatabaseName(path);
        QStringList extra;
        if (!extraSqlFile.isEmpty())
            extra << resolve(extraSqlFile);
        SchemaInstaller::createDatabase(connection, DbTestDatabase::schemaFolder(), extra);
        // The connection is closed before the path is recorded, and if createDatabase throws, no
        // entry is made.
        connection.Disconnect();
    }
    t.files.insert(extraSqlFile, path);
    return path;
}

} // namespace

QString DbTestDatabase::sourceDir()
{
    return QStringLiteral(OVANI_SOURCE_DIR_PATH);
}

QString DbTestDatabase::schemaFolder()
{
    return sourceDir() + QStringLiteral("/resources/schema");
}

DbTestDatabase::DbTestDatabase(const QString &extraSqlFile)
{
    QString source = templateFor(extraSqlFile);
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(source, m_path))
        throw std::runtime_error("could not copy the template database");
    // Owner read and write are set on the copy so the test's connection can write to it.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

DbTestDatabase::~DbTestDatabase()
{
    // The connection is released first, before the temporary folder holding the file is removed.
    m_connection.reset();
}

// Created once and reused; newConnection gives an independent connection each call.
Connection &DbTestDatabase::connection()
{
    if (!m_connection)
        m_connection = newConnection();
    return *m_connection;
}

std::unique_ptr<Connection> DbTestDatabase::newConnection() const
{
    auto connection = std::make_unique<Connection>();
    connection->SetDatabaseName(m_path);
    connection->SetLockTimeout(0);
    connection->Connect();
    return connection;
}
