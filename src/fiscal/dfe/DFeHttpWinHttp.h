#pragma once

#include "fiscal/dfe/DFeSSLHttpClass.h"

#include <memory>

class TFiscalWinReqResp;

// HTTPS strategy of the system HTTP stacks: the WinINet client when the
// facade chose httpWinINet, else the WinHTTP client.
class TDFeHttpWinHttp : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpWinHttp(TDFeSSL &ssl);
    ~TDFeHttpWinHttp() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeHttpWinHttp"); }
    int CodigoRespostaHTTP() override;
    int CodigoErroInterno() override;
    void ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType) override;
    QString EnviarConfigurado(const QString &ConteudoXML) override;
    void Abortar() override;

private:
    std::unique_ptr<TFiscalWinReqResp> m_cliente;
};
