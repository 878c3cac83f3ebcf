#pragma once

#include "fiscal/dfe/DFeHttpClient.h"
#include "platform/base/Exception.h"

#include <QByteArray>
#include <QString>

// Failure of a request/response client.
class EFiscalWinReqResp : public Exception {
public:
    explicit EFiscalWinReqResp(const QString &message) : Exception(message) {}
};

// Small request/response client with the settings and the visible behaviour
// of the system HTTP stacks that the fiscal layer posts through (headers,
// time-outs, proxy, error codes and texts); both run on the shared HTTPS
// client.
class TFiscalWinReqResp {
public:
    TFiscalWinReqResp();
    virtual ~TFiscalWinReqResp();

    DFeContextoCertificadoPtr ContextoCertificado; // none: no client certificate
    QString SoapAction;                            // empty: no SOAPAction header
    QString MimeType = QStringLiteral("application/soap+xml");
    QString Charset = QStringLiteral("utf-8");
    QByteArray Dados;
    QString ProxyHost;
    QString ProxyPass;
    QString ProxyPort;
    QString ProxyUser;
    TSSLType SSLType = LT_all;
    int TimeOut = kTimeOutPadraoMs; // ms, the whole request; 0 or less: the default
    qint64 TamanhoMaximoResposta = kTamanhoMaximoPadrao; // bytes; 0 or less: the default
    QString URL;
    QString ArquivoCA;
    int InternalErrorCode = 0;
    int HTTPResultCode = 0;

    // "Erro: " + code, then " - " and its description when there is one.
    virtual QString FormatarErro(int codigo) const;
    void Execute(const QByteArray &dados, QByteArray &resposta);
    virtual void Execute(QByteArray &resposta);
    virtual void Abortar();
    void Rearmar() { m_cliente.Rearmar(); }

protected:
    virtual QString NomeClasse() const { return QStringLiteral("TFiscalWinReqResp"); }
    DFeHttpPedido MontarPedido(const QByteArray &agente) const;
    DFeHttpResposta Postar(const DFeHttpPedido &pedido);

private:
    DFeHttpClient m_cliente;
};

// The WinHTTP client: fails at the step that failed ("Falha ao conectar no
// Host. Erro:", "Falha no Envio da Requisição.", "Falha Recebendo Dados.
// Erro:", "Conexão foi abortada").
class TFiscalWinHTTPReqResp : public TFiscalWinReqResp {
public:
    void Execute(QByteArray &resposta) override;
    using TFiscalWinReqResp::Execute;

protected:
    QString NomeClasse() const override { return QStringLiteral("TFiscalWinHTTPReqResp"); }
};

// The WinINet client: any failure, and an empty answer, read
// "Erro: Requisição não enviada." with the formatted error.
class TFiscalWinINetReqResp : public TFiscalWinReqResp {
public:
    void Execute(QByteArray &resposta) override;
    using TFiscalWinReqResp::Execute;

protected:
    QString NomeClasse() const override { return QStringLiteral("TFiscalWinINetReqResp"); }
};
