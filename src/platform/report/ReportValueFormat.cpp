/*
 * Turns a field value into report text. NULL and invalid values give an empty string; Currency,
 * TDateTime, integer, floating-point and Qt date and time values each go to their own formatter,
 * and any other type falls back to QVariant::toString. An empty mask picks each type's default
 * form.
 */
#include "platform/report/ReportValueFormat.h"

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormatting.h"
#include "platform/base/NumberFormatting.h"

#include <QDateTime>

namespace {

QString formatDateTime(TDateTime value, const QString &mask, const FormatSettings &settings)
{
    return mask.isEmpty() ? DateTimeToStr(value, settings) : FormatDateTime(mask, value, settings);
}

}  // namespace

bool isIntegerValue(const QVariant &value)
{
    // Only these integer types count: bool, the char types and a double holding a whole number do
    // not.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString formatReportValue(const QVariant &value, const QString &mask, const FormatSettings &settings)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QMetaType type = value.metaType();
    // Currency and TDateTime are matched by metatype before the integer and built-in cases.
    if (type == QMetaType::fromType<Currency>()) {
        const Currency money = value.value<Currency>();
        return mask.isEmpty() ? CurrToStr(money, settings) : FormatCurr(mask, money, settings);
    }
    if (type == QMetaType::fromType<TDateTime>())
        return formatDateTime(value.value<TDateTime>(), mask, settings);
    if (isIntegerValue(value))
        return mask.isEmpty() ? value.toString() : FormatFloat(mask, value.toDouble(), settings);
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mask.isEmpty() ? FloatToStr(value.toDouble(), settings) : FormatFloat(mask, value.toDouble(), settings);
    case QMetaType::QDate:
        return formatDateTime(TDateTime::fromQDate(value.toDate()), mask, settings);
    case QMetaType::QDateTime:
        return formatDateTime(TDateTime::fromQDateTime(value.toDateTime()), mask, settings);
    case QMetaType::QTime:
        // Without a mask a time prints with the "tt" mask instead of the date default.
        return formatDateTime(TDateTime(value.toTime().msecsSinceStartOfDay() / TDateTime::MSecsPerDay),
                              mask.isEmpty() ? QStringLiteral("tt") : mask, settings);
    default:
        // Strings and any unlisted type print as toString gives them.
        return value.toString();
    }
}
