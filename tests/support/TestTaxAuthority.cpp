#include "TestTaxAuthority.h"

#include "TestCertificates.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

struct TestTaxAuthority::Estado {
    std::mutex trava;
    std::condition_variable parou;
    std::condition_variable recusou;
    bool parando = false;
    int socket = -1;
    int porta = 0;
    SSL_CTX *ctx = nullptr;
    Resposta resposta;
    std::function<Resposta(const Requisicao &)> atendente;
    Resposta falha;
    int falhasRestantes = 0;
    QList<Requisicao> requisicoes;
    int recusados = 0;
    std::thread aceitacao;
    // Connection threads with the flag each one raises when it ends, so that
    // a long-lived server joins them as it goes.
    struct Conexao {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> terminou;
    };
    std::vector<Conexao> conexoes;

    ~Estado()
    {
        if (ctx)
            SSL_CTX_free(ctx);
    }
};

QByteArray TestTaxAuthority::Requisicao::Cabecalho(const QByteArray &nome) const
{
    for (const auto &[chave, valor] : cabecalhos) {
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    }
    return QByteArray();
}

namespace {

void ExigirAutoridade(bool ok, const char *passo)
{
    if (!ok)
        throw std::runtime_error(std::string("Autoridade de teste: ") + passo);
}

X509 *LerCertificado(const QByteArray &pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    return PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
}

EVP_PKEY *LerChave(const QByteArray &pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    return PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
}

// Reads until the end of the headers and then the body (Content-Length).
bool LerRequisicao(SSL *ssl, TestTaxAuthority::Requisicao &requisicao)
{
    QByteArray dados;
    char bloco[4096];
    qsizetype fimCabecalhos = -1;
    while ((fimCabecalhos = dados.indexOf("\r\n\r\n")) < 0) {
        const int lidos = SSL_read(ssl, bloco, sizeof bloco);
        if (lidos <= 0 || dados.size() > 1 << 20)
            return false;
        dados.append(bloco, lidos);
    }
    const QList<QByteArray> linhas = dados.left(fimCabecalhos).split('\n');
    const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
    requisicao.metodo = primeira.value(0);
    requisicao.caminho = primeira.value(1);
    qsizetype tamanho = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QByteArray linha = linhas.at(i).trimmed();
        const qsizetype doisPontos = linha.indexOf(':');
        if (doisPontos <= 0)
            continue;
        const QByteArray nome = linha.left(doisPontos).trimmed();
        const QByteArray valor = linha.mid(doisPontos + 1).trimmed();
        requisicao.cabecalhos.append({nome, valor});
        if (nome.compare("Content-Length", Qt::CaseInsensitive) == 0)
            tamanho = valor.toLongLong();
    }
    requisicao.corpo = dados.mid(fimCabecalhos + 4);
    while (requisicao.corpo.size() < tamanho) {
        const int lidos = SSL_read(ssl, bloco, sizeof bloco);
        if (lidos <= 0)
            return false;
        requisicao.corpo.append(bloco, lidos);
    }
    return true;
}

void Escrever(SSL *ssl, const QByteArray &dados)
{
    qsizetype enviado = 0;
    while (enviado < dados.size()) {
        const int n = SSL_write(ssl, dados.constData() + enviado, static_cast<int>(dados.size() - enviado));
        if (n <= 0)
            return;
        enviado += n;
    }
}

void Atender(const std::shared_ptr<TestTaxAuthority::Estado> &estado, int cliente)
{
    timeval espera{5, 0};
    setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    setsockopt(cliente, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    SSL *ssl = SSL_new(estado->ctx);
    SSL_set_fd(ssl, cliente);
    TestTaxAuthority::Requisicao requisicao;
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        {
            std::lock_guard<std::mutex> trava(estado->trava);
            ++estado->recusados;
        }
        estado->recusou.notify_all();
        // Close gently, so the client reads the TLS alert instead of a reset.
        ::shutdown(cliente, SHUT_WR);
        timeval breve{1, 0};
        setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &breve, sizeof breve);
        char descarte[512];
        while (::recv(cliente, descarte, sizeof descarte, 0) > 0) {
        }
    } else if (LerRequisicao(ssl, requisicao)) {
        if (X509 *certificado = SSL_get1_peer_certificate(ssl)) {
            const ASN1_INTEGER *serie = X509_get0_serialNumber(certificado);
            requisicao.serieCertificadoCliente = QString::fromLatin1(
                QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serie)), ASN1_STRING_length(serie))
                    .toHex()
                    .toUpper());
            X509_free(certificado);
        }
        TestTaxAuthority::Resposta resposta;
        std::function<TestTaxAuthority::Resposta(const TestTaxAuthority::Requisicao &)> atendente;
        {
            std::lock_guard<std::mutex> trava(estado->trava);
            estado->requisicoes.append(requisicao);
            if (estado->falhasRestantes > 0) {
                --estado->falhasRestantes;
                resposta = estado->falha;
            } else if (estado->atendente) {
                atendente = estado->atendente;
            } else {
                resposta = estado->resposta;
            }
        }
        if (atendente)
            resposta = atendente(requisicao);
        {
            std::unique_lock<std::mutex> trava(estado->trava);
            if (resposta.atrasoMs > 0)
                estado->parou.wait_for(trava, std::chrono::milliseconds(resposta.atrasoMs),
                                       [&] { return estado->parando; });
        }
        if (!resposta.fecharSemResponder) {
            QByteArray texto = "HTTP/1.1 " + QByteArray::number(resposta.status)
                + (resposta.status == 200 ? " OK" : " Erro") + "\r\nContent-Type: " + resposta.tipo
                + "\r\nContent-Length: " + QByteArray::number(resposta.corpo.size())
                + "\r\nConnection: close\r\n\r\n" + resposta.corpo;
            Escrever(ssl, texto);
            SSL_shutdown(ssl);
        }
    }
    SSL_free(ssl);
    ::close(cliente);
}

void Aceitar(std::shared_ptr<TestTaxAuthority::Estado> estado, int maxRequisicoes, int vidaMaximaMs)
{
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
        ++atendidas;
        std::lock_guard<std::mutex> trava(estado->trava);
        auto &conexoes = estado->conexoes;
        for (auto it = conexoes.begin(); it != conexoes.end();) {
            if (it->terminou->load()) {
                it->thread.join();
                it = conexoes.erase(it);
            } else {
                ++it;
            }
        }
        auto terminou = std::make_shared<std::atomic<bool>>(false);
        conexoes.push_back({std::thread([estado, cliente, terminou] {
                                Atender(estado, cliente);
                                terminou->store(true);
                            }),
                            terminou});
    }
}

} // namespace

TestTaxAuthority::TestTaxAuthority() : TestTaxAuthority(Opcoes()) {}

TestTaxAuthority::TestTaxAuthority(const Opcoes &opcoes) : m_estado(std::make_shared<Estado>())
{
    // A client that gave up closes its end; writing to it must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const TestCertificates &certificados = TestCertificates::Instancia();
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
    ExigirAutoridade(ctx != nullptr, "SSL_CTX_new");
    m_estado->ctx = ctx;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    X509 *certificado = LerCertificado(opcoes.usarCertificadoOutroNome ? certificados.servidorOutroNomeCertPem
                                                                      : certificados.servidorCertPem);
    EVP_PKEY *chave = LerChave(opcoes.usarCertificadoOutroNome ? certificados.servidorOutroNomeChavePem
                                                              : certificados.servidorChavePem);
    ExigirAutoridade(SSL_CTX_use_certificate(ctx, certificado) == 1 && SSL_CTX_use_PrivateKey(ctx, chave) == 1, "certificado");
    X509_free(certificado);
    EVP_PKEY_free(chave);
    X509 *ca = LerCertificado(certificados.caPem);
    X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca);
    STACK_OF(X509_NAME) *nomes = sk_X509_NAME_new_null();
    sk_X509_NAME_push(nomes, X509_NAME_dup(X509_get_subject_name(ca)));
    SSL_CTX_set_client_CA_list(ctx, nomes);
    X509_free(ca);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);

    m_estado->socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ExigirAutoridade(m_estado->socket >= 0, "socket");
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = 0;
    ExigirAutoridade(::bind(m_estado->socket, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0, "bind");
    ExigirAutoridade(::listen(m_estado->socket, 16) == 0, "listen");
    socklen_t tamanho = sizeof endereco;
    getsockname(m_estado->socket, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    m_estado->porta = ntohs(endereco.sin_port);

    TestCertificates::Gravar(m_pasta.filePath(QStringLiteral("ca-teste.pem")), certificados.caPem);
    m_estado->aceitacao = std::thread(Aceitar, m_estado, opcoes.maxRequisicoes, opcoes.vidaMaximaMs);
}

TestTaxAuthority::~TestTaxAuthority()
{
    Parar();
}

void TestTaxAuthority::Parar()
{
    {
        std::lock_guard<std::mutex> trava(m_estado->trava);
        m_estado->parando = true;
    }
    m_estado->parou.notify_all();
    if (m_estado->aceitacao.joinable())
        m_estado->aceitacao.join();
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
    return QStringLiteral("https://localhost:%1%2").arg(m_estado->porta).arg(caminho);
}

QString TestTaxAuthority::ArquivoCA() const
{
    return m_pasta.filePath(QStringLiteral("ca-teste.pem"));
}

void TestTaxAuthority::DefinirResposta(const Resposta &resposta)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->resposta = resposta;
}

void TestTaxAuthority::FalharPrimeiras(int quantidade, const Resposta &falha)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->falhasRestantes = quantidade;
    m_estado->falha = falha;
}

void TestTaxAuthority::DefinirAtendente(std::function<Resposta(const Requisicao &)> atendente)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->atendente = std::move(atendente);
}

QList<TestTaxAuthority::Requisicao> TestTaxAuthority::Requisicoes() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->requisicoes;
}

int TestTaxAuthority::HandshakesRecusados() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->recusados;
}

bool TestTaxAuthority::AguardarHandshakesRecusados(int quantidade, int ms) const
{
    std::unique_lock<std::mutex> trava(m_estado->trava);
    return m_estado->recusou.wait_for(trava, std::chrono::milliseconds(ms),
                                      [&] { return m_estado->recusados >= quantidade; });
}
