/*
 * Tests UserSettings, a registry-style store of keys and typed values kept in registry.ini under a
 * per-user configuration folder. The fixture points the configuration-home variable at a fresh
 * temporary folder, so no test touches the real configuration. A UserSettings object must open a
 * backslash-separated key with OpenKey, optionally creating it, before any value call. Key and
 * value names compare without regard to case. Separate objects see each other's writes, and the
 * file and folder are created readable by the owner alone.
 */
#include "platform/base/Exception.h"
#include "platform/base/UserSettings.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat info{};
    // Returns -1 when stat fails, so a missing path never matches an expected mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Each test gets its own configuration folder, never the real home.
class UserSettingsTest : public ::testing::Test {
protected:
    TempDir home;
    // This relies on declaration order: home is built before configFolder, which is built before
    // the variable that names it.
    QString configFolder = home.file(QStringLiteral("config"));
    ScopedEnvironmentVariable configHome{"OVANI_CONFIG_HOME", QFile::encodeName(configFolder)};
};

// Backslash-separated as in the Windows registry; tests below also try other casings and stray
// separators.
const QString ovaniKey = QStringLiteral("Software\\Velquora\\Ovani");


TEST_F(UserSettingsTest, LivesInTheOverriddenFolderReadableByTheUserAlone)
{
    EXPECT_EQ(UserSettings::folder(), configFolder);
    EXPECT_EQ(UserSettings::fileName(), configFolder + QStringLiteral("/registry.ini"));
    UserSettings settings;
    ASSERT_TRUE(settings.OpenKey(ovaniKey, true));
    settings.WriteInteger(QStringLiteral("OcultarNotas"), 1);
    EXPECT_TRUE(QFile::exists(UserSettings::fileName()));
    EXPECT_EQ(modeOf(UserSettings::fileName()), 0600);
    // A file at 0600 in a folder at 0700 leaves other users no access.
    EXPECT_EQ(modeOf(configFolder), 0700);
}

TEST_F(UserSettingsTest, DefaultFolderIsUnderTheUsersConfiguration)
{
    ScopedEnvironmentVariable noOverride("OVANI_CONFIG_HOME", QByteArray());
    // Without the override the folder falls under the generic configuration location from
    // QStandardPaths.
    EXPECT_EQ(UserSettings::folder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/Velquora/Ovani"));
}

TEST_F(UserSettingsTest, OpenKeyCreatesOnlyWhenAsked)
{
    UserSettings settings;
    EXPECT_FALSE(settings.OpenKey(ovaniKey, false));
    // A refused open leaves no current key.
    EXPECT_EQ(settings.CurrentPath(), QString());
    EXPECT_FALSE(settings.KeyExists(ovaniKey));
    EXPECT_TRUE(settings.OpenKey(ovaniKey, true));
    // Key lookup ignores case.
    EXPECT_TRUE(settings.KeyExists(QStringLiteral("SOFTWARE\\velquora\\OVANI")));
    // Creating a key makes its parents exist too.
    EXPECT_TRUE(settings.KeyExists(QStringLiteral("Software\\Velquora")));  // the parent key
    // Leading and trailing backslashes are ignored.
    EXPECT_TRUE(settings.KeyExists(QStringLiteral("\\Software\\Velquora\\")));
    // A prefix of a key name does not match.
    EXPECT_FALSE(settings.KeyExists(QStringLiteral("Software\\Velquor")));
    UserSettings other;
    // A second object sees the key the first one created.
    EXPECT_TRUE(other.OpenKey(QStringLiteral("software\\velquora\\ovani"), false));
}

TEST_F(UserSettingsTest, TypedValuesRoundTrip)
{
    UserSettings settings;
    ASSERT_TRUE(settings.OpenKey(QStringLiteral("Software\\Velquora"), true));
    settings.WriteString(QStringLiteral("Usuario"), QStringLiteral("JOÃO"));
    // Leading and trailing spaces and embedded quotes must survive the ini file unchanged.
    settings.WriteString(QStringLiteral("Espaços"), QStringLiteral("  \"entre aspas\"  "));
    settings.WriteInteger(QStringLiteral("TipoExportacao"), 2);
    settings.WriteBool(QStringLiteral("Ligado"), true);

    UserSettings reader;
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("Software\\Velquora"), false));
    // Value names ignore case too.
    EXPECT_EQ(reader.ReadString(QStringLiteral("usuario")), QStringLiteral("JOÃO"));
    EXPECT_EQ(reader.ReadString(QStringLiteral("Espaços")), QStringLiteral("  \"entre aspas\"  "));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("TipoExportacao")), 2);
    EXPECT_TRUE(reader.ReadBool(QStringLiteral("Ligado")));
    // A bool is stored as 1, so it also reads back through ReadInteger.
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Ligado")), 1);
    EXPECT_EQ(reader.ReadString(QStringLiteral("Ausente"), QStringLiteral("padrão")), QStringLiteral("padrão"));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Ausente"), 5), 5);
    // A stored text that is not a number yields the default rather than an error.
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Usuario"), 5), 5);  // not a number

    settings.WriteString(QStringLiteral("Usuario"), QStringLiteral("MARIA"));
    // The reader was opened before this write yet sees it, so values are not cached per object.
    EXPECT_EQ(reader.ReadString(QStringLiteral("Usuario")), QStringLiteral("MARIA"));  // read afresh
}

TEST_F(UserSettingsTest, ValuesAndKeysCanBeDeleted)
{
    UserSettings settings;
    ASSERT_TRUE(settings.OpenKey(ovaniKey, true));
    settings.WriteInteger(QStringLiteral("OcultarNotas"), 0);
    EXPECT_TRUE(settings.ValueExists(QStringLiteral("ocultarnotas")));
    EXPECT_TRUE(settings.DeleteValue(QStringLiteral("OcultarNotas")));
    EXPECT_FALSE(settings.ValueExists(QStringLiteral("OcultarNotas")));
    // Deleting a missing value returns false.
    EXPECT_FALSE(settings.DeleteValue(QStringLiteral("OcultarNotas")));

    ASSERT_TRUE(settings.OpenKey(QStringLiteral("Software\\Outra"), true));
    // settings first moves to a sibling key; the delete then removes the parent of ovaniKey
    // together with ovaniKey, while the sibling remains.
    EXPECT_TRUE(settings.DeleteKey(QStringLiteral("Software\\Velquora")));
    EXPECT_FALSE(settings.KeyExists(ovaniKey));
    EXPECT_TRUE(settings.KeyExists(QStringLiteral("Software\\Outra")));
    // A second delete of the same key returns false.
    EXPECT_FALSE(settings.DeleteKey(QStringLiteral("Software\\Velquora")));
}

TEST_F(UserSettingsTest, AnotherUsersFolderSharesNothing)
{
    UserSettings settings;
    ASSERT_TRUE(settings.OpenKey(ovaniKey, true));
    settings.WriteString(QStringLiteral("Usuario"), QStringLiteral("ANA"));

    TempDir otherHome;
    ScopedEnvironmentVariable otherUser("OVANI_CONFIG_HOME", QFile::encodeName(otherHome.path()));
    UserSettings other;
    EXPECT_FALSE(other.OpenKey(ovaniKey, false));
    // Under another folder the key is unseen, and a failed open without create writes no file.
    EXPECT_FALSE(QFile::exists(otherHome.file(QStringLiteral("registry.ini"))));
}

TEST_F(UserSettingsTest, ValueCallsNeedAnOpenKey)
{
    UserSettings settings;
    EXPECT_THROW(settings.ReadString(QStringLiteral("x")), Exception);
    // Reads and writes both throw while no key is open.
    EXPECT_THROW(settings.WriteString(QStringLiteral("x"), QStringLiteral("y")), Exception);
    ASSERT_TRUE(settings.OpenKey(ovaniKey, true));
    settings.CloseKey();
    // CloseKey returns the object to that state.
    EXPECT_THROW(settings.ValueExists(QStringLiteral("x")), Exception);
}

} // namespace
