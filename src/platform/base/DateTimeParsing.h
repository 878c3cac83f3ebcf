#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"

#include <QString>

#include <optional>

// Text to dates and times with Delphi's rules, under the settings given.
//
// Dates: two or three numbers separated by the date separator, in the order
// of the short date format (day, month, year for "dd/mm/yyyy"); a missing
// year is the current one; a year of one or two digits falls in the century
// window (`twoDigitYearCenturyWindow`). Times: hours, then optionally
// ":" minutes, ":" seconds and the decimal separator with milliseconds, and
// an optional AM/PM marker (hours alone need the marker). A date-time is a
// date, optionally followed by a time, or a time alone (on day 0).
// Blanks around the parts are allowed.
//
// `StrTo...` raise EConvertError ("'%s' não é uma data válida", "... uma
// hora válida", "... uma data e hora válida"); `...Def` give the default.
std::optional<TDateTime> TryStrToDate(const QString &text,
                                      const FormatSettings &settings = FormatSettings::current());
TDateTime StrToDate(const QString &text, const FormatSettings &settings = FormatSettings::current());
TDateTime StrToDateDef(const QString &text, TDateTime defaultValue,
                       const FormatSettings &settings = FormatSettings::current());

std::optional<TDateTime> TryStrToTime(const QString &text,
                                      const FormatSettings &settings = FormatSettings::current());
TDateTime StrToTime(const QString &text, const FormatSettings &settings = FormatSettings::current());
TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue,
                       const FormatSettings &settings = FormatSettings::current());

std::optional<TDateTime> TryStrToDateTime(const QString &text,
                                          const FormatSettings &settings = FormatSettings::current());
TDateTime StrToDateTime(const QString &text, const FormatSettings &settings = FormatSettings::current());
TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue,
                           const FormatSettings &settings = FormatSettings::current());
