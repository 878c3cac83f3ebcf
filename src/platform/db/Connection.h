#pragma once

#include "platform/db/DatabaseError.h"

#include <QString>

#include <functional>
#include <memory>

class Dataset;
class Query;
class ConnectionImpl;

// A connection to one Firebird database, in SQL dialect 1 with the WIN1252
// character set. The database name is a file path (the embedded engine, from
// the program's own Firebird root) or "host:/path" / "host/port:/path" (a
// Firebird server); user and password come from the caller's settings.
//
// Datasets work in the connection's default transaction: reads see what is
// committed, each post or delete commits at once. Work that must be all or
// nothing runs inside a TransactionScope.
//
// Every Firebird error goes to the one error handler, which decides:
// Abort (the failing call throws EAbort and the caller stops silently) or
// Raise (the DatabaseError travels up). Without a handler it is raised.
class Connection {
public:
    using ErrorHandler = std::function<ErrorDecision(const DatabaseError &error)>;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void SetDatabaseName(const QString &name);
    const QString &DatabaseName() const;
    void SetUser(const QString &user);
    void SetPassword(const QString &password);

    // Seconds a write waits for a row that another transaction holds before
    // failing as "record in use"; 0 fails at once.
    void SetLockTimeout(int seconds);

    void Connect();
    void Disconnect();
    bool Connected() const;
    // Drops the attachment (also a lost one) and connects again.
    void Reconnect();

    // Creates a new database file (or a database on a server) in dialect 1
    // with the WIN1252 character set, and leaves this connection attached
    // to it.
    void CreateDatabase();

    void SetErrorHandler(ErrorHandler handler);
    bool HasErrorHandler() const;

    // Commits the default transaction and brings every open dataset of this
    // connection up to date, each keeping its current row: the datasets
    // shown on screen (Dataset::Shown) are read again now, the others are
    // marked out of date and read again when next read (Dataset::MarkStale).
    // Datasets being edited keep their pending change.
    void CommitAndRefresh();

    // Whether a TransactionScope is active on this connection.
    bool InTransaction() const;

    // While one is alive, the refusals of the database that let the user go
    // on (a row in use, an update conflict, an integrity violation, a
    // duplicate key) reach the handler marked toldByCaller, and the failing
    // call throws the DatabaseError itself whatever the handler decided:
    // the caller shows its own text, once. Nest freely.
    class CallerTellsRefusals {
    public:
        explicit CallerTellsRefusals(Connection &connection);
        ~CallerTellsRefusals();
        CallerTellsRefusals(const CallerTellsRefusals &) = delete;
        CallerTellsRefusals &operator=(const CallerTellsRefusals &) = delete;

    private:
        Connection &m_connection;
    };

    // Passes a failure to the error handler and throws what it decided.
    [[noreturn]] void handleError(const DatabaseError &error);
    // Runs work and hands any database error it throws to the handler.
    template <class F>
    auto guarded(F &&work) -> decltype(work());

    ConnectionImpl &impl() const { return *m_impl; }

private:
    std::unique_ptr<ConnectionImpl> m_impl;
};

template <class F>
auto Connection::guarded(F &&work) -> decltype(work())
{
    try {
        return work();
    } catch (DatabaseError &error) {
        if (error.handled())
            throw;
        handleError(error);
    }
}
