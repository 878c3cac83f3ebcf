#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/DFeHttpClient.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSSLHttpClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include "support/Excecoes.h"
#include "support/QtGTest.h"
#include "support/TestCertificates.h"
#include "support/TestEnvironment.h"
#include "support/TempDir.h"
#include "support/TestTaxAuthority.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

const QString kEnvelope = QStringLiteral(
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeDadosMsg>ação</nfeDadosMsg></soap12:Body></soap12:Envelope>");
const QString kAcao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");

// The facade posting through the strategy with the company's certificate,
// trusting the test authority.
void ConfigurarEnvio(TDFeSSL &ssl, TSSLHttpLib lib, const TestTaxAuthority &autoridade,
                     const QByteArray &pfx = TestCertificates::Instancia().clientePfx)
{
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLHttpLib(lib);
    ssl.SetDadosPFX(pfx);
    ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    ssl.SetArquivoCA(autoridade.ArquivoCA());
}

// An answer that keeps coming: `bytes` of body, one every `intervaloMs`.
TestTaxAuthority::Resposta Gotejando(int bytes, int intervaloMs)
{
    TestTaxAuthority::Resposta resposta;
    resposta.corpo = QByteArray(bytes, 'x');
    resposta.gotejarMs = intervaloMs;
    return resposta;
}

class DFeHttpTest : public ::testing::TestWithParam<TSSLHttpLib> {
protected:
    void Configurar(TDFeSSL &ssl, const QByteArray &pfx = TestCertificates::Instancia().clientePfx)
    {
        ConfigurarEnvio(ssl, GetParam(), autoridade, pfx);
        ssl.SetTimeOut(3000);
    }

    QString Enviar(TDFeSSL &ssl, const QString &url)
    {
        QString envelope = kEnvelope;
        return ssl.Enviar(envelope, url, kAcao);
    }

    TestTaxAuthority autoridade;
};

TEST_P(DFeHttpTest, PostaComOCertificadoDoCliente)
{
    TDFeSSL ssl;
    Configurar(ssl);
    autoridade.DefinirResposta({200, QByteArrayLiteral("<retConsStatServ>107 serviço em operação</retConsStatServ>")});
    EXPECT_EQ(QStringLiteral("<retConsStatServ>107 serviço em operação</retConsStatServ>"), Enviar(ssl, autoridade.Url()));
    EXPECT_EQ(GetParam() == httpIndy ? 0 : 200, ssl.CodigoRespostaHTTP());

    const QList<TestTaxAuthority::Requisicao> recebidas = autoridade.Requisicoes();
    ASSERT_EQ(1, recebidas.size());
    const TestTaxAuthority::Requisicao &requisicao = recebidas.first();
    EXPECT_EQ(QByteArrayLiteral("POST"), requisicao.metodo);
    EXPECT_EQ(QByteArrayLiteral("/ws/NFeAutorizacao4.asmx"), requisicao.caminho);
    EXPECT_EQ(kEnvelope.toUtf8(), requisicao.corpo);
    EXPECT_EQ(TestCertificates::Instancia().clienteSerie, requisicao.serieCertificadoCliente);
    EXPECT_EQ(QByteArrayLiteral("application/soap+xml; charset=utf-8"), requisicao.Cabecalho("Content-Type"));
    EXPECT_EQ("\"" + kAcao.toUtf8() + "\"", requisicao.Cabecalho("SOAPAction"));
    const QByteArray host = requisicao.Cabecalho("Host");
    EXPECT_EQ(GetParam() == httpOpenSSL ? QByteArrayLiteral("127.0.0.1")
                                        : QByteArrayLiteral("127.0.0.1:") + QByteArray::number(autoridade.Porta()),
              host);
}

TEST_P(DFeHttpTest, CertificadoDoClienteAusenteOuEstrangeiroERecusado)
{
    {
        TDFeSSL ssl;
        Configurar(ssl);
        ssl.SetUseCertificateHTTP(false);
        const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
        EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12157\nErro HTTP: 0\nURL: ") + autoridade.Url()))
            << erro.toStdString();
    }
    {
        TDFeSSL ssl;
        Configurar(ssl, TestCertificates::Instancia().estrangeiroPfx);
        const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
        EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12157\n"))) << erro.toStdString();
    }
    EXPECT_TRUE(autoridade.Requisicoes().isEmpty());
    EXPECT_TRUE(autoridade.AguardarHandshakesRecusados(2));
    EXPECT_EQ(2, autoridade.HandshakesRecusados());
}

TEST_P(DFeHttpTest, ServidorSemConfiancaOuComOutroNomeERecusado)
{
    {
        TDFeSSL ssl;
        Configurar(ssl);
        ssl.SetArquivoCA(QString()); // the system roots do not know the test CA
        const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
        EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12045\n"))) << erro.toStdString();
    }
    TestTaxAuthority::Opcoes opcoes;
    opcoes.usarCertificadoOutroNome = true;
    TestTaxAuthority outroNome(opcoes);
    TDFeSSL ssl;
    Configurar(ssl);
    const QString erro = MensagemDe([&] { Enviar(ssl, outroNome.Url()); });
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12038\n"))) << erro.toStdString();
    EXPECT_TRUE(outroNome.Requisicoes().isEmpty());
}

TEST_P(DFeHttpTest, Http500DaOTextoDeTresLinhasSemResposta)
{
    TDFeSSL ssl;
    Configurar(ssl);
    autoridade.DefinirResposta({500, QByteArrayLiteral("<soap:Fault>falha</soap:Fault>")});
    const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
    const int status = GetParam() == httpIndy ? 0 : 500;
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro Interno: 0\nErro HTTP: %1\nURL: %2\n").arg(status).arg(autoridade.Url())))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(QLatin1String("soap:Fault")));
    if (GetParam() != httpIndy) {
        EXPECT_EQ(500, ssl.CodigoRespostaHTTP());
    }
}

// The deadline covers the whole call: a server that waits before answering,
// and one that keeps sending a byte now and then, are both cut at it.
TEST_P(DFeHttpTest, TempoEsgotadoAbaixoDeUmSegundo)
{
    TDFeSSL ssl;
    Configurar(ssl);
    ssl.SetTimeOut(300);
    TestTaxAuthority::Resposta lenta;
    lenta.atrasoMs = 6000;
    for (const TestTaxAuthority::Resposta &resposta : {lenta, Gotejando(200, 100)}) {
        autoridade.DefinirResposta(resposta);
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
        EXPECT_LT(relogio.elapsed(), 4000);
        EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12002\n"))) << erro.toStdString();
        if (GetParam() == httpWinHttp) {
            EXPECT_TRUE(erro.endsWith(QStringLiteral("Falha Recebendo Dados. Erro:Erro: 12002 - TimeOut de Requisição")))
                << erro.toStdString();
        }
        if (GetParam() == httpWinINet) {
            EXPECT_TRUE(erro.endsWith(QStringLiteral("Erro: Requisição não enviada.\nErro: 12002 - TimeOut de Requisição")))
                << erro.toStdString();
        }
    }
}

TEST_P(DFeHttpTest, AbortarDeOutraThread)
{
    TDFeSSL ssl;
    Configurar(ssl);
    TestTaxAuthority::Resposta lenta;
    lenta.atrasoMs = 3000;
    autoridade.DefinirResposta(lenta);
    std::thread abortar([&] {
        for (int i = 0; i < 200 && autoridade.Requisicoes().isEmpty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ssl.SSLHttpClass().Abortar();
    });
    QElapsedTimer relogio;
    relogio.start();
    const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
    abortar.join();
    EXPECT_LT(relogio.elapsed(), 2500);
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12017\n"))) << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(GetParam() == httpWinINet ? QStringLiteral("Erro: Requisição não enviada.\nErro: 12017 - A operação foi cancelada")
                                                        : QStringLiteral("Conexão foi abortada")))
        << erro.toStdString();

    // The next send runs again.
    autoridade.DefinirResposta({});
    EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, autoridade.Url()));
}

// The answer is bounded: one above the bound (with or without a declared
// length) is refused with its own code, one under it comes whole.
TEST_P(DFeHttpTest, RespostaAcimaDoLimiteERecusada)
{
    constexpr qint64 kMega = 1024 * 1024;
    TDFeSSL ssl;
    Configurar(ssl);
    ssl.SetTamanhoMaximoResposta(kMega);
    for (const bool semTamanho : {false, true}) {
        TestTaxAuthority::Resposta grande;
        grande.enchimento = 8 * kMega;
        grande.semTamanho = semTamanho;
        autoridade.DefinirResposta(grande);
        const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
        EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12184\n"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("A resposta do servidor excede o tamanho máximo aceito"))) << erro.toStdString();
    }
    TestTaxAuthority::Resposta abaixo;
    abaixo.enchimento = kMega / 2;
    autoridade.DefinirResposta(abaixo);
    EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>").size() + kMega / 2, Enviar(ssl, autoridade.Url()).size());
}

// The connection stays open between calls: three calls, one handshake.
TEST_P(DFeHttpTest, ConexaoMantidaServeAsChamadasSeguintes)
{
    TDFeSSL ssl;
    Configurar(ssl);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, autoridade.Url()));
    EXPECT_EQ(3, autoridade.Requisicoes().size());
    EXPECT_EQ(1, autoridade.Conexoes());
    for (const TestTaxAuthority::Requisicao &requisicao : autoridade.Requisicoes())
        EXPECT_EQ(TestCertificates::Instancia().clienteSerie, requisicao.serieCertificadoCliente);
}

// A kept connection that the server closed (its idle time over, or on its
// own) is replaced by a new one, and the call goes through once.
TEST_P(DFeHttpTest, ConexaoEncerradaPeloServidorEReaberta)
{
    TestTaxAuthority::Opcoes opcoes;
    opcoes.ociosidadeMaximaMs = 150;
    TestTaxAuthority breve(opcoes);
    struct Caso {
        const char *nome;
        TestTaxAuthority &servidor;
        std::function<void()> encerrar;
    };
    const Caso casos[] = {
        {"encerrada pelo servidor", autoridade, [&] { autoridade.EncerrarConexoes(); }},
        {"ociosa demais", breve, [] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDFeSSL ssl;
        Configurar(ssl);
        EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, caso.servidor.Url()));
        caso.encerrar();
        EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, caso.servidor.Url()));
        EXPECT_EQ(2, caso.servidor.Requisicoes().size());
        EXPECT_EQ(2, caso.servidor.Conexoes());
    }
}

// A kept connection that ends without an answer does not make the call send
// its request again (the server may have processed it): the call fails as a
// dropped connection, and the next one opens a new connection.
TEST_P(DFeHttpTest, RespostaDescartadaNaConexaoMantidaNaoEReenviada)
{
    TDFeSSL ssl;
    Configurar(ssl);
    EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, autoridade.Url()));
    TestTaxAuthority::Resposta descartada;
    descartada.fecharSemResponder = true;
    autoridade.FalharPrimeiras(1, descartada);
    const QString erro = MensagemDe([&] { Enviar(ssl, autoridade.Url()); });
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12030\n"))) << erro.toStdString();
    EXPECT_EQ(2, autoridade.Requisicoes().size());
    EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, autoridade.Url()));
    EXPECT_EQ(3, autoridade.Requisicoes().size());
    EXPECT_EQ(2, autoridade.Conexoes());
}

// A connection kept for one certificate and trusted roots never serves a
// call with others: each change makes a new handshake, which the server or
// the client then refuses.
TEST_P(DFeHttpTest, ConexaoMantidaNaoServeOutroCertificadoNemOutrasRaizes)
{
    struct Caso {
        const char *nome;
        std::function<void(TDFeSSL &)> mudar;
        const char *erro;
    };
    const Caso casos[] = {
        {"certificado de outra AC", [](TDFeSSL &ssl) { ssl.SetDadosPFX(TestCertificates::Instancia().estrangeiroPfx); },
         "Erro Interno: 12157\n"},
        {"sem certificado", [](TDFeSSL &ssl) { ssl.SetUseCertificateHTTP(false); }, "Erro Interno: 12157\n"},
        {"sem a AC de teste", [](TDFeSSL &ssl) { ssl.SetArquivoCA(QString()); }, "Erro Interno: 12045\n"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TestTaxAuthority servidor;
        TDFeSSL ssl;
        ConfigurarEnvio(ssl, GetParam(), servidor);
        EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), Enviar(ssl, servidor.Url()));
        caso.mudar(ssl);
        const QString erro = MensagemDe([&] { Enviar(ssl, servidor.Url()); });
        EXPECT_TRUE(erro.startsWith(QLatin1String(caso.erro))) << erro.toStdString();
        EXPECT_EQ(1, servidor.Requisicoes().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Estrategias, DFeHttpTest, ::testing::Values(httpWinHttp, httpWinINet, httpOpenSSL, httpIndy));

// A file of trusted roots changed in place: the kept connection, checked
// against the old roots, is not used again.
TEST(DFeHttpClientTest, ArquivoDeRaizesTrocadoNaoUsaAConexaoMantida)
{
    TestTaxAuthority autoridade;
    TempDir pasta;
    const QString raizes = pasta.file(QStringLiteral("raizes.pem"));
    ASSERT_TRUE(QFile::copy(autoridade.ArquivoCA(), raizes));
    TDFeSSL ssl;
    ConfigurarEnvio(ssl, httpOpenSSL, autoridade);
    ssl.SetArquivoCA(raizes);
    QString envelope = kEnvelope;
    EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), ssl.Enviar(envelope, autoridade.Url(), kAcao));

    // Now it trusts another server's certificate only.
    TestCertificates::Gravar(raizes, TestCertificates::Instancia().servidorOutroNomeCertPem);
    QFile arquivo(raizes);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(arquivo.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    arquivo.close();
    const QString erro = MensagemDe([&] { ssl.Enviar(envelope, autoridade.Url(), kAcao); });
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12045\n"))) << erro.toStdString();
    EXPECT_EQ(1, autoridade.Requisicoes().size());
}

// PKCS#12 bytes are opened once, not at every call, and again when the
// bytes or the password change; the server sees the certificate they hold.
TEST(DFeHttpClientTest, PfxAbertoUmaVezEReabertoQuandoMuda)
{
    TestTaxAuthority autoridade;
    const TestCertificates &certificados = TestCertificates::Instancia();
    DFeHttpClient cliente;
    DFeHttpPedido pedido;
    pedido.url = autoridade.Url();
    pedido.corpo = kEnvelope.toUtf8();
    pedido.arquivoCA = autoridade.ArquivoCA();
    pedido.pfx = certificados.clientePfx;
    pedido.senhaPfx = TestCertificates::kSenha;

    ASSERT_TRUE(cliente.Executar(pedido).ok);
    const DFeContextoCertificadoPtr aberto = cliente.CertificadoDoPfx();
    ASSERT_TRUE(aberto);
    ASSERT_TRUE(cliente.Executar(pedido).ok);
    EXPECT_EQ(aberto, cliente.CertificadoDoPfx());
    EXPECT_EQ(1, autoridade.Conexoes());

    // The same certificate under another password: opened again, on a new
    // connection.
    pedido.senhaPfx = QByteArrayLiteral("outra senha");
    pedido.pfx = DFeCrypt::ExportarPFX(*aberto, pedido.senhaPfx);
    ASSERT_TRUE(cliente.Executar(pedido).ok);
    EXPECT_NE(aberto, cliente.CertificadoDoPfx());
    EXPECT_EQ(2, autoridade.Conexoes());

    pedido.senhaPfx = QByteArrayLiteral("errada");
    const DFeHttpResposta errada = cliente.Executar(pedido);
    EXPECT_FALSE(errada.ok);
    EXPECT_EQ(12185, errada.codigoWindows);
    EXPECT_FALSE(cliente.CertificadoDoPfx());

    // Another certificate: the server sees it (it refuses one of another CA).
    pedido.pfx = certificados.estrangeiroPfx;
    pedido.senhaPfx = TestCertificates::kSenha;
    EXPECT_EQ(12157, cliente.Executar(pedido).codigoWindows);
    EXPECT_TRUE(autoridade.AguardarHandshakesRecusados(1));
    ASSERT_EQ(3, autoridade.Requisicoes().size());
    for (const TestTaxAuthority::Requisicao &requisicao : autoridade.Requisicoes())
        EXPECT_EQ(certificados.clienteSerie, requisicao.serieCertificadoCliente);
}

class DFeEnvioPorThreadTest : public ::testing::Test {
protected:
    void Configurar(TDFeSSL &ssl)
    {
        ssl.SetSSLCryptLib(cryWinCrypt);
        ssl.SetSSLHttpLib(httpWinHttp);
        ssl.SetDadosPFX(TestCertificates::Instancia().clientePfxLegado);
        ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
        ssl.SetArquivoCA(autoridade.ArquivoCA());
        ssl.SetTimeOutPorThread(true);
    }

    TestTaxAuthority autoridade;
};

TEST_F(DFeEnvioPorThreadTest, RespostaErroETempoEsgotado)
{
    TDFeSSL ssl;
    Configurar(ssl);
    ssl.SetTimeOut(2000);
    QString envelope = kEnvelope;
    EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), ssl.Enviar(envelope, autoridade.Url(), kAcao, QString()));
    EXPECT_EQ(QByteArrayLiteral("application/soap+xml; charset=utf-8"), autoridade.Requisicoes().last().Cabecalho("Content-Type"));

    autoridade.FalharPrimeiras(1, {500, QByteArrayLiteral("erro")});
    const QString erro = MensagemDe([&] { ssl.Enviar(envelope, autoridade.Url(), kAcao); });
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro na thread de envio: Erro Interno: 0\nErro HTTP: 500\n"))) << erro.toStdString();

    TestTaxAuthority::Resposta lenta;
    lenta.atrasoMs = 3000;
    autoridade.DefinirResposta(lenta);
    ssl.SetTimeOut(300);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"),
              MensagemDe([&] { ssl.Enviar(envelope, autoridade.Url(), kAcao); }));
    EXPECT_LT(relogio.elapsed(), 1500);

    EXPECT_EQ(QStringLiteral("TDFeSendThread, parâmetros inválidos"),
              MensagemDe([&] { QString vazio; ssl.Enviar(vazio, autoridade.Url(), kAcao); }));
}

TEST_F(DFeEnvioPorThreadTest, EnvioAbandonadoNaoSobreviveAFachada)
{
    TestTaxAuthority::Resposta lenta;
    lenta.atrasoMs = 4000;
    autoridade.DefinirResposta(lenta);
    QElapsedTimer relogio;
    relogio.start();
    {
        auto ssl = std::make_unique<TDFeSSL>();
        Configurar(*ssl);
        ssl->SetTimeOut(200);
        QString envelope = kEnvelope;
        EXPECT_EQ(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"),
                  MensagemDe([&] { ssl->Enviar(envelope, autoridade.Url(), kAcao); }));
        // A second send on the same facade waits for nothing abandoned.
        ssl->SetTimeOutPorThread(false);
        ssl->SetTimeOut(200);
        MensagemDe([&] { ssl->Enviar(envelope, autoridade.Url(), kAcao); });
    }
    EXPECT_LT(relogio.elapsed(), 3000);
}

// TimeOut 0 is the default deadline of 5 seconds, not the absence of one:
// a server dripping bytes is cut after about 5 s, on the direct path and on
// the send thread.
TEST(DFeHttpPrazoPadraoTest, TimeOutZeroTomaOPadraoDeCincoSegundos)
{
    TestTaxAuthority autoridade;
    autoridade.DefinirResposta(Gotejando(200, 500));
    for (const bool porThread : {false, true}) {
        TDFeSSL ssl;
        ConfigurarEnvio(ssl, httpWinHttp, autoridade);
        ssl.SetTimeOutPorThread(porThread);
        ssl.SetTimeOut(0);
        EXPECT_EQ(5000, ssl.TimeOut());
        QElapsedTimer relogio;
        relogio.start();
        QString envelope = kEnvelope;
        const QString erro = MensagemDe([&] { ssl.Enviar(envelope, autoridade.Url(), kAcao); });
        EXPECT_GE(relogio.elapsed(), 4500);
        EXPECT_LT(relogio.elapsed(), 9000);
        EXPECT_TRUE(erro.contains(QLatin1String("12002")) || erro.startsWith(QLatin1String("Timeout")))
            << erro.toStdString();
    }
}

// A download of documents, slow but progressing, has a deadline of its own.
TEST(DFeHttpPrazoPadraoTest, DownloadDeDocumentosTemPrazoProprio)
{
    TestTaxAuthority autoridade;
    autoridade.DefinirResposta(Gotejando(20, 50));
    TDFeSSL ssl;
    ConfigurarEnvio(ssl, httpOpenSSL, autoridade);
    ssl.SetTimeOut(300);
    ssl.SetTimeOutDownload(5000);
    QString envelope = kEnvelope;
    EXPECT_TRUE(MensagemDe([&] { ssl.Enviar(envelope, autoridade.Url(), kAcao); }).startsWith(QLatin1String("Erro Interno: 12002")));
    EXPECT_EQ(QString(20, QLatin1Char('x')), ssl.Enviar(envelope, autoridade.Url(), kAcao, QString(), true));
}

} // namespace

// The trusted chain of the authorities' servers is the system's trusted
// roots, where a shop adds the ICP-Brasil chain with update-ca-certificates
// (which rebuilds the bundle OpenSSL reads). A server whose chain was added
// that way is reached; the same server while its chain is outside them is
// refused. The bundles here are private copies of the system's, named
// through SSL_CERT_FILE as OpenSSL reads it (and an empty SSL_CERT_DIR), so
// that the test needs no root; no file of the program names the chain.
TEST(DFeHttpClientTest, CadeiaAcrescentadaAsRaizesDoSistemaEAlcancada)
{
    TestTaxAuthority autoridade;
    TempDir pasta;
    QByteArray raizesDoSistema;
    QFile sistema(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
    if (sistema.open(QIODevice::ReadOnly))
        raizesDoSistema = sistema.readAll();
    QFile cadeia(autoridade.ArquivoCA());
    ASSERT_TRUE(cadeia.open(QIODevice::ReadOnly));
    for (const char *subpasta : {"sem", "com", "pasta-vazia"})
        ASSERT_TRUE(QDir().mkpath(pasta.file(QString::fromLatin1(subpasta))));
    const QString semCadeia =
        TestCertificates::Gravar(pasta.file(QStringLiteral("sem/ca-certificates.crt")), raizesDoSistema);
    const QString comCadeia = TestCertificates::Gravar(pasta.file(QStringLiteral("com/ca-certificates.crt")),
                                                       raizesDoSistema + '\n' + cadeia.readAll());
    ScopedEnvironmentVariable pastaDoSistema("SSL_CERT_DIR", QFile::encodeName(pasta.file(QStringLiteral("pasta-vazia"))));

    TDFeSSL ssl;
    ConfigurarEnvio(ssl, httpOpenSSL, autoridade);
    ssl.SetArquivoCA(QString());
    QString envelope = kEnvelope;
    {
        ScopedEnvironmentVariable raizes("SSL_CERT_FILE", QFile::encodeName(semCadeia));
        const QString erro = MensagemDe([&] { ssl.Enviar(envelope, autoridade.Url(), kAcao); });
        EXPECT_TRUE(erro.startsWith(QLatin1String("Erro Interno: 12045\n"))) << erro.toStdString();
        EXPECT_TRUE(autoridade.Requisicoes().isEmpty());
    }
    {
        ScopedEnvironmentVariable raizes("SSL_CERT_FILE", QFile::encodeName(comCadeia));
        EXPECT_EQ(QStringLiteral("<retorno>ok</retorno>"), ssl.Enviar(envelope, autoridade.Url(), kAcao));
        EXPECT_EQ(1, autoridade.Requisicoes().size());
    }
}
