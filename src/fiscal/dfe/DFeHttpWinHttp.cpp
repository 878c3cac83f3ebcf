/*
 * HTTPS strategy that drives a TFiscalWinReqResp client chosen once in the constructor.
 * ConfigurarHTTP copies the URL, the SOAP action and the MIME type, plus the facade's certificate,
 * proxy, time-out, size bound and CA file, into the client's fields. EnviarConfigurado then runs
 * the client and reads the status and the error code back from it.
 */
#include "fiscal/dfe/DFeHttpWinHttp.h"

#include "fiscal/dfe/DFeHttpReqResp.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

TDFeHttpWinHttp::TDFeHttpWinHttp(TDFeSSL &ssl) : TDFeSSLHttpClass(ssl)
{
    if (ssl.SSLHttpLib() == httpWinINet)
        m_cliente = std::make_unique<TFiscalWinINetReqResp>();
    else
        m_cliente = std::make_unique<TFiscalWinHTTPReqResp>();
}

TDFeHttpWinHttp::~TDFeHttpWinHttp() = default;

int TDFeHttpWinHttp::CodigoRespostaHTTP()
{
    return m_cliente->HTTPResultCode;
}

int TDFeHttpWinHttp::CodigoErroInterno()
{
    return m_cliente->InternalErrorCode;
}

void TDFeHttpWinHttp::ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType)
{
    // Clears an earlier abort before the new request is set up.
    m_cliente->Rearmar();
    m_cliente->ContextoCertificado = m_ssl.UseCertificateHTTP() ? m_ssl.ObterContextoCertificado() : nullptr;
    m_cliente->SSLType = m_ssl.SSLType();
    m_cliente->ProxyHost = m_ssl.ProxyHost();
    m_cliente->ProxyPort = m_ssl.ProxyPort();
    m_cliente->ProxyUser = m_ssl.ProxyUser();
    m_cliente->ProxyPass = m_ssl.ProxyPass();
    m_cliente->TimeOut = m_ssl.PrazoDoEnvio();
    m_cliente->TamanhoMaximoResposta = m_ssl.TamanhoMaximoResposta();
    m_cliente->ArquivoCA = m_ssl.ArquivoCA();
    m_cliente->URL = URL;
    m_cliente->SoapAction = SoapAction;
    m_cliente->MimeType = MimeType;
}

QString TDFeHttpWinHttp::EnviarConfigurado(const QString &ConteudoXML)
{
    QByteArray resposta;
    QString falha;
    bool ok = true;
    try {
        m_cliente->Execute(ConteudoXML.toUtf8(), resposta);
        // A client that returned normally still fails when its status is outside 200 to 202; in
        // that case falha stays empty.
        ok = m_cliente->HTTPResultCode >= 200 && m_cliente->HTTPResultCode <= 202;
    } catch (const Exception &e) {
        ok = false;
        falha = e.message();
    }
    if (!ok)
        throw EFiscalDFeException(TextoFalhaEnvio(CodigoErroInterno(), CodigoRespostaHTTP(), m_cliente->URL, falha));
    return QString::fromUtf8(resposta);
}

void TDFeHttpWinHttp::Abortar()
{
    m_cliente->Abortar();
}
