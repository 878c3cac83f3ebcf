/*
 * Checks the program's version data, host name and folders. VersionInfo::program() must carry the
 * version the build defines, in four dotted parts, with fixed product names. ComputerName() must
 * match the kernel's host name. ProgramFolder() follows the executable's folder unless the
 * program-folder environment variable overrides it. UserTempFolder() builds a per-user folder
 * under TMPDIR, keeps it at mode 0700 and refuses a symbolic link in its place. Each returned path
 * ends in a slash.
 */
#include "platform/base/Exception.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/VersionInfo.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(VersionInfo, CarriesTheBuildVersionAndTheProgramNames)
{
    const VersionInfo &info = VersionInfo::program();
    EXPECT_EQ(info.fileVersion, QStringLiteral(OVANI_EXPECTED_VERSION));
    EXPECT_EQ(info.productVersion, QStringLiteral(OVANI_EXPECTED_VERSION));
    EXPECT_EQ(info.fileVersion.split(u'.').size(), 4);
    EXPECT_EQ(info.companyName, QStringLiteral("Velquora"));
    EXPECT_EQ(info.productName, QStringLiteral("Ovani"));
    EXPECT_EQ(info.originalFilename, QStringLiteral("Ovani"));
    EXPECT_EQ(info.fileDescription, QStringLiteral("Gestão Comercial"));
    EXPECT_FALSE(info.internalName.isEmpty());
    EXPECT_TRUE(info.legalCopyright.contains(QStringLiteral("Velquora")));
}

TEST(SystemInfo, ComputerNameIsTheHostName)
{
    QFile kernel(QStringLiteral("/proc/sys/kernel/hostname"));
    ASSERT_TRUE(kernel.open(QIODevice::ReadOnly));
    // The kernel file ends in a newline, hence trimmed().
    EXPECT_EQ(ComputerName(), QString::fromLocal8Bit(kernel.readAll().trimmed()));
    EXPECT_FALSE(ComputerName().isEmpty());
}

TEST(SystemInfo, ProgramFolderIsTheExecutablesFolder)
{
    {
        ScopedEnvironmentVariable unset("OVANI_PROGRAM_DIR", QByteArray());
        // With the override cleared, the folder is the executable's own plus a trailing slash.
        EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
    }
    TempDir dir;
    ScopedEnvironmentVariable overridden("OVANI_PROGRAM_DIR", QFile::encodeName(dir.path()));
    // The override is used as given, with a slash appended.
    EXPECT_EQ(ProgramFolder(), dir.path() + u'/');
}

TEST(SystemInfo, UserTempFolderIsPrivate)
{
    TempDir tmp;
    ScopedEnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    const QString expected = tmp.path() + QStringLiteral("/ovani-") + QString::number(::getuid()) + u'/';
    EXPECT_EQ(UserTempFolder(), expected);
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &info), 0);
    // Masking with 07777 keeps the setuid, setgid and sticky bits as well, so any extra bit fails
    // the comparison, not only group or other access.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());

    // A folder opened up by someone is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0755), 0);
    // The mode is repaired on a later call, not only when the folder is created.
    EXPECT_EQ(UserTempFolder(), expected);
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST(SystemInfo, UserTempFolderRefusesAPlantedLink)
{
    TempDir tmp, elsewhere;
    ScopedEnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    const QString planted = tmp.path() + QStringLiteral("/ovani-") + QString::number(::getuid());
    ASSERT_TRUE(QFile::link(elsewhere.path(), planted));
    // A symbolic link at the expected path makes UserTempFolder() throw instead of following it,
    // even when it points to a folder the user owns.
    EXPECT_THROW(UserTempFolder(), Exception);
}
