/*
 * Tests SingleInstanceGuard. tryAcquire succeeds only for the first guard of a given name. A later
 * guard of that name can call activateFirstInstance to make the first guard run its activation
 * handler. The name is freed once the first guard is destroyed. The guard's files live in
 * UserTempFolder(), which follows TMPDIR, so the fixture points TMPDIR at a fresh folder for each
 * test. Activations arrive through the event loop, so waitFor pumps events until the handler has
 * run.
 */
#include "platform/base/SingleInstanceGuard.h"
#include "platform/base/SystemInfo.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs the event loop until the condition holds or five seconds pass.
bool waitFor(const std::function<bool()> &condition)
{
    // The deadline bounds each wait, so a lost activation fails the test instead of hanging it.
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is checked once more after the loop, so one met just as the deadline passes
    // still counts.
    return condition();
}

// Every test uses its own temporary folder, so guards of tests running at
// the same time never meet.
class SingleInstanceGuardTest : public ::testing::Test {
protected:
    TempDir tmp;
    // Members are destroyed in reverse order, so TMPDIR is restored before the folder it names is
    // removed.
    ScopedEnvironmentVariable tmpdir{"TMPDIR", QFile::encodeName(tmp.path())};
};


TEST_F(SingleInstanceGuardTest, SecondInstanceDetectsTheFirstAndBringsItForward)
{
    SingleInstanceGuard first(QStringLiteral("ovani"));
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.isFirstInstance());
    int activations = 0;
    // The counter lets the test see each activation separately.
    first.setActivationHandler([&] { ++activations; });

    SingleInstanceGuard second(QStringLiteral("ovani"));
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isFirstInstance());
    EXPECT_TRUE(second.activateFirstInstance());
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
    // A second activation from the same guard must reach the handler again, not only the first
    // time.
    EXPECT_TRUE(second.activateFirstInstance());
    EXPECT_TRUE(waitFor([&] { return activations == 2; }));
}

TEST_F(SingleInstanceGuardTest, OtherNamesDoNotCollide)
{
    SingleInstanceGuard ovani(QStringLiteral("ovani"));
    SingleInstanceGuard other(QStringLiteral("backup"));
    EXPECT_TRUE(ovani.tryAcquire());
    // Guards with different names acquire independently.
    EXPECT_TRUE(other.tryAcquire());
}

TEST_F(SingleInstanceGuardTest, TheGuardIsFreedWhenTheFirstInstanceEnds)
{
    SingleInstanceGuard second(QStringLiteral("ovani"));
    {
        SingleInstanceGuard first(QStringLiteral("ovani"));
        ASSERT_TRUE(first.tryAcquire());
        EXPECT_FALSE(second.tryAcquire());
    }
    // With the first instance gone, activation fails instead of waiting, bounded by the timeout
    // argument.
    EXPECT_FALSE(second.activateFirstInstance(500));
    // The destroyed guard released the name, so the guard that was refused before can now take it.
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(SingleInstanceGuardTest, LeftoversOfACrashedInstanceAreTakenOver)
{
    // A lock file naming a process that no longer exists, and a socket file
    // nobody listens on.
    QProcess gone;
    gone.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(gone.waitForStarted());
    // The id belonged to a process that has ended by the time the files are written.
    const qint64 deadPid = gone.processId();
    gone.kill();
    gone.waitForFinished();
    const QString folder = UserTempFolder();
    QFile lock(folder + QStringLiteral("ovani.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock holds a pid, a program name and this machine's host name, one per line, so it names
    // a local owner that no longer runs.
    lock.write(QByteArray::number(deadPid) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QFile socket(folder + QStringLiteral("ovani.socket"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    SingleInstanceGuard first(QStringLiteral("ovani"));
    // Both leftovers must be taken over: acquisition succeeds, and the stale socket file does not
    // stop the activation below from arriving.
    ASSERT_TRUE(first.tryAcquire());
    int activations = 0;
    first.setActivationHandler([&] { ++activations; });
    SingleInstanceGuard second(QStringLiteral("ovani"));
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(second.activateFirstInstance());
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

TEST_F(SingleInstanceGuardTest, UsersDoNotSeeEachOthersInstance)
{
    // Another user's guard lives in another user's temporary folder.
    SingleInstanceGuard mine(QStringLiteral("ovani"));
    ASSERT_TRUE(mine.tryAcquire());
    // The per-user folder name carries the numeric user id.
    EXPECT_TRUE(UserTempFolder().contains(QStringLiteral("ovani-") + QString::number(::getuid())));
    TempDir otherTmp;
    ScopedEnvironmentVariable otherUser("TMPDIR", QFile::encodeName(otherTmp.path()));
    SingleInstanceGuard theirs(QStringLiteral("ovani"));
    // A different TMPDIR gives a different folder, so this guard acquires even though mine still
    // holds the same name.
    EXPECT_TRUE(theirs.tryAcquire());
}

} // namespace
