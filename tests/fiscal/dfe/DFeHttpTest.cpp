#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSSLHttpClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include "support/Excecoes.h"
#include "support/QtGTest.h"
#include "support/TestCertificates.h"
#include "support/TestTaxAuthority.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

const QString kEnvelope = QStringLiteral(
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeDadosMsg>ação</nfeDadosMsg></soap12:Body></soap12:Envelope>");
const QString kAcao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");

class DFeHttpTest : public ::testing::TestWithParam<TSSLHttpLib> {
protected:
    void Configurar(TDFeSSL &ssl, const QByteArray &pfx = TestCertificates::Instancia().clientePfx)
    {
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLHttpLib(GetParam());
        ssl.SetDadosPFX(pfx);
        ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
        ssl.SetArquivoCA(autoridade.ArquivoCA());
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

TEST_P(DFeHttpTest, TempoEsgotadoAbaixoDeUmSegundo)
{
    TDFeSSL ssl;
    Configurar(ssl);
    ssl.SetTimeOut(300);
    TestTaxAuthority::Resposta lenta;
    lenta.atrasoMs = 6000;
    autoridade.DefinirResposta(lenta);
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

INSTANTIATE_TEST_SUITE_P(Estrategias, DFeHttpTest, ::testing::Values(httpWinHttp, httpWinINet, httpOpenSSL, httpIndy));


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

} // namespace
