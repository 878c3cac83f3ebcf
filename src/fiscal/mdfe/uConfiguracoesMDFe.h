#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/mdfe/MDFeConversao.h"

#include <QString>

class IniFile;

// The MDF-e branch of the fiscal settings: the layout version and QR-code
// switch of the general settings, and the MDF-e folders and switches of the
// file settings. Each class holds only what the MDF-e adds; the framework's
// settings tree (general, endpoints, certificate, files, technical
// responsible) will be their parent, and its INI operations will call these
// after writing or reading its own keys.

namespace mdfe {

// The INI section of the MDF-e settings.
inline QString SessaoIniMDFe()
{
    return QStringLiteral("MDFe");
}

// The name of the endpoint table: the built-in resource and the INI file
// beside the executable that replaces it.
inline QString NomeRecursoServicosMDFe()
{
    return QStringLiteral("FiscalMDFeServicos");
}

// The text of the built-in endpoint table (INI).
QString TabelaServicosMDFe();

class TGeralConfMDFe {
public:
    // Layout version of new manifests and of the services.
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
    // When signing adds the QR-code group.
    TForcarGeracaoTag GerarInfMDFeSupl = TForcarGeracaoTag::fgtSempre;

    // The integers "VersaoDF" and "GerarInfMDFeSupl" (ordinals) in Sessao.
    void GravarIni(IniFile &Ini, const QString &Sessao = SessaoIniMDFe()) const;
    // The reverse, with the current values as defaults; an ordinal outside
    // its enumeration keeps the current value.
    void LerIni(const IniFile &Ini, const QString &Sessao = SessaoIniMDFe());
};

class TArquivosConfMDFe {
public:
    // Date folders of MDF-e files use the issue date instead of today.
    bool EmissaoPathMDFe = false;
    // Signing does not save the signed file.
    bool SalvarApenasMDFeProcessados = false;
    // The writer completes the issuer's municipality from the municipality files.
    bool NormatizarMunicipios = false;
    // Base folders of MDF-e and event files, and folder of the municipality files.
    QString PathMDFe;
    QString PathEvento;
    QString PathArquivoMunicipios;

    // The booleans "SalvarApenasMDFeProcessados", "EmissaoPathMDFe",
    // "NormatizarMunicipios" and the texts "PathMDFe", "PathEvento",
    // "PathArquivoMunicipios" in Sessao.
    void GravarIni(IniFile &Ini, const QString &Sessao = SessaoIniMDFe()) const;
    // The reverse, with the current values as defaults.
    void LerIni(const IniFile &Ini, const QString &Sessao = SessaoIniMDFe());
};

} // namespace mdfe
