/*
 * Builds the default and the invariant FormatSettings and keeps the single process-wide instance.
 * current() and setCurrent() both reach the same function-local static, which is created with the
 * defaults on first use. setCurrent copies over it, so references obtained earlier from current()
 * see the new values.
 */
#include "platform/base/FormatSettings.h"

using namespace Qt::StringLiterals;

namespace {

FormatSettings &processSettings()
{
    static FormatSettings settings;
    return settings;
}

} // namespace

// Only the name lists are set here, with Portuguese names starting at January and Sunday; every
// other field takes its default from the declaration.
FormatSettings::FormatSettings()
    : shortMonthNames({u"jan"_s, u"fev"_s, u"mar"_s, u"abr"_s, u"mai"_s, u"jun"_s,
                       u"jul"_s, u"ago"_s, u"set"_s, u"out"_s, u"nov"_s, u"dez"_s}),
      longMonthNames({u"janeiro"_s, u"fevereiro"_s, u"março"_s, u"abril"_s,
                      u"maio"_s, u"junho"_s, u"julho"_s, u"agosto"_s,
                      u"setembro"_s, u"outubro"_s, u"novembro"_s, u"dezembro"_s}),
      shortDayNames({u"dom"_s, u"seg"_s, u"ter"_s, u"qua"_s, u"qui"_s, u"sex"_s,
                     u"sáb"_s}),
      longDayNames({u"domingo"_s, u"segunda-feira"_s, u"terça-feira"_s,
                    u"quarta-feira"_s, u"quinta-feira"_s, u"sexta-feira"_s, u"sábado"_s})
{
}

FormatSettings FormatSettings::invariant()
{
    // Starts from the defaults, so the fields not overwritten here keep their default values.
    // These include the date and time separators, the time formats, the AM/PM strings and the
    // century window.
    FormatSettings s;
    s.decimalSeparator = u'.';
    s.thousandSeparator = u',';
    s.shortDateFormat = QStringLiteral("mm/dd/yyyy");
    s.longDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
    s.shortMonthNames = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                         u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
    s.longMonthNames = {u"January"_s, u"February"_s, u"March"_s, u"April"_s,
                        u"May"_s, u"June"_s, u"July"_s, u"August"_s,
                        u"September"_s, u"October"_s, u"November"_s, u"December"_s};
    s.shortDayNames = {u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s,
                       u"Sat"_s};
    s.longDayNames = {u"Sunday"_s, u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s,
                      u"Thursday"_s, u"Friday"_s, u"Saturday"_s};
    return s;
}

const FormatSettings &FormatSettings::current()
{
    return processSettings();
}

void FormatSettings::setCurrent(const FormatSettings &settings)
{
    processSettings() = settings;
}
