#include "platform/db/ParallelReads.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseError.h"

#include <memory>

ParallelReads::ParallelReads(Connection &connection, int threads)
    : m_connection(connection), m_threads(threads), m_concurrent(threads > 0 && !connection.InTransaction())
{
}

ParallelReads::~ParallelReads()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

int ParallelReads::Start(Read read)
{
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(Task{std::move(read)});
    const int number = int(m_tasks.size()) - 1;
    if (!m_concurrent)
        return number;
    // One thread per read waiting, up to the limit.
    if (m_workers.size() < std::size_t(m_threads))
        m_workers.emplace_back([this] { work(); });
    m_changed.notify_one();
    return number;
}

void ParallelReads::Wait(int read)
{
    if (!m_concurrent) {
        // In the order started, on the connection (and in its scope).
        while (m_next <= std::size_t(read)) {
            Task &task = m_tasks[m_next++];
            task.done = true;
            task.read(m_connection);
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    Task &task = m_tasks.at(std::size_t(read));
    m_changed.wait(lock, [&] { return task.done; });
    if (task.error) {
        const std::exception_ptr error = task.error;
        lock.unlock();
        raise(error);
    }
}

void ParallelReads::raise(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError &failure) {
        // The thread's attachment has no handler: the connection's decides.
        m_connection.handleError(failure);
    }
}

void ParallelReads::work()
{
    // The thread's own attachment, opened at its first read and closed
    // when the reads end.
    std::unique_ptr<Connection> attachment;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || m_next < m_tasks.size(); });
        if (m_stopping)
            break;
        Task &task = m_tasks[m_next++];
        lock.unlock();
        std::exception_ptr error;
        try {
            if (!attachment) {
                attachment = std::make_unique<Connection>();
                const ConnectionImpl &settings = m_connection.impl();
                attachment->SetDatabaseName(settings.databaseName);
                attachment->SetUser(settings.user);
                attachment->SetPassword(settings.password);
                attachment->Connect();
            }
            task.read(*attachment);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        task.done = true;
        task.error = error;
        m_changed.notify_all();
    }
    lock.unlock();
    attachment.reset();
}
