#pragma once

#include "fiscal/dfe/DFeSSLCryptClass.h"

class DFeCertStore;

// Certificate and hashing strategy of the user's certificate store: loads a
// certificate from PFX bytes, a PFX file, or the store by serial number, and
// lets the user pick one of the store through the registered picker window.
class TDFeWinCrypt : public TDFeSSLCryptClass {
public:
    explicit TDFeWinCrypt(TDFeSSL &ssl);
    ~TDFeWinCrypt() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeWinCrypt"); }
    DFeContextoCertificadoPtr ObterContextoCertificado() override;
    QByteArray ObterDadosPFX() override;
    QByteArray CalcHash(QIODevice *stream, TSSLDgst digest, bool assina) override;
    bool ValidarHash(QIODevice *stream, TSSLDgst digest, bool assinado, const QByteArray &hash) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    QString SelecionarCertificado() override;
    void LerCertificadosStore() override;
    bool CarregarCertificadoPublico(const QString &derBase64) override;

protected:
    DFeCertStore AbrirStore() const;
    // Shows the registered picker over the store; gives the chosen serial.
    QString MostrarSeletor(const QString &titulo, const QString &texto);

private:
    DFeCrypt::DigestPtr Digest(TSSLDgst digest) const;

    DFeContextoCertificadoPtr m_contexto;
    QByteArray m_dadosPFX;
};
