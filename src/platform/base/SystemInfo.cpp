/*
 * Finds the host name, the program's folder and a private per-user temporary folder. Both folders
 * come back ending in "/" through withTrailingSlash. Every failed check on the temporary folder
 * throws through tempFolderFailure.
 */
#include "platform/base/SystemInfo.h"

#include "platform/base/Exception.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

[[noreturn]] void tempFolderFailure(const QString &folder, const QString &reason)
{
    throw Exception(QStringLiteral("Não foi possível usar a pasta temporária %1: %2").arg(folder, reason));
}

} // namespace

QString ComputerName()
{
    return QSysInfo::machineHostName();
}

QString ProgramFolder()
{
    QByteArray overridden = qgetenv("OVANI_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return withTrailingSlash(QDir(QFile::decodeName(overridden)).absolutePath());
    // The link the kernel keeps to the executable, valid with or without a
    // QCoreApplication.
    QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return withTrailingSlash(QFileInfo(executable).absolutePath());
}

QString UserTempFolder()
{
    const uid_t user = ::getuid();
    const QString folder = QDir::tempPath() + QStringLiteral("/ovani-") + QString::number(user);
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is accepted because the folder is reused across runs; the checks below then decide
    // whether that existing entry may be used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        tempFolderFailure(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info{};
    // lstat rather than stat, so a symbolic link planted at the path is seen as a link and refused
    // by the S_ISDIR test instead of being followed.
    if (::lstat(path.constData(), &info) != 0)
        tempFolderFailure(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode))
        tempFolderFailure(folder, QStringLiteral("não é uma pasta"));
    if (info.st_uid != user)
        tempFolderFailure(folder, QStringLiteral("pertence a outro usuário"));
    // Any group or other bit (mask 077) is removed, e.g. mode 0755 becomes 0700; a folder that is
    // already private skips chmod.
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        tempFolderFailure(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return withTrailingSlash(folder);
}
