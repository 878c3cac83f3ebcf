#include "platform/base/LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void FixLocalTimeZone()
{
    if (!qEnvironmentVariableIsEmpty("TZ"))
        return;
    // The system's zone, named as the C library names it when TZ is unset.
    const QString zona = QStringLiteral("/etc/localtime");
    if (!QFileInfo::exists(zona))
        return;
    qputenv("TZ", QByteArray(":") + zona.toLocal8Bit());
    tzset();
}
