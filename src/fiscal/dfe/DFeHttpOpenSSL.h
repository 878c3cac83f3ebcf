#pragma once

#include "fiscal/dfe/DFeHttpClient.h"
#include "fiscal/dfe/DFeSSLHttpClass.h"

// HTTPS strategy that presents the certificate as PKCS#12 bytes with the
// facade's password (the crypt strategy's PFX data).
class TDFeHttpOpenSSL : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpOpenSSL(TDFeSSL &ssl);
    ~TDFeHttpOpenSSL() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeHttpOpenSSL"); }
    int CodigoRespostaHTTP() override { return m_status; }
    int CodigoErroInterno() override { return m_erroInterno; }
    void ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType) override;
    QString EnviarConfigurado(const QString &ConteudoXML) override;
    void Abortar() override { m_cliente.Abortar(); }

private:
    DFeHttpClient m_cliente;
    DFeHttpPedido m_pedido;
    int m_status = 0;
    int m_erroInterno = 0;
};
