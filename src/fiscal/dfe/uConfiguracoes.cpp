/*
 * Owns the five settings branches and builds them on first use through the Create* factories.
 * Every branch accessor calls GarantirRamos first. Assign, GravarIni and LerIni walk the branches
 * in one fixed order: Geral, WebServices, Certificados, Arquivos, RespTec. The owner, when given,
 * must be a TFiscalDFe and supplies the SSL facade that the branches forward changes to; without
 * an owner SSL() is null.
 */
#include "fiscal/dfe/uConfiguracoes.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uRespTecConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "platform/base/IniFile.h"

#include <QFile>

TConfiguracoes::TConfiguracoes(TFiscalComponent *AOwner)
{
    // A null owner is accepted; an owner of any other type throws EFiscalDFeException.
    if (AOwner) {
        m_owner = dynamic_cast<TFiscalDFe *>(AOwner);
        if (!m_owner)
            throw EFiscalDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TFiscalDFe"));
    }
}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::GarantirRamos() const
{
    // m_geral is the first branch built, so once it is set creation has already run.
    // m_criandoRamos stops a second creation when an accessor is reached while the factories are
    // still running.
    if (m_geral || m_criandoRamos)
        return;
    m_criandoRamos = true;
    // const_cast lets the const accessors build the branches on first use; the members assigned
    // here must be mutable.
    auto *self = const_cast<TConfiguracoes *>(this);
    m_geral = self->CreateGeralConf();
    m_webServices = self->CreateWebServicesConf();
    m_certificados = self->CreateCertificadosConf();
    m_arquivos = self->CreateArquivosConf();
    m_respTec = self->CreateRespTecConf();
    m_criandoRamos = false;
}

TGeralConf &TConfiguracoes::Geral() const
{
    GarantirRamos();
    return *m_geral;
}

TWebServicesConf &TConfiguracoes::WebServices() const
{
    GarantirRamos();
    return *m_webServices;
}

TCertificadosConf &TConfiguracoes::Certificados() const
{
    GarantirRamos();
    return *m_certificados;
}

TArquivosConf &TConfiguracoes::Arquivos() const
{
    GarantirRamos();
    return *m_arquivos;
}

TRespTecConf &TConfiguracoes::RespTec() const
{
    GarantirRamos();
    return *m_respTec;
}

TDFeSSL *TConfiguracoes::SSL() const
{
    // The facade is read from the owner's m_ssl and is null without an owner.
    return m_owner ? m_owner->m_ssl.get() : nullptr;
}

std::unique_ptr<TGeralConf> TConfiguracoes::CreateGeralConf()
{
    return std::make_unique<TGeralConf>(*this);
}

std::unique_ptr<TWebServicesConf> TConfiguracoes::CreateWebServicesConf()
{
    return std::make_unique<TWebServicesConf>(*this);
}

std::unique_ptr<TCertificadosConf> TConfiguracoes::CreateCertificadosConf()
{
    return std::make_unique<TCertificadosConf>(*this);
}

std::unique_ptr<TArquivosConf> TConfiguracoes::CreateArquivosConf()
{
    return std::make_unique<TArquivosConf>(*this);
}

std::unique_ptr<TRespTecConf> TConfiguracoes::CreateRespTecConf()
{
    return std::make_unique<TRespTecConf>(*this);
}

void TConfiguracoes::Assign(const TConfiguracoes &Origem)
{
    Geral().Assign(Origem.Geral());
    WebServices().Assign(Origem.WebServices());
    Certificados().Assign(Origem.Certificados());
    Arquivos().Assign(Origem.Arquivos());
    RespTec().Assign(Origem.RespTec());
}

void TConfiguracoes::GravarIni(IniFile &AIni) const
{
    Geral().GravarIni(AIni);
    WebServices().GravarIni(AIni);
    Certificados().GravarIni(AIni);
    Arquivos().GravarIni(AIni);
    RespTec().GravarIni(AIni);
    // After writing, the file is limited to owner read and write, as it can hold the encrypted PFX
    // and password.
    if (!AIni.FileName().isEmpty() && QFile::exists(AIni.FileName()))
        QFile::setPermissions(AIni.FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TConfiguracoes::LerIni(const IniFile &AIni)
{
    Geral().LerIni(AIni);
    WebServices().LerIni(AIni);
    Certificados().LerIni(AIni);
    Arquivos().LerIni(AIni);
    RespTec().LerIni(AIni);
}

void TConfiguracoes::GravarIni(const QString &NomeArquivo) const
{
    IniFile::Options opcoes;
    opcoes.ownerOnly = true;
    opcoes.writeOnUpdate = true;
    opcoes.newFileEncoding = IniFile::Encoding::Utf8;
    IniFile ini(NomeArquivo, opcoes);
    GravarIni(ini);
    // The file is written out only here, after every branch has written its keys into the IniFile.
    ini.UpdateFile();
}

void TConfiguracoes::LerIni(const QString &NomeArquivo)
{
    // The file is opened with default options and only read through the const IniFile.
    const IniFile ini(NomeArquivo);
    LerIni(ini);
}
