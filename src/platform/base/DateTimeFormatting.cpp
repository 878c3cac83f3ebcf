/*
 * Renders a TDateTime as text from a Delphi-style format string, using the names, separators and
 * sub-formats of FormatSettings. DateTimeWriter decodes the value once in its constructor. write
 * then scans the format, groups runs of one letter into a token and lets writeToken append its
 * text to m_out. Tokens that stand for whole formats (c, t, ddddd, dddddd) call write again
 * through nested, which stops at MaxNesting. Each public function builds one writer per call and
 * returns its text.
 */
#include "platform/base/DateTimeFormatting.h"

namespace {

// Formats within formats (ddddd, c, t) go this deep at most.
constexpr int MaxNesting = 2;

// Upper-cases only a to z, so accented or other letters are never taken for tokens.
char16_t upperAscii(QChar c)
{
    char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
}

bool isAsciiLetter(char16_t upper)
{
    return upper >= u'A' && upper <= u'Z';
}

bool startsWithNoCase(QStringView text, qsizetype at, QStringView prefix)
{
    return text.mid(at).startsWith(prefix, Qt::CaseInsensitive);
}

QString number(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

class DateTimeWriter {
public:
    DateTimeWriter(TDateTime value, const FormatSettings &settings) : m_settings(settings)
    {
        DecodeDate(value, m_year, m_month, m_day);
        DecodeTime(value, m_hour, m_minute, m_second, m_msec);
        m_dayOfWeek = DayOfWeek(value);
    }

    void write(QStringView format, int nesting)
    {
        // An empty format prints as "c": the short date, plus the long time when the time is not
        // midnight.
        if (format.isEmpty())
            format = u"c";
        char16_t lastToken = u' ';
        qsizetype i = 0;
        while (i < format.size()) {
            QChar c = format[i];
            char16_t token = upperAscii(c);
            if (isAsciiLetter(token)) {
                // An "m" after an "h" means minutes. In "hh:mm" the ':' is no letter and leaves
                // lastToken at H, so the m's become N; in "dd/mm" they stay months.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            qsizetype count = 1;
            if (isAsciiLetter(token)) {
                // Runs are counted case-insensitively, so "Yyyy" is one token of 4.
                while (i + count < format.size() && upperAscii(format[i + count]) == upperAscii(c))
                    ++count;
            }
            // writeToken returns how far to advance, which differs from count for quoted text and
            // am/pm markers.
            i += writeToken(format, i, token, count, nesting);
        }
    }

    QString text() const { return m_out; }

private:
    // Writes the token at `at` and returns how many characters it took.
    qsizetype writeToken(QStringView format, qsizetype at, char16_t token, qsizetype count, int nesting)
    {
        switch (token) {
        case u'Y':
            // One or two y's give two digits (2024 gives "24"); three or more give four.
            m_out += count <= 2 ? number(m_year % 100, 2) : number(m_year, 4);
            return count;
        case u'M':
            writeMonth(count);
            return count;
        case u'D':
            writeDay(count, nesting);
            return count;
        case u'H':
            writeHour(format, at + count, count);
            return count;
        case u'N':
            // "n" gives 5 and "nn" gives "05"; longer runs still give two digits.
            m_out += number(m_minute, count >= 2 ? 2 : 1);
            return count;
        case u'S':
            m_out += number(m_second, count >= 2 ? 2 : 1);
            return count;
        case u'Z':
            // 7 ms prints as "7" for "z" and as "007" for "zz" or longer.
            m_out += number(m_msec, count >= 2 ? 3 : 1);
            return count;
        case u'T':
            nested(count == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, nesting);
            return count;
        case u'C':
            nested(m_settings.shortDateFormat, nesting);
            // "c" adds the time only when some part of it is nonzero, so midnight prints the date
            // alone.
            if (m_hour || m_minute || m_second || m_msec) {
                m_out += u' ';
                nested(m_settings.longTimeFormat, nesting);
            }
            return count;
        case u'A':
            return writeMarker(format, at);
        case u'/':
            m_out += m_settings.dateSeparator;
            return 1;
        case u':':
            m_out += m_settings.timeSeparator;
            return 1;
        case u'"':
        case u'\'':
            return writeQuoted(format, at);
        default:
            // Anything else is copied as written; a run of letters without a meaning is copied
            // whole.
            m_out += format.mid(at, count);
            return count;
        }
    }

    // One or two m's give the number; three give the short name, four or more the long one.
    // QStringList::value gives an empty string for an index out of range.
    void writeMonth(qsizetype count)
    {
        if (count <= 2)
            m_out += number(m_month, int(count));
        else
            m_out += (count == 3 ? m_settings.shortMonthNames : m_settings.longMonthNames).value(m_month - 1);
    }

    // Three d's give the short day name, four the long one, five the short date format and six or
    // more the long date format.
    void writeDay(qsizetype count, int nesting)
    {
        if (count <= 2)
            m_out += number(m_day, int(count));
        else if (count == 3)
            m_out += m_settings.shortDayNames.value(m_dayOfWeek - 1);
        else if (count == 4)
            m_out += m_settings.longDayNames.value(m_dayOfWeek - 1);
        else
            nested(count == 5 ? m_settings.shortDateFormat : m_settings.longDateFormat, nesting);
    }

    void writeHour(QStringView format, qsizetype after, qsizetype count)
    {
        int hour = m_hour;
        // Example: 13:00 gives 1 and 00:00 gives 12 when a marker follows.
        if (usesTwelveHourClock(format, after)) {
            hour %= 12;
            if (hour == 0)
                hour = 12;
        }
        m_out += number(hour, count >= 2 ? 2 : 1);
    }

    // An am/pm marker between here and the next "h" (outside quotes).
    static bool usesTwelveHourClock(QStringView format, qsizetype from)
    {
        QChar quote;
        for (qsizetype i = from; i < format.size(); ++i) {
            QChar c = format[i];
            // Inside quotes nothing counts until the matching quote closes them.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (upperAscii(c) == u'H') {
                return false;
            } else if (startsWithNoCase(format, i, u"am/pm") || startsWithNoCase(format, i, u"a/p")
                       || startsWithNoCase(format, i, u"ampm")) {
                return true;
            }
        }
        return false;
    }

    qsizetype writeMarker(QStringView format, qsizetype at)
    {
        bool afternoon = m_hour >= 12;
        if (startsWithNoCase(format, at, u"am/pm")) {
            // The marker keeps the letter case of the format.
            m_out += format.mid(afternoon ? at + 3 : at, 2);
            return 5;
        }
        if (startsWithNoCase(format, at, u"a/p")) {
            // Copies the single letter 'a' or 'p' in the case the format gives it.
            m_out += format[afternoon ? at + 2 : at];
            return 3;
        }
        if (startsWithNoCase(format, at, u"ampm")) {
            m_out += afternoon ? m_settings.timePMString : m_settings.timeAMString;
            return 4;
        }
        // An "a" that starts no marker is copied as a plain character.
        m_out += format[at];
        return 1;
    }

    qsizetype writeQuoted(QStringView format, qsizetype at)
    {
        // Quoted text runs to the same quote character; an unclosed quote takes the rest of the
        // format. Example: "'at' hh" copies "at" and advances 4.
        qsizetype end = format.indexOf(format[at], at + 1);
        if (end < 0)
            end = format.size();
        m_out += format.mid(at + 1, end - at - 1);
        // min keeps the advance inside the format when the quote is never closed.
        return std::min(end + 1, format.size()) - at;
    }

    void nested(const QString &format, int nesting)
    {
        // Past MaxNesting the nested format prints nothing, so a short date format that itself
        // holds "c" still ends.
        if (nesting < MaxNesting)
            write(format, nesting + 1);
    }

    const FormatSettings &m_settings;
    QString m_out;
    int m_year = 0, m_month = 0, m_day = 0, m_dayOfWeek = 0;
    int m_hour = 0, m_minute = 0, m_second = 0, m_msec = 0;
};

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const FormatSettings &settings)
{
    DateTimeWriter writer(value, settings);
    writer.write(format, 0);
    return writer.text();
}

QString DateToStr(TDateTime value, const FormatSettings &settings)
{
    return FormatDateTime(settings.shortDateFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const FormatSettings &settings)
{
    // "c" prints the short date and adds the long time only when the time is not midnight.
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

QString TimeToStr(TDateTime value, const FormatSettings &settings)
{
    return FormatDateTime(settings.longTimeFormat, value, settings);
}
