#pragma once

#include "fiscal/dfe/DFeSSLTypes.h"
#include "fiscal/dfe/fscConversao.h"

#include <QString>

class IniFile;
class TConfiguracoes;

// General behaviour of a fiscal component: the security strategies (with
// their presets), the emission form, saving of the call payloads and the
// options that the XML writers take.
class TGeralConf {
public:
    explicit TGeralConf(TConfiguracoes &AOwner);
    virtual ~TGeralConf();
    TGeralConf(const TGeralConf &) = delete;
    TGeralConf &operator=(const TGeralConf &) = delete;

    static QString FormatoAlertaPadrao();

    // Setting a preset applies its triple to the three libraries (libCustom
    // changes nothing); setting a library recomputes the preset.
    TSSLLib SSLLib() const { return m_sslLib; }
    void SetSSLLib(TSSLLib AValue);
    TSSLCryptLib SSLCryptLib() const { return m_sslCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib AValue);
    TSSLHttpLib SSLHttpLib() const { return m_sslHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib AValue);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_sslXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib AValue);

    TfscTipoEmissao FormaEmissao = TfscTipoEmissao::teNormal;
    // 1 for teNormal up to 9 for teOffLine.
    int FormaEmissaoCodigo() const;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    // The stored format when it holds a placeholder, else the default.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString &AValue) { m_formatoAlerta = AValue; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;
    // Largest XML that the signer, the verifier and the validator take, in
    // bytes (0 or less: kTamanhoMaximoPadrao); the facade never goes below
    // the bound on HTTPS answers.
    qint64 TamanhoMaximoXML() const { return m_tamanhoMaximoXML; }
    void SetTamanhoMaximoXML(qint64 AValue);

    virtual void Assign(const TGeralConf &Origem);
    virtual void GravarIni(IniFile &AIni) const;
    virtual void LerIni(const IniFile &AIni);

protected:
    TConfiguracoes &m_owner;

private:
    void AtualizarSSLLibAutomaticamente();

    TSSLLib m_sslLib = libNone;
    TSSLCryptLib m_sslCryptLib = cryNone;
    TSSLHttpLib m_sslHttpLib = httpNone;
    TSSLXmlSignLib m_sslXmlSignLib = xsNone;
    bool m_aplicandoPreset = false;
    QString m_formatoAlerta;
    qint64 m_tamanhoMaximoXML = kTamanhoMaximoPadrao;
};
