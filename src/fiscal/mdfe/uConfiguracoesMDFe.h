#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfiguracoesDFe.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/mdfe/MDFeConversao.h"

#include <QDateTime>
#include <QString>

#include <memory>

class IniFile;
class TFiscalComponent;

// The MDF-e settings tree: the framework's tree (general, endpoints,
// certificate, files, technical responsible) with the MDF-e general and file
// branches, the INI section "MDFe" and the endpoint table
// "FiscalMDFeServicos" (built into the program, replaceable by the file of
// that name beside the executable).

namespace mdfe {

// The INI section of the MDF-e settings.
inline QString SessaoIniMDFe()
{
    return QStringLiteral("MDFe");
}

// The name of the endpoint table: the built-in table and the INI file
// beside the executable that replaces it.
inline QString NomeRecursoServicosMDFe()
{
    return QStringLiteral("FiscalMDFeServicos");
}

// General settings with the layout version and the QR-code switch.
class TGeralConfMDFe : public TGeralConf {
public:
    explicit TGeralConfMDFe(TConfiguracoes &AOwner);

    // Layout version of new manifests and of the services.
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
    // When signing adds the QR-code group.
    TForcarGeracaoTag GerarInfMDFeSupl = TForcarGeracaoTag::fgtSempre;

    // The MDF-e values are copied from another MDF-e branch only.
    void Assign(const TGeralConf &Origem) override;
    // The inherited keys, then the integers "VersaoDF" and "GerarInfMDFeSupl"
    // (ordinals) in the tree's section (none when it has no section).
    void GravarIni(IniFile &AIni) const override;
    // The reverse, with the current values as defaults; an ordinal outside
    // its enumeration keeps the current value.
    void LerIni(const IniFile &AIni) override;
};

// File settings with the MDF-e folders and switches.
class TArquivosConfMDFe : public TArquivosConf {
public:
    explicit TArquivosConfMDFe(TConfiguracoes &AOwner);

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

    // The folder of an MDF-e file: the framework's folder rule (GetPath) on
    // PathMDFe with the literal "MDFe" and the model name "MDFe"; created.
    QString GetPathMDFe(const QDateTime &Data = QDateTime(), const QString &CNPJ = QString());
    // The folder of an event file: the folder rule on PathEvento with the
    // literal "Evento", then, with AdicionarLiteral, a folder named after the
    // event kind (none for a kind without a name); created.
    QString GetPathEvento(TfscTpEvento tipoEvento, const QString &CNPJ = QString(), const QDateTime &Data = QDateTime());

    // The MDF-e values are copied from another MDF-e branch only.
    void Assign(const TArquivosConf &Origem) override;
    // The inherited keys, then the booleans "SalvarApenasMDFeProcessados",
    // "EmissaoPathMDFe", "NormatizarMunicipios" and the texts "PathMDFe",
    // "PathEvento", "PathArquivoMunicipios" in the tree's section (none when
    // it has no section).
    void GravarIni(IniFile &AIni) const override;
    // The reverse, with the current values as defaults.
    void LerIni(const IniFile &AIni) override;
};

class TConfiguracoesMDFe : public TConfiguracoesDFe<TGeralConfMDFe, TArquivosConfMDFe> {
public:
    // AOwner as for TConfiguracoes (null or a TFiscalDFe).
    explicit TConfiguracoesMDFe(TFiscalComponent *AOwner = nullptr);
};

} // namespace mdfe
