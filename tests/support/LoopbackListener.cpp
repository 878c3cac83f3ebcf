/*
 * Listens on a loopback TCP port that the kernel picks. A thread accepts clients and calls serve
 * for each one on that same thread, so one connection is served before the next is accepted.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

LoopbackListener::LoopbackListener(const char *servidor, std::function<void(int socket)> serve)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error(std::string(servidor) + ": socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets bind choose a free port, which getsockname then reports.
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0) {
        ::close(m_listener);
        throw std::runtime_error(std::string(servidor) + ": porta");
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this, serve = std::move(serve)] {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            // The 50 ms poll timeout lets the loop notice m_stopping within about that time.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0)
                serve(client);
        }
    });
}

LoopbackListener::~LoopbackListener()
{
    m_stopping = true;
    // The descriptor is closed only after the thread has ended, so the loop never polls a closed
    // socket.
    m_thread.join();
    ::close(m_listener);
}
