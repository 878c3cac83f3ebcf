#pragma once

#include "core/InstanciaGlobal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;

// The HTTP client of the maker's API: set up when the program starts (base
// address, the request's custom headers with the API token), but no part of
// the program sends a request through it yet. The address and the token
// come from sistema.ini beside the executable, [Remoto] "Api" and
// "AuthToken".
class TdtmRemoto : public QObject {
    Q_OBJECT

public:
    using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

    explicit TdtmRemoto(QObject *owner = nullptr);

    QNetworkAccessManager *IdHTTP;
    // The headers every request carries.
    Cabecalhos CustomHeaders;
    QUrl Api;
    QStringList Lista;
    QByteArray Stream;

private:
    InstanciaGlobal<TdtmRemoto> m_instancia{this};
};

TdtmRemoto *dtmRemoto();
