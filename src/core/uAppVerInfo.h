#pragma once

#include <QObject>
#include <QString>

// The program's version strings, taken at creation from the version block
// compiled into the program (VersionInfo): the same on every system,
// whatever its language.
class TAppVerInfo : public QObject {
    Q_OBJECT

public:
    explicit TAppVerInfo(QObject *owner = nullptr);

    QString CompanyName() const { return m_companyName; }
    QString FileDescription() const { return m_fileDescription; }
    QString FileVersion() const { return m_fileVersion; }
    QString LegalCopyright() const { return m_legalCopyright; }
    QString OriginalFilename() const { return m_originalFilename; }
    QString Comments() const { return m_comments; }

private:
    QString m_companyName;
    QString m_fileDescription;
    QString m_fileVersion;
    QString m_legalCopyright;
    QString m_originalFilename;
    QString m_comments;
};
