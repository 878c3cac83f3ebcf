/*
 * Posts SOAP XML through the shared HTTPS client and presents the client certificate as the crypt
 * strategy's PKCS#12 bytes with the facade's password. ConfigurarHTTP builds the request.
 * EnviarConfigurado sends it, keeps the status and the Windows error code, and raises
 * EFiscalDFeException on a failure or on a status outside 200 to 202. The copy of the password
 * held in the request is wiped before it is replaced and on destruction.
 */
#include "fiscal/dfe/DFeHttpOpenSSL.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeSSLCryptClass.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QUrl>

#include <openssl/crypto.h>

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL &ssl) : TDFeSSLHttpClass(ssl) {}

TDFeHttpOpenSSL::~TDFeHttpOpenSSL()
{
    ApagarSegredo(m_pedido.senhaPfx);
}

void TDFeHttpOpenSSL::ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType)
{
    m_cliente.Rearmar();
    // LT_SSHv2 is refused before anything else is set up, and the message names the OpenSSL
    // version in use.
    if (m_ssl.SSLType() == LT_SSHv2)
        throw EFiscalDFeException(QStringLiteral("%1, não suporta %2")
                                      .arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)),
                                           NomeSSLType(m_ssl.SSLType())));
    // Wipes the previous password before the assignment below drops that buffer.
    ApagarSegredo(m_pedido.senhaPfx);
    m_pedido = PedidoDaFachada(URL, QByteArrayLiteral("Synapse OpenSSL Fiscal/1.0"));
    if (m_ssl.UseCertificateHTTP()) {
        m_pedido.pfx = m_ssl.SSLCryptClass().ObterDadosPFX();
        m_pedido.senhaPfx = m_ssl.SenhaUtf8();
    }
    m_pedido.cabecalhos << (QStringLiteral("Content-Type: ") + MimeType).toUtf8();
    // The Host header carries the host alone, without the port.
    m_pedido.cabecalhos << (QStringLiteral("Host: ") + QUrl(URL).host()).toUtf8();
    if (!SoapAction.isEmpty())
        m_pedido.cabecalhos << (QStringLiteral("SOAPAction: \"") + SoapAction + QLatin1Char('"')).toUtf8();
}

QString TDFeHttpOpenSSL::EnviarConfigurado(const QString &ConteudoXML)
{
    m_pedido.corpo = ConteudoXML.toUtf8();
    const DFeHttpResposta resposta = m_cliente.Executar(m_pedido);
    m_status = resposta.status;
    m_erroInterno = resposta.codigoWindows;
    if (!resposta.ok || m_status < 200 || m_status > 202)
        throw EFiscalDFeException(TextoFalhaEnvio(m_erroInterno, m_status, m_pedido.url, resposta.erro));
    return QString::fromUtf8(resposta.corpo);
}
