/*
 * Binds one value of the user's settings to one typed property of TRegistrySetting. setActive
 * checks the root and writes the property's current value if the stored value is missing. It then
 * reads the value into the property chosen by ValueType; after that, each setter of that property
 * writes at once. Each read or write opens the key again through UserSettings. Every value is
 * stored as text, so floats and date-times are written with 17 significant digits.
 */
#include "core/uRegistrySetting.h"

#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberParsing.h"
#include "platform/base/UserSettings.h"

#include <optional>

namespace {

// Seventeen significant digits bring every double back exactly.
QString floatText(double value)
{
    return QString::number(value, 'g', 17);
}

std::optional<double> floatFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);  // "." whatever the locale
    return ok ? std::optional<double>(value) : std::nullopt;
}

UserSettings openKey(const QString &path)
{
    UserSettings settings;
    settings.OpenKey(path, true);
    return settings;
}

} // namespace

TRegistrySetting::TRegistrySetting(QObject *owner) : QObject(owner) {}

void TRegistrySetting::setValueType(TKeyType valueType)
{
    m_valueType = valueType;
    // Deactivating stops a setter of the newly bound property from writing before setActive has
    // read that property's stored value.
    m_active = false;
}

void TRegistrySetting::setActive(bool active)
{
    if (active) {
        // Checked before anything is read or written, so a wrong root leaves the setting inactive
        // and the stored values untouched.
        if (m_rootKey != TRootRegistryKey::rHKEY_CURRENT_USER)
            throw Exception(QStringLiteral("Somente as configurações do usuário atual estão disponíveis (%1\\%2).")
                                .arg(m_path, m_valueName));
        // A missing value is first created from the bound property, so the read below finds text
        // of the bound type.
        if (!openKey(m_path).ValueExists(m_valueName))
            writeBoundValue();
        readBoundValue();
    }
    // m_active becomes true only after a successful read; an Exception from the read leaves the
    // setting inactive.
    m_active = active;
}

TDateTime TRegistrySetting::AsDateTime() const
{
    return TDateTime(m_dateTime);
}

void TRegistrySetting::setAsDateTime(TDateTime value)
{
    m_dateTime = value.value();
    writeWhenBound(TKeyType::vtDateTime);
}

void TRegistrySetting::setAsFloat(double value)
{
    m_float = value;
    writeWhenBound(TKeyType::vtFloat);
}

void TRegistrySetting::setAsInteger(int value)
{
    m_integer = value;
    writeWhenBound(TKeyType::vtInteger);
}

void TRegistrySetting::setAsString(const QString &value)
{
    m_string = value;
    writeWhenBound(TKeyType::vtString);
}

void TRegistrySetting::writeWhenBound(TKeyType type)
{
    // A setter of a property that is not bound only changes the field: with vtInteger bound,
    // setAsString stores the text without writing it.
    if (m_active && m_valueType == type)
        writeBoundValue();
}

QString TRegistrySetting::boundValueAsText() const
{
    switch (m_valueType) {
    case TKeyType::vtDateTime:
        return floatText(m_dateTime);
    case TKeyType::vtFloat:
        return floatText(m_float);
    case TKeyType::vtInteger:
        return QString::number(m_integer);
    case TKeyType::vtString:
        break;
    }
    return m_string;
}

void TRegistrySetting::writeBoundValue()
{
    openKey(m_path).WriteString(m_valueName, boundValueAsText());
}

void TRegistrySetting::readBoundValue()
{
    const QString text = openKey(m_path).ReadString(m_valueName);
    auto invalid = [&] {
        return Exception(QStringLiteral("Tipo de dado inválido para '%1'").arg(m_valueName));
    };
    switch (m_valueType) {
    case TKeyType::vtString:
        m_string = text;
        return;
    case TKeyType::vtInteger: {
        // A text that is not an integer raises Exception and leaves the property unchanged.
        const std::optional<int> value = TryStrToInt(text);
        if (!value)
            throw invalid();
        m_integer = *value;
        return;
    }
    case TKeyType::vtFloat:
    case TKeyType::vtDateTime: {
        const std::optional<double> value = floatFromText(text);
        if (!value)
            throw invalid();
        // Date-times are stored as their day count, so they are parsed exactly like floats.
        if (m_valueType == TKeyType::vtFloat)
            m_float = *value;
        else
            m_dateTime = *value;
        return;
    }
    }
}
