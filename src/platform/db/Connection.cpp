/*
 * Keeps the settings and state in ConnectionImpl and routes every database failure through one
 * handler. Connect and CreateDatabase run attach inside guarded, so a DatabaseError there reaches
 * handleError. handleError marks the error handled, so an outer guarded rethrows it instead of
 * handling it a second time. Disconnect and CommitAndRefresh walk a copy of the dataset list,
 * because closing or refreshing a dataset can change that list.
 */
#include "platform/db/Connection.h"

#include "platform/base/Exception.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/Query.h"

Connection::Connection()
    : m_impl(std::make_unique<ConnectionImpl>(*this))
{
}

Connection::~Connection() = default;

void Connection::SetDatabaseName(const QString &name)
{
    m_impl->databaseName = name;
}

const QString &Connection::DatabaseName() const
{
    return m_impl->databaseName;
}

void Connection::SetUser(const QString &user)
{
    m_impl->user = user;
}

void Connection::SetPassword(const QString &password)
{
    m_impl->password = password;
}

void Connection::SetLockTimeout(int seconds)
{
    // Negative values are clamped, e.g. -5 becomes 0, which fails at once.
    m_impl->lockTimeout = seconds < 0 ? 0 : seconds;
}

void Connection::Connect()
{
    if (Connected())
        return;
    guarded([&] { m_impl->attach(false); });
}

void Connection::CreateDatabase()
{
    if (Connected())
        throw Exception(QStringLiteral("Desconecte antes de criar outro banco de dados."));
    guarded([&] { m_impl->attach(true); });
}

void Connection::Disconnect()
{
    for (Query *dataset : std::vector<Query *>(m_impl->datasets))
        dataset->Close();
    m_impl->detach();
}

bool Connection::Connected() const
{
    return bool(m_impl->attachment);
}

void Connection::Reconnect()
{
    if (m_impl->scope)
        m_impl->scope->doomed = true; // its transaction died with the attachment
    m_impl->detach();
    Connect();
}

void Connection::SetErrorHandler(ErrorHandler handler)
{
    m_impl->handler = std::move(handler);
}

bool Connection::HasErrorHandler() const
{
    return bool(m_impl->handler);
}

bool Connection::InTransaction() const
{
    return bool(m_impl->scope);
}

Connection::CallerTellsRefusals::CallerTellsRefusals(Connection &connection)
    : m_connection(connection)
{
    // A counter rather than a flag, so nested guards work: the rule stays on until the outermost
    // guard is destroyed.
    ++connection.impl().callerTellsRefusals;
}

Connection::CallerTellsRefusals::~CallerTellsRefusals()
{
    --m_connection.impl().callerTellsRefusals;
}

namespace {

// The refusals after which the user goes on working.
bool isRefusal(DatabaseErrorKind kind)
{
    switch (kind) {
    case DatabaseErrorKind::RecordInUse:
    case DatabaseErrorKind::UpdateConflict:
    case DatabaseErrorKind::IntegrityViolation:
    case DatabaseErrorKind::DuplicateKey:
        return true;
    default:
        return false;
    }
}

} // namespace

void Connection::handleError(const DatabaseError &error)
{
    DatabaseError handled = error;
    handled.setHandled();
    // Only the four refusal kinds are told by the caller; any other error follows the handler's
    // decision even inside CallerTellsRefusals.
    const bool toldByCaller = m_impl->callerTellsRefusals > 0 && isRefusal(handled.kind());
    if (toldByCaller)
        handled.setToldByCaller();
    if (!m_impl->handler)
        throw handled;
    ErrorDecision decision = m_impl->handler(handled);
    // Raise throws the DatabaseError unless the handler marked it ignored; Abort, or an ignored
    // Raise, throws EAbort. A refusal told by the caller is thrown whatever the handler decided.
    if ((decision == ErrorDecision::Raise && !handled.ignored()) || toldByCaller)
        throw handled;
    throw EAbort();
}

// Only browsing datasets are marked; a dataset in insert or edit keeps its pending change and is
// not read again.
void Connection::CommitAndRefresh()
{
    // Each post commits at once, so the default transaction holds nothing to
    // commit: what remains is to show what the others committed. Rows on
    // screen are read now; the others when they are next read.
    for (Query *dataset : std::vector<Query *>(m_impl->datasets))
        if (dataset->Active() && dataset->State() == DatasetState::Browse)
            dataset->MarkStale();
    for (Query *dataset : std::vector<Query *>(m_impl->datasets)) {
        auto &all = m_impl->datasets;
        if (std::find(all.begin(), all.end(), dataset) == all.end())
            continue; // closed and destroyed by another's refresh
        if (dataset->Stale() && dataset->Shown())
            dataset->EnsureFresh();
    }
}
