#pragma once

#include "platform/base/DateTime.h"

#include <QString>

// The month (1 to 12) and the four-digit year of a date.
int MesData(TDateTime date);
int AnoData(TDateTime date);

// The date of that year, month and day; a day beyond the month's last moves
// back to the last (31/02/2023 gives 28/02/2023). A month outside 1 to 12 or
// a day below 1 raises EConvertError.
TDateTime DataValida(int year, int month, int day);

// The same day of the next month (December goes to January of the next
// year), moved back to the month's last day when it has no such day; the
// time of day is dropped.
TDateTime ProximoMes(TDateTime date);

// The first day of the date's month; with `workingDay`, the 2nd when the
// 1st is a Sunday and the 3rd when it is a Saturday.
TDateTime PrimeiroDiaMes(bool workingDay, TDateTime date);
// The last day of the date's month; with `workingDay`, the Friday before
// when it is a Saturday or a Sunday.
TDateTime UltimoDiaMes(bool workingDay, TDateTime date);

// "h:mm" as minutes: hours x 60 + the two characters after the colon
// ("2:30" gives 150); 0 without a colon. Raises EConvertError when the
// hours or the minutes are not numbers.
int HorasParaMinutos(const QString &hours);

// Minutes as hours and minutes, the hours right-aligned in three characters:
// 75 gives " 01:15", 600 gives " 10:00", 6000 gives "100:00".
QString MinutosParaHoras(int minutes);
