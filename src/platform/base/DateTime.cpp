#include "platform/base/DateTime.h"

#include "platform/base/Exception.h"

#include <QDateTime>

#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t MSecsPerDay = 86400000;

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

// Day and time of day of a value, as Delphi splits it: the value is first
// rounded to the millisecond, the day truncated toward zero and the time
// taken from the magnitude.
struct Stamp {
    std::int64_t day;
    std::int64_t msecs;
};

Stamp stampOf(TDateTime value)
{
    std::int64_t total = std::llround(value.value() * double(MSecsPerDay));
    return {total / MSecsPerDay, (total < 0 ? -total : total) % MSecsPerDay};
}

// Day and time of day back into one value (a time before day 0 goes the
// other way, as it does in Delphi).
TDateTime compose(std::int64_t day, std::int64_t msecs)
{
    double fraction = double(msecs) / double(MSecsPerDay);
    return TDateTime(day < 0 ? double(day) - fraction : double(day) + fraction);
}

// Milliseconds since day 0 on a straight time line (29/12/1899 06:00 is
// 18 hours before day 0, though its value is -1.25).
std::int64_t totalMilliseconds(TDateTime value)
{
    Stamp s = stampOf(value);
    return s.day * MSecsPerDay + s.msecs;
}

} // namespace

TDateTime TDateTime::fromQDate(const QDate &date)
{
    if (!date.isValid())
        return TDateTime();
    return TDateTime(double(dayZero().daysTo(date)));
}

TDateTime TDateTime::fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return TDateTime();
    return compose(dayZero().daysTo(dateTime.date()), dateTime.time().msecsSinceStartOfDay());
}

QDate TDateTime::toQDate() const
{
    return dayZero().addDays(stampOf(*this).day);
}

QTime TDateTime::toQTime() const
{
    return QTime::fromMSecsSinceStartOfDay(int(stampOf(*this).msecs));
}

QDateTime TDateTime::toQDateTime() const
{
    return QDateTime(toQDate(), toQTime());
}

bool TDateTime::isEmptyDate() const
{
    return stampOf(*this).day == 0;
}

TDateTime Date()
{
    return TDateTime::fromQDate(QDate::currentDate());
}

TDateTime Now()
{
    return TDateTime::fromQDateTime(QDateTime::currentDateTime());
}

TDateTime Time()
{
    return compose(0, QTime::currentTime().msecsSinceStartOfDay());
}

TDateTime EncodeDate(int year, int month, int day)
{
    QDate date(year, month, day);
    if (year < 1 || year > 9999 || !date.isValid())
        throw EConvertError(QStringLiteral("Argumento inválido para codificar data"));
    return TDateTime::fromQDate(date);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || millisecond < 0 || millisecond > 999)
        throw EConvertError(QStringLiteral("Argumento inválido para codificar hora"));
    return compose(0, ((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    value.toQDate().getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &millisecond)
{
    std::int64_t msecs = stampOf(value).msecs;
    millisecond = int(msecs % 1000);
    second = int(msecs / 1000 % 60);
    minute = int(msecs / 60000 % 60);
    hour = int(msecs / 3600000);
}

TDateTime DateOf(TDateTime value)
{
    return TDateTime(double(stampOf(value).day));
}

TDateTime TimeOf(TDateTime value)
{
    return compose(0, stampOf(value).msecs);
}

TDateTime IncMonth(TDateTime value, int months)
{
    Stamp s = stampOf(value);
    QDate date = dayZero().addDays(s.day);
    // QDate::addMonths already clamps the day to the end of a shorter month.
    return compose(dayZero().daysTo(date.addMonths(months)), s.msecs);
}

int DaysBetween(TDateTime a, TDateTime b)
{
    std::int64_t span = totalMilliseconds(a) - totalMilliseconds(b);
    if (span < 0)
        span = -span;
    return int(span / MSecsPerDay);
}

int DayOfWeek(TDateTime value)
{
    return value.toQDate().dayOfWeek() % 7 + 1;
}

bool IsLeapYear(int year)
{
    return QDate::isLeapYear(year);
}

int DaysInAMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}
