#pragma once

#include <atomic>
#include <functional>
#include <thread>

// The listening side of the loopback stand-ins for outside services: a TCP
// port on 127.0.0.1 chosen free by the system, whose connections a thread
// accepts one after the other and hands to `serve`, which owns the socket
// (closes it when done). The destructor stops the thread and the port.
class LoopbackListener {
public:
    // Throws std::runtime_error naming `servidor` when no port can be had.
    LoopbackListener(const char *servidor, std::function<void(int socket)> serve);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    int Port() const { return m_port; }

private:
    std::atomic<bool> m_stopping{false};
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};
