#include "platform/db/DatabaseError.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::int32_t> &codes, std::int32_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

namespace {

// A write that waited for a row, whose holder then deleted it and
// committed: Firebird 3 says so with a bare text ("cannot update erased
// record"), which is an update conflict like any other: the codes of one go
// first.
std::vector<std::int32_t> withConflictOfErasedRow(std::vector<std::int32_t> codes, const QStringList &lines)
{
    constexpr std::int32_t FreeText = 335544382; // isc_random
    const bool erased = !codes.empty() && codes.front() == FreeText
        && std::any_of(lines.begin(), lines.end(),
                       [](const QString &line) { return line.contains(QStringLiteral("cannot update erased record")); });
    if (erased)
        codes.insert(codes.begin(), {DatabaseError::LockConflict, DatabaseError::UpdateConflictCode});
    return codes;
}

} // namespace

DatabaseError::DatabaseError(std::vector<std::int32_t> codes, QStringList messageLines, int sqlCode, QString sqlText)
    : Exception(messageLines.join(u'\n')),
      m_codes(withConflictOfErasedRow(std::move(codes), messageLines)),
      m_lines(std::move(messageLines)),
      m_sqlCode(sqlCode),
      m_sqlText(std::move(sqlText)),
      m_kind(classify(m_codes))
{
}

DatabaseError DatabaseError::updateConflict(const QString &table, const QString &sqlText)
{
    return DatabaseError({LockConflict, UpdateConflictCode},
                         {QStringLiteral("lock conflict on no wait transaction"),
                          QStringLiteral("update conflicts with concurrent update"),
                          QStringLiteral("O registro de %1 foi alterado ou apagado por outro usuário.").arg(table)},
                         -913, sqlText);
}

bool DatabaseError::hasCode(std::int32_t code) const
{
    return contains(m_codes, code);
}

bool DatabaseError::isLostConnection(std::int32_t code)
{
    switch (code) {
    case ConnectionLost:
    case ConnectionRejected:
    case 335544648: // connection lost to pipe server
    case 335544726: // error reading data from the connection
    case 335544727: // error writing data to the connection
    case 335544856: // connection shutdown
    case 335544528: // database shutdown
    case 335544971: // the server is shutting down
    case 335544324: // invalid database handle (no active connection)
        return true;
    default:
        return false;
    }
}

bool DatabaseError::anotherTransactionInTheWay() const
{
    return m_kind == DatabaseErrorKind::RecordInUse || m_kind == DatabaseErrorKind::UpdateConflict
        || m_kind == DatabaseErrorKind::DuplicateKey;
}

DatabaseErrorKind DatabaseError::classify(const std::vector<std::int32_t> &codes)
{
    if (codes.empty())
        return DatabaseErrorKind::Other;
    // A broken connection often comes first as the general network error
    // ("Unable to complete network request"), the loss itself below it.
    if (std::any_of(codes.begin(), codes.end(), isLostConnection))
        return DatabaseErrorKind::LostConnection;
    switch (codes.front()) {
    case Deadlock:
        // A row held by a live transaction names it; a committed concurrent
        // change (snapshot isolation) does not.
        if (contains(codes, ConcurrentTransaction) || !contains(codes, UpdateConflictCode))
            return DatabaseErrorKind::RecordInUse;
        return DatabaseErrorKind::UpdateConflict;
    case LockConflict:
        return contains(codes, UpdateConflictCode) ? DatabaseErrorKind::UpdateConflict
                                                   : DatabaseErrorKind::RecordInUse;
    case UpdateConflictCode:
        return DatabaseErrorKind::UpdateConflict;
    case UniqueKey:
    case 335544349: // attempt to store duplicate value in a unique index
        return DatabaseErrorKind::DuplicateKey;
    case ForeignKey:
    case 335544558: // check constraint
    case 335544347: // validation error (not null)
        return DatabaseErrorKind::IntegrityViolation;
    case NetworkError:
    case 335544375: // unavailable database
    case 335544704: // host not found
    case 335544344: // I/O error (file missing)
    case 335544472: // wrong user or password
        return DatabaseErrorKind::ConnectionFailed;
    default:
        return DatabaseErrorKind::Other;
    }
}
