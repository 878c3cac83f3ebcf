#pragma once

#include "platform/base/Exception.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What kind of failure a database error is, so that the error handler can
// decide whether the user may go on, reconnect or must stop.
enum class DatabaseErrorKind {
    RecordInUse,        // another transaction holds the row (deadlock / lock conflict)
    UpdateConflict,     // the row changed or vanished since it was read
    IntegrityViolation, // foreign key, check constraint, not null
    DuplicateKey,       // unique or primary key violation
    LostConnection,     // the attachment is gone (server down, network lost)
    ConnectionFailed,   // could not connect (no server, no file, wrong login)
    Other,
};

// A Firebird error: the status vector's codes, the server's message lines, the
// SQL code and the statement that failed.
class DatabaseError : public Exception {
public:
    // Codes that the program itself uses and compares with.
    static constexpr std::int32_t Deadlock = 335544336;
    static constexpr std::int32_t LockConflict = 335544345;
    static constexpr std::int32_t UpdateConflictCode = 335544451;
    static constexpr std::int32_t ConcurrentTransaction = 335544878;
    static constexpr std::int32_t ForeignKey = 335544466;
    static constexpr std::int32_t UniqueKey = 335544665;
    static constexpr std::int32_t NetworkError = 335544721;
    static constexpr std::int32_t ConnectionLost = 335544741;
    // "connection rejected by remote interface": also what a server that is
    // starting or stopping answers.
    static constexpr std::int32_t ConnectionRejected = 335544421;

    DatabaseError(std::vector<std::int32_t> codes, QStringList messageLines, int sqlCode, QString sqlText);

    // Our own error for an update that found the row changed by someone else.
    static DatabaseError updateConflict(const QString &table, const QString &sqlText);

    const std::vector<std::int32_t> &codes() const { return m_codes; }
    std::int32_t primaryCode() const { return m_codes.empty() ? 0 : m_codes.front(); }
    bool hasCode(std::int32_t code) const;
    const QStringList &messageLines() const { return m_lines; }
    int sqlCode() const { return m_sqlCode; }
    const QString &sqlText() const { return m_sqlText; }
    DatabaseErrorKind kind() const { return m_kind; }

    // Set by the caller when the failure is expected and ignored (a script that
    // goes on): the handler only records it.
    bool ignored() const { return m_ignored; }
    void setIgnored(bool ignored) { m_ignored = ignored; }

    // Set while the caller tells the user itself (one text for a refused
    // delete): the handler records the error and shows nothing.
    bool toldByCaller() const { return m_toldByCaller; }
    void setToldByCaller() { m_toldByCaller = true; }

    // Whether the connection's handler has already seen this error.
    bool handled() const { return m_handled; }
    void setHandled() { m_handled = true; }

    // Another transaction is in the way: it holds the row, changed it
    // meanwhile or inserted the same key. Trying again may succeed.
    bool anotherTransactionInTheWay() const;

    // A status vector with any code of a broken or refused attachment is a
    // lost connection, wherever that code stands.
    static DatabaseErrorKind classify(const std::vector<std::int32_t> &codes);
    // Whether a code says that the attachment broke, or that the server
    // would not take it (starting, stopping, shut down).
    static bool isLostConnection(std::int32_t code);

private:
    std::vector<std::int32_t> m_codes;
    QStringList m_lines;
    int m_sqlCode;
    QString m_sqlText;
    DatabaseErrorKind m_kind;
    bool m_ignored = false;
    bool m_handled = false;
    bool m_toldByCaller = false;
};

// What the handler wants done with the failing operation: stop it silently
// (the caller receives EAbort) or let the error travel up as an exception.
enum class ErrorDecision { Abort, Raise };
