/*
 * Tests the system helpers: AjustarDataHora run without the right to set the clock, NomeComputador
 * against ComputerName, ApagarDiretorio on nested trees, links, bad paths and an empty path, and
 * the digit strings from NumeroAleatorio. WithoutClockRight clears CAP_SYS_TIME from the thread's
 * effective capabilities through capget and capset for its lifetime. CurrentFolder switches the
 * working folder for one test, and removalError turns the Exception thrown by ApagarDiretorio into
 * its message.
 */
#include "core/FuncoesSistema.h"
#include "platform/base/Exception.h"
#include "platform/base/SystemInfo.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// ASSERT_TRUE here only returns from this helper, so the calling test carries on after a failed
// open.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Takes the right to set the clock out of the calling thread's effective
// capabilities for the life of the object (the kernel checks the calling
// thread), and puts it back afterwards. A process without the right is left
// as it is.
class WithoutClockRight {
public:
    WithoutClockRight()
    {
        // If capget fails or the bit is already clear, nothing is changed, and m_changed stays
        // false, so the destructor writes nothing.
        if (!read(m_saved) || !(m_saved[0].effective & (1u << CAP_SYS_TIME)))
            return;
        // CAP_SYS_TIME lies among the first 32 capabilities, which version 3 keeps in element 0,
        // so element 1 is copied unchanged.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~(1u << CAP_SYS_TIME);
        // Only the effective set loses the bit; the permitted set keeps it, which lets the
        // destructor's capset raise it again.
        m_changed = write(reduced);
    }
    ~WithoutClockRight()
    {
        if (m_changed)
            write(m_saved);
    }
    WithoutClockRight(const WithoutClockRight &) = delete;
    WithoutClockRight &operator=(const WithoutClockRight &) = delete;

    // Answers true when capget fails, so the test's ASSERT_FALSE stops the test instead of calling
    // AjustarDataHora with unknown rights.
    static bool threadMaySetTheClock()
    {
        __user_cap_data_struct now[2]{};
        return !read(now) || (now[0].effective & (1u << CAP_SYS_TIME));
    }

private:
    static bool read(__user_cap_data_struct (&data)[2])
    {
        // A pid of 0 in the header means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool write(__user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

// Runs the test with another current folder, put back afterwards.
class CurrentFolder {
public:
    // The result of setCurrent is not checked; the destructor goes back to the folder saved here.
    explicit CurrentFolder(const QString &folder) : m_previous(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

// An empty result means ApagarDiretorio returned without throwing.
QString removalError(const QString &folder)
{
    try {
        ApagarDiretorio(folder);
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(AjustarDataHora, WithoutTheRightToSetTheClockAnswersFalseSilently)
{
    WithoutClockRight unprivileged;
    // Never call it while the thread could really set the clock.
    ASSERT_FALSE(WithoutClockRight::threadMaySetTheClock());
    EXPECT_FALSE(AjustarDataHora(Now()));
}

TEST(NomeComputador, IsTheHostName)
{
    EXPECT_EQ(NomeComputador(), ComputerName());
    EXPECT_FALSE(NomeComputador().isEmpty());
}

TEST(ApagarDiretorio, DeletesTheWholeTreeWithHiddenEntries)
{
    TempDir temp;
    const QString root = temp.file(QStringLiteral("exportar"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub/deeper/.oculta")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/vazia")));
    writeFile(root + QStringLiteral("/clientes.dat"));
    writeFile(root + QStringLiteral("/.oculto"));
    writeFile(root + QStringLiteral("/sub/vendas.dat"));
    writeFile(root + QStringLiteral("/sub/deeper/itens.dat"));
    writeFile(root + QStringLiteral("/sub/deeper/.oculta/recebimentos.dat"));
    // The read-only file must still go, since on Linux removing an entry depends on the folder's
    // permissions, not the file's.
    QFile::setPermissions(root + QStringLiteral("/sub/vendas.dat"), QFile::ReadOwner);  // read-only

    ApagarDiretorio(root);

    EXPECT_FALSE(QFileInfo::exists(root));
    // Checks that the temp folder holds nothing at all, hidden and system entries included.
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

TEST(ApagarDiretorio, DeletesLinksWithoutFollowingThem)
{
    TempDir temp;
    const QString root = temp.file(QStringLiteral("pasta"));
    const QString outside = temp.file(QStringLiteral("fora"));
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + QStringLiteral("/manter.txt"));
    // Links to a folder, to a file and to a missing target; the links themselves must be deleted
    // while manter.txt outside survives.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/link-pasta")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/manter.txt"), root + QStringLiteral("/link-arquivo")));
    ASSERT_TRUE(QFile::link(temp.file(QStringLiteral("nao-existe")), root + QStringLiteral("/link-quebrado")));

    // A trailing slash on the path is accepted.
    ApagarDiretorio(root + u'/');

    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/manter.txt")));
}

TEST(ApagarDiretorio, AFolderThatCannotBeRemovedRaises)
{
    TempDir temp;
    const QString missing = temp.file(QStringLiteral("nao-existe"));
    // Only the prefix with the quoted path is checked; the reason that follows the colon varies.
    EXPECT_TRUE(removalError(missing).startsWith(QStringLiteral("Não foi possível remover a pasta \"%1\": ").arg(missing)))
        << removalError(missing).toStdString();

    const QString file = temp.file(QStringLiteral("arquivo.txt"));
    writeFile(file);
    // A plain file is refused with an error and left in place.
    EXPECT_FALSE(removalError(file).isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

TEST(ApagarDiretorio, AnEmptyPathDeletesNothing)
{
    TempDir temp;
    writeFile(temp.file(QStringLiteral("manter.txt")));
    // The current folder is the temp folder, so the test shows an empty path raises its own
    // message and does not delete manter.txt from the working folder.
    CurrentFolder inTemp(temp.path());
    EXPECT_EQ(removalError(QString()), QStringLiteral("Nenhuma pasta indicada para apagar."));
    EXPECT_TRUE(QFile::exists(temp.file(QStringLiteral("manter.txt"))));
}

TEST(NumeroAleatorio, CountDigitsFromZeroToNine)
{
    // A count of zero or less gives an empty string.
    EXPECT_EQ(NumeroAleatorio(0), QString());
    EXPECT_EQ(NumeroAleatorio(-1), QString());
    const QString password = NumeroAleatorio(4);
    EXPECT_EQ(password.size(), 4);

    // With 2000 draws, the test checks that every character is a digit and that all ten digits
    // appear.
    const QString many = NumeroAleatorio(2000);
    ASSERT_EQ(many.size(), 2000);
    QSet<QChar> seen;
    for (QChar ch : many) {
        ASSERT_TRUE(ch >= u'0' && ch <= u'9') << many.toStdString();
        seen.insert(ch);
    }
    EXPECT_EQ(seen.size(), 10);  // a digit missing from 2000 draws: chance below 1e-90
}

TEST(NumeroAleatorio, TwoCallsInARowDiffer)
{
    // Two independent 20-digit strings match with a chance of 1 in 10^20.
    EXPECT_NE(NumeroAleatorio(20), NumeroAleatorio(20));
}
