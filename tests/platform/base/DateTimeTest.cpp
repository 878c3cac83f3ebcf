/*
 * Checks TDateTime, a day count held as a double from 30/12/1899 whose fraction is the time of
 * day, together with the free functions around it. Values convert to and from QDate, QTime and
 * QDateTime, and a whole part of 0 marks an empty date. The Encode functions throw EConvertError
 * on invalid parts. The helpers split values, add months, count whole days and read the clock.
 */
#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(DateTime, DaysCountFromThirtiethOfDecember1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30).value(), 0.0);
    // 31/12/1899 is day 1, so 1/1/1900 is day 2; days before the epoch are negative.
    EXPECT_EQ(EncodeDate(1900, 1, 1).value(), 2.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29).value(), 45351.0);
    EXPECT_EQ(EncodeDate(1899, 12, 29).value(), -1.0);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0).value(), 0.25);
    EXPECT_EQ(EncodeTime(18, 0, 0, 0).value(), 0.75);
}

TEST(DateTime, ConvertsToAndFromQt)
{
    QDateTime stamp(QDate(2024, 3, 15), QTime(13, 45, 30, 123));
    TDateTime value = TDateTime::fromQDateTime(stamp);
    EXPECT_EQ(value.toQDateTime(), stamp);
    EXPECT_EQ(value.toQDate(), QDate(2024, 3, 15));
    EXPECT_EQ(value.toQTime(), QTime(13, 45, 30, 123));
    EXPECT_EQ(TDateTime::fromQDate(QDate(2024, 3, 15)), DateOf(value));

    // Before day 0 the fraction still adds time: -1.25 is 29/12/1899 06:00.
    QDateTime before(QDate(1899, 12, 29), QTime(6, 0));
    // The whole part -1 picks the day, and the fraction 0.25 adds six hours to it rather than
    // counting back from day 0.
    EXPECT_EQ(TDateTime(-1.25).toQDateTime(), before);
    EXPECT_EQ(TDateTime::fromQDateTime(before).value(), -1.25);

    // A value a hair before midnight is midnight of the next day once
    // rounded to the millisecond.
    EXPECT_EQ(TDateTime(45351.9999999999).toQDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
}

TEST(DateTime, EmptyDateIsDayZero)
{
    EXPECT_TRUE(TDateTime().isEmptyDate());
    // Only the whole part matters, so 0.5, noon of day 0, is still empty. Invalid Qt dates and
    // date-times become day 0.
    EXPECT_TRUE(TDateTime(0.5).isEmptyDate());
    EXPECT_TRUE(TDateTime::fromQDate(QDate()).isEmptyDate());
    EXPECT_TRUE(TDateTime::fromQDateTime(QDateTime()).isEmptyDate());
    EXPECT_FALSE(TDateTime(1).isEmptyDate());
    EXPECT_FALSE(TDateTime(-1).isEmptyDate());
    EXPECT_EQ(TDateTime().toQDate(), QDate(1899, 12, 30));
}

TEST(DateTime, DecodeAndSplit)
{
    TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45).value();
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, z);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, z}), std::vector<int>({2024, 3, 5, 14, 7, 9, 45}));
    EXPECT_EQ(DateOf(value), EncodeDate(2024, 3, 5));
    EXPECT_EQ(TimeOf(value), EncodeTime(14, 7, 9, 45));
    // The day of -1.25 is -1, 29/12/1899, not -2.
    EXPECT_EQ(DateOf(TDateTime(-1.25)).value(), -1.0);
}

TEST(DateTime, InvalidPartsAreRefused)
{
    // 2023 has no 29 February.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTime, IncMonthClampsToTheEndOfTheMonthAndKeepsTheTime)
{
    struct Case { QDate from; int months; QDate to; };
    const Case cases[] = {
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
        {QDate(2024, 12, 15), 1, QDate(2025, 1, 15)},
        {QDate(2024, 3, 31), -1, QDate(2024, 2, 29)},
        {QDate(2024, 5, 10), 12, QDate(2025, 5, 10)},
        {QDate(2024, 5, 10), 0, QDate(2024, 5, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IncMonth(TDateTime::fromQDate(c.from), c.months).toQDate(), c.to) << c.from.toString().toStdString();
    TDateTime withTime = TDateTime::fromQDateTime(QDateTime(QDate(2024, 1, 31), QTime(10, 30)));
    // IncMonth with no count moves one month, clamping 31 January to 29 February and keeping
    // 10:30.
    EXPECT_EQ(IncMonth(withTime).toQDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
}

TEST(DateTime, DaysBetweenCountsWholeDays)
{
    // The count is the absolute difference cut to whole days: 10.9 - 9.0 = 1.9 gives 1, in either
    // order.
    EXPECT_EQ(DaysBetween(TDateTime(10.9), TDateTime(9.0)), 1);
    EXPECT_EQ(DaysBetween(TDateTime(9.0), TDateTime(10.9)), 1);
    EXPECT_EQ(DaysBetween(TDateTime(9.5), TDateTime(10.4)), 0);
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)), 365);
    // 29/12/1899 06:00 to 30/12/1899 12:00 is 30 hours.
    EXPECT_EQ(DaysBetween(TDateTime(-1.25), TDateTime(0.5)), 1);
    EXPECT_EQ(DaysBetween(TDateTime(-1.25), TDateTime(0.2)), 0);
}

TEST(DateTime, CalendarHelpers)
{
    // DayOfWeek counts from 1 on Sunday to 7 on Saturday.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 17)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 16)), 7);  // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 18)), 2);
    EXPECT_TRUE(IsLeapYear(2000));
    // 1900 is a century year not divisible by 400.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
}

TEST(DateTime, TodayAndNow)
{
    // Now is read between two Date calls, so a change of day in between still matches one of them.
    TDateTime before = Date();
    TDateTime now = Now();
    TDateTime after = Date();
    EXPECT_TRUE(DateOf(now) == before || DateOf(now) == after);
    EXPECT_EQ(Date().value(), std::trunc(Date().value()));
    EXPECT_GE(Time().value(), 0.0);
    EXPECT_LT(Time().value(), 1.0);
}
