/*
 * Runs queued reads either on the caller's connection at Wait or on helper threads, each of which
 * has an attachment of its own. Tasks live in a deque, so references to them stay valid as Start
 * appends. Every field of a task is read and written under m_mutex, except its read function,
 * which runs unlocked once begun is set. Setting begun is the claim: whoever sets it runs the
 * read, so no task runs twice. Start creates helpers lazily, at most readers - 1 and only when
 * concurrent, and the destructor stops and joins them.
 */
#include "platform/db/ParallelReads.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <memory>

ParallelReads::ParallelReads(Connection &connection, int readers, std::chrono::milliseconds delay)
    : m_connection(connection),
      m_helpers(readers - 1),
      m_concurrent(m_helpers > 0 && !connection.InTransaction()),
      m_helpersFrom(std::chrono::steady_clock::now() + delay)
{
}

ParallelReads::~ParallelReads()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so a worker cannot miss it between checking its predicate and
        // starting to wait.
        m_stopping = true;
    }
    m_changed.notify_all();
    // A worker finishes the read it is running before it sees m_stopping. Tasks not begun are
    // never run.
    for (std::thread &worker : m_workers)
        worker.join();
}

int ParallelReads::Start(Read read)
{
    std::lock_guard lock(m_mutex);
    m_tasks.emplace_back();
    m_tasks.back().read = std::move(read);
    // One new helper per Start until there are m_helpers of them.
    if (m_concurrent && m_workers.size() < std::size_t(m_helpers))
        m_workers.emplace_back([this] { work(); });
    m_changed.notify_all();
    // The number is the task's position in the deque, counted from 0.
    return int(m_tasks.size()) - 1;
}

void ParallelReads::Wait(int read)
{
    std::unique_lock lock(m_mutex);
    // at throws for a number that Start never returned.
    Task &task = m_tasks.at(std::size_t(read));
    // Begun by nobody: it runs here, on the connection (inside a scope,
    // after those started before it). Its failure goes through the
    // connection's handler as it happens.
    const std::size_t first = m_concurrent ? std::size_t(read) : m_next;
    for (std::size_t i = first; i <= std::size_t(read); ++i) {
        Task &here = m_tasks[i];
        if (here.begun)
            continue;
        here.begun = true;
        // Unlocked while the read runs, so helpers and other calls are not held up.
        lock.unlock();
        {
            // Ended, also when it fails.
            struct Done {
                ParallelReads &reads;
                Task &task;
                // Runs on unwind too, so a read that throws here is still marked done. Its
                // exception leaves Wait directly and is never stored in error.
                ~Done()
                {
                    std::lock_guard relock(reads.m_mutex);
                    task.done = true;
                    reads.m_changed.notify_all();
                }
            } done{*this, here};
            here.read(m_connection);
        }
        lock.lock();
    }
    if (!m_concurrent)
        m_next = std::max(m_next, std::size_t(read) + 1);
    // Returns at once when the read ran here, otherwise waits for the helper running it.
    m_changed.wait(lock, [&] { return task.done; });
    if (task.error) {
        // Copied before unlocking, since the task must not be read without the lock.
        const std::exception_ptr error = task.error;
        lock.unlock();
        raise(error);
    }
}

void ParallelReads::raise(std::exception_ptr error)
{
    try {
        // Only DatabaseError is handed to the connection's handler; any other exception passes on
        // unchanged.
        std::rethrow_exception(error);
    } catch (const DatabaseError &failure) {
        // The helper's attachment has no handler: the connection's decides.
        m_connection.handleError(failure);
    }
}

ParallelReads::Task *ParallelReads::nextTask()
{
    // Skips begun tasks. m_next only moves forward, so each scan starts where the last one
    // stopped.
    while (m_next < m_tasks.size() && m_tasks[m_next].begun)
        ++m_next;
    return m_next < m_tasks.size() ? &m_tasks[m_next] : nullptr;
}

void ParallelReads::work()
{
    std::unique_lock lock(m_mutex);
    // Reads that end within the delay never open the attachment.
    if (m_changed.wait_until(lock, m_helpersFrom, [&] { return m_stopping; }))
        return;
    // The thread's own attachment, opened for its first read and closed
    // when the reads end.
    std::unique_ptr<Connection> attachment;
    for (;;) {
        Task *task = nullptr;
        // The predicate runs under the lock and stores the task it found, so the claim below
        // cannot race with another taker.
        m_changed.wait(lock, [&] { return m_stopping || (task = nextTask()) != nullptr; });
        if (m_stopping)
            break;
        task->begun = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            if (!attachment) {
                // Opened with the database name, user and password of the caller's connection.
                attachment = std::make_unique<Connection>();
                const ConnectionImpl &settings = m_connection.impl();
                attachment->SetDatabaseName(settings.databaseName);
                attachment->SetUser(settings.user);
                attachment->SetPassword(settings.password);
                attachment->Connect();
            }
            task->read(*attachment);
        } catch (...) {
            // Every exception is kept, to be rethrown by this read's Wait on the caller's thread.
            error = std::current_exception();
        }
        lock.lock();
        task->done = true;
        task->error = error;
        m_changed.notify_all();
    }
    lock.unlock();
    // Closed after the lock is released, so closing the attachment holds up no other thread.
    attachment.reset();
}
