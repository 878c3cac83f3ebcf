#pragma once

#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/DFeSSLTypes.h"

#include <QByteArray>
#include <QString>

class QIODevice;
class TDFeSSL;

// Certificate and hashing strategy of the security facade: loads the
// company's certificate, describes it, lists a store, lets the user pick a
// certificate, hashes and signs. The base class loads nothing and refuses
// the operations it cannot do, naming them and the class.
class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL &ssl);
    virtual ~TDFeSSLCryptClass();
    TDFeSSLCryptClass(const TDFeSSLCryptClass &) = delete;
    TDFeSSLCryptClass &operator=(const TDFeSSLCryptClass &) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLCryptClass"); }

    // The loaded certificate with its key, as transports and signers use it.
    virtual DFeContextoCertificadoPtr ObterContextoCertificado();
    // PKCS#12 bytes of the loaded certificate (protected by the facade's Senha).
    virtual QByteArray ObterDadosPFX();
    virtual void LimparCertificado();
    // Digest of the stream, or its RSA signature with the certificate's key.
    virtual QByteArray CalcHash(QIODevice *stream, TSSLDgst digest, bool assina);
    virtual bool ValidarHash(QIODevice *stream, TSSLDgst digest, bool assinado, const QByteArray &hash);
    virtual void CarregarCertificado();
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QString &derBase64);

    void CarregarCertificadoSeNecessario();
    bool CertificadoLido() const { return m_carregado; }
    QString GetCertRazaoSocial();
    QString GetCertCNPJ();
    QDateTime GetCertDataVencimento();

    TDadosCertificado &DadosCertificado() { return m_dados; }
    TListaCertificados &ListaCertificados() { return m_lista; }
    TDFeSSL &SSL() const { return m_ssl; }

    // Changes each time a certificate is loaded or unloaded, so that a signer
    // may keep a key it derived from the loaded certificate until then.
    quint64 Geracao() const { return m_geracao; }

protected:
    [[noreturn]] void NaoSuportado(const char *operacao) const;
    void MarcarCarregado();
    void MarcarDescarregado();

    // Loads a public certificate (base64 DER) into the context and the
    // description; false when it does not parse.
    bool LerCertificadoPublico(const QString &derBase64, DFeCrypt::FormaSerie forma, DFeContextoCertificadoPtr &contexto);

    // Hashing and signing shared by the strategies that hold an OpenSSL key.
    QByteArray HashOpenSSL(QIODevice *stream, const EVP_MD *digest, bool assina);
    bool ValidarHashOpenSSL(QIODevice *stream, const EVP_MD *digest, bool assinado, const QByteArray &hash);

    TDFeSSL &m_ssl;
    TDadosCertificado m_dados;
    TListaCertificados m_lista;

private:
    bool m_carregado = false;
    quint64 m_geracao = 0;
};
