#pragma once

#include "fiscal/dfe/DFeHttpClient.h"
#include "fiscal/dfe/DFeSSLHttpClass.h"

// HTTPS strategy of the platform's SOAP transport: the MIME type goes out as
// given, the client certificate is the loaded certificate, and the HTTP
// status is not reported (always 0).
class TDFeHttpIndy : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpIndy(TDFeSSL &ssl);
    ~TDFeHttpIndy() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeHttpIndy"); }
    int CodigoRespostaHTTP() override { return 0; }
    int CodigoErroInterno() override { return m_erroInterno; }
    void ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType) override;
    QString EnviarConfigurado(const QString &ConteudoXML) override;
    void Abortar() override { m_cliente.Abortar(); }

private:
    DFeHttpClient m_cliente;
    DFeHttpPedido m_pedido;
    int m_erroInterno = 0;
};
