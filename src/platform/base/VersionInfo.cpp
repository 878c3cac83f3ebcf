/*
 * Builds the version block once, on the first call, from the build's OVANI_ constants decoded as
 * UTF-8; comments stays empty, and every caller gets the same instance.
 */
#include "platform/base/VersionInfo.h"

#include "OvaniVersion.h"

const VersionInfo &VersionInfo::program()
{
    static const VersionInfo info{
        QString::fromUtf8(OVANI_COMPANY_NAME),
        QString::fromUtf8(OVANI_FILE_DESCRIPTION),
        QString::fromUtf8(OVANI_FILE_VERSION),
        QString::fromUtf8(OVANI_PRODUCT_VERSION),
        QString::fromUtf8(OVANI_PRODUCT_NAME),
        QString::fromUtf8(OVANI_ORIGINAL_FILENAME),
        QString::fromUtf8(OVANI_INTERNAL_NAME),
        QString::fromUtf8(OVANI_LEGAL_COPYRIGHT),
        QString(),
    };
    return info;
}
