/*
 * Date and time helpers built on DecodeDate and EncodeDate. DataValida clamps a day to its month's
 * length; ProximoMes relies on that clamping, and UltimoDiaMes goes from the month's first day to
 * the next month's first and steps back one day. The working-day variants move only off Saturdays
 * and Sundays. HorasParaMinutos and MinutosParaHoras convert between "h:mm" text and minutes.
 */
#include "core/FuncoesData.h"

#include "core/FuncoesTexto.h"
#include "platform/base/NumberFormatting.h"
#include "platform/base/NumberParsing.h"

#include <algorithm>
#include <cmath>

namespace {

// The weekday numbers these checks compare DayOfWeek against.
constexpr int Sunday = 1;
constexpr int Saturday = 7;

} // namespace

int MesData(TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    return month;
}

int AnoData(TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    return year;
}

TDateTime DataValida(int year, int month, int day)
{
    // Invalid months and days go to EncodeDate unchanged, so the error comes from there;
    // DaysInAMonth is never asked about a month such as 13.
    if (month < 1 || month > 12 || day < 1)
        return EncodeDate(year, month, day);  // raises EConvertError
    return EncodeDate(year, month, std::min(day, DaysInAMonth(year, month)));
}

TDateTime ProximoMes(TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    // 31 January goes to DataValida(year, 2, 31), which clamps it to 28 or 29 February.
    return month == 12 ? DataValida(year + 1, 1, day) : DataValida(year, month + 1, day);
}

TDateTime PrimeiroDiaMes(bool workingDay, TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    const TDateTime first = EncodeDate(year, month, 1);
    // A month starting on Sunday gives Monday the 2nd; one starting on Saturday gives Monday the
    // 3rd.
    if (workingDay && DayOfWeek(first) == Sunday)
        return first + 1;
    if (workingDay && DayOfWeek(first) == Saturday)
        return first + 2;
    return first;
}

TDateTime UltimoDiaMes(bool workingDay, TDateTime date)
{
    // Day 1 exists in every month, so ProximoMes never clamps here: 1 February goes to 1 March,
    // and minus one day is 28 or 29 February.
    const TDateTime last = ProximoMes(PrimeiroDiaMes(false, date)) - 1;
    if (workingDay && DayOfWeek(last) == Sunday)
        return last - 2;
    if (workingDay && DayOfWeek(last) == Saturday)
        return last - 1;
    return last;
}

int HorasParaMinutos(const QString &hours)
{
    const qsizetype colon = hours.indexOf(u':');
    if (colon < 0)
        return 0;
    // mid takes at most two characters after the colon: "1:305" gives 60 + 30 = 90.
    return StrToInt(hours.left(colon)) * 60 + StrToInt(hours.mid(colon + 1, 2));
}

QString MinutosParaHoras(int minutes)
{
    const double inHours = minutes / 60.0;
    const double wholeHours = std::trunc(inHours);
    // The fraction of an hour back to minutes, through the factor 1.666666
    // (slightly below 100/60, so that the truncation never loses a minute).
    const double minutePart = std::trunc((inHours - wholeHours) / 1.666666 * 100);
    // For 75, inHours is 1.25 and minutePart is 15, which gives "  1:15"; the check below turns
    // that into " 01:15".
    QString result = AlinharDireita(QString::number(qint64(wholeHours)), 3) + u':'
                     + FormatFloat(QStringLiteral("00"), minutePart);
    const QString trimmed = result.trimmed();
    // Only a one-digit hour trims to 4 characters; it is zero-filled back to the six-character
    // form.
    if (trimmed.size() == 4)
        result = QStringLiteral(" 0") + trimmed;
    return result;
}
