/*
 * Reads dates, times and date-times from text, using the settings' separators and short date
 * order. DateTimeScanner keeps a view of the text and a read position. Its date() and time() each
 * consume one part, and atEnd() tells whether only blanks remain. The Try functions run a scanner
 * and accept a part only when nothing follows it; the StrTo functions raise through orThrow, and
 * the Def ones substitute the default. The scanner holds the text and the settings by reference,
 * so both must outlive it, as they do within each call here.
 */
#include "platform/base/DateTimeParsing.h"

#include "platform/base/Exception.h"

#include <QDate>

namespace {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The first of the letters Y, M or D, in either case, decides the order. "dd/mm/yyyy" gives
// day-month-year and "yyyy-mm-dd" gives year-month-day; a format with none of them falls back to
// day-month-year.
DateOrder dateOrder(const QString &shortDateFormat)
{
    for (QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case u'Y':
            return DateOrder::YearMonthDay;
        case u'M':
            return DateOrder::MonthDayYear;
        case u'D':
            return DateOrder::DayMonthYear;
        default:
            break;
        }
    }
    return DateOrder::DayMonthYear;
}

// Only years typed with one or two digits are moved; longer ones stand as typed. With current year
// 2024 and window 50, century is 1974 and the base is 1900. So "80" gives 1980, while "25" gives
// 1925, which is below 1974 and becomes 2025. A window of zero or less never adds the extra
// hundred.
int fourDigitYear(int year, int digits, int window)
{
    if (digits > 2)
        return year;
    int century = QDate::currentDate().year() - window;
    year += century / 100 * 100;
    if (window > 0 && year < century)
        year += 100;
    return year;
}

// QDate rejects impossible days, such as 31/04 or 29/02 outside a leap year, and years are kept
// within 1 to 9999.
std::optional<TDateTime> validDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return EncodeDate(year, month, day);
}

class DateTimeScanner {
public:
    DateTimeScanner(QStringView text, const FormatSettings &settings)
        : m_text(text), m_settings(settings)
    {
    }

    bool atEnd()
    {
        skipBlanks();
        return m_pos == m_text.size();
    }

    // With two numbers, the year is the current one, and the pair is read as day-month only for a
    // day-first format; otherwise it is month-day, year-first formats included. With three
    // numbers, the format's order picks the year, and only that number goes through the century
    // window.
    std::optional<TDateTime> date()
    {
        int digits[3] = {};
        int n[3] = {};
        if (!number(n[0], digits[0]) || !separator(m_settings.dateSeparator) || !number(n[1], digits[1]))
            return std::nullopt;
        int count = 2;
        if (separator(m_settings.dateSeparator)) {
            if (!number(n[2], digits[2]))
                return std::nullopt;
            count = 3;
        }
        int window = m_settings.twoDigitYearCenturyWindow;
        if (count == 2) {
            int year = QDate::currentDate().year();
            if (dateOrder(m_settings.shortDateFormat) == DateOrder::DayMonthYear)
                return validDate(year, n[1], n[0]);
            return validDate(year, n[0], n[1]);
        }
        switch (dateOrder(m_settings.shortDateFormat)) {
        case DateOrder::DayMonthYear:
            return validDate(fourDigitYear(n[2], digits[2], window), n[1], n[0]);
        case DateOrder::MonthDayYear:
            return validDate(fourDigitYear(n[2], digits[2], window), n[0], n[1]);
        case DateOrder::YearMonthDay:
            return validDate(fourDigitYear(n[0], digits[0], window), n[1], n[2]);
        }
        return std::nullopt;
    }

    // A marker switches to the 12-hour clock: "12 AM" becomes 0, "12 PM" becomes 12, "9 PM"
    // becomes 21, and "13 PM" fails. Hours with no minutes need a marker, so "9" fails but "9 PM"
    // passes. The ranges are checked only after the marker has been applied.
    std::optional<TDateTime> time()
    {
        int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
        if (!number(hour, digits))
            return std::nullopt;
        bool hasMinutes = false;
        if (separator(m_settings.timeSeparator)) {
            if (!number(minute, digits))
                return std::nullopt;
            hasMinutes = true;
            if (separator(m_settings.timeSeparator)) {
                if (!number(second, digits))
                    return std::nullopt;
                if (separator(m_settings.decimalSeparator) && !number(msec, digits))
                    return std::nullopt;
            }
        }
        int baseHour = marker();
        if (baseHour < 0 && !hasMinutes)
            return std::nullopt;
        if (baseHour >= 0) {
            if (hour > 12)
                return std::nullopt;
            hour = hour % 12 + baseHour;
        }
        if (hour > 23 || minute > 59 || second > 59 || msec > 999)
            return std::nullopt;
        return EncodeTime(hour, minute, second, msec);
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == u' ')
            ++m_pos;
    }

    // On a mismatch only the skipped blanks are consumed, so the caller can try something else at
    // the same place.
    bool separator(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Up to four decimal digits.
    bool number(int &value, int &digits)
    {
        // Only the space character is skipped. A fifth digit fails the whole number, so "12345" is
        // no hour. With no digit at all, the result is false.
        skipBlanks();
        value = 0;
        digits = 0;
        while (m_pos < m_text.size() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            if (++digits > 4)
                return false;
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
        }
        return digits > 0;
    }

    // 0 for a morning marker, 12 for an afternoon one, -1 for none.
    int marker()
    {
        // The settings' own markers are tried before the literal AM and PM, ignoring case. An
        // empty setting is skipped so that it cannot match every text. Whatever follows the marker
        // is left for atEnd to judge.
        skipBlanks();
        QStringView rest = m_text.mid(m_pos);
        const std::pair<QString, int> markers[] = {
            {m_settings.timeAMString, 0}, {m_settings.timePMString, 12},
            {QStringLiteral("AM"), 0}, {QStringLiteral("PM"), 12}};
        for (const auto &[text, base] : markers) {
            if (!text.isEmpty() && rest.startsWith(text, Qt::CaseInsensitive)) {
                m_pos += text.size();
                return base;
            }
        }
        return -1;
    }

    QStringView m_text;
    const FormatSettings &m_settings;
    qsizetype m_pos = 0;
};

// Day and time joined as Delphi does: before day 0 the time counts back.
TDateTime combine(TDateTime date, TDateTime time)
{
    // For day -1 and 06:00 (0.25), the result is -1.25 rather than -0.75.
    return date.value() < 0 ? date - time.value() : date + time.value();
}

// The part the scanner reads, when it takes the whole text.
std::optional<TDateTime> scanWhole(const QString &text, const FormatSettings &settings,
                                   std::optional<TDateTime> (DateTimeScanner::*part)())
{
    DateTimeScanner scanner(text, settings);
    auto value = (scanner.*part)();
    // A part followed by anything but blanks, as in "31/12/2024 x", gives no value.
    return value && scanner.atEnd() ? value : std::nullopt;
}

// Turns a missing value into EConvertError, whose message quotes the text and ends with the given
// description.
template <typename Parse>
TDateTime orThrow(const QString &text, const FormatSettings &settings, Parse parse, const char *what)
{
    auto value = parse(text, settings);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' não é %2").arg(text, QString::fromUtf8(what)));
    return *value;
}

} // namespace

std::optional<TDateTime> TryStrToDate(const QString &text, const FormatSettings &settings)
{
    return scanWhole(text, settings, &DateTimeScanner::date);
}

TDateTime StrToDate(const QString &text, const FormatSettings &settings)
{
    return orThrow(text, settings, TryStrToDate, "uma data válida");
}

TDateTime StrToDateDef(const QString &text, TDateTime defaultValue, const FormatSettings &settings)
{
    return TryStrToDate(text, settings).value_or(defaultValue);
}

std::optional<TDateTime> TryStrToTime(const QString &text, const FormatSettings &settings)
{
    return scanWhole(text, settings, &DateTimeScanner::time);
}

TDateTime StrToTime(const QString &text, const FormatSettings &settings)
{
    return orThrow(text, settings, TryStrToTime, "uma hora válida");
}

TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue, const FormatSettings &settings)
{
    return TryStrToTime(text, settings).value_or(defaultValue);
}

std::optional<TDateTime> TryStrToDateTime(const QString &text, const FormatSettings &settings)
{
    DateTimeScanner scanner(text, settings);
    // Once a date is read, anything after it must be a complete time. A date with a bad tail gives
    // nothing rather than the date alone.
    if (auto date = scanner.date()) {
        if (scanner.atEnd())
            return date;
        auto time = scanner.time();
        if (time && scanner.atEnd())
            return combine(*date, *time);
        return std::nullopt;
    }
    // When no date opens the text, a fresh scan reads the whole text as a time, since the first
    // scanner's position is of no use after a failed date.
    return TryStrToTime(text, settings);
}

TDateTime StrToDateTime(const QString &text, const FormatSettings &settings)
{
    return orThrow(text, settings, TryStrToDateTime, "uma data e hora válida");
}

TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue, const FormatSettings &settings)
{
    return TryStrToDateTime(text, settings).value_or(defaultValue);
}
