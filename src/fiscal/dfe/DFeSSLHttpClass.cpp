/*
 * Implements the base HTTPS strategy: Enviar configures the request, then posts it through
 * EnviarConfigurado, and the base refuses both steps with an error naming the method and
 * NomeClasse. Transports build their request from PedidoDaFachada, which copies the facade's
 * settings at configuration time.
 */
#include "fiscal/dfe/DFeSSLHttpClass.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL &ssl) : m_ssl(ssl) {}

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

void TDFeSSLHttpClass::NaoImplementado(const char *metodo) const
{
    throw EFiscalDFeException(QStringLiteral("Método \"") + QString::fromLatin1(metodo)
                              + QStringLiteral("\" não implementado em: ") + NomeClasse());
}

void TDFeSSLHttpClass::ConfigurarHTTP(const QString &, const QString &, const QString &)
{
    NaoImplementado("ConfigurarHTTP");
}

QString TDFeSSLHttpClass::Enviar(const QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                                 const QString &MimeType)
{
    ConfigurarHTTP(URL, SoapAction, MimeType);
    return EnviarConfigurado(ConteudoXML);
}

QString TDFeSSLHttpClass::EnviarConfigurado(const QString &)
{
    NaoImplementado("Enviar");
}

QString TDFeSSLHttpClass::TextoFalhaEnvio(int erroInterno, int statusHttp, const QString &URL, const QString &falha)
{
    // For erroInterno 5, status 0 and URL u, the text is "Erro Interno: 5\nErro HTTP: 0\nURL:
    // u\n", followed by the failure detail.
    return QStringLiteral("Erro Interno: %1\nErro HTTP: %2\nURL: %3\n").arg(erroInterno).arg(statusHttp).arg(URL) + falha;
}

DFeHttpPedido TDFeSSLHttpClass::PedidoDaFachada(const QString &URL, const QByteArray &agente) const
{
    DFeHttpPedido pedido;
    pedido.url = URL;
    pedido.agente = agente;
    pedido.sslType = m_ssl.SSLType();
    // PrazoDoEnvio is read here, so a request configured during a download send carries
    // TimeOutDownload.
    pedido.timeOutMs = m_ssl.PrazoDoEnvio();
    pedido.tamanhoMaximoResposta = m_ssl.TamanhoMaximoResposta();
    pedido.proxyHost = m_ssl.ProxyHost();
    pedido.proxyPort = m_ssl.ProxyPort();
    pedido.proxyUser = m_ssl.ProxyUser();
    // The scrambled proxy password is read back and stored in the request as UTF-8 bytes.
    pedido.proxyPass = m_ssl.ProxyPass().toUtf8();
    pedido.arquivoCA = m_ssl.ArquivoCA();
    return pedido;
}
