#pragma once

#include "fiscal/dfe/DFeSSLCryptClass.h"

// Certificate and hashing strategy on OpenSSL: works only on PFX data (a
// file or bytes) opened with the facade's password.
class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL &ssl);
    ~TDFeOpenSSL() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeOpenSSL"); }
    DFeContextoCertificadoPtr ObterContextoCertificado() override;
    QByteArray CalcHash(QIODevice *stream, TSSLDgst digest, bool assina) override;
    bool ValidarHash(QIODevice *stream, TSSLDgst digest, bool assinado, const QByteArray &hash) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const QString &derBase64) override;

private:
    DFeCrypt::DigestPtr Digest(TSSLDgst digest) const;

    DFeContextoCertificadoPtr m_contexto;
};
