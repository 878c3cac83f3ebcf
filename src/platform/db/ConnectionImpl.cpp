/*
 * Manages one Firebird attachment: it attaches to or creates the database, starts transactions,
 * prepares and caches statements, and moves rows and blobs between message buffers and the server.
 * Transaction either borrows the active scope's transaction or starts its own, and it rolls its
 * own back unless it was committed. write builds one of these for each try and retries work that
 * meets a locked row. Prepared statements live in a shared cache keyed by SQL text and in an idle
 * pool of caller-owned ones, and both are emptied after the datasets drop their readers. RowReader
 * keeps a cursor open in its own read-only transaction and closes both when the rows run out or a
 * read fails.
 */
#include "platform/db/ConnectionImpl.h"

#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/db/EmbeddedEngine.h"
#include "platform/db/Query.h"
#include "platform/base/Win1252.h"

#include <ibase.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

namespace {

// Size limit for each statement cache. When the limit is reached, the whole cache is emptied
// instead of evicting single entries, so the 201st distinct text starts a fresh cache.
constexpr int MaxCachedStatements = 200;

QString trimmed(const char *text)
{
    // Decodes a metadata name from Win1252 and strips its padding. A null pointer gives an empty
    // string.
    return text ? Win1252::decode(text, int(qstrlen(text))).trimmed() : QString();
}

// Null metadata, as for a statement with no parameters or no output, gives an empty layout with no
// columns.
RecordLayout layoutOf(fb::IMessageMetadata *metadata)
{
    fb::Status status;
    RecordLayout layout;
    if (!metadata)
        return layout;
    unsigned count = metadata->getCount(&status);
    layout.columns.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        ColumnLayout &c = layout.columns[i];
        // Clears the low bit, which Firebird sets on the type of a nullable column, so a type
        // compares the same whether or not the column allows null.
        c.sqlType = metadata->getType(&status, i) & ~1u;
        c.subType = metadata->getSubType(&status, i);
        c.length = metadata->getLength(&status, i);
        c.scale = metadata->getScale(&status, i);
        c.offset = metadata->getOffset(&status, i);
        c.nullOffset = metadata->getNullOffset(&status, i);
    }
    layout.length = metadata->getMessageLength(&status);
    // Runs only after every column is filled in, because bindBlobs and readBlobs use the resulting
    // blobSlot to index the row's blob contents.
    layout.assignBlobSlots();
    return layout;
}

} // namespace

// Each interface is released only if it was obtained, so a statement whose prepare failed partway
// releases just what it got.
PreparedStatement::~PreparedStatement()
{
    if (input)
        input->release();
    if (output)
        output->release();
    if (statement)
        statement->release();
}

bool PreparedStatement::returnsRows() const
{
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

// Queries are told first, then statements are dropped while the attachment still exists. A scope's
// open transaction is rolled back, and if the rollback throws its handle is only released, so the
// exception does not leave the destructor before detach runs.
ConnectionImpl::~ConnectionImpl()
{
    for (Query *query : datasets)
        query->connectionDestroyed();
    clearStatements();
    if (scope && scope->tx) {
        fb::Status status;
        try {
            scope->tx->rollback(&status);
        } catch (const fb::FbException &) {
            scope->tx->release();
        }
    }
    detach();
}

fb::IAttachment *ConnectionImpl::attached()
{
    // Every server call in this file reaches the attachment through here, so use before attach or
    // after detach throws instead of dereferencing null.
    if (!attachment)
        throw Exception(QStringLiteral("Não há conexão com o banco de dados."));
    return attachment.get();
}

void ConnectionImpl::attach(bool create)
{
    if (databaseName.isEmpty())
        throw Exception(QStringLiteral("O caminho do banco de dados não foi informado."));
    const bool local = EmbeddedEngine::isLocalPath(databaseName);
    if (local && !EmbeddedEngine::installed())
        throw Exception(EmbeddedEngine::notInstalledMessage());
    // The embedded engine's root, before the client library first reads its
    // configuration; a server's database needs none.
    if (local)
        EmbeddedEngine::prepareEnvironment();
    fb::call(QString(), [&] {
        fb::ParameterBlock dpb(fb::IXpbBuilder::DPB);
        // An embedded attachment with no user name signs in as SYSDBA. A server attachment sends
        // no name when none is set.
        QString name = user.isEmpty() && local ? QStringLiteral("SYSDBA") : user;
        if (!name.isEmpty())
            dpb.string(isc_dpb_user_name, name.toUtf8());
        if (!password.isEmpty())
            dpb.string(isc_dpb_password, password.toUtf8());
        dpb.string(isc_dpb_lc_ctype, "WIN1252");
        dpb.integer(isc_dpb_sql_dialect, 1);
        // Only a new database gets a default character set and an 8192-byte page size.
        if (create) {
            dpb.string(isc_dpb_set_db_charset, "WIN1252");
            dpb.integer(isc_dpb_page_size, 8192);
        }
        fb::Status status;
        // The dispatcher is a reference that must be released on both paths: the catch releases it
        // before rethrowing, and the normal path releases it after the call.
        fb::IProvider *provider = fb::master()->getDispatcher();
        QByteArray path = databaseName.toUtf8();
        fb::IAttachment *att = nullptr;
        try {
            att = create ? provider->createDatabase(&status, path.constData(), dpb.length(), dpb.buffer())
                         : provider->attachDatabase(&status, path.constData(), dpb.length(), dpb.buffer());
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
        // The Ref takes ownership only after the call succeeded, so a failed attach leaves the
        // previous state untouched.
        attachment.reset(att);
    });
    // Skipped when fb::call throws, so generation changes only when an attach or create succeeds.
    ++generation;
}

void ConnectionImpl::detach()
{
    // Open cursors and statements belong to the attachment.
    for (Query *dataset : datasets)
        dataset->dropReader(false);
    clearStatements();
    // A later attach may reach a different schema, so cached keys are dropped even when no
    // attachment is open.
    m_primaryKeys.clear();
    if (!attachment)
        return;
    // Taken out of the Ref first so the handle is released exactly once: detach releases it on
    // success, and the catch releases it on failure.
    fb::IAttachment *att = attachment.release();
    fb::Status status;
    try {
        att->detach(&status); // releases on success
    } catch (const fb::FbException &) {
        att->release(); // a lost attachment cannot detach: drop it
    }
}

void ConnectionImpl::clearStatements()
{
    // Before a change of metadata, while the attachment serves.
    for (Query *dataset : datasets)
        dataset->dropReader(bool(attachment));
    // Statements still held by a caller survive through their shared_ptr. Only the caches let go
    // of them.
    m_statements.clear();
    m_idleStatements.clear();
}

fb::ITransaction *ConnectionImpl::startTransaction(bool readOnly, int wait)
{
    return fb::call(QString(), [&] {
        fb::ParameterBlock tpb(fb::IXpbBuilder::TPB);
        // Read committed with record versions lets a transaction read the latest committed version
        // of a row.
        tpb.tag(isc_tpb_read_committed).tag(isc_tpb_rec_version);
        if (readOnly) {
            tpb.tag(isc_tpb_read);
        } else {
            tpb.tag(isc_tpb_write);
            // With wait 5 the lock timeout is 5 seconds. A wait of 0 or less makes a write fail at
            // once on a held row.
            if (wait > 0)
                tpb.tag(isc_tpb_wait).integer(isc_tpb_lock_timeout, wait);
            else
                tpb.tag(isc_tpb_nowait);
        }
        fb::Status status;
        return attached()->startTransaction(&status, tpb.length(), tpb.buffer());
    });
}

ConnectionImpl::Transaction::Transaction(ConnectionImpl &impl, bool readOnly)
    : m_impl(impl)
{
    // Inside a scope the scope's transaction is borrowed and m_owned stays false, so commit and
    // the destructor leave it alone. A doomed scope refuses all further work.
    if (impl.scope) {
        if (impl.scope->doomed)
            throw Exception(QStringLiteral("A transação em andamento já foi desfeita."));
        m_tx = impl.scope->tx;
    } else {
        m_tx = impl.startTransaction(readOnly, readOnly ? 0 : impl.lockTimeout);
        m_owned = true;
    }
}

ConnectionImpl::Transaction::~Transaction()
{
    // Reached with m_tx still set when the transaction was never committed or its commit threw, so
    // an exception before commit undoes the work.
    if (!m_owned || !m_tx)
        return;
    fb::Status status;
    try {
        m_tx->rollback(&status);
    } catch (const fb::FbException &) {
        m_tx->release();
    }
}

void ConnectionImpl::Transaction::commit()
{
    if (!m_owned || !m_tx)
        return;
    fb::call(QString(), [&] {
        fb::Status status;
        m_tx->commit(&status);
    });
    // Cleared only after a successful commit. If commit throws, m_tx stays set and the destructor
    // rolls the transaction back.
    m_tx = nullptr;
}

void ConnectionImpl::write(Dataset *writer, const std::function<void(fb::ITransaction *)> &work)
{
    QElapsedTimer waiting;
    waiting.start();
    // Each pass builds a fresh Transaction, and its destructor rolls back the failed try before
    // the next one starts.
    for (;;) {
        try {
            Transaction tx(*this, false);
            // Known before the work runs: a dataset whose write fails inside a
            // scope is put back with the others when the scope rolls back.
            if (scope && writer
                && std::find(scope->writers.begin(), scope->writers.end(), writer) == scope->writers.end())
                scope->writers.push_back(writer);
            work(tx.get());
            tx.commit();
            return;
        } catch (const DatabaseError &error) {
            // A failed statement is undone by itself and leaves its
            // transaction usable. In read committed, a holder that has
            // committed meanwhile is no longer in the way: the new try sees
            // its change, as a write begun a moment later would have.
            const int wait = scope ? scope->wait : lockTimeout;
            // Retries only an unhandled RecordInUse error, and only while the total time is under
            // the wait. With a wait of 5, a conflict at 3.2 s tries again, while one at 5.0 s
            // rethrows.
            if (error.handled() || error.kind() != DatabaseErrorKind::RecordInUse
                || waiting.elapsed() >= qint64(wait) * 1000)
                throw;
        }
    }
}

std::shared_ptr<PreparedStatement> ConnectionImpl::prepare(const QString &sql, fb::ITransaction *tx, bool shared)
{
    // QHash::value gives a null pointer for unknown text, so a miss goes on to prepare.
    auto cached = shared ? m_statements.value(sql) : nullptr;
    if (cached)
        return cached;
    auto prepared = std::make_shared<PreparedStatement>();
    prepared->sql = sql;
    fb::call(sql, [&] {
        fb::Status status;
        QByteArray text = Win1252::encode(sql);
        // Dialect 1 is passed here to match the dialect the attachment was opened with.
        prepared->statement = attached()->prepare(&status, tx, 0, text.constData(), 1,
                                                  fb::IStatement::PREPARE_PREFETCH_METADATA);
        prepared->type = prepared->statement->getType(&status);
        prepared->input = prepared->statement->getInputMetadata(&status);
        prepared->output = prepared->statement->getOutputMetadata(&status);
    });
    prepared->inputLayout = layoutOf(prepared->input);
    prepared->outputLayout = layoutOf(prepared->output);
    // Unshared statements never enter the cache, so each such caller has the only cursor on its
    // statement.
    if (!shared)
        return prepared;
    if (m_statements.size() >= MaxCachedStatements)
        m_statements.clear();
    m_statements.insert(sql, prepared);
    return prepared;
}

// The multi-hash can hold several statements for the same text. One is removed and returned, so no
// two callers get the same statement.
std::shared_ptr<PreparedStatement> ConnectionImpl::takeIdleStatement(const QString &sql)
{
    const auto idle = m_idleStatements.find(sql);
    if (idle == m_idleStatements.end())
        return nullptr;
    std::shared_ptr<PreparedStatement> statement = std::move(idle.value());
    m_idleStatements.erase(idle);
    return statement;
}

void ConnectionImpl::giveBackStatement(std::shared_ptr<PreparedStatement> statement)
{
    // Held elsewhere: a reader's cursor may still be open on it.
    if (!statement || statement.use_count() != 1 || !attachment)
        return;
    if (m_idleStatements.size() >= MaxCachedStatements)
        m_idleStatements.clear();
    const QString sql = statement->sql;
    m_idleStatements.insert(sql, std::move(statement));
}

const std::vector<ColumnDescription> &ConnectionImpl::describe(PreparedStatement &statement)
{
    // The result is cached in the statement and returned by reference, so it stays valid as long
    // as the statement does.
    if (statement.columns)
        return *statement.columns;
    std::vector<ColumnDescription> columns;
    fb::Status status;
    unsigned count = statement.output ? statement.output->getCount(&status) : 0;
    for (unsigned i = 0; i < count; ++i) {
        ColumnDescription d;
        d.name = trimmed(statement.output->getAlias(&status, i));
        d.origin = trimmed(statement.output->getField(&status, i));
        d.relation = trimmed(statement.output->getRelation(&status, i));
        d.nullable = statement.output->isNullable(&status, i);
        // A column without an alias is named after its table column.
        if (d.name.isEmpty())
            d.name = d.origin;
        columns.push_back(d);
    }
    statement.columns = std::move(columns);
    return *statement.columns;
}

Row ConnectionImpl::messageFor(const RecordLayout &layout) const
{
    Row message(layout, 0);
    message.setAllNull(layout);
    return message;
}

void ConnectionImpl::bindBlobs(const RecordLayout &layout, Row &message, fb::ITransaction *tx)
{
    // A null blob column is skipped, and its id stays unset in the message.
    for (const ColumnLayout &c : layout.columns) {
        if (c.blobSlot < 0 || RecordCodec::isNull(c, message))
            continue;
        fb::Status status;
        ISC_QUAD id{};
        fb::IBlob *blob = attached()->createBlob(&status, tx, &id, 0, nullptr);
        const QByteArray &content = message.blobs[c.blobSlot];
        try {
            // Writes in 32768-byte segments, so 70000 bytes go as 32768, 32768 and 4464. Empty
            // content writes nothing and still creates an empty blob.
            for (int pos = 0; pos < content.size(); pos += 32768)
                blob->putSegment(&status, unsigned(std::min(32768, int(content.size()) - pos)),
                                 content.constData() + pos);
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
        // The statement sends the id of the new blob in the blob column's place within the
        // message.
        std::memcpy(message.data.data() + c.offset, &id, sizeof id);
    }
}

void ConnectionImpl::readBlobs(const RecordLayout &layout, Row &row, fb::ITransaction *tx)
{
    fb::Status status;
    for (const ColumnLayout &c : layout.columns) {
        if (c.blobSlot < 0 || RecordCodec::isNull(c, row))
            continue;
        ISC_QUAD id;
        std::memcpy(&id, row.data.data() + c.offset, sizeof id);
        fb::IBlob *blob = attached()->openBlob(&status, tx, &id, 0, nullptr);
        QByteArray &content = row.blobs[c.blobSlot];
        char buffer[32768];
        try {
            for (;;) {
                unsigned length = 0;
                int result = blob->getSegment(&status, sizeof buffer, buffer, &length);
                // Any result other than a full or partial segment, including the end of the blob,
                // stops the loop.
                if (result != fb::IStatus::RESULT_OK && result != fb::IStatus::RESULT_SEGMENT)
                    break;
                content.append(buffer, int(length));
            }
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
    }
}

void ConnectionImpl::fetchAll(PreparedStatement &statement, Row &input, fb::ITransaction *tx,
                              const std::function<std::unique_ptr<Row>()> &makeRow,
                              const std::function<void(std::unique_ptr<Row>)> &sink)
{
    fb::call(statement.sql, [&] {
        fb::Status status;
        bindBlobs(statement.inputLayout, input, tx);
        fb::Ref<fb::IResultSet> cursor(statement.statement->openCursor(
            &status, tx, statement.input, input.data.data(), statement.output, 0));
        for (;;) {
            // A row is made before every fetch, so the row made for the fetch that finds no more
            // data is discarded.
            std::unique_ptr<Row> row = makeRow();
            if (cursor->fetchNext(&status, row->data.data()) != fb::IStatus::RESULT_OK)
                break;
            readBlobs(statement.outputLayout, *row, tx);
            sink(std::move(row));
        }
        cursor->close(&status);
        // close releases the interface on success, so the Ref lets go of it without releasing it a
        // second time.
        cursor.release();
    });
}

RowReader::RowReader(ConnectionImpl &impl, std::shared_ptr<PreparedStatement> statement, Row &input)
    : m_impl(impl), m_statement(std::move(statement))
{
    // A transaction of its own, so its cursor can stay open across reads regardless of other work
    // on the connection.
    m_tx = impl.startTransaction(true);
    try {
        fb::call(m_statement->sql, [&] {
            fb::Status status;
            impl.bindBlobs(m_statement->inputLayout, input, m_tx);
            m_cursor = m_statement->statement->openCursor(&status, m_tx, m_statement->input, input.data.data(),
                                                          m_statement->output, 0);
        });
    } catch (...) {
        // Closes whatever was opened before the failure, the transaction at least, before
        // rethrowing.
        close();
        throw;
    }
}

RowReader::~RowReader()
{
    close();
}

// Safe to call repeatedly: each handle is nulled once ended, so the destructor after an earlier
// close does nothing.
void RowReader::close()
{
    fb::Status status;
    if (m_cursor) {
        try {
            m_cursor->close(&status); // releases on success
        } catch (const fb::FbException &) {
            m_cursor->release();
        }
        m_cursor = nullptr;
    }
    if (m_tx) {
        try {
            m_tx->commit(&status); // read only: nothing to keep but the end
        } catch (const fb::FbException &) {
            m_tx->release();
        }
        m_tx = nullptr;
    }
}

bool RowReader::read(int count, const std::function<std::unique_ptr<Row>()> &makeRow,
                                     const std::function<void(std::unique_ptr<Row>)> &sink)
{
    // A closed reader, whether exhausted or failed, reports no more rows.
    if (!m_cursor)
        return false;
    bool more = true;
    try {
        fb::call(m_statement->sql, [&] {
            fb::Status status;
            for (int i = 0; i < count; ++i) {
                std::unique_ptr<Row> row = makeRow();
                if (m_cursor->fetchNext(&status, row->data.data()) != fb::IStatus::RESULT_OK) {
                    more = false;
                    break;
                }
                m_impl.readBlobs(m_statement->outputLayout, *row, m_tx);
                sink(std::move(row));
            }
        });
    } catch (...) {
        close();
        throw;
    }
    // An exhausted result closes at once, so its transaction does not stay open until the reader
    // is dropped.
    if (!more)
        close();
    return more;
}

std::uint64_t ConnectionImpl::execute(PreparedStatement &statement, Row &input, fb::ITransaction *tx, Row *output)
{
    return fb::call(statement.sql, [&] {
        fb::Status status;
        bindBlobs(statement.inputLayout, input, tx);
        Row discard;
        // A statement with output columns needs a buffer even when the caller wants none, so a
        // message built from its output layout receives and discards the values.
        if (!output && statement.output && statement.outputLayout.length > 0) {
            discard = messageFor(statement.outputLayout);
            output = &discard;
        }
        statement.statement->execute(&status, tx, statement.input, input.data.data(),
                                     output ? statement.output : nullptr, output ? output->data.data() : nullptr);
        // The returned count is what execute reports; it is 0 for a statement that changes no
        // rows.
        return statement.statement->getAffectedRecords(&status);
    });
}

void ConnectionImpl::executeImmediate(const QString &sql, fb::ITransaction *tx)
{
    fb::call(sql, [&] {
        fb::Status status;
        QByteArray text = Win1252::encode(sql);
        // Runs unprepared, without parameters or caching, for one-off statements.
        attached()->execute(&status, tx, 0, text.constData(), 1, nullptr, nullptr, nullptr, nullptr);
    });
}

QStringList ConnectionImpl::primaryKey(const QString &table)
{
    // An empty list is cached too, so a table without a primary key is queried only once per
    // attachment.
    auto found = m_primaryKeys.constFind(table);
    if (found != m_primaryKeys.constEnd())
        return *found;
    static const QString sql = QStringLiteral(
        "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY S.RDB$FIELD_POSITION");
    Transaction tx(*this, true);
    auto statement = prepare(sql, tx.get());
    Row input = messageFor(statement->inputLayout);
    // The query's single parameter is the table name, compared exactly as given.
    RecordCodec::write(statement->inputLayout.columns[0], input, table);
    QStringList keys;
    fetchAll(
        *statement, input, tx.get(), [&] { return std::make_unique<Row>(statement->outputLayout, 0); },
        [&](std::unique_ptr<Row> row) {
            // Names stored as padded CHAR come back with trailing blanks, so each one is trimmed.
            keys << RecordCodec::asString(statement->outputLayout.columns[0], *row).trimmed();
        });
    tx.commit();
    m_primaryKeys.insert(table, keys);
    return keys;
}

void ConnectionImpl::forgetDataset(Query *dataset)
{
    // Removes every occurrence of the dataset, both from the connection's list and from the
    // scope's writers.
    datasets.erase(std::remove(datasets.begin(), datasets.end(), dataset), datasets.end());
    if (scope)
        scope->writers.erase(std::remove(scope->writers.begin(), scope->writers.end(), dataset),
                             scope->writers.end());
}
