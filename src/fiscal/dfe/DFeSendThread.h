#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class TDFeSSLHttpClass;

// One send on a worker thread, with an HTTPS strategy object of its own that
// was configured on the caller's thread. The worker holds the facade's send
// lock during the post. Abortar stops the post through the transport; the
// destructor aborts and joins, so the thread never outlives its owner.
class TDFeSendThread {
public:
    TDFeSendThread(std::shared_ptr<std::mutex> travaEnvio, std::unique_ptr<TDFeSSLHttpClass> http,
                   const QString &ConteudoXML, const QString &URL);
    ~TDFeSendThread();
    TDFeSendThread(const TDFeSendThread &) = delete;
    TDFeSendThread &operator=(const TDFeSendThread &) = delete;

    void Iniciar();
    // Waits until the send ends or the deadline passes; true when it ended
    // by the deadline (an end that comes after it counts as a time-out).
    bool AguardarAte(std::chrono::steady_clock::time_point limite);
    bool Terminado();
    QString Resposta();
    QString Erro();
    void Abortar();

private:
    void Executar();

    std::shared_ptr<std::mutex> m_travaEnvio;
    std::unique_ptr<TDFeSSLHttpClass> m_http;
    QString m_envelope;
    std::thread m_thread;
    std::mutex m_estado;
    std::condition_variable m_fim;
    bool m_terminado = false;
    std::chrono::steady_clock::time_point m_fimEm;
    std::atomic<bool> m_ocioso{true};
    std::atomic<bool> m_abortado{false};
    QString m_resposta;
    QString m_erro;
};
