#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Connection;

// Reads that do not depend on each other, run at the same time: each on a
// thread with an attachment of its own to the connection's database (the
// embedded engine and a server both serve attachments on threads of their
// own). A read gets the connection it must read through and keeps its own
// result; the caller waits for it before using that result.
//
//   ParallelReads leituras(conexao);
//   std::vector<Linha> vendas;
//   const int leituraVendas = leituras.Start([&](Connection &c) { vendas = lerVendas(c); });
//   ...                                // other reads started, other work done
//   leituras.Wait(leituraVendas);      // its failure, if any, is raised here
//
// A read sees what it would see on the connection: outside a
// TransactionScope each statement reads what is committed, in a read-only
// read-committed transaction of its own, on whichever attachment. Inside a
// scope the reads run one after another on the connection itself, each at
// its Wait in the order they were started, so that they see the scope's own
// writes. A database error of a read reaches the connection's error handler
// at its Wait, as if the read had run there.
//
// Dropping the reads (after a failure or a stop) skips those not begun and
// waits for those running. A read's result must outlive it: kept by what the
// read captures (a shared pointer), or declared before the ParallelReads.
class ParallelReads {
public:
    using Read = std::function<void(Connection &connection)>;

    explicit ParallelReads(Connection &connection, int threads = 4);
    ~ParallelReads();
    ParallelReads(const ParallelReads &) = delete;
    ParallelReads &operator=(const ParallelReads &) = delete;

    // Queues a read (begun on the first free thread); returns its number.
    int Start(Read read);
    // Waits until read `read` has ended; rethrows its failure.
    void Wait(int read);
    // Whether the reads run at the same time (false inside a scope).
    bool Concurrent() const { return m_concurrent; }

private:
    struct Task {
        Read read;
        bool done = false;
        std::exception_ptr error;
    };
    void work();
    [[noreturn]] void raise(std::exception_ptr error);

    Connection &m_connection;
    const int m_threads;
    const bool m_concurrent;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Task> m_tasks;
    std::size_t m_next = 0; // the first task no thread has taken
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
