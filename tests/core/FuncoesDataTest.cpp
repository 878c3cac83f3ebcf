/*
 * Tests the date helpers: reading month and year, clamping a day past the month's end, moving to
 * the next month, finding a month's first and last day with an option to skip weekends, and
 * converting between "H:MM" text and minute counts. Each test walks a table of cases through
 * EXPECT_EQ, or expects EConvertError for input the helpers refuse. day() from CoreTestHelpers
 * builds a date, and adding a fraction to it adds a time of day.
 */
#include "core/FuncoesData.h"
#include "CoreTestHelpers.h"
#include "platform/base/Exception.h"

#include <QString>
#include <gtest/gtest.h>

TEST(MesDataAnoData, MonthAndYearOfADate)
{
    EXPECT_EQ(MesData(day(2024, 3, 15)), 3);
    EXPECT_EQ(AnoData(day(2024, 3, 15)), 2024);
    // 0.99 of a day is late on 31 December, yet month and year still come from the date alone and
    // stay in 1999.
    EXPECT_EQ(MesData(day(1999, 12, 31) + 0.99), 12);
    EXPECT_EQ(AnoData(day(1999, 12, 31) + 0.99), 1999);
}

TEST(DataValida, MovesADayBeyondTheMonthBackToItsLast)
{
    struct Case {
        int year, month, dayOfMonth;
        TDateTime expected;
    };
    // 2024 and 2000 are leap years with a 29 February, 1900 is not (divisible by 100 but not by
    // 400), and a far-off day such as 99 clamps to the last day just as 31 does.
    const Case cases[] = {
        {2023, 2, 31, day(2023, 2, 28)}, {2024, 2, 31, day(2024, 2, 29)}, {2024, 4, 31, day(2024, 4, 30)},
        {2024, 1, 15, day(2024, 1, 15)}, {2024, 12, 31, day(2024, 12, 31)}, {1900, 2, 29, day(1900, 2, 28)},
        {2000, 2, 30, day(2000, 2, 29)}, {2024, 6, 99, day(2024, 6, 30)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DataValida(c.year, c.month, c.dayOfMonth), c.expected) << c.year << "-" << c.month << "-" << c.dayOfMonth;
}

// Only a day above the month's length is clamped; a month outside 1 to 12 or a day of 0 or less
// raises EConvertError.
TEST(DataValida, RefusesAMonthOutsideTheYearOrADayBelowOne)
{
    EXPECT_THROW(DataValida(2024, 13, 1), EConvertError);
    EXPECT_THROW(DataValida(2024, 0, 1), EConvertError);
    EXPECT_THROW(DataValida(2024, 1, 0), EConvertError);
    EXPECT_THROW(DataValida(2024, 1, -5), EConvertError);
}

TEST(ProximoMes, SameDayOfTheNextMonth)
{
    // The day number is kept unless the next month is shorter: 31 January goes to 29 February in
    // 2024 and to 28 February in 2023.
    EXPECT_EQ(ProximoMes(day(2024, 1, 31)), day(2024, 2, 29));
    EXPECT_EQ(ProximoMes(day(2023, 1, 31)), day(2023, 2, 28));
    EXPECT_EQ(ProximoMes(day(2024, 3, 31)), day(2024, 4, 30));
    // December wraps to January of the following year.
    EXPECT_EQ(ProximoMes(day(2023, 12, 15)), day(2024, 1, 15));
    EXPECT_EQ(ProximoMes(day(2024, 5, 10) + 0.5), day(2024, 6, 10));  // time of day dropped
}

TEST(PrimeiroDiaMes, FirstDayOrTheFirstWorkingDay)
{
    // June 2024 starts on a Saturday, September 2024 on a Sunday, May 2024 on a Wednesday.
    EXPECT_EQ(PrimeiroDiaMes(false, day(2024, 6, 20)), day(2024, 6, 1));
    // With the working-day flag, a Saturday first day moves on to Monday the 3rd and a Sunday
    // first day to Monday the 2nd.
    EXPECT_EQ(PrimeiroDiaMes(true, day(2024, 6, 20)), day(2024, 6, 3));
    EXPECT_EQ(PrimeiroDiaMes(false, day(2024, 9, 20)), day(2024, 9, 1));
    EXPECT_EQ(PrimeiroDiaMes(true, day(2024, 9, 20)), day(2024, 9, 2));
    // The day passed only picks the month, so 31 May still yields 1 May, a Wednesday, unchanged.
    EXPECT_EQ(PrimeiroDiaMes(true, day(2024, 5, 31)), day(2024, 5, 1));
}

TEST(UltimoDiaMes, LastDayOrTheFridayBeforeAWeekend)
{
    // March 2024 ends on a Sunday, August 2024 on a Saturday, February 2024 on a Thursday.
    EXPECT_EQ(UltimoDiaMes(false, day(2024, 3, 5)), day(2024, 3, 31));
    // With the working-day flag, a Sunday last day moves back two days and a Saturday last day one
    // day, to the Friday.
    EXPECT_EQ(UltimoDiaMes(true, day(2024, 3, 5)), day(2024, 3, 29));
    EXPECT_EQ(UltimoDiaMes(false, day(2024, 8, 31)), day(2024, 8, 31));
    EXPECT_EQ(UltimoDiaMes(true, day(2024, 8, 31)), day(2024, 8, 30));
    EXPECT_EQ(UltimoDiaMes(true, day(2024, 2, 1)), day(2024, 2, 29));
    EXPECT_EQ(UltimoDiaMes(false, day(2023, 12, 25)), day(2023, 12, 31));
}

TEST(HorasParaMinutos, HoursAndTwoMinuteCharacters)
{
    struct Case {
        const char *hours;
        int minutes;
    };
    // No colon ("230") and empty text both give 0, and only the first two characters after the
    // colon count as minutes: "1:2345" reads 1 hour and 23 minutes, 60 + 23 = 83.
    const Case cases[] = {
        {"2:30", 150}, {"230", 0}, {"", 0}, {"10:05", 605}, {"0:7", 7}, {"1:2345", 83}, {"100:00", 6000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HorasParaMinutos(QString::fromUtf8(c.hours)), c.minutes) << c.hours;
}

// An empty or non-numeric hour part raises, as does a minute part that is not a number.
TEST(HorasParaMinutos, RefusesTextThatIsNotANumber)
{
    EXPECT_THROW(HorasParaMinutos(QStringLiteral(":30")), EConvertError);
    EXPECT_THROW(HorasParaMinutos(QStringLiteral("a:30")), EConvertError);
    EXPECT_THROW(HorasParaMinutos(QStringLiteral("2:x")), EConvertError);
}

TEST(MinutosParaHoras, HoursRightAlignedAndTwoDigitMinutes)
{
    struct Case {
        int minutes;
        const char *expected;
    };
    // Hours are zero-padded to two digits with a leading space; 100 or more hours fill that space,
    // and 1000 hours widens the text rather than being cut.
    const Case cases[] = {
        {75, " 01:15"}, {600, " 10:00"}, {6000, "100:00"}, {0, " 00:00"},
        {59, " 00:59"}, {61, " 01:01"}, {599, " 09:59"}, {5999, " 99:59"}, {60000, "1000:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MinutosParaHoras(c.minutes), QString::fromUtf8(c.expected)) << c.minutes;
}

TEST(MinutosParaHoras, NeverLosesAMinute)
{
    // A step of 7 over 0 to 100000 reaches every remainder modulo 60 because 7 and 60 share no
    // factor, so every two-digit minute ending gets checked.
    for (int minutes = 0; minutes <= 100000; minutes += 7)
        EXPECT_EQ(MinutosParaHoras(minutes).right(2), QString::number(minutes % 60).rightJustified(2, u'0')) << minutes;
}
