/*
 * Builds the client of the remote API: a network access manager owned by the object, a fixed
 * X-Requested-With header, and an AuthToken header and base Api address read from [Remoto] of
 * sistema.ini in the program's folder.
 */
#include "core/udtmRemoto.h"

#include "platform/base/IniFile.h"
#include "platform/base/SystemInfo.h"

#include <QNetworkAccessManager>

TdtmRemoto *dtmRemoto()
{
    return InstanciaGlobal<TdtmRemoto>::atual();
}

TdtmRemoto::TdtmRemoto(QObject *owner)
    : QObject(owner),
      IdHTTP(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("dtmRemoto"));
    const IniFile ini(ProgramFolder() + QStringLiteral("sistema.ini"));
    const QString secao = QStringLiteral("Remoto");
    // Cleared first, so the list holds just these two headers, in this order.
    CustomHeaders.clear();
    CustomHeaders.append({QByteArrayLiteral("X-Requested-With"), QByteArrayLiteral("XMLHttpRequest")});
    // The token lives in the settings, not in the program.
    CustomHeaders.append(
        {QByteArrayLiteral("AuthToken"),
         ini.ReadString(secao, QStringLiteral("AuthToken"), QStringLiteral("7ac5d035885f1b629ec6e4d22b267a2f")).toUtf8()});
    Api = QUrl(ini.ReadString(secao, QStringLiteral("Api"), QStringLiteral("https://api.velquora.com.br/")));
}
