#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Connection;

// Reads that do not depend on each other, run at the same time when they
// take long: the caller runs on its own connection each read it waits for
// that nobody has begun, and helper threads, each with an attachment of its
// own to the connection's database (the embedded engine and a server both
// serve attachments on threads of their own), take the others. The helpers
// join only once the reads have run for `Delay` without ending: short
// reads never pay for the attachments. A read gets the connection it must
// read through and keeps its own result; the caller waits for it before
// using that result.
//
//   ParallelReads leituras(conexao);
//   auto vendas = std::make_shared<std::vector<Linha>>();
//   const int leituraVendas = leituras.Start([vendas](Connection &c) { *vendas = lerVendas(c); });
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
    // How long the reads run on the caller alone before the helpers join.
    static constexpr std::chrono::milliseconds Delay{150};

    // `readers`: at most this many reads at a time, the caller's included;
    // `delay`: how long before the helpers join.
    explicit ParallelReads(Connection &connection, int readers = 4, std::chrono::milliseconds delay = Delay);
    ~ParallelReads();
    ParallelReads(const ParallelReads &) = delete;
    ParallelReads &operator=(const ParallelReads &) = delete;

    // Queues a read; returns its number.
    int Start(Read read);
    // Waits until read `read` has ended (running it here when nobody has
    // begun it); rethrows its failure.
    void Wait(int read);
    // Whether the reads may run at the same time (false inside a scope).
    bool Concurrent() const { return m_concurrent; }

private:
    struct Task {
        Read read;
        bool begun = false;
        bool done = false;
        std::exception_ptr error;
    };
    void work();
    Task *nextTask();
    [[noreturn]] void raise(std::exception_ptr error);

    Connection &m_connection;
    const int m_helpers;
    const bool m_concurrent;
    const std::chrono::steady_clock::time_point m_helpersFrom;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Task> m_tasks;
    std::size_t m_next = 0; // no task before it is waiting to begin
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
