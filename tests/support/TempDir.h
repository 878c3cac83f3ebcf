#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
