#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// How numbers and dates become text and back: separators, date and time
// formats, names of months and days. A default-constructed value holds what
// the program sets at start (Brazilian conventions: "1.234,56", "31/12/2024",
// no currency symbol, two currency decimals).
//
// The process-wide settings (`current()`) serve every conversion that is not
// given settings of its own. They are meant to be set once at start, before
// other threads run; `setCurrent` is not synchronised with readers.
struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QString currencyString;  // empty: amounts carry no symbol
    int currencyDecimals = 2;
    // A two-digit year typed in a date lands within this many years before
    // the current year (or less than 100 - window years after it).
    int twoDigitYearCenturyWindow = 50;
    QStringList shortMonthNames;  // 12 names, January first
    QStringList longMonthNames;
    QStringList shortDayNames;  // 7 names, Sunday first
    QStringList longDayNames;

    FormatSettings();

    // Separators "." for decimals and "," for thousands, dates "mm/dd/yyyy":
    // for text that must not follow the user's conventions (fiscal layouts).
    static FormatSettings invariant();

    static const FormatSettings &current();
    static void setCurrent(const FormatSettings &settings);
};
