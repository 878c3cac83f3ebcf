#pragma once

#include "support/TempDir.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A stand-in for the mail client: records its arguments (separated by NUL
// bytes, so that line breaks of a body survive) and exits with the code given.
class FakeMailClient {
public:
    explicit FakeMailClient(int exitCode = 0)
        : m_script(m_dir.file(QStringLiteral("xdg-email"))), m_record(m_dir.file(QStringLiteral("argumentos")))
    {
        QFile script(m_script);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + QFile::encodeName(m_record) + "'\nexit "
                     + QByteArray::number(exitCode) + "\n");
        script.close();
        QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path() const { return m_script; }
    QString file(const QString &name) const { return m_dir.file(name); }
    bool ran() const { return QFile::exists(m_record); }

    QStringList arguments() const
    {
        QFile record(m_record);
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
        arguments.removeLast();  // after the last separator
        return arguments;
    }

private:
    TempDir m_dir;
    QString m_script;
    QString m_record;
};
