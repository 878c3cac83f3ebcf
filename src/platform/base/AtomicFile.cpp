#include "platform/base/AtomicFile.h"

#include "platform/base/Exception.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &path, int error)
{
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

// The process's umask, read without changing it (umask(2) would, for every
// thread at once).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    return 022;
}

// The mode of a new file: 0666 less the umask, read once (the program never
// changes its umask, and reading /proc/self/status costs more than writing a
// small file to memory).
mode_t newFileMode()
{
    static const mode_t umask = currentUmask();
    return 0666 & ~umask;
}

bool writeAll(int fd, const QByteArray &content)
{
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

void syncFolder(const QByteArray &folder)
{
    int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &content, bool ownerOnly)
{
    // One lstat tells a link (followed to the file it points to) from a file,
    // whose mode it also gives.
    QString target = QFileInfo(path).absoluteFilePath();
    struct stat existing{};
    bool exists = ::lstat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        const QFileInfo link(target);
        if (link.exists())
            target = link.canonicalFilePath();
        exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    }
    const mode_t mode = ownerOnly ? mode_t(S_IRUSR | S_IWUSR) : exists ? existing.st_mode & 07777 : newFileMode();
    const QString folder = QFileInfo(target).absolutePath();

    const QByteArray targetPath = QFile::encodeName(target);
    const QByteArray pattern = QFile::encodeName(folder + u'/' + u'.' + QFileInfo(target).fileName()) + ".XXXXXX";
    QByteArray temporary = pattern;
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // created 0600
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        // The folder is created only when it is missing.
        if (!QDir().mkpath(folder))
            fail(target, EACCES);
        temporary = pattern;
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (fd < 0)
        fail(target, errno);
    if (!writeAll(fd, content) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        fail(target, error);
    }
    if (::close(fd) != 0 || ::rename(temporary.constData(), targetPath.constData()) != 0) {
        int error = errno;
        ::unlink(temporary.constData());
        fail(target, error);
    }
    syncFolder(QFile::encodeName(folder));
}
