#pragma once

// The inside of a Connection: the Firebird attachment, its transactions and
// its prepared statements. Included only by the .cpp files of platform/db.

#include "platform/db/Connection.h"
#include "platform/db/FirebirdClient.h"
#include "platform/db/Record.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Dataset;
class Query;

// Output columns as Firebird describes them.
struct ColumnDescription {
    QString name;     // alias
    QString origin;   // column of the table, empty for expressions
    QString relation; // table (or view)
    bool nullable = true;
};

// A statement prepared once per attachment and kept for reuse.
struct PreparedStatement {
    QString sql;
    fb::IStatement *statement = nullptr;
    fb::IMessageMetadata *input = nullptr;
    fb::IMessageMetadata *output = nullptr;
    RecordLayout inputLayout;
    RecordLayout outputLayout;
    unsigned type = 0;
    // Its output columns, described on first use.
    std::optional<std::vector<ColumnDescription>> columns;

    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement &) = delete;
    ~PreparedStatement();
    bool returnsRows() const;
};

class ConnectionImpl {
public:
    explicit ConnectionImpl(Connection &owner) : owner(owner) {}
    ~ConnectionImpl();

    Connection &owner;
    QString databaseName;
    QString user;
    QString password;
    // Seconds a write waits for a row another transaction holds (0: none).
    int lockTimeout = 5;
    Connection::ErrorHandler handler;

    fb::Ref<fb::IAttachment> attachment;
    unsigned generation = 0; // changes at every connect

    std::vector<Query *> datasets; // the queries on this connection

    fb::IAttachment *attached();
    void attach(bool create);
    void detach();

    // Transactions. A read transaction is the active scope's, or a
    // read-only read-committed one that ends with the read.
    class Transaction {
    public:
        Transaction(ConnectionImpl &impl, bool readOnly);
        ~Transaction();
        fb::ITransaction *get() const { return m_tx; }
        void commit();

    private:
        ConnectionImpl &m_impl;
        fb::ITransaction *m_tx = nullptr;
        bool m_owned = false;
    };

    // Runs writing work: inside the active scope, or in a transaction of its
    // own committed at once (rolled back when the work fails). Work that
    // meets a row another transaction holds is tried again, until the wait
    // of its transaction (the scope's, else the connection's) has passed
    // since its first try: the holder may have ended meanwhile (in read
    // committed, a holder that commits still fails the write that waited
    // for it). Each try waits up to that wait for the row.
    void write(Dataset *writer, const std::function<void(fb::ITransaction *)> &work);

    // A read-only transaction never waits; a writing one waits `wait`
    // seconds for a held row when it is above 0.
    fb::ITransaction *startTransaction(bool readOnly, int wait = 0);

    // Statements.
    // Statements are kept for reuse; `shared` false gives one of the
    // caller's own (a result read a part at a time keeps its cursor open,
    // and a statement has one cursor at a time).
    std::shared_ptr<PreparedStatement> prepare(const QString &sql, fb::ITransaction *tx, bool shared = true);
    // A statement of the caller's own that a query gave back for the same
    // text (no cursor open on it), or null: preparing costs more than the
    // read of a row by its key.
    std::shared_ptr<PreparedStatement> takeIdleStatement(const QString &sql);
    // A query's own statement it no longer needs, kept for the next query
    // of its text unless another holder still reads through it.
    void giveBackStatement(std::shared_ptr<PreparedStatement> statement);
    const std::vector<ColumnDescription> &describe(PreparedStatement &statement);
    // Writes the blobs of an input message (their contents lie beside it).
    void bindBlobs(const RecordLayout &layout, Row &message, fb::ITransaction *tx);
    void fetchAll(PreparedStatement &statement, Row &input, fb::ITransaction *tx,
                  const std::function<std::unique_ptr<Row>()> &makeRow,
                  const std::function<void(std::unique_ptr<Row>)> &sink);

    std::uint64_t execute(PreparedStatement &statement, Row &input, fb::ITransaction *tx, Row *output);
    void executeImmediate(const QString &sql, fb::ITransaction *tx);
    Row messageFor(const RecordLayout &layout) const;

    // Primary key columns of a table (cached).
    QStringList primaryKey(const QString &table);

    // The explicit transaction of the active scopes.
    struct Scope {
        fb::ITransaction *tx = nullptr;
        int wait = 0; // seconds its writes wait for a held row
        int depth = 0;
        bool doomed = false;
        std::vector<Dataset *> writers;
    };
    std::unique_ptr<Scope> scope;
    // While a scope's datasets are put back after a rollback: a detail that
    // its master makes read again drops its pending row instead of posting
    // it (the post would land outside the transaction).
    bool rollingBack = false;
    int callerTellsRefusals = 0; // depth of Connection::CallerTellsRefusals
    void forgetDataset(Query *dataset);
    void clearStatements();

private:
    friend class RowReader;
    // Reads the contents of the row's blobs (their ids lie in the buffer).
    void readBlobs(const RecordLayout &layout, Row &row, fb::ITransaction *tx);

    QHash<QString, std::shared_ptr<PreparedStatement>> m_statements;
    QMultiHash<QString, std::shared_ptr<PreparedStatement>> m_idleStatements;
    QHash<QString, QStringList> m_primaryKeys;
};

// A result read a part at a time: an open cursor in a read-only
// read-committed transaction of its own (which holds back no garbage
// collection), kept until the last row was read or the reader is
// dropped. Dropped before the attachment goes.
class RowReader {
public:
    RowReader(ConnectionImpl &impl, std::shared_ptr<PreparedStatement> statement, Row &input);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;
    // Reads up to `count` rows into `sink`; false once the result ended
    // (the cursor and its transaction are then closed).
    bool read(int count, const std::function<std::unique_ptr<Row>()> &makeRow,
              const std::function<void(std::unique_ptr<Row>)> &sink);

private:
    void close();
    ConnectionImpl &m_impl;
    std::shared_ptr<PreparedStatement> m_statement;
    fb::ITransaction *m_tx = nullptr;
    fb::IResultSet *m_cursor = nullptr;
};
