/*
 * Runs an HTTPS server on loopback, on a port the system picks, that stands in for the tax
 * authority in tests. It accepts TLS 1.2 or later, presents a certificate from the test CA and
 * requires a client certificate from that CA. An accepting thread starts one thread per
 * connection. Each of those threads reads HTTP/1.1 requests, records them and answers with, in
 * order, the failures asked for, the handler or the fixed answer. An answer may be delayed,
 * dripped, padded or withheld, and the connection is kept for further requests when allowed. All
 * shared state lives in one Estado behind one mutex, held by shared_ptr so every thread keeps it
 * alive. Parar stops accepting, joins the threads and closes the socket.
 */
#include "TestTaxAuthority.h"

#include "TestCertificates.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// State shared by the test's thread, the accepting thread and each connection thread. Counters,
// lists and answers are read and changed under trava. parou wakes delayed answers on stop, recusou
// wakes AguardarHandshakesRecusados, and encerrou wakes EncerrarConexoes.
struct TestTaxAuthority::Estado {
    std::mutex trava;
    std::condition_variable parou;
    std::condition_variable recusou;
    bool parando = false;
    int socket = -1;
    int porta = 0;
    SSL_CTX *ctx = nullptr;
    // Fixed answer, used when no failure is pending and no handler is set.
    Resposta resposta;
    std::function<Resposta(const Requisicao &)> atendente;
    // Answer for the next falhasRestantes requests; it comes before atendente and resposta.
    Resposta falha;
    int falhasRestantes = 0;
    // Every request read, across all connections, in the order their answers were chosen.
    QList<Requisicao> requisicoes;
    int recusados = 0;
    int conexoesAceitas = 0;
    // Handshake processor time plus the time from each request read to its answer being ready.
    std::chrono::nanoseconds tempoDeAtendimento{0};
    // Counted across all connections: the request that reaches it is answered with Connection:
    // close. Aceitar also stops after this many connections.
    int maxRequisicoes = 0;
    // How long a kept connection waits for its next request before closing.
    int ociosidadeMaximaMs = 0;
    // Connections waiting for a further request, and the closing of them
    // that EncerrarConexoes asked for (its generation and those still to go).
    int ociosas = 0;
    quint64 geracaoEncerramento = 0;
    // Raised by the number of idle connections when EncerrarConexoes asks, and lowered by each of
    // those as it closes; the caller waits for zero.
    int aEncerrar = 0;
    std::condition_variable encerrou;
    std::thread aceitacao;
    // Connection threads with the flag each one raises when it ends, so that
    // a long-lived server joins them as it goes.
    struct Conexao {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> terminou;
    };
    std::vector<Conexao> conexoes;

    // Frees the TLS context only when the last holder of the state lets go, so it outlives every
    // connection thread.
    ~Estado()
    {
        if (ctx)
            SSL_CTX_free(ctx);
    }
};

// Case-insensitive lookup: the first header with that name wins, and an absent header gives an
// empty array.
QByteArray TestTaxAuthority::Requisicao::Cabecalho(const QByteArray &nome) const
{
    for (const auto &[chave, valor] : cabecalhos) {
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    }
    return QByteArray();
}

namespace {

// Throws std::runtime_error naming the step, so a server that cannot start fails in its
// constructor.
void ExigirAutoridade(bool ok, const char *passo)
{
    if (!ok)
        throw std::runtime_error(std::string("Autoridade de teste: ") + passo);
}

// Parses the first PEM certificate, or gives null when there is none; the caller owns the result.
X509 *LerCertificado(const QByteArray &pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    return PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
}

// The caller owns the key; null when the PEM holds none.
EVP_PKEY *LerChave(const QByteArray &pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    return PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
}

// Reads until the end of the headers and then the body (Content-Length).
// `dados` holds what was read of the connection and not used yet; it keeps
// what follows the request.
bool LerRequisicao(SSL *ssl, QByteArray &dados, TestTaxAuthority::Requisicao &requisicao)
{
    char bloco[4096];
    qsizetype fimCabecalhos = -1;
    // Headers may take several reads, and a read may also bring part of the body or the next
    // request; all of it goes into dados. More than 1 MiB (1,048,576 bytes) without the blank line
    // ends the connection.
    while ((fimCabecalhos = dados.indexOf("\r\n\r\n")) < 0) {
        const int lidos = SSL_read(ssl, bloco, sizeof bloco);
        if (lidos <= 0 || dados.size() > 1 << 20)
            return false;
        dados.append(bloco, lidos);
    }
    // Lines are split on \n and each one is trimmed, so both \r\n and a bare \n work. "POST /ws
    // HTTP/1.1" gives metodo "POST" and caminho "/ws"; missing parts give empty arrays.
    const QList<QByteArray> linhas = dados.left(fimCabecalhos).split('\n');
    const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
    requisicao.metodo = primeira.value(0);
    requisicao.caminho = primeira.value(1);
    // Without a Content-Length the body is empty.
    qsizetype tamanho = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QByteArray linha = linhas.at(i).trimmed();
        const qsizetype doisPontos = linha.indexOf(':');
        // Lines without a colon, or starting with one, are skipped; a repeated Content-Length
        // keeps the last value.
        if (doisPontos <= 0)
            continue;
        const QByteArray nome = linha.left(doisPontos).trimmed();
        const QByteArray valor = linha.mid(doisPontos + 1).trimmed();
        requisicao.cabecalhos.append({nome, valor});
        if (nome.compare("Content-Length", Qt::CaseInsensitive) == 0)
            tamanho = valor.toLongLong();
    }
    // Drops the headers and the blank line (4 bytes), so what is left starts with the body.
    dados.remove(0, fimCabecalhos + 4);
    while (dados.size() < tamanho) {
        const int lidos = SSL_read(ssl, bloco, sizeof bloco);
        if (lidos <= 0)
            return false;
        dados.append(bloco, lidos);
    }
    // Bytes past the body stay in dados for the next request on this connection.
    requisicao.corpo = dados.left(tamanho);
    dados.remove(0, tamanho);
    return true;
}

// SSL_write may send less than asked, so it loops. Any failure gives false, including a departed
// client or the 5 s send deadline.
bool Escrever(SSL *ssl, const QByteArray &dados)
{
    qsizetype enviado = 0;
    while (enviado < dados.size()) {
        const int n = SSL_write(ssl, dados.constData() + enviado, static_cast<int>(dados.size() - enviado));
        if (n <= 0)
            return false;
        enviado += n;
    }
    return true;
}

// Reads parando under the lock, for loops that check it between writes.
bool Parando(TestTaxAuthority::Estado &estado)
{
    std::lock_guard<std::mutex> trava(estado.trava);
    return estado.parando;
}

// The body after the headers: as it is, or a byte at a time, or followed by
// blanks in blocks; stops early (false) when the client goes or the server
// stops. Unless the connection is kept, the answer says it closes.
bool Responder(TestTaxAuthority::Estado &estado, SSL *ssl, const TestTaxAuthority::Resposta &resposta, bool manter)
{
    // Status 200 reads OK and any other status reads Erro. Content-Length counts the padding too:
    // a 10-byte body with 100,000 bytes of padding announces 100,010.
    QByteArray cabecalhos = "HTTP/1.1 " + QByteArray::number(resposta.status) + (resposta.status == 200 ? " OK" : " Erro")
        + "\r\nContent-Type: " + resposta.tipo;
    if (!resposta.semTamanho)
        cabecalhos += "\r\nContent-Length: " + QByteArray::number(resposta.corpo.size() + resposta.enchimento);
    if (!manter)
        cabecalhos += "\r\nConnection: close";
    cabecalhos += "\r\n\r\n";
    // Dripping writes the headers alone, then one byte per write with gotejarMs between them,
    // checking for a stop before each byte.
    if (resposta.gotejarMs > 0) {
        if (!Escrever(ssl, cabecalhos))
            return false;
        for (const char byte : resposta.corpo) {
            if (Parando(estado) || !Escrever(ssl, QByteArray(1, byte)))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(resposta.gotejarMs));
        }
    } else if (!Escrever(ssl, cabecalhos + resposta.corpo)) {
        // Headers and body in one write, as servers do: on a kept connection
        // two small writes would wait for the client's delayed ACK.
        return false;
    }
    if (resposta.enchimento <= 0)
        return true;
    // The padding goes in blocks, made only for the answers that have it.
    const QByteArray bloco(64 * 1024, ' ');
    // Padding of 100,000 bytes goes out as 65,536 and then 34,464; each block checks for a stop
    // first.
    for (qint64 restante = resposta.enchimento; restante > 0; restante -= bloco.size()) {
        if (Parando(estado) || !Escrever(ssl, bloco.left(qsizetype(std::min<qint64>(restante, bloco.size())))))
            return false;
    }
    return true;
}

// How a wait on a kept connection ended: a request to read; idle too long, stopped or a poll
// error; or closed by EncerrarConexoes.
enum class Espera { Requisicao, Ociosa, Encerrada };

// A kept connection counts as idle from before its answer goes out: a close
// that EncerrarConexoes asks for once the client holds the answer must find it.
// Gives the close generation the wait compares with.
quint64 EntrarEmOciosidade(TestTaxAuthority::Estado &estado)
{
    // Each call must be paired with one AguardarRequisicao or one SairDaOciosidade, and each of
    // those lowers ociosas again.
    std::lock_guard<std::mutex> trava(estado.trava);
    ++estado.ociosas;
    return estado.geracaoEncerramento;
}

// A connection that fails while idle: closed for EncerrarConexoes when it
// asked for it meanwhile.
Espera SairDaOciosidade(TestTaxAuthority::Estado &estado, quint64 geracao)
{
    // Only a change of generation counts as Encerrada, so aEncerrar drops only for connections
    // that EncerrarConexoes counted.
    std::lock_guard<std::mutex> trava(estado.trava);
    --estado.ociosas;
    return estado.geracaoEncerramento != geracao ? Espera::Encerrada : Espera::Ociosa;
}

// Waits for the next request on a kept connection, idle since `geracao`: until
// data (or the client's close) arrives, the idle time ends, EncerrarConexoes
// closes it or the server stops.
Espera AguardarRequisicao(TestTaxAuthority::Estado &estado, SSL *ssl, int cliente, const QByteArray &lidos,
                          quint64 geracao)
{
    std::unique_lock<std::mutex> trava(estado.trava);
    // The idle deadline runs from the start of this wait.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(estado.ociosidadeMaximaMs);
    // Bytes already read into lidos, or decrypted and buffered inside SSL, never show up on the
    // socket, so poll would not see them. When they exist, the next request is read at once.
    bool pendente = !lidos.isEmpty() || SSL_pending(ssl) > 0;
    while (true) {
        Espera resultado = Espera::Requisicao;
        if (estado.geracaoEncerramento != geracao) {
            resultado = Espera::Encerrada;
        } else if (!pendente) {
            // The lock is released during poll so that EncerrarConexoes and others can change the
            // state. Each poll lasts at most 20 ms, so a new generation or a stop is seen within
            // that time.
            trava.unlock();
            pollfd aguardando{cliente, POLLIN, 0};
            const int pronto = poll(&aguardando, 1, 20);
            // errno is saved before lock() can change it.
            const int erro = errno;
            trava.lock();
            if (estado.geracaoEncerramento != geracao)
                resultado = Espera::Encerrada;
            else if (estado.parando || (pronto < 0 && erro != EINTR) || std::chrono::steady_clock::now() >= limite)
                resultado = Espera::Ociosa;
            else if (pronto <= 0)
                continue;
        }
        // Every return lowers the count that EntrarEmOciosidade raised.
        --estado.ociosas;
        return resultado;
    }
}

// The answer to one request: the first failures asked for, the handler's, or
// the answer set.
TestTaxAuthority::Resposta RespostaPara(TestTaxAuthority::Estado &estado, const TestTaxAuthority::Requisicao &requisicao,
                                        bool &ultima)
{
    TestTaxAuthority::Resposta resposta;
    std::function<TestTaxAuthority::Resposta(const TestTaxAuthority::Requisicao &)> atendente;
    {
        std::lock_guard<std::mutex> trava(estado.trava);
        estado.requisicoes.append(requisicao);
        // The limit counts requests from every connection: with maxRequisicoes 3, the third
        // request overall is the last.
        ultima = estado.requisicoes.size() >= estado.maxRequisicoes;
        if (estado.falhasRestantes > 0) {
            --estado.falhasRestantes;
            resposta = estado.falha;
        } else if (estado.atendente) {
            // The handler is copied and called after the lock is released, so it may call the
            // authority's methods, which take the same non-recursive mutex.
            atendente = estado.atendente;
        } else {
            resposta = estado.resposta;
        }
    }
    if (atendente)
        resposta = atendente(requisicao);
    std::unique_lock<std::mutex> trava(estado.trava);
    // Waits atrasoMs on parou and ends early once Parar is called, so a stop does not sit out a
    // long delay.
    if (resposta.atrasoMs > 0)
        estado.parou.wait_for(trava, std::chrono::milliseconds(resposta.atrasoMs), [&] { return estado.parando; });
    return resposta;
}

QString SerieDoCertificadoCliente(SSL *ssl)
{
    // SSL_get1 gives a reference of its own, released with X509_free; without a client certificate
    // the result is empty.
    X509 *certificado = SSL_get1_peer_certificate(ssl);
    if (!certificado)
        return QString();
    const ASN1_INTEGER *serie = X509_get0_serialNumber(certificado);
    const QString texto = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serie)), ASN1_STRING_length(serie)).toHex().toUpper());
    X509_free(certificado);
    return texto;
}

void RecusarHandshake(TestTaxAuthority::Estado &estado, int cliente)
{
    // Counts the refusal and wakes AguardarHandshakesRecusados before closing, so a waiting test
    // sees the count as soon as the handshake fails.
    ERR_clear_error();
    {
        std::lock_guard<std::mutex> trava(estado.trava);
        ++estado.recusados;
    }
    estado.recusou.notify_all();
    // Close gently, so the client reads the TLS alert instead of a reset.
    ::shutdown(cliente, SHUT_WR);
    // Reads and drops whatever the client still sends, waiting at most 1 s per read, until it
    // closes or goes quiet.
    timeval breve{1, 0};
    setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &breve, sizeof breve);
    char descarte[512];
    while (::recv(cliente, descarte, sizeof descarte, 0) > 0) {
    }
}

// Adds the time from its creation to its end to the server's time on
// requests: from a request read to its answer ready. Writing the answer is
// left out: the client, woken by it, may take the processor from the server
// before the write returns.
struct CronometroDeAtendimento {
    TestTaxAuthority::Estado &estado;
    std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();

    ~CronometroDeAtendimento()
    {
        const auto decorrido = std::chrono::steady_clock::now() - inicio;
        std::lock_guard<std::mutex> trava(estado.trava);
        estado.tempoDeAtendimento += decorrido;
    }
};

std::chrono::nanoseconds ProcessadorDaThread()
{
    // Processor time this thread has used, from CLOCK_THREAD_CPUTIME_ID.
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return std::chrono::seconds(agora.tv_sec) + std::chrono::nanoseconds(agora.tv_nsec);
}

// Serves the requests of one connection until it closes.
void Atender(const std::shared_ptr<TestTaxAuthority::Estado> &estado, int cliente)
{
    // A read or write with no progress gives up after 5 s, so a silent client frees the thread.
    // TCP_NODELAY sends small answers at once.
    timeval prazoLeitura{5, 0};
    setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &prazoLeitura, sizeof prazoLeitura);
    setsockopt(cliente, SOL_SOCKET, SO_SNDTIMEO, &prazoLeitura, sizeof prazoLeitura);
    const int semAtraso = 1;
    setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &semAtraso, sizeof semAtraso);
    SSL *ssl = SSL_new(estado->ctx);
    SSL_set_fd(ssl, cliente);
    // The server's own work in the handshake (its key's signature, the
    // client's chain checked) is its thread's processor time, not the waits
    // for the client's messages.
    const std::chrono::nanoseconds processadorAntes = ProcessadorDaThread();
    // Fails, and counts as refused, when the client sends no certificate or one that does not
    // chain to the test CA, because the context requires and verifies one.
    const int aceito = SSL_accept(ssl);
    {
        std::lock_guard<std::mutex> trava(estado->trava);
        estado->tempoDeAtendimento += ProcessadorDaThread() - processadorAntes;
    }
    if (aceito != 1) {
        RecusarHandshake(*estado, cliente);
        SSL_free(ssl);
        ::close(cliente);
        return;
    }
    {
        std::lock_guard<std::mutex> trava(estado->trava);
        ++estado->conexoesAceitas;
    }
    const QString serieCliente = SerieDoCertificadoCliente(ssl);
    QByteArray lidos;
    bool encerrarEmSilencio = false;
    Espera espera = Espera::Requisicao;
    // Idle from the handshake on, so EncerrarConexoes can close a connection that has not yet sent
    // its first request.
    quint64 geracao = EntrarEmOciosidade(*estado);
    while ((espera = AguardarRequisicao(*estado, ssl, cliente, lidos, geracao)) == Espera::Requisicao) {
        TestTaxAuthority::Requisicao requisicao;
        if (!LerRequisicao(ssl, lidos, requisicao))
            break;
        requisicao.serieCertificadoCliente = serieCliente;
        bool ultima = false;
        TestTaxAuthority::Resposta resposta;
        {
            // The timer covers choosing the answer, including a handler's work and atrasoMs, and
            // stops before the write.
            const CronometroDeAtendimento cronometro{*estado};
            resposta = RespostaPara(*estado, requisicao, ultima);
        }
        // No answer and no TLS close_notify: the client sees the connection end without a reply.
        if (resposta.fecharSemResponder) {
            encerrarEmSilencio = true;
            break;
        }
        // An answer without a length ends with the connection.
        const bool manter = !ultima && !resposta.semTamanho
            && requisicao.Cabecalho("Connection").compare("close", Qt::CaseInsensitive) != 0;
        if (!manter) {
            // The result of this last write does not matter, since the connection closes either
            // way.
            Responder(*estado, ssl, resposta, false);
            break;
        }
        // Counted as idle before the write; see EntrarEmOciosidade.
        geracao = EntrarEmOciosidade(*estado);
        if (!Responder(*estado, ssl, resposta, true)) {
            // If EncerrarConexoes asked while the write was failing, this connection still counts
            // as one of the closings it waits for.
            espera = SairDaOciosidade(*estado, geracao);
            break;
        }
    }
    if (!encerrarEmSilencio)
        SSL_shutdown(ssl);
    SSL_free(ssl);
    ::close(cliente);
    // Only connections that EncerrarConexoes counted report back, so its wait ends once all of
    // them are gone.
    if (espera == Espera::Encerrada) {
        std::lock_guard<std::mutex> trava(estado->trava);
        --estado->aEncerrar;
        estado->encerrou.notify_all();
    }
}

void Aceitar(std::shared_ptr<TestTaxAuthority::Estado> estado, int maxRequisicoes, int vidaMaximaMs)
{
    // Accepts until maxRequisicoes connections, a stop, or vidaMaximaMs after the start. Each poll
    // waits at most 50 ms, so the stop and the deadline are checked at least that often.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(vidaMaximaMs);
    for (int atendidas = 0; atendidas < maxRequisicoes;) {
        {
            std::lock_guard<std::mutex> trava(estado->trava);
            if (estado->parando)
                break;
        }
        if (std::chrono::steady_clock::now() >= limite)
            break;
        pollfd aguardando{estado->socket, POLLIN, 0};
        if (poll(&aguardando, 1, 50) <= 0)
            continue;
        const int cliente = ::accept(estado->socket, nullptr, nullptr);
        if (cliente < 0)
            continue;
        // Counts connections accepted, not requests.
        ++atendidas;
        std::lock_guard<std::mutex> trava(estado->trava);
        auto &conexoes = estado->conexoes;
        // Joins the threads already done, so a server that accepts many connections does not keep
        // a handle for each; threads still running stay.
        for (auto it = conexoes.begin(); it != conexoes.end();) {
            if (it->terminou->load()) {
                it->thread.join();
                it = conexoes.erase(it);
            } else {
                ++it;
            }
        }
        auto terminou = std::make_shared<std::atomic<bool>>(false);
        // Each thread takes its own share of the state. terminou is raised as the thread's last
        // step, so a thread found done is about to exit and the join above returns quickly.
        conexoes.push_back({std::thread([estado, cliente, terminou] {
                                Atender(estado, cliente);
                                terminou->store(true);
                            }),
                            terminou});
    }
}

} // namespace

// Uses the default options.
TestTaxAuthority::TestTaxAuthority() : TestTaxAuthority(Opcoes()) {}

TestTaxAuthority::TestTaxAuthority(const Opcoes &opcoes) : m_estado(std::make_shared<Estado>())
{
    // A client that gave up closes its end; writing to it must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const TestCertificates &certificados = TestCertificates::Instancia();
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
    ExigirAutoridade(ctx != nullptr, "SSL_CTX_new");
    m_estado->ctx = ctx;
    m_estado->maxRequisicoes = opcoes.maxRequisicoes;
    m_estado->ociosidadeMaximaMs = opcoes.ociosidadeMaximaMs;
    // TLS 1.0 and 1.1 are refused.
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // With usarCertificadoOutroNome the server presents the outro.exemplo certificate, whose names
    // match neither URL host.
    X509 *certificado = LerCertificado(opcoes.usarCertificadoOutroNome ? certificados.servidorOutroNomeCertPem
                                                                      : certificados.servidorCertPem);
    EVP_PKEY *chave = LerChave(opcoes.usarCertificadoOutroNome ? certificados.servidorOutroNomeChavePem
                                                              : certificados.servidorChavePem);
    // The SSL_CTX_use_* calls keep their own references, so the parsed copies are freed right
    // after.
    ExigirAutoridade(SSL_CTX_use_certificate(ctx, certificado) == 1 && SSL_CTX_use_PrivateKey(ctx, chave) == 1, "certificado");
    X509_free(certificado);
    EVP_PKEY_free(chave);
    X509 *ca = LerCertificado(certificados.caPem);
    // The test CA is the only certificate this code adds to the store, so client certificates from
    // other CAs fail verification.
    X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca);
    STACK_OF(X509_NAME) *nomes = sk_X509_NAME_new_null();
    sk_X509_NAME_push(nomes, X509_NAME_dup(X509_get_subject_name(ca)));
    // Sent in the certificate request so the client offers a certificate from this CA; the context
    // takes ownership of the list.
    SSL_CTX_set_client_CA_list(ctx, nomes);
    X509_free(ca);
    // There is no callback, so OpenSSL's own check decides; a client with no certificate fails as
    // well.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);

    m_estado->socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ExigirAutoridade(m_estado->socket >= 0, "socket");
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back for Url and Porta.
    endereco.sin_port = 0;
    ExigirAutoridade(::bind(m_estado->socket, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0, "bind");
    ExigirAutoridade(::listen(m_estado->socket, 16) == 0, "listen");
    socklen_t tamanho = sizeof endereco;
    getsockname(m_estado->socket, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    m_estado->porta = ntohs(endereco.sin_port);

    // The CA file is written for ArquivoCA before the accepting thread starts.
    TestCertificates::Gravar(m_pasta.filePath(QStringLiteral("ca-teste.pem")), certificados.caPem);
    // Started last, once the socket and the context are ready, because Aceitar uses both.
    m_estado->aceitacao = std::thread(Aceitar, m_estado, opcoes.maxRequisicoes, opcoes.vidaMaximaMs);
}

TestTaxAuthority::~TestTaxAuthority()
{
    // Stops and joins every thread before the members are destroyed.
    Parar();
}

// Stops in this order: it raises parando and wakes delayed answers, joins the accepting thread so
// no new connection thread appears, joins the connection threads, and closes the listening socket.
// A second call finds nothing left to do.
void TestTaxAuthority::Parar()
{
    {
        std::lock_guard<std::mutex> trava(m_estado->trava);
        m_estado->parando = true;
    }
    m_estado->parou.notify_all();
    if (m_estado->aceitacao.joinable())
        m_estado->aceitacao.join();
    // The threads are moved out under the lock and joined without it: an ending connection thread
    // takes the lock, so joining while holding it would never finish.
    std::vector<Estado::Conexao> conexoes;
    {
        std::lock_guard<std::mutex> trava(m_estado->trava);
        conexoes.swap(m_estado->conexoes);
    }
    for (Estado::Conexao &conexao : conexoes)
        conexao.thread.join();
    if (m_estado->socket >= 0) {
        ::close(m_estado->socket);
        m_estado->socket = -1;
    }
}

int TestTaxAuthority::Porta() const
{
    return m_estado->porta;
}

QString TestTaxAuthority::Url(const QString &caminho) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_estado->porta).arg(caminho);
}

QString TestTaxAuthority::UrlLocalhost(const QString &caminho) const
{
    // The same as Url with the host localhost, which the default server certificate also names.
    return QStringLiteral("https://localhost:%1%2").arg(m_estado->porta).arg(caminho);
}

QString TestTaxAuthority::ArquivoCA() const
{
    return m_pasta.filePath(QStringLiteral("ca-teste.pem"));
}

// Applies to the next answer chosen, on any connection.
void TestTaxAuthority::DefinirResposta(const Resposta &resposta)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->resposta = resposta;
}

// The next quantidade requests get falha, ahead of any handler or fixed answer; a new call
// replaces the count still left.
void TestTaxAuthority::FalharPrimeiras(int quantidade, const Resposta &falha)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->falhasRestantes = quantidade;
    m_estado->falha = falha;
}

// An empty function goes back to the fixed answer.
void TestTaxAuthority::DefinirAtendente(std::function<Resposta(const Requisicao &)> atendente)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->atendente = std::move(atendente);
}

// Returns a copy taken under the lock.
QList<TestTaxAuthority::Requisicao> TestTaxAuthority::Requisicoes() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->requisicoes;
}

int TestTaxAuthority::Conexoes() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->conexoesAceitas;
}

std::chrono::nanoseconds TestTaxAuthority::TempoDeAtendimento() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->tempoDeAtendimento;
}

// Closes every connection that is idle now or is writing a kept answer: it raises the generation
// those connections compare with, then waits up to 2 s for each of them to close. Connections busy
// choosing an answer are not counted and carry on.
void TestTaxAuthority::EncerrarConexoes()
{
    std::unique_lock<std::mutex> trava(m_estado->trava);
    m_estado->aEncerrar += m_estado->ociosas;
    ++m_estado->geracaoEncerramento;
    m_estado->encerrou.wait_for(trava, std::chrono::seconds(2), [&] { return m_estado->aEncerrar <= 0; });
}

int TestTaxAuthority::HandshakesRecusados() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->recusados;
}

// True once at least quantidade handshakes have been refused; false if ms pass first.
bool TestTaxAuthority::AguardarHandshakesRecusados(int quantidade, int ms) const
{
    std::unique_lock<std::mutex> trava(m_estado->trava);
    return m_estado->recusou.wait_for(trava, std::chrono::milliseconds(ms),
                                      [&] { return m_estado->recusados >= quantidade; });
}
