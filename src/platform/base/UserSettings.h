#pragma once

#include <QString>

// The current user's settings, where a Windows program uses the registry
// under HKEY_CURRENT_USER, in the shape of Delphi's TRegistry.
//
// Key paths keep the registry's form ("Software\Velquora\Ovani", "\" between
// names, without regard to case); a key holds named values. Everything lives
// in one file, "registry.ini", in the user's own configuration folder:
// $OVANI_CONFIG_HOME when that variable is set (tests), otherwise
// "Velquora/Ovani" under the user's configuration folder (~/.config). The
// folder is created readable by the user alone (0700) and the file 0600, so
// no other user reads or shares it. Every call reads the file afresh and
// every change is written at once (atomically, under a lock file), so two
// instances of the program see each other's changes.
//
// Values are text in the file: integers as decimal text, Booleans as 1 or
// 0 (ReadInteger of a Boolean gives 0 or 1, as a registry DWORD would).
// A failure to write raises Exception.
class UserSettings {
public:
    UserSettings();

    // The folder that holds the user's settings file.
    static QString folder();
    static QString fileName();

    // Opens a key for the value calls below; with `canCreate` a missing key
    // is created, otherwise false is returned and no key is open.
    bool OpenKey(const QString &path, bool canCreate);
    void CloseKey();
    QString CurrentPath() const { return m_currentPath; }
    // True when the key, or a key below it, exists.
    bool KeyExists(const QString &path) const;
    // Removes the key with its values and the keys below it.
    bool DeleteKey(const QString &path);

    bool ValueExists(const QString &name) const;
    QString ReadString(const QString &name, const QString &defaultValue = QString()) const;
    int ReadInteger(const QString &name, int defaultValue = 0) const;
    bool ReadBool(const QString &name, bool defaultValue = false) const;
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);
    bool DeleteValue(const QString &name);

private:
    void requireOpenKey() const;

    QString m_currentPath;
};
