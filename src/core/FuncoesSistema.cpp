/*
 * System-level helpers: setting the clock, reading the computer's name, deleting a folder tree and
 * drawing random digits. ApagarDiretorio works depth-first, emptying each folder before calling
 * rmdir on it. A failure surfaces as an Exception from the first folder whose rmdir fails, and any
 * folders already emptied stay deleted.
 */
#include "core/FuncoesSistema.h"

#include "platform/base/Exception.h"
#include "platform/base/SystemInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <unistd.h>

bool AjustarDataHora(TDateTime localDateTime)
{
    int year, month, day, hour, minute, second, millisecond;
    DecodeDate(localDateTime, year, month, day);
    DecodeTime(localDateTime, hour, minute, second, millisecond);
    // Milliseconds are decoded but not passed on, so the clock is set to the whole second.
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    if (!local.isValid())
        return false;
    timespec clock{};
    // tv_nsec stays zero from the value-initialisation above.
    clock.tv_sec = time_t(local.toSecsSinceEpoch());
    // Refused with EPERM unless the process holds the right to set the clock.
    return ::clock_settime(CLOCK_REALTIME, &clock) == 0;
}

QString NomeComputador()
{
    return ComputerName();
}

void ApagarDiretorio(const QString &folder)
{
    if (folder.isEmpty())
        throw Exception(QStringLiteral("Nenhuma pasta indicada para apagar."));
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // isDir follows links, so the isSymLink test is what keeps the recursion out of a linked
        // folder; the link itself is removed as a file.
        if (entry.isDir() && !entry.isSymLink())
            ApagarDiretorio(entry.filePath());
        else
            QFile::remove(entry.filePath());  // a file left behind makes the folder's removal fail
    }
    // rmdir is called directly so that errno carries the system's reason; it is copied at once,
    // before building the message can change it.
    if (::rmdir(QFile::encodeName(folder).constData()) != 0) {
        const int reason = errno;
        throw Exception(QStringLiteral("Não foi possível remover a pasta \"%1\": %2")
                            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(reason))));
    }
}

QString NumeroAleatorio(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return digits;
}
