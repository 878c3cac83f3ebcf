/*
 * Request/response clients that turn their public settings into one DFeHttpPedido, post it on a
 * private DFeHttpClient, and copy the status and the Windows error code back into HTTPResultCode
 * and InternalErrorCode. The subclasses differ only in how a failed answer becomes
 * EFiscalWinReqResp. The WinHTTP client reports the step that failed, and the WinINet client uses
 * a single text that also covers an empty body. The base Execute only raises, so each usable
 * client overrides it.
 */
#include "fiscal/dfe/DFeHttpReqResp.h"

TFiscalWinReqResp::TFiscalWinReqResp() = default;

TFiscalWinReqResp::~TFiscalWinReqResp() = default;

QString TFiscalWinReqResp::FormatarErro(int codigo) const
{
    QString texto = QStringLiteral("Erro: ") + QString::number(codigo);
    const QString descricao = DescricaoErroWindows(codigo);
    if (!descricao.isEmpty())
        texto += QStringLiteral(" - ") + descricao;
    return texto;
}

void TFiscalWinReqResp::Execute(const QByteArray &dados, QByteArray &resposta)
{
    // Stores the bytes in Dados so that MontarPedido sends them; the virtual Execute then runs the
    // subclass's version.
    Dados = dados;
    Execute(resposta);
}

void TFiscalWinReqResp::Execute(QByteArray &)
{
    throw EFiscalWinReqResp(QStringLiteral("Metodo \"Execute\" não implementado em ") + NomeClasse());
}

void TFiscalWinReqResp::Abortar()
{
    m_cliente.Abortar();
}

DFeHttpPedido TFiscalWinReqResp::MontarPedido(const QByteArray &agente) const
{
    DFeHttpPedido pedido;
    pedido.url = URL;
    pedido.corpo = Dados;
    pedido.agente = agente;
    pedido.timeOutMs = TimeOut;
    pedido.tamanhoMaximoResposta = TamanhoMaximoResposta;
    pedido.proxyHost = ProxyHost;
    pedido.proxyPort = ProxyPort;
    pedido.proxyUser = ProxyUser;
    pedido.proxyPass = ProxyPass.toUtf8();
    pedido.sslType = SSLType;
    pedido.certificado = ContextoCertificado;
    pedido.arquivoCA = ArquivoCA;
    // The default MIME type of the facade already names the charset.
    const QString tipo = MimeType.contains(QLatin1String("charset="), Qt::CaseInsensitive)
        ? MimeType
        : MimeType + QStringLiteral("; charset=") + Charset;
    pedido.cabecalhos << (QStringLiteral("Content-Type: ") + tipo).toUtf8()
                      << (QStringLiteral("Accept-Charset: ") + Charset).toUtf8();
    if (!SoapAction.isEmpty())
        pedido.cabecalhos << (QStringLiteral("SOAPAction: \"") + SoapAction + QLatin1Char('"')).toUtf8();
    return pedido;
}

DFeHttpResposta TFiscalWinReqResp::Postar(const DFeHttpPedido &pedido)
{
    DFeHttpResposta resposta = m_cliente.Executar(pedido);
    // Both codes are stored even on failure, so the subclass's Execute can format them into its
    // message.
    InternalErrorCode = resposta.codigoWindows;
    HTTPResultCode = resposta.status;
    return resposta;
}

void TFiscalWinHTTPReqResp::Execute(QByteArray &resposta)
{
    resposta.clear();
    const DFeHttpResposta r = Postar(MontarPedido(QByteArrayLiteral("WinHTTP Fiscal/1.0")));
    if (!r.ok) {
        switch (r.etapa) {
        case DFeHttpEtapa::Abortado:
            throw EFiscalWinReqResp(QStringLiteral("Conexão foi abortada"));
        case DFeHttpEtapa::Conexao:
            throw EFiscalWinReqResp(QStringLiteral("Falha ao conectar no Host. Erro:") + FormatarErro(InternalErrorCode));
        case DFeHttpEtapa::Recebimento:
            throw EFiscalWinReqResp(QStringLiteral("Falha Recebendo Dados. Erro:") + FormatarErro(InternalErrorCode));
        // Nenhuma and Envio both land here, as a send failure.
        default:
            throw EFiscalWinReqResp(QStringLiteral("Falha no Envio da Requisição.\n") + FormatarErro(InternalErrorCode));
        }
    }
    resposta = r.corpo;
}

void TFiscalWinINetReqResp::Execute(QByteArray &resposta)
{
    resposta.clear();
    const DFeHttpResposta r = Postar(MontarPedido(QByteArrayLiteral("Fiscal SOAP 1.2 Client/1.0")));
    // An answer with no body fails even when the transport succeeded; the HTTP status is not
    // checked here.
    if (!r.ok || r.corpo.isEmpty())
        throw EFiscalWinReqResp(QStringLiteral("Erro: Requisição não enviada.\n") + FormatarErro(InternalErrorCode));
    resposta = r.corpo;
}
