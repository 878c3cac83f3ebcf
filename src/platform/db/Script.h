#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Runs a list of SQL statements in order, each committed at once (or inside
// the active TransactionScope). Text is split at ";" ending a statement;
// "SET TERM ^ ;" changes the terminator for procedures and triggers.
//
// With IgnoreErrors on, a failing statement is handed to the connection's
// error handler marked as ignored (it is logged, the user is not stopped)
// and the script goes on; off, the first failure stops the script and goes
// to the handler as any database error.
class Script {
public:
    explicit Script(Connection &connection) : m_connection(connection) {}

    void SetSQL(const QString &text) { m_statements = split(text); }
    void SetStatements(const QStringList &statements) { m_statements = statements; }
    const QStringList &Statements() const { return m_statements; }

    void SetIgnoreErrors(bool ignore) { m_ignoreErrors = ignore; }
    bool IgnoreErrors() const { return m_ignoreErrors; }

    // Runs every statement; returns how many failed (only with IgnoreErrors).
    int Execute();

    // The statements of a script text (comments kept, empty ones dropped).
    static QStringList split(const QString &text);

private:
    Connection &m_connection;
    QStringList m_statements;
    bool m_ignoreErrors = false;
};
