#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfiguracoesDFe.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/nfe/fscConversaoNFe.h"

#include <QDateTime>
#include <QString>

class IniFile;

// General settings of the NF-e: the framework's general branch with the
// document model, layout version, NFC-e token, QR-code version and the
// writer switches.
class TGeralConfNFe : public TGeralConf {
public:
    explicit TGeralConfNFe(TConfiguracoes &AOwner);

    TfscModeloDF ModeloDF() const { return m_modeloDF; }
    // Also sets ModeloDFCodigo.
    void SetModeloDF(TfscModeloDF Valor);
    // 55 or 65, the layout code of ModeloDF.
    int ModeloDFCodigo() const { return m_modeloDFCodigo; }

    TfscVersaoDF VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TfscVersaoDF Valor) { m_versaoDF = Valor; }

    bool AtualizarXMLCancelado = false;

    // NFC-e token id, kept as six digits ("12" gives "000012"; anything
    // that is not a number counts as 0); the setter acts only on a change.
    QString IdCSC() const { return m_idCSC; }
    void SetIdCSC(const QString &Valor);
    // NFC-e token, kept trimmed; the setter acts only on a change. A secret:
    // in an INI file it is kept like the tree's other secrets (encrypted
    // with ChaveCripto, or left out without one).
    QString CSC() const { return m_csc; }
    void SetCSC(const QString &Valor);

    // The published default of the property is veqr100; a new tree starts
    // with veqr000.
    TfscVersaoQrCode VersaoQRCode = TfscVersaoQrCode::veqr000;
    // Copied into the writer's options.
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;

    void Assign(const TGeralConf &Origem) override;
    // After the framework's keys, in the tree's section: "IdCSC", "CSC",
    // "ModeloDF", "VersaoDF", "AtualizarXMLCancelado", "VersaoQRCode",
    // "CamposFatObrigatorios" and "TagNT2018005" (ForcarGerarTagRejeicao938);
    // enumerations by ordinal. Reading passes IdCSC, CSC, ModeloDF and
    // VersaoDF through their setters.
    void GravarIni(IniFile &AIni) const override;
    void LerIni(const IniFile &AIni) override;

private:
    TfscModeloDF m_modeloDF = TfscModeloDF::moNFe;
    int m_modeloDFCodigo = 55;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
    QString m_idCSC;
    QString m_csc;
};

// File settings of the NF-e: the framework's file branch with the NF-e,
// voiding and event folders and the switches of what is saved.
class TArquivosConfNFe : public TArquivosConf {
public:
    explicit TArquivosConfNFe(TConfiguracoes &AOwner);

    // The NF-e folder is dated by the invoice's issue date instead of today.
    bool EmissaoPathNFe = false;
    // Event files are saved by the event web service.
    bool SalvarEvento = false;
    // A signed NF-e is saved only once processed.
    bool SalvarApenasNFeProcessadas = false;
    // Copied into the writer's options.
    bool NormatizarMunicipios = false;
    QString PathNFe;
    QString PathInu;
    QString PathEvento;
    QString PathArquivoMunicipios;

    // The folder of NF-e files: the framework's path rule on PathNFe with
    // the literal of the model code (55 "NFe", 65 "NFCe", 0 the owning
    // component's model name, "NFe" without one).
    QString GetPathNFe(const QDateTime &Data = QDateTime(), const QString &CNPJ = QString(), int CodigoModelo = 0);
    // The path rule on PathInu with the literal "Inu".
    QString GetPathInu(const QString &CNPJ = QString());
    // The path rule on PathEvento with the literal "Evento"; with
    // AdicionarLiteral a sub-folder named after the event kind ("CCe",
    // "Cancelamento", ...). The folder is created when missing.
    QString GetPathEvento(TfscTpEvento TipoEvento, const QString &CNPJ = QString(), const QDateTime &Data = QDateTime());

    // The literal of the NF-e folder for a model code.
    static QString LiteralPathNFe(int CodigoModelo, const QString &NomeModeloDono = QString());

    void Assign(const TArquivosConf &Origem) override;
    // After the framework's keys: "SalvarEvento", "SalvarApenasNFeProcessadas",
    // "EmissaoPathNFe", "NormatizarMunicipios", "PathNFe", "PathInu",
    // "PathEvento" and "PathArquivoMunicipios".
    void GravarIni(IniFile &AIni) const override;
    void LerIni(const IniFile &AIni) override;
};

// The settings tree of the NF-e component: the framework's tree with the
// NF-e general and file branches, INI section "NFe" and the endpoint table
// "FiscalNFeServicos".
class TConfiguracoesNFe : public TConfiguracoesDFe<TGeralConfNFe, TArquivosConfNFe> {
public:
    explicit TConfiguracoesNFe(TFiscalComponent *AOwner = nullptr);
};
