#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

class TestCertificates;

// A small HTTPS server standing for a tax authority in tests: OpenSSL, TLS
// 1.2 or later, bound to 127.0.0.1 on a free port, requiring a client
// certificate issued by the test CA, speaking just enough HTTP/1.1. It keeps
// a connection open for further requests (keep-alive) until the client
// closes it, it stays idle for `ociosidadeMaximaMs`, an answer has no length
// or is dropped, or EncerrarConexoes closes it, as a real server does. Each
// test tells it what to answer and reads back what it received. It accepts
// at most `maxRequisicoes` connections and serves at most as many requests,
// lives at most `vidaMaximaMs`, then stops by itself; the destructor stops
// it.
class TestTaxAuthority {
public:
    struct Resposta {
        int status = 200;
        QByteArray corpo = QByteArrayLiteral("<retorno>ok</retorno>");
        QByteArray tipo = QByteArrayLiteral("application/soap+xml; charset=utf-8");
        int atrasoMs = 0;                // wait before answering
        bool fecharSemResponder = false; // read the request, then close
        qint64 enchimento = 0;           // blanks sent after corpo, in blocks (never held whole)
        bool semTamanho = false;         // no Content-Length: the answer ends when the connection closes
        int gotejarMs = 0;               // the body a byte at a time, with this pause between bytes
    };

    struct Requisicao {
        QByteArray metodo;
        QByteArray caminho;
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        QByteArray corpo;
        QString serieCertificadoCliente; // upper-case hex, as OpenSSL keeps it
        // Value of a header (name without regard to case); empty when absent.
        QByteArray Cabecalho(const QByteArray &nome) const;
    };

    struct Opcoes {
        bool usarCertificadoOutroNome = false; // serve a certificate for "outro.exemplo"
        int maxRequisicoes = 200;
        int vidaMaximaMs = 60000;
        int ociosidadeMaximaMs = 5000; // a kept connection idle this long is closed
    };

    TestTaxAuthority();
    explicit TestTaxAuthority(const Opcoes &opcoes);
    ~TestTaxAuthority();
    TestTaxAuthority(const TestTaxAuthority &) = delete;
    TestTaxAuthority &operator=(const TestTaxAuthority &) = delete;

    int Porta() const;
    // "https://127.0.0.1:<port><caminho>".
    QString Url(const QString &caminho = QStringLiteral("/ws/NFeAutorizacao4.asmx")) const;
    // The same on "localhost".
    QString UrlLocalhost(const QString &caminho = QStringLiteral("/ws/NFeAutorizacao4.asmx")) const;
    // A PEM file holding the test CA, to trust the server.
    QString ArquivoCA() const;

    // The answer from now on.
    void DefinirResposta(const Resposta &resposta);
    // Answers every request through the handler instead (it runs on the
    // server's connection threads; the failures of FalharPrimeiras still
    // come first).
    void DefinirAtendente(std::function<Resposta(const Requisicao &)> atendente);
    // The next `quantidade` requests get this answer instead.
    void FalharPrimeiras(int quantidade, const Resposta &falha);

    // Requests received (completed TLS handshakes that sent a request).
    QList<Requisicao> Requisicoes() const;
    // Connections whose TLS handshake succeeded.
    int Conexoes() const;
    // Time the server spent on the requests, summed: from a request read
    // whole to its answer ready to be written (delays asked for included),
    // and its processor time in the TLS handshakes. A benchmark takes it out
    // of a call's time, which then is the client's own.
    std::chrono::nanoseconds TempoDeAtendimento() const;
    // Closes every connection kept open between requests (TLS close_notify,
    // then the socket), as a server does when their idle time ends; returns
    // once they are closed. A connection in the middle of a request is left
    // to finish it.
    void EncerrarConexoes();
    // Connections whose TLS handshake failed (no or untrusted client certificate).
    int HandshakesRecusados() const;
    // Waits (at most `ms`) until that many handshakes were refused; the
    // server counts a refusal just after the client may already have seen it.
    bool AguardarHandshakesRecusados(int quantidade, int ms = 2000) const;

    void Parar();

    // The server's shared state (its threads hold it too).
    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    QTemporaryDir m_pasta;
};
