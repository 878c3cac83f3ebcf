/*
 * Runs one configured HTTPS post on a std::thread and hands its outcome to the owner. Executar
 * serialises posts on the shared send mutex, records the answer or the exception text under
 * m_estado, and wakes waiters on m_fim; AguardarAte, Terminado, Resposta and Erro read that state
 * under the same mutex. Iniciar starts the thread and is meant to be called once.
 */
#include "fiscal/dfe/DFeSendThread.h"

#include "fiscal/dfe/DFeSSLHttpClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

TDFeSendThread::TDFeSendThread(std::shared_ptr<std::mutex> travaEnvio, std::unique_ptr<TDFeSSLHttpClass> http,
                               const QString &ConteudoXML, const QString &URL)
    : m_travaEnvio(std::move(travaEnvio)), m_http(std::move(http)), m_envelope(ConteudoXML)
{
    // Rejects a missing lock or transport and an empty envelope or URL; the URL is only checked
    // here, because the transport was already configured with it.
    if (!m_travaEnvio || !m_http || ConteudoXML.isEmpty() || URL.isEmpty())
        throw EFiscalDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
}

TDFeSendThread::~TDFeSendThread()
{
    if (m_thread.joinable()) {
        Abortar();
        m_thread.join();
    }
}

void TDFeSendThread::Iniciar()
{
    m_thread = std::thread([this] { Executar(); });
}

void TDFeSendThread::Executar()
{
    QString resposta;
    QString erro;
    try {
        // Waits while another post holds the facade's send lock; an abort that arrives during the
        // wait is seen right after it, before anything is posted.
        std::lock_guard<std::mutex> trava(*m_travaEnvio);
        if (m_abortado)
            throw EFiscalDFeException(QStringLiteral("Conexão foi abortada"));
        m_ocioso = false;
        resposta = m_http->EnviarConfigurado(m_envelope);
        m_ocioso = true;
    } catch (const Exception &e) {
        m_ocioso = true;
        erro = e.message();
    } catch (const std::exception &e) {
        m_ocioso = true;
        erro = QString::fromLocal8Bit(e.what());
    }
    // The result fields are written together under m_estado, so a reader sees either no result or
    // a complete one.
    std::lock_guard<std::mutex> estado(m_estado);
    m_resposta = resposta;
    m_erro = erro;
    m_terminado = true;
    m_fimEm = std::chrono::steady_clock::now();
    m_fim.notify_all();
}

bool TDFeSendThread::AguardarAte(std::chrono::steady_clock::time_point limite)
{
    std::unique_lock<std::mutex> estado(m_estado);
    m_fim.wait_until(estado, limite, [this] { return m_terminado; });
    // m_fimEm covers an end that lands after the limit; for example, with the limit at 5 s and the
    // end recorded at 5.2 s, this returns false even though m_terminado is true.
    return m_terminado && m_fimEm <= limite;
}

bool TDFeSendThread::Terminado()
{
    std::lock_guard<std::mutex> estado(m_estado);
    return m_terminado;
}

QString TDFeSendThread::Resposta()
{
    std::lock_guard<std::mutex> estado(m_estado);
    return m_resposta;
}

QString TDFeSendThread::Erro()
{
    std::lock_guard<std::mutex> estado(m_estado);
    return m_erro;
}

void TDFeSendThread::Abortar()
{
    // The flag is set first, so a worker still waiting for the send lock gives up instead of
    // posting.
    m_abortado = true;
    // The transport's abort is safe from any thread; it also covers a send
    // that is about to start.
    m_http->Abortar();
}
