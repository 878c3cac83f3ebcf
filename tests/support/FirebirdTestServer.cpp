/*
 * Runs a private Firebird server for tests as a child process. The constructor calls start, which
 * first checks for root, the firebird user and the server binary. It then prepares a temporary
 * folder holding a configuration root, a copy of the security database and a new SYSDBA password
 * set through isql-fb, hands the folder to the firebird user, and calls launch. launch runs the
 * server under setpriv and waits until the chosen port accepts connections; kill and restart reuse
 * it with the same port and folder.
 */
#include "FirebirdTestServer.h"

#include "platform/db/EmbeddedEngine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int freeLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool accepts(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool giveToFirebird(const QString &path, uid_t uid, gid_t gid)
{
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

} // namespace

FirebirdTestServer::FirebirdTestServer(const QString &securitySql)
{
    m_running = start(securitySql);
    // A process left running by a failed start is killed, so the object does not keep a
    // half-started server.
    if (!m_running && m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

FirebirdTestServer::~FirebirdTestServer()
{
    // Gives the server up to 10 seconds to stop on SIGTERM before killing it, then waits up to 3
    // seconds more.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate(); // SIGTERM
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

QString FirebirdTestServer::databaseName(const QString &file) const
{
    // Port 40000, folder /tmp/x and file "a.fdb", for example, give
    // "localhost/40000:/tmp/x/data/a.fdb".
    return QStringLiteral("localhost/%1:%2/data/%3").arg(m_port).arg(m_dir.path(), file);
}

bool FirebirdTestServer::start(const QString &securitySql)
{
    const passwd *firebird = ::getpwnam("firebird");
    // Missing root or a missing firebird user sets only m_skipReason, so available() is false and
    // tests skip; the later failures set m_error instead.
    if (::geteuid() != 0 || !firebird) {
        m_skipReason = QStringLiteral("starting a Firebird server needs root and the firebird user");
        return false;
    }
    if (!QFile::exists(QStringLiteral("/usr/sbin/firebird"))) {
        m_skipReason = QStringLiteral("the Firebird server is not installed (firebird3.0-server)");
        return false;
    }
    const uid_t uid = firebird->pw_uid;
    const gid_t gid = firebird->pw_gid;
    const QString dir = m_dir.path();
    m_port = freeLoopbackPort();
    // The password is the first 16 characters of a new UUID written as hex digits without braces
    // or dashes.
    m_password = QUuid::createUuid().toString(QUuid::Id128).left(16);
    for (const char *sub : {"data", "lock", "setup-lock"})
        QDir(dir).mkpath(QLatin1String(sub));
    const QString security = dir + QStringLiteral("/security3.fdb");
    if (!QFile::copy(QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"), security)) {
        m_error = QStringLiteral("cannot copy the security database");
        return false;
    }
    const QString root = dir + QStringLiteral("/root");
    // The configuration lines carry the chosen port, the loopback address and the copied security
    // database; the same root serves both the isql-fb setup and the server.
    EmbeddedEngine::buildRoot(root, {
        QStringLiteral("ServerMode = Super"),
        QStringLiteral("RemoteServicePort = %1").arg(m_port),
        QStringLiteral("RemoteBindAddress = 127.0.0.1"),
        QStringLiteral("SecurityDatabase = %1").arg(security),
        QStringLiteral("UdfAccess = None"),
    });

    // SYSDBA's password goes into the private security database through an
    // embedded attachment of a process configured with that root.
    QProcess isql;
    QProcessEnvironment setupEnv = QProcessEnvironment::systemEnvironment();
    setupEnv.insert(QStringLiteral("FIREBIRD"), root);
    // The setup run uses its own lock folder, setup-lock, separate from the server's lock folder.
    setupEnv.insert(QStringLiteral("FIREBIRD_LOCK"), dir + QStringLiteral("/setup-lock"));
    isql.setProcessEnvironment(setupEnv);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), security});
    // The password change and securitySql are committed together; a run over 30 seconds or a
    // nonzero exit code ends start with isql's error output in m_error.
    isql.write(QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1';\n%2\nCOMMIT;\nEXIT;\n")
                   .arg(m_password, securitySql)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        m_error = QStringLiteral("cannot set the server's logins: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return false;
    }

    // Ownership passes to the firebird user only after isql-fb has finished writing the security
    // database, and the folder gets mode 0755 so the server can enter it.
    for (const QString &path : {dir, dir + QStringLiteral("/data"), dir + QStringLiteral("/lock"), security})
        giveToFirebird(path, uid, gid);
    ::chmod(QFile::encodeName(dir).constData(), 0755);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir + QStringLiteral("/lock"));
    m_process.setProcessEnvironment(env);
    // The server's error output goes to the test's own error output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return launch();
}

void FirebirdTestServer::kill()
{
    // Does nothing if no process runs; otherwise sends SIGKILL, waits up to 10 seconds and sets
    // running() to false.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
    m_running = false;
}

bool FirebirdTestServer::restart()
{
    kill();
    // m_port and m_dir are unchanged, so the server comes back on the same port with the same
    // databases and password.
    m_running = launch();
    return m_running;
}

bool FirebirdTestServer::launch()
{
    // setpriv switches the real and effective user and group to firebird, with its supplementary
    // groups, before running the server binary.
    m_process.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
                                                QStringLiteral("--init-groups"), QStringLiteral("/usr/sbin/firebird")});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start /usr/sbin/firebird");
        return false;
    }
    QDeadlineTimer deadline(15000);
    // Polls every 20 ms for up to 15 seconds; if the server exits the wait stops early, and both
    // cases end with the same error.
    while (!deadline.hasExpired()) {
        if (accepts(m_port))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(20);
    }
    m_error = QStringLiteral("the Firebird server did not start listening");
    return false;
}
