/*
 * Posts SOAP XML through the shared HTTPS client. ConfigurarHTTP must run first: it builds the
 * request with the loaded certificate and the headers. EnviarConfigurado then fills in the body,
 * sends the request and turns a transport failure, or a status outside 200 to 202, into
 * EFiscalDFeException.
 */
#include "fiscal/dfe/DFeHttpIndy.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

TDFeHttpIndy::TDFeHttpIndy(TDFeSSL &ssl) : TDFeSSLHttpClass(ssl) {}

TDFeHttpIndy::~TDFeHttpIndy() = default;

void TDFeHttpIndy::ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType)
{
    // Clears any earlier Abortar so that the new configuration can be sent.
    m_cliente.Rearmar();
    m_pedido = PedidoDaFachada(URL, QByteArrayLiteral("Fiscal SOAP 1.2 Client/1.0"));
    m_pedido.certificado = m_ssl.UseCertificateHTTP() ? m_ssl.ObterContextoCertificado() : nullptr;
    m_pedido.cabecalhos << (QStringLiteral("Content-Type: ") + MimeType).toUtf8();
    if (!SoapAction.isEmpty())
        m_pedido.cabecalhos << (QStringLiteral("SOAPAction: \"") + SoapAction + QLatin1Char('"')).toUtf8();
}

QString TDFeHttpIndy::EnviarConfigurado(const QString &ConteudoXML)
{
    m_pedido.corpo = ConteudoXML.toUtf8();
    const DFeHttpResposta resposta = m_cliente.Executar(m_pedido);
    m_erroInterno = resposta.codigoWindows;
    QString falha;
    // A transport failure keeps the client's own text. Only a successful exchange with another
    // status gets "HTTP <status>"; for example, 404 gives "HTTP 404".
    if (!resposta.ok)
        falha = resposta.erro;
    else if (resposta.status < 200 || resposta.status > 202)
        falha = QStringLiteral("HTTP ") + QString::number(resposta.status);
    if (!falha.isEmpty())
        throw EFiscalDFeException(TextoFalhaEnvio(m_erroInterno, CodigoRespostaHTTP(), m_pedido.url, falha));
    return QString::fromUtf8(resposta.corpo);
}
