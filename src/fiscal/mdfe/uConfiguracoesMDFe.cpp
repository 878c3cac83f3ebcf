#include "fiscal/mdfe/uConfiguracoesMDFe.h"

#include "platform/base/IniFile.h"

#include <QFile>

// Resources of a static library are registered by name, from the global
// namespace (not even an unnamed one).
static QString LerRecursoServicosMDFe()
{
    Q_INIT_RESOURCE(FiscalMDFeServicos);
    QFile recurso(QStringLiteral(":/FiscalMDFeServicos"));
    if (!recurso.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(recurso.readAll());
}

namespace {

template <typename E>
E LerEnumeracao(const IniFile &Ini, const QString &Sessao, const QString &Chave, E Atual, E Ultimo)
{
    const int valor = Ini.ReadInteger(Sessao, Chave, int(Atual));
    return valor >= 0 && valor <= int(Ultimo) ? E(valor) : Atual;
}

} // namespace

namespace mdfe {

QString TabelaServicosMDFe()
{
    return LerRecursoServicosMDFe();
}

void TGeralConfMDFe::GravarIni(IniFile &Ini, const QString &Sessao) const
{
    Ini.WriteInteger(Sessao, QStringLiteral("VersaoDF"), int(VersaoDF));
    Ini.WriteInteger(Sessao, QStringLiteral("GerarInfMDFeSupl"), int(GerarInfMDFeSupl));
}

void TGeralConfMDFe::LerIni(const IniFile &Ini, const QString &Sessao)
{
    VersaoDF = LerEnumeracao(Ini, Sessao, QStringLiteral("VersaoDF"), VersaoDF, TVersaoMDFe::ve300);
    GerarInfMDFeSupl = LerEnumeracao(Ini, Sessao, QStringLiteral("GerarInfMDFeSupl"), GerarInfMDFeSupl,
                                     TForcarGeracaoTag::fgtSempre);
}

void TArquivosConfMDFe::GravarIni(IniFile &Ini, const QString &Sessao) const
{
    Ini.WriteBool(Sessao, QStringLiteral("SalvarApenasMDFeProcessados"), SalvarApenasMDFeProcessados);
    Ini.WriteBool(Sessao, QStringLiteral("EmissaoPathMDFe"), EmissaoPathMDFe);
    Ini.WriteBool(Sessao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    Ini.WriteString(Sessao, QStringLiteral("PathMDFe"), PathMDFe);
    Ini.WriteString(Sessao, QStringLiteral("PathEvento"), PathEvento);
    Ini.WriteString(Sessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(const IniFile &Ini, const QString &Sessao)
{
    SalvarApenasMDFeProcessados =
        Ini.ReadBool(Sessao, QStringLiteral("SalvarApenasMDFeProcessados"), SalvarApenasMDFeProcessados);
    EmissaoPathMDFe = Ini.ReadBool(Sessao, QStringLiteral("EmissaoPathMDFe"), EmissaoPathMDFe);
    NormatizarMunicipios = Ini.ReadBool(Sessao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    PathMDFe = Ini.ReadString(Sessao, QStringLiteral("PathMDFe"), PathMDFe);
    PathEvento = Ini.ReadString(Sessao, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios = Ini.ReadString(Sessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

} // namespace mdfe
