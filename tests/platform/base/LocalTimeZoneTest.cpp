// The local time zone fixed at start: the same local times as before, and
// a zone the user chose kept.

#include "platform/base/LocalTimeZone.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {

// TZ as the test found it, given back at the end.
class LocalTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("TZ"))
            m_tz = qgetenv("TZ");
    }
    void TearDown() override
    {
        if (m_tz)
            qputenv("TZ", *m_tz);
        else
            qunsetenv("TZ");
        tzset();
    }
    static qint64 offsetOf(const QDateTime &local) { return local.offsetFromUtc(); }

private:
    std::optional<QByteArray> m_tz;
};

TEST_F(LocalTimeZoneTest, TheSystemZoneIsNamedOnceAndLocalTimesStayTheSame)
{
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no system time zone file";
    qunsetenv("TZ");
    tzset();
    const QDateTime inverno(QDate(2025, 7, 1), QTime(12, 0));
    const QDateTime verao(QDate(2025, 1, 1), QTime(12, 0));
    const qint64 antesInverno = offsetOf(inverno);
    const qint64 antesVerao = offsetOf(verao);

    FixLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(offsetOf(QDateTime(QDate(2025, 7, 1), QTime(12, 0))), antesInverno);
    EXPECT_EQ(offsetOf(QDateTime(QDate(2025, 1, 1), QTime(12, 0))), antesVerao);
}

TEST_F(LocalTimeZoneTest, AZoneTheUserChoseIsKept)
{
    qputenv("TZ", "America/Manaus");
    FixLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/Manaus"));
}

} // namespace
