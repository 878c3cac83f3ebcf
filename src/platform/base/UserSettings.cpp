/*
 * Emulates a registry on one INI file. Reads open a fresh IniFile each time. Every change goes
 * through changeStore, which creates the private folder, takes a lock file, rereads the file,
 * applies a lambda and writes only when the lambda reports a change. Paths are normalised and
 * matched case-insensitively, and a key counts as present when any section equals it or lies below
 * it. Value calls need an open key, held in m_currentPath, where empty means none.
 */
#include "platform/base/UserSettings.h"

#include "platform/base/Exception.h"
#include "platform/base/IniFile.h"
#include "platform/base/VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <functional>

namespace {

// Another instance holds the lock only while it rewrites the small file.
constexpr int LockWaitMs = 10000;

// "\Software\\Velquora\" becomes "Software\Velquora".
QString normalisedPath(const QString &path)
{
    // SkipEmptyParts drops leading, trailing and doubled backslashes: "\A\\B\" gives "A\B", and a
    // path of backslashes alone gives empty.
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

bool isSameOrBelow(const QString &key, const QString &path)
{
    // The appended backslash stops a match on a partial name: "A\Bc" is not below "A\B", but
    // "A\B\C" is.
    return key.compare(path, Qt::CaseInsensitive) == 0
           || key.startsWith(path + u'\\', Qt::CaseInsensitive);
}

IniFile::Options storeOptions()
{
    IniFile::Options options;
    options.ownerOnly = true;
    options.writeOnUpdate = true;
    options.newFileEncoding = IniFile::Encoding::Utf8;
    return options;
}

IniFile readStore()
{
    return IniFile(UserSettings::fileName(), storeOptions());
}

// Reads the file, applies the change and writes it back while holding the
// lock file, so that two instances do not undo each other's changes.
void changeStore(const std::function<bool(IniFile &)> &change)
{
    QString folder = UserSettings::folder();
    // The folder permissions are reset to owner-only on every change, not only when the folder is
    // created.
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Exception(QStringLiteral("Não foi possível criar a pasta de configurações %1").arg(folder));
    QLockFile lock(UserSettings::fileName() + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        throw Exception(QStringLiteral("Não foi possível bloquear o arquivo de configurações %1")
                            .arg(UserSettings::fileName()));
    // The store is read only after the lock is held, so a change another instance made meanwhile
    // is kept rather than overwritten.
    IniFile store = readStore();
    if (change(store))
        store.UpdateFile();
}

} // namespace

UserSettings::UserSettings() = default;

QString UserSettings::folder()
{
    QByteArray overridden = qgetenv("OVANI_CONFIG_HOME");
    if (!overridden.isEmpty())
        return QDir(QFile::decodeName(overridden)).absolutePath();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        throw Exception(QStringLiteral("Não foi encontrada a pasta de configurações do usuário."));
    const VersionInfo &version = VersionInfo::program();
    return base + u'/' + version.companyName + u'/' + version.productName;
}

QString UserSettings::fileName()
{
    return folder() + QStringLiteral("/registry.ini");
}

bool UserSettings::OpenKey(const QString &path, bool canCreate)
{
    QString key = normalisedPath(path);
    // A key that exists only as the parent of deeper sections also counts as existing, and it is
    // opened without a section of its own being written.
    if (!KeyExists(key)) {
        if (!canCreate)
            return false;
        changeStore([&](IniFile &store) {
            store.CreateSection(key);
            return true;
        });
    }
    m_currentPath = key;
    return true;
}

void UserSettings::CloseKey()
{
    m_currentPath.clear();
}

bool UserSettings::KeyExists(const QString &path) const
{
    QString key = normalisedPath(path);
    const QStringList sections = readStore().ReadSections();
    for (const QString &section : sections) {
        if (isSameOrBelow(section, key))
            return true;
    }
    return false;
}

bool UserSettings::DeleteKey(const QString &path)
{
    QString key = normalisedPath(path);
    bool removed = false;
    changeStore([&](IniFile &store) {
        const QStringList sections = store.ReadSections();
        for (const QString &section : sections) {
            // Deleting "A\B" erases "A\B" and every "A\B\...", but not "A\Bc"; when nothing
            // matched, the lambda returns false and the file is not written.
            if (isSameOrBelow(section, key)) {
                store.EraseSection(section);
                removed = true;
            }
        }
        return removed;
    });
    // The open key is closed when it is the deleted key or lies below it.
    if (removed && isSameOrBelow(m_currentPath, key))
        m_currentPath.clear();
    return removed;
}

void UserSettings::requireOpenKey() const
{
    // Every value call checks this first, so no value is read or written without an open key.
    if (m_currentPath.isEmpty())
        throw Exception(QStringLiteral("Nenhuma chave de configuração aberta."));
}

bool UserSettings::ValueExists(const QString &name) const
{
    requireOpenKey();
    return readStore().ValueExists(m_currentPath, name);
}

QString UserSettings::ReadString(const QString &name, const QString &defaultValue) const
{
    requireOpenKey();
    return readStore().ReadString(m_currentPath, name, defaultValue);
}

int UserSettings::ReadInteger(const QString &name, int defaultValue) const
{
    requireOpenKey();
    return readStore().ReadInteger(m_currentPath, name, defaultValue);
}

bool UserSettings::ReadBool(const QString &name, bool defaultValue) const
{
    requireOpenKey();
    return readStore().ReadBool(m_currentPath, name, defaultValue);
}

void UserSettings::WriteString(const QString &name, const QString &value)
{
    requireOpenKey();
    changeStore([&](IniFile &store) {
        // Enclosed in quotes, which reading removes: blanks at the ends and
        // quotes of the value itself come back exactly as written.
        store.WriteString(m_currentPath, name, u'"' + value + u'"');
        return true;
    });
}

void UserSettings::WriteInteger(const QString &name, int value)
{
    // Goes through WriteString, so the number is stored quoted like any other text.
    WriteString(name, QString::number(value));
}

void UserSettings::WriteBool(const QString &name, bool value)
{
    WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool UserSettings::DeleteValue(const QString &name)
{
    requireOpenKey();
    bool existed = false;
    changeStore([&](IniFile &store) {
        // The test runs on the store read under the lock, so it reflects the file at write time;
        // when false, nothing is written.
        existed = store.ValueExists(m_currentPath, name);
        if (existed)
            store.DeleteKey(m_currentPath, name);
        return existed;
    });
    return existed;
}
