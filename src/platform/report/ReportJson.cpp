/*
 * Reads typed values from the JSON layout text. Each reader treats an absent key as its default
 * and throws ReportLayoutError, naming the key, when the value has another type. The writers
 * setColor and fromRect produce the forms that color and rect read back, so a layout can be
 * written and read again without change. Absent objects and arrays read as empty, so callers go on
 * to their own defaults.
 */
#include "platform/report/ReportJson.h"

#include <cmath>

namespace ReportJson {

namespace {

// Never returns; every reader below goes through it so each type mismatch carries the key and the
// expected kind in the message.
[[noreturn]] void wrongType(const QString &key, const char *expected)
{
    throw ReportLayoutError(QStringLiteral("\"%1\" deveria ser %2").arg(key, QLatin1String(expected)));
}

}  // namespace

double number(const QJsonObject &object, const QString &key, double fallback)
{
    const QJsonValue value = object.value(key);
    // Only a missing key takes the fallback; a key present with null is not undefined and falls
    // through to the type error.
    if (value.isUndefined())
        return fallback;
    // NaN and infinity are refused as well as non-numbers.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        wrongType(key, "um número");
    return value.toDouble();
}

int integer(const QJsonObject &object, const QString &key, int fallback)
{
    // Reads as a double first, so a missing key gives the int fallback unchanged: 3.0 gives 3,
    // while 2.5 or 2e9 throw.
    const double value = number(object, key, fallback);
    // The 1e9 bound keeps the cast to int within its range.
    if (value != std::floor(value) || std::abs(value) > 1e9)
        wrongType(key, "um número inteiro");
    return int(value);
}

bool boolean(const QJsonObject &object, const QString &key, bool fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        wrongType(key, "verdadeiro ou falso");
    return value.toBool();
}

QString string(const QJsonObject &object, const QString &key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        wrongType(key, "um texto");
    return value.toString();
}

QJsonObject object(const QJsonObject &parent, const QString &key)
{
    const QJsonValue value = parent.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isObject())
        wrongType(key, "um objeto");
    return value.toObject();
}

QJsonArray array(const QJsonObject &parent, const QString &key)
{
    const QJsonValue value = parent.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        wrongType(key, "uma lista");
    return value.toArray();
}

QColor color(const QJsonObject &object, const QString &key, const QColor &fallback)
{
    // Uses contains rather than the fallback test in string, so a key present with "" yields no
    // colour, not the fallback.
    if (!object.contains(key))
        return fallback;
    const QString text = string(object, key);
    if (text.isEmpty())
        return QColor();
    QColor result = QColor::fromString(text);
    // Colour names such as "red" parse as valid QColors but are still refused; only '#' forms are
    // accepted.
    if (!result.isValid() || !text.startsWith(u'#'))
        wrongType(key, "uma cor #rrggbb");
    return result;
}

void setColor(QJsonObject &object, const QString &key, const QColor &color)
{
    // No colour is written as "", opaque colours as #rrggbb and translucent ones as #aarrggbb, the
    // three forms color reads back.
    object.insert(key, !color.isValid()       ? QString()
                       : color.alpha() == 255 ? color.name(QColor::HexRgb)
                                              : color.name(QColor::HexArgb));
}

QList<double> numbers(const QJsonObject &object, const QString &key, int count)
{
    const QJsonArray values = array(object, key);
    // A missing key reads as an empty array, so it fails the count test unless count is 0.
    if (values.size() != count)
        throw ReportLayoutError(QStringLiteral("\"%1\" deveria ter %2 números").arg(key).arg(count));
    QList<double> result;
    for (const QJsonValue &value : values) {
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            throw ReportLayoutError(QStringLiteral("\"%1\" deveria ter %2 números").arg(key).arg(count));
        result.append(value.toDouble());
    }
    return result;
}

QRectF rect(const QJsonObject &object, const QString &key)
{
    const QList<double> v = numbers(object, key, 4);
    return QRectF(v[0], v[1], v[2], v[3]);
}

QJsonArray fromRect(const QRectF &rect)
{
    // Same [x, y, width, height] order that rect reads.
    return QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace ReportJson
