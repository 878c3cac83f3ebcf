#include "platform/db/DatabaseError.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::int32_t> &codes, std::int32_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

DatabaseError::DatabaseError(std::vector<std::int32_t> codes, QStringList messageLines, int sqlCode, QString sqlText)
    : Exception(messageLines.join(u'\n')),
      m_codes(std::move(codes)),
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

DatabaseErrorKind DatabaseError::classify(const std::vector<std::int32_t> &codes)
{
    if (codes.empty())
        return DatabaseErrorKind::Other;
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
    case ConnectionLost:
    case 335544726: // error reading data from the connection
    case 335544727: // error writing data to the connection
    case 335544856: // connection shutdown
    case 335544528: // database shutdown
    case 335545017: // asynchronous shutdown
        return DatabaseErrorKind::LostConnection;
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
