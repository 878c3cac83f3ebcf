#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"

#include <QString>

// Date-times as text with Delphi's format tokens, letters in either case:
//   d, dd, ddd, dddd     day; short and long day name
//   ddddd, dddddd       the short and the long date format
//   m, mm, mmm, mmmm    month; short and long month name ("m" right after an
//                       "h" token, whatever stands between, is minutes)
//   yy, yyyy            year in two or four digits
//   h, hh, n, nn, s, ss hours, minutes, seconds (h: 12-hour clock when an
//                       am/pm token follows before the next h)
//   z, zzz              milliseconds
//   t, tt               the short and the long time format
//   c                   short date, then the long time unless it is 00:00:00
//   am/pm, a/p, ampm    morning or afternoon marker
//   /  :                the settings' date and time separators
//   "..." '...'         literal text; any other character stands as it is
// An empty format means "c".
QString FormatDateTime(const QString &format, TDateTime value,
                       const FormatSettings &settings = FormatSettings::current());

// The short date format, the "c" format, the long time format.
QString DateToStr(TDateTime value, const FormatSettings &settings = FormatSettings::current());
QString DateTimeToStr(TDateTime value, const FormatSettings &settings = FormatSettings::current());
QString TimeToStr(TDateTime value, const FormatSettings &settings = FormatSettings::current());
