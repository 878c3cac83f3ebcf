#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private Firebird server for several-workstation tests: /usr/sbin/firebird
// run as the firebird user on a free loopback port, from a Firebird root and
// a copy of the security database in a temporary folder, with a SYSDBA
// password of its own. Stopped (SIGTERM) and removed at the end.
//
//   FirebirdTestServer server;
//   if (!server.available()) GTEST_SKIP() << server.skipReason();
//   ASSERT_TRUE(server.running()) << server.error();
//   connection.SetDatabaseName(server.databaseName("ovani.fdb"));
//
// `securitySql`, when given, runs in the security database before the server
// starts, as an administrator creates the logins of a new server
// ("CREATE USER OVANI PASSWORD '...'; GRANT CREATE DATABASE TO USER OVANI;").
class FirebirdTestServer {
public:
    explicit FirebirdTestServer(const QString &securitySql = QString());
    ~FirebirdTestServer();

    // Whether this machine can run one (root, the firebird user, the server).
    bool available() const { return m_skipReason.isEmpty(); }
    const QString &skipReason() const { return m_skipReason; }
    bool running() const { return m_running; }
    const QString &error() const { return m_error; }
    int port() const { return m_port; }
    // "localhost/PORT:/tmp/.../data/<file>"
    QString databaseName(const QString &file) const;
    QString user() const { return QStringLiteral("SYSDBA"); }
    const QString &password() const { return m_password; }

    // Ends the server at once (SIGKILL), as a crash or a power cut would:
    // its clients' attachments break.
    void kill();
    // Starts it again on the same port, with the same databases and
    // password; true once it listens.
    bool restart();

private:
    bool start(const QString &securitySql);
    bool launch();

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_password;
    QString m_skipReason;
    QString m_error;
    bool m_running = false;
};
