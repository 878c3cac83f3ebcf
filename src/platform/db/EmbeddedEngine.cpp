/*
 * Prepares a private Firebird root folder and a lock folder for the embedded engine, and points
 * FIREBIRD and FIREBIRD_LOCK at them. prepareEnvironment runs once per process. It resolves the
 * root, and when the engine is installed it calls prepareRoot. prepareRoot accepts a root that
 * rootIsSound passes; otherwise it takes an exclusive lock file, checks again, removes leftovers
 * of interrupted builds and calls buildRoot. buildRoot fills a uniquely named sibling folder with
 * the config, links into the installed tree and copied character-set files, then swaps it in by
 * renaming. Environment variables can override the installed, root and lock paths.
 */
#include "platform/db/EmbeddedEngine.h"

#include "platform/base/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QStringList &programConfig()
{
    // Written into firebird.conf; any change here makes rootIsSound fail, so every root is rebuilt
    // at its next start.
    static const QStringList lines = {
        QStringLiteral("ServerMode = SuperClassic"),
        // A plain path is for the embedded engine only: never fall back to a
        // server on localhost.
        QStringLiteral("Providers = Remote, Engine12"),
        QStringLiteral("UdfAccess = None"),
        QStringLiteral("DefaultDbCachePages = 2048"),
    };
    return lines;
}

QString envPath(const char *name)
{
    // An empty variable counts as unset, so callers fall back to their defaults.
    const char *value = std::getenv(name);
    return value && *value ? QString::fromLocal8Bit(value) : QString();
}

bool linkPointsTo(const QString &link, const QString &target)
{
    // Only a symlink to exactly the target's absolute path counts; a copy, or a link elsewhere,
    // fails and forces a rebuild.
    QFileInfo info(link);
    return info.isSymLink() && info.symLinkTarget() == QFileInfo(target).absoluteFilePath();
}

QByteArray configText(const QStringList &lines)
{
    // The header line is part of the compared text, so changing it also triggers rebuilds.
    return (QStringLiteral("# Written by Ovani; rebuilt when it differs.\n") + lines.join(u'\n') + u'\n').toUtf8();
}

bool rootIsSound(const QString &root, const QStringList &configLines)
{
    const QString installed = EmbeddedEngine::installedPath();
    QFile conf(root + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::ReadOnly) || conf.readAll() != configText(configLines))
        return false;
    for (const char *name : {"plugins", "lib", "firebird.msg", "plugins.conf"})
        if (!linkPointsTo(root + u'/' + QLatin1String(name), installed + u'/' + QLatin1String(name)))
            return false;
    QFileInfo intl(root + QStringLiteral("/intl/libfbintl.so"));
    QFileInfo intlConf(root + QStringLiteral("/intl/fbintl.conf"));
    // The character-set library is checked by size only, and it must be a real file rather than a
    // link.
    return intl.isFile() && !intl.isSymLink() && intlConf.isFile()
        && intl.size() == QFileInfo(installed + QStringLiteral("/intl/libfbintl.so")).size()
        && QFileInfo::exists(root + QStringLiteral("/databases.conf"));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

void copyFile(const QString &from, const QString &to)
{
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Exception(QStringLiteral("Não foi possível copiar %1 para %2.").arg(from, to));
}

void link(const QString &target, const QString &name)
{
    if (!QFile::link(target, name))
        throw Exception(QStringLiteral("Não foi possível criar o atalho %1.").arg(name));
}

// An exclusive lock on a file, held until destroyed (or until the process
// ends, whichever comes first).
class ExclusiveFileLock {
public:
    // The file is created when missing, readable and writable by the owner only; O_CLOEXEC keeps
    // the descriptor out of child processes.
    explicit ExclusiveFileLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd < 0)
            throw Exception(QStringLiteral("Não foi possível preparar a pasta do Firebird %1: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        // Blocks until any other holder lets go, and retries when a signal interrupts the wait.
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    // Closing the descriptor releases the flock.
    ~ExclusiveFileLock() { ::close(m_fd); }
    ExclusiveFileLock(const ExclusiveFileLock &) = delete;
    ExclusiveFileLock &operator=(const ExclusiveFileLock &) = delete;

private:
    int m_fd;
};

// Folders that a process building or replacing the root left behind when
// it ended halfway.
void removeLeftovers(const QString &root)
{
    const QFileInfo info(root);
    // Matches siblings named after the root's last component with the suffixes buildRoot uses, for
    // example a root named firebird-3 matches firebird-3.building-<id> and firebird-3.old-<id>.
    const QStringList names = info.dir().entryList({info.fileName() + QStringLiteral(".building-*"),
                                                    info.fileName() + QStringLiteral(".old-*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names)
        QDir(info.dir().filePath(name)).removeRecursively();
}

} // namespace

QString EmbeddedEngine::installedPath()
{
    QString overridden = envPath("OVANI_FIREBIRD_INSTALLED");
    return overridden.isEmpty() ? QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") : overridden;
}

QString EmbeddedEngine::rootPath()
{
    QString root = envPath("OVANI_FIREBIRD_ROOT");
    if (!root.isEmpty())
        return root;
    QString data = envPath("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/ovani/firebird-3");
}

QString EmbeddedEngine::lockPath()
{
    QString runtime = envPath("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is writable. Otherwise the folder name carries the
    // uid, so two users never share one.
    if (!runtime.isEmpty() && QFileInfo(runtime).isWritable())
        return runtime + QStringLiteral("/ovani-firebird");
    return QStringLiteral("/tmp/ovani-firebird-%1").arg(getuid());
}

bool EmbeddedEngine::installed()
{
    // The engine plugin's presence is the whole test.
    return QFileInfo::exists(installedPath() + QStringLiteral("/plugins/libEngine12.so"));
}

QString EmbeddedEngine::notInstalledMessage()
{
    return QStringLiteral("O servidor Firebird embutido não está instalado (pacote firebird3.0-server-core).");
}

bool EmbeddedEngine::isLocalPath(const QString &databaseName)
{
    // "host:path" and "host/port:path" name a server; "/path" and "C:\path"
    // style names (one letter before the colon) are files.
    int colon = databaseName.indexOf(u':');
    // Worked cases: "db.fdb" has no colon and is local; in "C:\x" the colon follows one letter, so
    // it is local; "/a:b" starts with a slash and is local; "host:/path" names a server.
    if (colon < 0)
        return true;
    if (colon == 1 && databaseName[0].isLetter())
        return true;
    return databaseName.startsWith(u'/');
}

void EmbeddedEngine::buildRoot(const QString &root, const QStringList &configLines)
{
    // Build beside the final place and rename, so that a second process
    // starting at the same moment never sees half a root.
    QDir().mkpath(QFileInfo(root).absolutePath());
    // The random suffix keeps each build folder unique, so separate builds never write into the
    // same folder.
    const QString building = root + QStringLiteral(".building-") + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(building + QStringLiteral("/intl"));
    const QString installed = installedPath();
    writeFile(building + QStringLiteral("/firebird.conf"), configText(configLines));
    writeFile(building + QStringLiteral("/databases.conf"), QByteArray("# No aliases.\n"));
    for (const char *name : {"plugins", "lib", "firebird.msg", "plugins.conf"})
        link(installed + u'/' + QLatin1String(name), building + u'/' + QLatin1String(name));
    // The character sets must be a real copy: linked, WIN1252 is "not defined".
    copyFile(installed + QStringLiteral("/intl/libfbintl.so"), building + QStringLiteral("/intl/libfbintl.so"));
    // canonicalFilePath resolves links, so the copy gets the real file's content.
    copyFile(QFileInfo(installed + QStringLiteral("/intl/fbintl.conf")).canonicalFilePath(),
             building + QStringLiteral("/intl/fbintl.conf"));

    // A stale root moves aside first, and comes back when the new one cannot
    // take its place.
    const QString old = root + QStringLiteral(".old-") + QUuid::createUuid().toString(QUuid::Id128);
    // A dangling symlink still counts as an existing root, because exists() follows links and
    // would miss it.
    const bool hadRoot = QFileInfo(root).exists() || QFileInfo(root).isSymLink();
    // Moves the old root aside, then renames the new one in. If either step fails, the new folder
    // is deleted and the old root goes back.
    if ((hadRoot && !QDir().rename(root, old)) || !QDir().rename(building, root)) {
        QDir(building).removeRecursively();
        if (hadRoot)
            QDir().rename(old, root);
        throw Exception(QStringLiteral("Não foi possível preparar a pasta do Firebird %1.").arg(root));
    }
    if (hadRoot)
        QDir(old).removeRecursively();
}

void EmbeddedEngine::prepareRoot(const QString &root, const QStringList &configLines)
{
    // The common case returns without taking the lock.
    if (rootIsSound(root, configLines))
        return;
    // The processes of this user that start together prepare it one at a
    // time; the others find it prepared and use it.
    QDir().mkpath(QFileInfo(root).absolutePath());
    // Held until this function returns, so the whole build happens under it.
    const ExclusiveFileLock lock(root + QStringLiteral(".lock"));
    // Checked again because another process may have built the root while this one waited.
    if (rootIsSound(root, configLines))
        return;
    // Done only under the lock, so a build still running elsewhere is never deleted.
    removeLeftovers(root);
    buildRoot(root, configLines);
}

void EmbeddedEngine::prepareEnvironment()
{
    static std::once_flag once;
    // Other threads wait for the first call. If it throws, the flag stays unset and a later call
    // runs it again.
    std::call_once(once, [] {
        const QString root = rootPath();
        // Without the engine no root is built, but both variables are still set.
        if (installed())
            prepareRoot(root, programConfig());
        const QString lock = lockPath();
        QDir().mkpath(lock);
        // Owner-only permissions on the shared lock folder.
        QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The last argument of 1 makes these values replace any inherited ones.
        setenv("FIREBIRD", QFile::encodeName(root).constData(), 1);
        setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 1);
    });
}
