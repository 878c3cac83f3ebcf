/*
 * Checks the Brazilian time-zone offset helpers and the global TTimeZoneConf. The fixture saves
 * the TZ variable and the global configuration in SetUp and restores both in TearDown, calling
 * tzset so the C library rereads TZ, so tests can change either freely. Covered are offsets per
 * state across summer-time seasons, the season calendar built from Easter and Carnival, system and
 * manual modes, and the validation of manual offsets.
 */
#include "support/QtGTest.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "platform/base/Exception.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Runs with a chosen process time zone and the global time-zone setting
// restored afterwards.
class FusoHorario : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tzAnterior = qgetenv("TZ");
        m_tinhaTz = qEnvironmentVariableIsSet("TZ");
        // Copied with Assign because the tests change the global object in place.
        m_confAnterior.Assign(TimeZoneConfGlobal());
    }
    void TearDown() override
    {
        if (m_tinhaTz)
            qputenv("TZ", m_tzAnterior);
        else
            qunsetenv("TZ");
        // Without tzset after changing TZ, the C library would keep using the previous zone.
        tzset();
        TimeZoneConfGlobal().Assign(m_confAnterior);
    }
    static void UsarFusoDoSistema(const char *tz)
    {
        qputenv("TZ", tz);
        tzset();
    }

private:
    QByteArray m_tzAnterior;
    bool m_tinhaTz = false;
    TTimeZoneConf m_confAnterior;
};

// Builds a local date-time at the given hour, noon by default, so most cases sit well inside a
// day.
QDateTime Dia(int a, int m, int d, int h = 12)
{
    return QDateTime(QDate(a, m, d), QTime(h, 0));
}


TEST_F(FusoHorario, StateOffsetsBeforeAndAfterSummerTimeEnded)
{
    // Besides real states, "90" and the empty UF yield -02:00 on the same day, while "XX" yields
    // -03:00.
    const struct {
        const char *uf;
        QDateTime quando;
        const char *fuso;
    } casos[] = {
        {"SP", Dia(2017, 12, 1), "-02:00"},
        {"SP", Dia(2017, 3, 1), "-03:00"},
        {"SP", Dia(2017, 2, 18), "-02:00"},  // the last Saturday of the 2016/17 season
        {"SP", Dia(2017, 2, 19, 0), "-03:00"}, // the season ends at the midnight of its last Sunday
        {"SP", Dia(2017, 10, 15, 0), "-02:00"}, // third Sunday of October 2017
        {"SP", Dia(2017, 10, 14, 23), "-03:00"},
        {"RS", Dia(2018, 11, 4, 0), "-02:00"},  // from 2018 on the first Sunday of November
        {"RS", Dia(2018, 10, 21), "-03:00"},
        {"MT", Dia(2018, 12, 25), "-03:00"},
        {"MS", Dia(2018, 6, 1), "-04:00"},
        {"DF", Dia(2019, 1, 15), "-02:00"},     // the last season ran until February 2019
        {"GO", Dia(2019, 2, 17, 0), "-03:00"},
        {"SP", Dia(2019, 12, 1), "-03:00"},     // no summer time since 2019
        {"SP", Dia(2024, 1, 10), "-03:00"},
        {"MT", Dia(2023, 12, 1), "-04:00"},
        {"AM", Dia(2017, 12, 1), "-04:00"},
        {"RR", Dia(2017, 12, 1), "-04:00"},
        {"RO", Dia(2017, 12, 1), "-04:00"},
        {"AC", Dia(2017, 12, 1), "-05:00"},
        {"AC", Dia(2024, 6, 1), "-05:00"},
        {"BA", Dia(2017, 12, 1), "-03:00"},
        {"PE", Dia(2017, 12, 1), "-03:00"},
        {"90", Dia(2017, 12, 1), "-02:00"},
        {"", Dia(2017, 12, 1), "-02:00"},
        {"XX", Dia(2017, 12, 1), "-03:00"},
    };
    // State mode makes the offset depend on UF and date; the fixture restores the global mode
    // afterwards.
    TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
    for (const auto &c : casos)
        EXPECT_EQ(ObterFusoHorario(QLatin1String(c.uf), c.quando), QLatin1String(c.fuso))
            << c.uf << " " << c.quando.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(EhHorarioDeVerao(QStringLiteral("SP"), Dia(2017, 12, 1)));
    EXPECT_FALSE(EhHorarioDeVerao(QStringLiteral("BA"), Dia(2017, 12, 1)));
    EXPECT_FALSE(EhHorarioDeVerao(QStringLiteral("SP"), Dia(2020, 12, 1)));
}

TEST_F(FusoHorario, SeasonCalendar)
{
    EXPECT_EQ(DataDaPascoa(2018), QDate(2018, 4, 1));
    EXPECT_EQ(DataDaPascoa(2024), QDate(2024, 3, 31));
    EXPECT_EQ(DataDoCarnaval(2018), QDate(2018, 2, 13));
    EXPECT_EQ(PrimeiroDomingo(2018, 11), QDate(2018, 11, 4));
    EXPECT_EQ(PrimeiroDomingo(2020, 3), QDate(2020, 3, 1));
    EXPECT_EQ(TerceiroDomingo(2017, 10), QDate(2017, 10, 15));
    // The start rule changes between these years: third Sunday of October, then first Sunday of
    // November.
    EXPECT_EQ(InicioHorarioDeVerao(2017), QDate(2017, 10, 15));
    EXPECT_EQ(InicioHorarioDeVerao(2018), QDate(2018, 11, 4));
    EXPECT_EQ(FimHorarioDeVerao(2018), QDate(2018, 2, 18));
    // 2012: the third Sunday of February was Carnival Sunday, so the season
    // ended a week later.
    EXPECT_EQ(FimHorarioDeVerao(2012), QDate(2012, 2, 26));
}

TEST_F(FusoHorario, SystemAndManualModes)
{
    // POSIX TZ strings invert the sign: BRT3 is three hours behind UTC, IST-5:30 five and a half
    // ahead.
    UsarFusoDoSistema("BRT3");
    EXPECT_EQ(FusoHorarioDoSistema(), "-03:00");
    UsarFusoDoSistema("UTC0");
    EXPECT_EQ(FusoHorarioDoSistema(), "+00:00");
    UsarFusoDoSistema("IST-5:30");
    EXPECT_EQ(FusoHorarioDoSistema(), "+05:30");

    TTimeZoneConf &conf = TimeZoneConfGlobal();
    conf.setModoDeteccao(TTimeZoneModoDeteccao::tzSistema);
    // System mode ignores the state and date and returns the process zone set just above.
    EXPECT_EQ(ObterFusoHorario(QStringLiteral("SP"), Dia(2017, 12, 1)), "+05:30");

    conf.setModoDeteccao(TTimeZoneModoDeteccao::tzManual);
    EXPECT_EQ(conf.TimeZoneStr(), "+05:30"); // an empty manual value takes the computer's
    conf.setTimeZoneStr(QStringLiteral("-03:00"));
    EXPECT_EQ(ObterFusoHorario(QStringLiteral("AC"), Dia(2017, 12, 1)), "-03:00");
    // +14:00 is the upper bound of the accepted range.
    conf.setTimeZoneStr(QStringLiteral("+14:00"));
    EXPECT_EQ(conf.TimeZoneStr(), "+14:00");
    conf.setTimeZoneStr(QStringLiteral("  "));
    EXPECT_EQ(conf.TimeZoneStr(), "+05:30");

    conf.setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
    // TimeZoneStr reports a value only in manual mode.
    EXPECT_EQ(conf.TimeZoneStr(), "");
    conf.setTimeZoneStr(QStringLiteral("-03:00"));
    EXPECT_EQ(conf.TimeZoneStr(), ""); // outside manual mode it stays empty
}

TEST_F(FusoHorario, ManualOffsetsAreCheckedInOrder)
{
    TTimeZoneConf conf;
    conf.setModoDeteccao(TTimeZoneModoDeteccao::tzManual);
    conf.setTimeZoneStr(QStringLiteral("-03:00"));
    // Checks run in order: length 6, sign, colon as fourth character, hour from -11 to +14,
    // minutes 0 to 59; a non-digit fails the range check of its field. Each rejected value throws
    // and leaves the stored -03:00 unchanged.
    const std::pair<const char *, const char *> erros[] = {
        {"03:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"*03:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-0a:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
        {"-03:x0", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
    };
    for (const auto &[valor, mensagem] : erros) {
        try {
            conf.setTimeZoneStr(QLatin1String(valor));
            ADD_FAILURE() << valor << " accepted";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(mensagem)) << valor;
        }
        EXPECT_EQ(conf.TimeZoneStr(), "-03:00") << valor;
    }
    // Accepted: -11 is the lowest hour allowed and 30 is a valid minute.
    conf.setTimeZoneStr(QStringLiteral("-11:30"));
    EXPECT_EQ(conf.TimeZoneStr(), "-11:30");

    // Assign copies both the detection mode and the manual value.
    TTimeZoneConf copia;
    copia.Assign(conf);
    EXPECT_EQ(copia.ModoDeteccao(), TTimeZoneModoDeteccao::tzManual);
    EXPECT_EQ(copia.TimeZoneStr(), "-11:30");
}

} // namespace
