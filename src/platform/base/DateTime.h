#pragma once

#include <compare>

class QDate;
class QDateTime;
class QTime;

// A date and time as Delphi keeps it: days since 30/12/1899 as a double, the
// fraction being the time of day (0.25 = 06:00). Day 0, 30/12/1899, is the
// "empty date" that pickers and null columns give. Before day 0 the integer
// part counts back and the fraction still adds time: -1.25 is 29/12/1899 06:00.
// Date-times are local times, without a zone.
class TDateTime {
public:
    static constexpr double MSecsPerDay = 86400000.0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : m_value(days) {}

    // An invalid QDate or QDateTime gives the empty date (0).
    static TDateTime fromQDate(const QDate &date);
    static TDateTime fromQDateTime(const QDateTime &dateTime);
    QDate toQDate() const;
    QTime toQTime() const;  // to the millisecond
    QDateTime toQDateTime() const;  // local time

    constexpr double value() const { return m_value; }
    // True for 30/12/1899 at any time: "no date".
    bool isEmptyDate() const;

    friend TDateTime operator+(TDateTime d, double days) { return TDateTime(d.m_value + days); }
    friend TDateTime operator-(TDateTime d, double days) { return TDateTime(d.m_value - days); }
    friend double operator-(TDateTime a, TDateTime b) { return a.m_value - b.m_value; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) = default;
    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;

private:
    double m_value = 0;
};

// The current local date (time 00:00), date and time, and time of day.
TDateTime Date();
TDateTime Now();
TDateTime Time();

// EncodeDate raises EConvertError for a date that does not exist (years 1 to
// 9999); EncodeTime for hours beyond 23, minutes or seconds beyond 59,
// milliseconds beyond 999.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &millisecond);

// The date alone (Trunc of the value) and the time alone (its fraction).
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// The same day `months` later (or earlier), the last day of the month when
// the day does not exist there (31/01 + 1 month = 28/02 or 29/02); the time
// of day is kept.
TDateTime IncMonth(TDateTime value, int months = 1);
// Whole days between two date-times, whichever comes first; part of a day
// does not count (1,9 days give 1).
int DaysBetween(TDateTime a, TDateTime b);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
