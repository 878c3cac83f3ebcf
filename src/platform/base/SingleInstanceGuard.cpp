#include "platform/base/SingleInstanceGuard.h"

#include "platform/base/SystemInfo.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

const QByteArray ActivateRequest("activate\n");

} // namespace

struct SingleInstanceGuard::Private {
    QString lockPath;
    QString socketPath;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
    std::function<void()> onActivate;

    void serve(QLocalSocket *socket)
    {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == ActivateRequest && onActivate)
                    onActivate();
            }
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, readRequests);
        readRequests();  // what arrived before the connection was taken
    }
};

SingleInstanceGuard::SingleInstanceGuard(const QString &name) : d(std::make_unique<Private>())
{
    const QString folder = UserTempFolder();
    d->lockPath = folder + name + QStringLiteral(".lock");
    d->socketPath = folder + name + QStringLiteral(".socket");
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (d->server)
        d->server->close();
}

bool SingleInstanceGuard::tryAcquire()
{
    if (isFirstInstance())
        return true;
    auto lock = std::make_unique<QLockFile>(d->lockPath);
    // Held for the whole run: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    d->lock = std::move(lock);
    // A socket file left by a crashed instance would make listening fail.
    QLocalServer::removeServer(d->socketPath);
    d->server = std::make_unique<QLocalServer>();
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(d->server.get(), &QLocalServer::newConnection, d->server.get(), [this] {
        while (QLocalSocket *socket = d->server->nextPendingConnection())
            d->serve(socket);
    });
    // Without the socket this instance is still the first one; later ones
    // just cannot bring its window forward.
    d->server->listen(d->socketPath);
    return true;
}

bool SingleInstanceGuard::isFirstInstance() const
{
    return d->lock && d->lock->isLocked();
}

void SingleInstanceGuard::setActivationHandler(std::function<void()> handler)
{
    d->onActivate = std::move(handler);
}

bool SingleInstanceGuard::activateFirstInstance(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(d->socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ActivateRequest);
    bool delivered = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return delivered;
}
