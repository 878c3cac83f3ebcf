#pragma once

#include "platform/base/Exception.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>

// Helpers for the layout text: reading a value checks its type and raises
// ReportLayoutError naming the key when the text holds something else.

class ReportLayoutError : public Exception {
public:
    using Exception::Exception;
};

namespace ReportJson {

double number(const QJsonObject &object, const QString &key, double fallback);
int integer(const QJsonObject &object, const QString &key, int fallback);
bool boolean(const QJsonObject &object, const QString &key, bool fallback);
QString string(const QJsonObject &object, const QString &key, const QString &fallback = {});
QJsonObject object(const QJsonObject &object, const QString &key);
QJsonArray array(const QJsonObject &object, const QString &key);

// Colours as "#rrggbb" or "#aarrggbb"; an absent or empty value is no colour.
QColor color(const QJsonObject &object, const QString &key, const QColor &fallback);
void setColor(QJsonObject &object, const QString &key, const QColor &color);

// A list of exactly `count` numbers.
QList<double> numbers(const QJsonObject &object, const QString &key, int count);

// A rectangle as [x, y, width, height] in millimetres.
QRectF rect(const QJsonObject &object, const QString &key);
QJsonArray fromRect(const QRectF &rect);

// Reads one of the names of an enumeration; `names[i]` stands for the value i.
template <typename Enum, std::size_t N>
Enum enumeration(const QJsonObject &object, const QString &key, const char *const (&names)[N], Enum fallback)
{
    if (!object.contains(key))
        return fallback;
    const QString text = string(object, key);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(names[i]))
            return Enum(i);
    }
    throw ReportLayoutError(QStringLiteral("Valor desconhecido em \"%1\": %2").arg(key, text));
}

template <typename Enum, std::size_t N>
QString enumName(Enum value, const char *const (&names)[N])
{
    return QLatin1String(names[std::size_t(value)]);
}

}  // namespace ReportJson
