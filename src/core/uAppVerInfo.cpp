/*
 * Copies the six strings from VersionInfo::program() once, at construction; the getters return
 * these copies.
 */
#include "core/uAppVerInfo.h"

#include "platform/base/VersionInfo.h"

TAppVerInfo::TAppVerInfo(QObject *owner) : QObject(owner)
{
    const VersionInfo &version = VersionInfo::program();
    m_companyName = version.companyName;
    m_fileDescription = version.fileDescription;
    m_fileVersion = version.fileVersion;
    m_legalCopyright = version.legalCopyright;
    m_originalFilename = version.originalFilename;
    m_comments = version.comments;
}
