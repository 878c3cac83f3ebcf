/*
 * Checks TRegistrySetting, which ties one named value of a given type under a key path to the
 * user's settings. The fixture points OVANI_CONFIG_HOME at a temporary folder, so each test starts
 * from an empty store. The helpers store and stored go straight through UserSettings to set up or
 * check what the setting wrote. The tests show these rules: activating reads a value that exists
 * or creates a missing one from the property. While active, a setter of the bound type writes
 * through. While inactive, or for another type, values are kept only in memory.
 */
#include "core/uRegistrySetting.h"
#include "CoreTestHelpers.h"
#include "platform/base/Exception.h"
#include "support/TestEnvironment.h"
#include "platform/base/UserSettings.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The key path that every binding uses and that the helpers open.
const QString OvaniKey = QStringLiteral("Software\\Velquora\\Ovani");

// Each test gets its own settings folder, never the user's own.
class TRegistrySettingTest : public ::testing::Test {
protected:
    TempDir home;
    // Declared after home, so it is built after the folder exists and restored before the folder
    // goes away.
    ScopedEnvironmentVariable configHome{"OVANI_CONFIG_HOME", QFile::encodeName(home.file(QStringLiteral("config")))};

    // Sets the path, value name and type without activating, so the caller can still set a value
    // first.
    static void bind(TRegistrySetting &setting, const QString &name, TKeyType type)
    {
        setting.setPath(OvaniKey);
        setting.setValueName(name);
        setting.setValueType(type);
    }

    // Opens the key without creating it, and gives "<ausente>" when the key or the value is
    // missing, so a missing value can be told apart from any stored text.
    static QString stored(const QString &name)
    {
        UserSettings settings;
        if (!settings.OpenKey(OvaniKey, false) || !settings.ValueExists(name))
            return QStringLiteral("<ausente>");
        return settings.ReadString(name);
    }

    // Creates the key when needed and writes the text directly, as if a value had been left by an
    // earlier run.
    static void store(const QString &name, const QString &value)
    {
        UserSettings settings;
        settings.OpenKey(OvaniKey, true);
        settings.WriteString(name, value);
    }
};


TEST_F(TRegistrySettingTest, StartsInactiveUnderTheCurrentUser)
{
    TRegistrySetting setting;
    EXPECT_EQ(setting.RootKey(), TRootRegistryKey::rHKEY_CURRENT_USER);
    EXPECT_FALSE(setting.Active());
}

// A missing value is written from the property when the setting is activated: 0 from a fresh
// object, or 7 when it was set while still inactive.
TEST_F(TRegistrySettingTest, ActivatingAMissingValueCreatesItFromTheProperty)
{
    TRegistrySetting setting;
    bind(setting, QStringLiteral("TipoExportacao"), TKeyType::vtInteger);
    setting.setActive(true);
    EXPECT_TRUE(setting.Active());
    EXPECT_EQ(stored(QStringLiteral("TipoExportacao")), QStringLiteral("0"));
    EXPECT_EQ(setting.AsInteger(), 0);

    TRegistrySetting preset;
    bind(preset, QStringLiteral("Outro"), TKeyType::vtInteger);
    preset.setAsInteger(7);  // inactive: kept, not written
    EXPECT_EQ(stored(QStringLiteral("Outro")), QStringLiteral("<ausente>"));
    preset.setActive(true);
    EXPECT_EQ(stored(QStringLiteral("Outro")), QStringLiteral("7"));
    EXPECT_EQ(preset.AsInteger(), 7);
}

// A stored value wins over the property: the 9 set before activation becomes the stored 2, which
// stays unchanged. The text with spaces, quotes and an accent comes back as it was stored.
TEST_F(TRegistrySettingTest, ActivatingReadsAnExistingValue)
{
    store(QStringLiteral("TipoExportacao"), QStringLiteral("2"));
    store(QStringLiteral("Usuario"), QStringLiteral(" JOÃO \"da\" Silva "));
    TRegistrySetting type;
    bind(type, QStringLiteral("TipoExportacao"), TKeyType::vtInteger);
    type.setAsInteger(9);
    type.setActive(true);
    EXPECT_EQ(type.AsInteger(), 2);
    EXPECT_EQ(stored(QStringLiteral("TipoExportacao")), QStringLiteral("2"));

    TRegistrySetting user;
    bind(user, QStringLiteral("Usuario"), TKeyType::vtString);
    user.setActive(true);
    EXPECT_EQ(user.AsString(), QStringLiteral(" JOÃO \"da\" Silva "));
}

// Only a setter of the bound type writes. setAsString on an integer binding changes only the
// in-memory value, and after deactivation setAsInteger(2) writes nothing.
TEST_F(TRegistrySettingTest, WritesTheBoundValueWhileActive)
{
    TRegistrySetting setting;
    bind(setting, QStringLiteral("TipoExportacao"), TKeyType::vtInteger);
    setting.setActive(true);
    setting.setAsInteger(1);
    EXPECT_EQ(stored(QStringLiteral("TipoExportacao")), QStringLiteral("1"));
    setting.setAsString(QStringLiteral("não ligado"));  // another type: kept only
    EXPECT_EQ(stored(QStringLiteral("TipoExportacao")), QStringLiteral("1"));
    EXPECT_EQ(setting.AsString(), QStringLiteral("não ligado"));

    setting.setActive(false);
    setting.setAsInteger(2);
    EXPECT_EQ(stored(QStringLiteral("TipoExportacao")), QStringLiteral("1"));
    EXPECT_EQ(setting.AsInteger(), 2);
}

// Changing the type turns the setting off, so the text set afterwards never reaches the store,
// which still holds 5.
TEST_F(TRegistrySettingTest, ChangingTheTypeDeactivatesWithoutTouchingTheValue)
{
    TRegistrySetting setting;
    bind(setting, QStringLiteral("Valor"), TKeyType::vtInteger);
    setting.setAsInteger(5);
    setting.setActive(true);
    setting.setValueType(TKeyType::vtString);
    EXPECT_FALSE(setting.Active());
    setting.setAsString(QStringLiteral("texto"));
    EXPECT_EQ(stored(QStringLiteral("Valor")), QStringLiteral("5"));
}

// Floats, including 0.1 + 0.2 and a tiny negative, and a date with milliseconds are compared with
// ==, so the stored text must keep every bit. The reader's 99 is replaced on activation.
TEST_F(TRegistrySettingTest, FloatsAndDateTimesComeBackExactly)
{
    const double values[] = {0.1 + 0.2, -1e-300, 1234567.891, 0.0};
    for (double value : values) {
        TRegistrySetting writer;
        bind(writer, QStringLiteral("Real"), TKeyType::vtFloat);
        writer.setActive(true);
        writer.setAsFloat(value);
        TRegistrySetting reader;
        bind(reader, QStringLiteral("Real"), TKeyType::vtFloat);
        reader.setAsFloat(99);
        reader.setActive(true);
        EXPECT_EQ(reader.AsFloat(), value);
    }

    const TDateTime moment = day(2024, 2, 29) + EncodeTime(13, 45, 30, 250).value();
    TRegistrySetting writer;
    bind(writer, QStringLiteral("UltimaExportacao"), TKeyType::vtDateTime);
    writer.setAsDateTime(moment);
    writer.setActive(true);  // created from the property
    TRegistrySetting reader;
    bind(reader, QStringLiteral("UltimaExportacao"), TKeyType::vtDateTime);
    reader.setActive(true);
    EXPECT_EQ(reader.AsDateTime(), moment);
}

// Stored text that cannot be read as the bound type raises an Exception whose message names the
// value, and the setting stays inactive; the float binding fails the same way.
TEST_F(TRegistrySettingTest, AStoredTextOfAnotherTypeRaises)
{
    store(QStringLiteral("TipoExportacao"), QStringLiteral("abc"));
    TRegistrySetting integer;
    bind(integer, QStringLiteral("TipoExportacao"), TKeyType::vtInteger);
    try {
        integer.setActive(true);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido para 'TipoExportacao'"));
    }
    EXPECT_FALSE(integer.Active());

    TRegistrySetting real;
    bind(real, QStringLiteral("TipoExportacao"), TKeyType::vtFloat);
    EXPECT_THROW(real.setActive(true), Exception);
}

// Only the current user's root works: activating under the machine root raises, stays inactive and
// writes nothing.
TEST_F(TRegistrySettingTest, OnlyTheCurrentUsersKeysExist)
{
    TRegistrySetting setting;
    bind(setting, QStringLiteral("Valor"), TKeyType::vtInteger);
    setting.setRootKey(TRootRegistryKey::rHKEY_LOCAL_MACHINE);
    EXPECT_THROW(setting.setActive(true), Exception);
    EXPECT_FALSE(setting.Active());
    EXPECT_EQ(stored(QStringLiteral("Valor")), QStringLiteral("<ausente>"));
}

} // namespace
