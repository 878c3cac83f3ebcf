#include "platform/db/TransactionScope.h"

#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace {

void rollbackTransaction(fb::ITransaction *tx)
{
    try {
        fb::Status status;
        tx->rollback(&status);
    } catch (const fb::FbException &) {
        tx->release();
    }
}

// After a rollback, the datasets that wrote in the transaction show rows
// that are no longer there, and may still hold a pending row. Every one is
// cancelled before any is read again: reading a master again moves its
// details, which would otherwise post their pending rows on their own,
// outside the transaction.
void showWhatTheDatabaseHolds(ConnectionImpl &impl, const std::vector<Dataset *> &writers)
{
    struct RollingBack {
        ConnectionImpl &impl;
        explicit RollingBack(ConnectionImpl &impl) : impl(impl) { impl.rollingBack = true; }
        ~RollingBack() { impl.rollingBack = false; }
    } rollingBack(impl);
    for (Dataset *dataset : writers)
        if (dataset->Active())
            dataset->Cancel();
    for (Dataset *dataset : writers)
        if (dataset->Active())
            dataset->Refresh();
}

// Ends the explicit transaction, then shows the truth again in the datasets
// that wrote in it.
void endTransaction(Connection &connection, bool commit)
{
    ConnectionImpl &impl = connection.impl();
    std::unique_ptr<ConnectionImpl::Scope> scope = std::move(impl.scope);
    if (!scope || !scope->tx)
        return;
    fb::ITransaction *tx = scope->tx;
    if (commit) {
        try {
            fb::call(QString(), [&] {
                fb::Status status;
                tx->commit(&status);
            });
            return;
        } catch (...) {
            rollbackTransaction(tx);
            showWhatTheDatabaseHolds(impl, scope->writers);
            throw;
        }
    }
    rollbackTransaction(tx);
    showWhatTheDatabaseHolds(impl, scope->writers);
}

} // namespace

TransactionScope::TransactionScope(Connection &connection)
    : TransactionScope(connection, connection.impl().lockTimeout)
{
}

TransactionScope::TransactionScope(Connection &connection, int waitSeconds)
    : m_connection(connection)
{
    ConnectionImpl &impl = connection.impl();
    if (impl.scope) {
        ++impl.scope->depth;
        return;
    }
    connection.guarded([&] {
        auto scope = std::make_unique<ConnectionImpl::Scope>();
        scope->wait = std::max(waitSeconds, 0);
        scope->tx = impl.startTransaction(false, scope->wait);
        scope->depth = 1;
        impl.scope = std::move(scope);
    });
}

TransactionScope::~TransactionScope()
{
    if (m_finished)
        return;
    try {
        Rollback();
    } catch (...) {
        // A failing rollback has already reached the error handler.
    }
}

void TransactionScope::Commit()
{
    if (m_finished)
        return;
    m_finished = true;
    ConnectionImpl &impl = m_connection.impl();
    if (!impl.scope)
        throw Exception(QStringLiteral("A transação já foi desfeita."));
    if (impl.scope->depth > 1) {
        --impl.scope->depth;
        return;
    }
    if (impl.scope->doomed) {
        endTransaction(m_connection, false);
        throw Exception(QStringLiteral("A transação foi desfeita: uma parte dela não terminou."));
    }
    m_connection.guarded([&] { endTransaction(m_connection, true); });
}

void TransactionScope::Rollback()
{
    if (m_finished)
        return;
    m_finished = true;
    ConnectionImpl &impl = m_connection.impl();
    if (!impl.scope)
        return;
    if (impl.scope->depth > 1) {
        --impl.scope->depth;
        impl.scope->doomed = true;
        return;
    }
    m_connection.guarded([&] { endTransaction(m_connection, false); });
}
