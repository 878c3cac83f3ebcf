/*
 * Keeps the technical responsible's IdCSRT and CSRT, copies them from another instance, and writes
 * them to or reads them from an INI file under the owner's section name.
 */
#include "fiscal/dfe/uRespTecConf.h"

#include "fiscal/dfe/uConfiguracoes.h"

#include "platform/base/IniFile.h"

TRespTecConf::TRespTecConf(TConfiguracoes &AOwner) : m_owner(AOwner)
{
}

TRespTecConf::~TRespTecConf() = default;

void TRespTecConf::Assign(const TRespTecConf &Origem)
{
    IdCSRT = Origem.IdCSRT;
    CSRT = Origem.CSRT;
}

void TRespTecConf::GravarIni(IniFile &AIni) const
{
    // If the owner has no section name, nothing is written here and LerIni leaves both values as
    // they are.
    if (m_owner.SessaoIni.isEmpty())
        return;
    AIni.WriteInteger(m_owner.SessaoIni, QStringLiteral("IdCSRT"), IdCSRT);
    AIni.WriteString(m_owner.SessaoIni, QStringLiteral("CSRT"), CSRT);
}

void TRespTecConf::LerIni(const IniFile &AIni)
{
    if (m_owner.SessaoIni.isEmpty())
        return;
    // The current values serve as defaults, so a key missing from the file keeps what was set
    // before.
    IdCSRT = AIni.ReadInteger(m_owner.SessaoIni, QStringLiteral("IdCSRT"), IdCSRT);
    CSRT = AIni.ReadString(m_owner.SessaoIni, QStringLiteral("CSRT"), CSRT);
}
