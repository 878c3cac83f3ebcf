#pragma once

class Connection;

// Work that must be all or nothing: while a scope is alive, every post,
// delete and statement of datasets on its connection runs in one transaction,
// committed by Commit() of the outermost scope. A scope that ends without
// Commit() rolls back (also when an exception leaves it), and datasets that
// wrote in it are read again so that nothing shows rows that are not there.
// Scopes nest: an inner scope joins the outer one; an inner scope ending
// without Commit() dooms the whole transaction.
//
// A write that meets a row another transaction holds waits for it, up to
// the connection's lock timeout or the `waitSeconds` given to the
// outermost scope (the document actions wait a fixed time of their own);
// past it the write fails as "record in use". Reads never wait.
//
//   TransactionScope scope(connection);
//   sale.Post(); items.Post();
//   scope.Commit();
class TransactionScope {
public:
    explicit TransactionScope(Connection &connection);
    TransactionScope(Connection &connection, int waitSeconds);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    void Commit();
    void Rollback();

private:
    Connection &m_connection;
    bool m_finished = false;
};
