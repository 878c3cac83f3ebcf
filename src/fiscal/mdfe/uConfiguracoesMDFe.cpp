/*
 * Adds the MDF-e fields to the framework's general and file settings and builds the MDF-e settings
 * tree with its INI section and endpoint table name. Each override runs the base version first, so
 * the inherited keys and fields are handled before the MDF-e ones. Each INI routine returns early
 * when the owner has no section, leaving the MDF-e values untouched. Assign copies the MDF-e
 * fields only from an object of the same MDF-e class; from a plain base branch only the inherited
 * fields change.
 */
#include "fiscal/mdfe/uConfiguracoesMDFe.h"

#include "fiscal/dfe/uConfIni.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "platform/base/IniFile.h"

#include <QDir>

namespace mdfe {

TGeralConfMDFe::TGeralConfMDFe(TConfiguracoes &AOwner) : TGeralConf(AOwner) {}

void TGeralConfMDFe::Assign(const TGeralConf &Origem)
{
    TGeralConf::Assign(Origem);
    // The cast yields null for a base-only source, and the MDF-e fields then keep their values.
    if (const auto *mdfe = dynamic_cast<const TGeralConfMDFe *>(&Origem)) {
        VersaoDF = mdfe->VersaoDF;
        GerarInfMDFeSupl = mdfe->GerarInfMDFeSupl;
    }
}

void TGeralConfMDFe::GravarIni(IniFile &AIni) const
{
    TGeralConf::GravarIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    // Enums are stored as ordinals: ve300 is written as 1, and GerarInfMDFeSupl as its position in
    // TForcarGeracaoTag.
    AIni.WriteInteger(secao, QStringLiteral("VersaoDF"), static_cast<int>(VersaoDF));
    AIni.WriteInteger(secao, QStringLiteral("GerarInfMDFeSupl"), static_cast<int>(GerarInfMDFeSupl));
}

void TGeralConfMDFe::LerIni(const IniFile &AIni)
{
    TGeralConf::LerIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    // The last argument is the highest valid value: a stored 1 reads as ve300, while a stored 5
    // keeps the current VersaoDF.
    VersaoDF = ConfIni::LerEnum(AIni, secao, QStringLiteral("VersaoDF"), VersaoDF, TVersaoMDFe::ve300);
    GerarInfMDFeSupl = ConfIni::LerEnum(AIni, secao, QStringLiteral("GerarInfMDFeSupl"), GerarInfMDFeSupl,
                                        TForcarGeracaoTag::fgtSempre);
}

TArquivosConfMDFe::TArquivosConfMDFe(TConfiguracoes &AOwner) : TArquivosConf(AOwner) {}

QString TArquivosConfMDFe::GetPathMDFe(const QDateTime &Data, const QString &CNPJ)
{
    // Unlike GetPathEvento, this call passes the model name "MDFe" as the last argument.
    return GetPath(PathMDFe, QStringLiteral("MDFe"), CNPJ, Data, QStringLiteral("MDFe"));
}

QString TArquivosConfMDFe::GetPathEvento(TfscTpEvento tipoEvento, const QString &CNPJ, const QDateTime &Data)
{
    // No model name is passed here, and the event-kind folder is appended afterwards.
    QString caminho = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, Data);
    const QString nome = TipoEventoToNome(tipoEvento);
    // The subfolder is added only with AdicionarLiteral and a named event kind; otherwise the base
    // event folder is returned.
    if (AdicionarLiteral && !nome.isEmpty())
        caminho = PathComBarra(caminho) + nome;
    // The folder appended above is created here, along with any missing parents; mkpath also
    // succeeds when it already exists, and an empty path is skipped.
    if (!caminho.isEmpty())
        QDir().mkpath(caminho);
    return caminho;
}

void TArquivosConfMDFe::Assign(const TArquivosConf &Origem)
{
    TArquivosConf::Assign(Origem);
    if (const auto *mdfe = dynamic_cast<const TArquivosConfMDFe *>(&Origem)) {
        EmissaoPathMDFe = mdfe->EmissaoPathMDFe;
        SalvarApenasMDFeProcessados = mdfe->SalvarApenasMDFeProcessados;
        NormatizarMunicipios = mdfe->NormatizarMunicipios;
        PathMDFe = mdfe->PathMDFe;
        PathEvento = mdfe->PathEvento;
        PathArquivoMunicipios = mdfe->PathArquivoMunicipios;
    }
}

void TArquivosConfMDFe::GravarIni(IniFile &AIni) const
{
    TArquivosConf::GravarIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    // The three switches are written as booleans under their own keys, after the inherited keys.
    ConfIni::GravarFlags(AIni, secao,
                         {{"SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados},
                          {"EmissaoPathMDFe", EmissaoPathMDFe},
                          {"NormatizarMunicipios", NormatizarMunicipios}});
    AIni.WriteString(secao, QStringLiteral("PathMDFe"), PathMDFe);
    AIni.WriteString(secao, QStringLiteral("PathEvento"), PathEvento);
    AIni.WriteString(secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(const IniFile &AIni)
{
    TArquivosConf::LerIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    ConfIni::LerFlags(AIni, secao,
                      {{"SalvarApenasMDFeProcessados", &SalvarApenasMDFeProcessados},
                       {"EmissaoPathMDFe", &EmissaoPathMDFe},
                       {"NormatizarMunicipios", &NormatizarMunicipios}});
    // An absent key keeps the current folder, because the current value is the default.
    PathMDFe = AIni.ReadString(secao, QStringLiteral("PathMDFe"), PathMDFe);
    PathEvento = AIni.ReadString(secao, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios = AIni.ReadString(secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// The tree's section is "MDFe", and its endpoints come from the table "FiscalMDFeServicos".
TConfiguracoesMDFe::TConfiguracoesMDFe(TFiscalComponent *AOwner)
    : TConfiguracoesDFe(AOwner, SessaoIniMDFe(), NomeRecursoServicosMDFe())
{
}

} // namespace mdfe
