#pragma once

#include <QObject>
#include <QString>

class TDateTime;

// The roots a registry key may hang from. Only the current user's settings
// exist on this platform (UserSettings): activating a setting under any
// other root raises Exception.
enum class TRootRegistryKey { rHKEY_CLASSES_ROOT, rHKEY_CURRENT_USER, rHKEY_LOCAL_MACHINE, rHKEY_CURRENT_CONFIG };

// Which of the value properties is bound to the stored value.
enum class TKeyType { vtDateTime, vtFloat, vtInteger, vtString };

// One value of the user's settings bound to a property: activating it reads
// the value (creating it with the property's current value when missing);
// while active, setting the bound property writes the value at once.
//
// Values are stored as text: integers in decimal, texts as they are,
// floats and date-times (as their day count) with "." and enough digits to
// come back exactly. A stored text that is not a value of the bound type
// raises Exception on reading ("Tipo de dado inválido para 'Nome'").
class TRegistrySetting : public QObject {
    Q_OBJECT

public:
    explicit TRegistrySetting(QObject *owner = nullptr);

    TRootRegistryKey RootKey() const { return m_rootKey; }
    void setRootKey(TRootRegistryKey rootKey) { m_rootKey = rootKey; }
    // Key path below the root, "\" between names ("Software\Velquora\Ovani").
    QString Path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    QString ValueName() const { return m_valueName; }
    void setValueName(const QString &valueName) { m_valueName = valueName; }
    TKeyType ValueType() const { return m_valueType; }
    // Also deactivates the setting, without touching the stored value.
    void setValueType(TKeyType valueType);

    bool Active() const { return m_active; }
    // True opens the key (creating it), creates a missing value from the
    // bound property and reads the value into the bound property. False
    // stops the writes.
    void setActive(bool active);

    TDateTime AsDateTime() const;
    void setAsDateTime(TDateTime value);
    double AsFloat() const { return m_float; }
    void setAsFloat(double value);
    int AsInteger() const { return m_integer; }
    void setAsInteger(int value);
    QString AsString() const { return m_string; }
    void setAsString(const QString &value);

private:
    // Writes the bound property when the setting is active and bound to `type`.
    void writeWhenBound(TKeyType type);
    void writeBoundValue();
    void readBoundValue();
    QString boundValueAsText() const;

    TRootRegistryKey m_rootKey = TRootRegistryKey::rHKEY_CURRENT_USER;
    QString m_path;
    QString m_valueName;
    TKeyType m_valueType = TKeyType::vtString;
    bool m_active = false;
    double m_dateTime = 0;  // days, as TDateTime holds them
    double m_float = 0;
    int m_integer = 0;
    QString m_string;
};
