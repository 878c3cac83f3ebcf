#pragma once

#include "fiscal/dfe/DFeCryptUtil.h"

#include <QByteArray>
#include <QString>

class IniFile;
class TConfiguracoes;

// The company's certificate: a PFX file, PFX bytes or the serial number of
// a certificate of a store, with its password; every change is forwarded to
// the owner's security facade.
class TCertificadosConf {
public:
    explicit TCertificadosConf(TConfiguracoes &AOwner);
    virtual ~TCertificadosConf();
    TCertificadosConf(const TCertificadosConf &) = delete;
    TCertificadosConf &operator=(const TCertificadosConf &) = delete;

    const QString &ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString &AValue);
    const QByteArray &DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray &AValue);
    // Kept without blanks, in upper case.
    const QString &NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString &AValue);
    // Kept scrambled in memory.
    QString Senha() const { return m_senha.Valor(); }
    void SetSenha(const QString &AValue);
    // Refuse to send with an expired certificate.
    bool VerificarValidade = true;

    // True when any of the three ways names a certificate.
    bool CertificadoConfigurado() const;

    virtual void Assign(const TCertificadosConf &Origem);
    virtual void GravarIni(IniFile &AIni) const;
    virtual void LerIni(const IniFile &AIni);

protected:
    TConfiguracoes &m_owner;

private:
    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_numeroSerie;
    DFeSegredo m_senha;
};
