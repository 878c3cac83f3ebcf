#pragma once

#include <QString>

#include <memory>

class IniFile;
class TArquivosConf;
class TCertificadosConf;
class TDFeSSL;
class TFiscalComponent;
class TFiscalDFe;
class TGeralConf;
class TRespTecConf;
class TWebServicesConf;

// The settings tree of a fiscal component: general behaviour, endpoint
// access, certificate, files and folders, and the technical-responsible
// credentials. Settings that the security facade needs are forwarded to the
// owner's TDFeSSL the moment they are set, so the facade never reads the tree.
//
// The five branches are made through the virtual Create...Conf operations
// the first time any branch is reached (a derived tree overrides them to make
// its own branches), in the order Geral, WebServices, Certificados,
// Arquivos, RespTec.
//
// INI persistence: secrets (the certificate's bytes and password, the proxy
// password) are written only when ChaveCripto is set, encrypted with it
// (DFeCifraSegredo.h); without it they are left out of the file. Files that
// the tree writes by name are readable by their owner only.
class TConfiguracoes {
public:
    // AOwner may be null; anything other than a TFiscalDFe raises
    // EFiscalDFeException "Owner de TConfiguracoes deve ser do tipo TFiscalDFe".
    explicit TConfiguracoes(TFiscalComponent *AOwner = nullptr);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes &) = delete;
    TConfiguracoes &operator=(const TConfiguracoes &) = delete;

    QString Name;
    // INI section of the document kind; empty in the base tree, where the
    // kind-specific keys are neither written nor read.
    QString SessaoIni;
    // Passphrase of the secrets in the INI file; empty: secrets stay out.
    QString ChaveCripto;

    TGeralConf &Geral() const;
    TWebServicesConf &WebServices() const;
    TCertificadosConf &Certificados() const;
    TArquivosConf &Arquivos() const;
    TRespTecConf &RespTec() const;

    TFiscalDFe *Owner() const { return m_owner; }
    // The owner's security facade, null without an owner.
    TDFeSSL *SSL() const;

    virtual void Assign(const TConfiguracoes &Origem);
    virtual void GravarIni(IniFile &AIni) const;
    virtual void LerIni(const IniFile &AIni);
    // Writes the settings into the named file (created readable and writable
    // by its owner only; an existing file is restricted the same way).
    void GravarIni(const QString &NomeArquivo) const;
    void LerIni(const QString &NomeArquivo);

protected:
    virtual std::unique_ptr<TGeralConf> CreateGeralConf();
    virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf();
    virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf();
    virtual std::unique_ptr<TArquivosConf> CreateArquivosConf();
    virtual std::unique_ptr<TRespTecConf> CreateRespTecConf();

private:
    void GarantirRamos() const;

    TFiscalDFe *m_owner = nullptr;
    mutable bool m_criandoRamos = false;
    mutable std::unique_ptr<TGeralConf> m_geral;
    mutable std::unique_ptr<TWebServicesConf> m_webServices;
    mutable std::unique_ptr<TCertificadosConf> m_certificados;
    mutable std::unique_ptr<TArquivosConf> m_arquivos;
    mutable std::unique_ptr<TRespTecConf> m_respTec;
};
