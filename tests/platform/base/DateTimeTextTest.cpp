/*
 * Checks the text side of TDateTime: FormatDateTime tokens, the short forms DateToStr, TimeToStr
 * and DateTimeToStr, and the parsers for dates, times and both. The default settings here give
 * day/month/year order, '/' and ':' separators, and Portuguese day and month names. A
 * FormatSettings passed in, or installed with ScopedFormatSettings, replaces them. Try parsers
 * return std::optional, plain ones throw EConvertError with a Portuguese message, and Def ones
 * return a given default.
 */
#include "platform/base/DateTimeFormatting.h"
#include "platform/base/DateTimeParsing.h"
#include "platform/base/Exception.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Tuesday, 5 March 2024, 14:07:09.045.
TDateTime sample()
{
    // Adds the time fraction to the day number, giving the value a date-time would hold.
    return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45).value();
}

} // namespace

TEST(DateTimeFormatting, DelphiTokens)
{
    struct Case { const char *format; const char *expected; };
    // mm means month unless it follows an hour token, so ddmmyyhhmmss gives month 03, then minutes
    // 07. Upper-case tokens read like lower-case ones, and text in double or single quotes is
    // copied. An am/pm token turns 14 into 2. c and an empty format both give the short date and
    // long time; ddddd and dddddd give the short and long dates, and t and tt the short and long
    // times.
    const Case cases[] = {
        {"dd/mm/yyyy hh:nn:ss zzz", "05/03/2024 14:07:09 045"},
        {"yyyymmddhhnnss", "20240305140709"},
        {"yyyymmdd", "20240305"},
        {"yyyymm", "202403"},
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy hh:mm:ss", "05/03/2024 14:07:09"},  // "mm" after "hh" is minutes
        {"hh:mm", "14:07"},
        {"DD/MM/YYYY hh:nn:ss", "05/03/2024 14:07:09"},
        {"HHNNSS", "140709"},
        {"hhnnsszzz", "140709045"},
        {"dd/mm/yy hh:nn:ss:zzz", "05/03/24 14:07:09:045"},
        {"ddmmyyhhmmss", "050324140709"},
        {"yymmddhhmm", "2403051407"},
        {"mm/dd/yyyy", "03/05/2024"},
        {"yyyy/mm/dd", "2024/03/05"},
        {"dd.mm.yyyy", "05.03.2024"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
        {"yyyy-mm-dd'T'hh:nn:ss", "2024-03-05T14:07:09"},
        {"ddd dddd mmm mmmm", "ter terça-feira mar março"},
        {"h:n:s z", "14:7:9 45"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"hh a/p", "02 p"},
        {"hh:nn ampm", "02:07 PM"},
        {"c", "05/03/2024 14:07:09"},
        {"", "05/03/2024 14:07:09"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"\"Data: \"dd/mm", "Data: 05/03"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), sample()), QString::fromUtf8(c.expected))
            << c.format;
}

TEST(DateTimeFormatting, SeparatorsComeFromTheSettings)
{
    FormatSettings settings;
    settings.dateSeparator = u'-';
    settings.timeSeparator = u'.';
    // The '/' and ':' in the format stand for the settings' separators, not literal characters.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), sample(), settings),
              QStringLiteral("05-03-2024 14.07"));
    // While scoped lives, calls without settings, such as DateToStr, use it.
    ScopedFormatSettings scoped(settings);
    EXPECT_EQ(DateToStr(sample()), QStringLiteral("05-03-2024"));
}

TEST(DateTimeFormatting, ShortFormsAndMidnight)
{
    TDateTime midnight = EncodeDate(2024, 3, 5);
    EXPECT_EQ(DateToStr(sample()), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DateTimeToStr(sample()), QStringLiteral("05/03/2024 14:07:09"));
    // At midnight DateTimeToStr leaves the time out.
    EXPECT_EQ(DateTimeToStr(midnight), QStringLiteral("05/03/2024"));
    EXPECT_EQ(TimeToStr(sample()), QStringLiteral("14:07:09"));
    EXPECT_EQ(DateToStr(TDateTime()), QStringLiteral("30/12/1899"));
    // Hour 0 on the 12-hour clock prints as 12 am.
    EXPECT_EQ(FormatDateTime(QStringLiteral("h am/pm"), midnight), QStringLiteral("12 am"));
    // yyyy pads year 99 to four digits.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy"), EncodeDate(99, 1, 1)), QStringLiteral("0099"));
}

TEST(DateTimeParsing, DatesInTheShortDateOrder)
{
    const int thisYear = QDate::currentDate().year();
    struct Case { const char *text; std::optional<QDate> date; };
    // Parts follow the day/month/year order, spaces around them are allowed, and a missing year
    // means this year. Dates that don't exist, other orders, a time after the date, a lone number
    // and five-digit years are refused.
    const Case cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {" 5 / 3 / 2024 ", QDate(2024, 3, 5)},
        {"5/3", QDate(thisYear, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"31/02/2024", std::nullopt},
        {"2024-03-05", std::nullopt},
        {"05/03/2024 10:00", std::nullopt},
        {"5", std::nullopt},
        {"", std::nullopt},
        {"aa/bb/cccc", std::nullopt},
        {"05/03/20245", std::nullopt},
    };
    for (const Case &c : cases) {
        auto value = TryStrToDate(QString::fromUtf8(c.text));
        ASSERT_EQ(value.has_value(), c.date.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(value->toQDate(), *c.date) << c.text;
        }
    }
    // Invariant settings read month first, so 03/05/2024 is 5 March.
    EXPECT_EQ(StrToDate(QStringLiteral("03/05/2024"), FormatSettings::invariant()).toQDate(), QDate(2024, 3, 5));
}

TEST(DateTimeParsing, TwoDigitYearsFallInTheCenturyWindow)
{
    const int thisYear = QDate::currentDate().year();
    // With the window of 50 years, a year typed in two digits lies between
    // 50 years ago and 49 years ahead.
    for (int typed : {0, 24, 49, 50, 75, 99}) {
        // The year is padded to two digits, so 0 is typed as 00.
        auto value = TryStrToDate(QStringLiteral("1/1/%1").arg(typed, 2, 10, QChar(u'0')));
        ASSERT_TRUE(value.has_value()) << typed;
        int year = value->toQDate().year();
        EXPECT_EQ(year % 100, typed);
        EXPECT_GE(year, thisYear - 50);
        EXPECT_LT(year, thisYear + 50);
    }
}

TEST(DateTimeParsing, DateTimesAndTimes)
{
    struct Case { const char *text; std::optional<QDateTime> value; };
    const QDate day(2024, 3, 5), zero(1899, 12, 30);
    // Seconds are optional, and milliseconds follow a comma. am/pm switches to the 12-hour clock,
    // where 12:30 am is 00:30 and a bare hour like 9 am is accepted, while a bare 14 is refused. A
    // date alone means midnight, and a time alone falls on 30/12/1899.
    const Case cases[] = {
        {"05/03/2024 14:07:09", QDateTime(day, QTime(14, 7, 9))},
        {"05/03/2024 14:07", QDateTime(day, QTime(14, 7))},
        {"05/03/2024 14:07:09,250", QDateTime(day, QTime(14, 7, 9, 250))},
        {"05/03/2024 2:07 PM", QDateTime(day, QTime(14, 7))},
        {"05/03/2024 12:30 am", QDateTime(day, QTime(0, 30))},
        {"05/03/2024 9 am", QDateTime(day, QTime(9, 0))},
        {"05/03/2024", QDateTime(day, QTime(0, 0))},
        {"14:07", QDateTime(zero, QTime(14, 7))},
        {"05/03/2024 25:00", std::nullopt},
        {"05/03/2024 10:60", std::nullopt},
        {"05/03/2024 13:00 PM", std::nullopt},
        {"05/03/2024 14", std::nullopt},
        {"05/03/2024 x", std::nullopt},
    };
    for (const Case &c : cases) {
        auto value = TryStrToDateTime(QString::fromUtf8(c.text));
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(value->toQDateTime(), *c.value) << c.text;
        }
    }
    // Six hours are a quarter of a day.
    EXPECT_EQ(StrToTime(QStringLiteral("06:00")).value(), 0.25);
    EXPECT_FALSE(TryStrToTime(QStringLiteral("05/03/2024")).has_value());
    // Before day 0 the time counts back: 29/12/1899 06:00 is -1.25.
    EXPECT_EQ(StrToDateTime(QStringLiteral("29/12/1899 06:00")).value(), -1.25);
}

TEST(DateTimeParsing, ErrorsAndDefaults)
{
    // Returns the EConvertError message, or an empty string when the call throws nothing, so a
    // missing exception fails the comparison.
    auto messageOf = [](auto call) {
        try {
            call();
        } catch (const EConvertError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf([] { StrToDate(QStringLiteral("31/02/2024")); }),
              QStringLiteral("'31/02/2024' não é uma data válida"));
    EXPECT_EQ(messageOf([] { StrToTime(QStringLiteral("25:00")); }),
              QStringLiteral("'25:00' não é uma hora válida"));
    EXPECT_EQ(messageOf([] { StrToDateTime(QStringLiteral("amanhã")); }),
              QStringLiteral("'amanhã' não é uma data e hora válida"));
    // The Def versions return the default on failure and the parsed value otherwise: 01/01/1900 is
    // day 2.
    EXPECT_EQ(StrToDateDef(QStringLiteral("x"), TDateTime(7)), TDateTime(7));
    EXPECT_EQ(StrToDateDef(QStringLiteral("01/01/1900"), TDateTime(7)), TDateTime(2));
    EXPECT_EQ(StrToTimeDef(QStringLiteral("x"), TDateTime(0.5)), TDateTime(0.5));
    EXPECT_EQ(StrToDateTimeDef(QString(), TDateTime()), TDateTime());
}
