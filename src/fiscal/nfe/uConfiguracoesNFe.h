#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/nfe/fscConversaoNFe.h"

#include <QString>

class IniFile;

// The NF-e branches of the fiscal component's settings tree: the general
// settings (document model, layout version, NFC-e token, QR-code version,
// writer switches) and the file settings (NF-e, voiding and event folders
// and what is saved). They keep the INI section of the NF-e ("NFe") and the
// keys of the framework's tree; each branch writes and reads its own keys
// after those of the framework's branch it extends.

// General settings of the NF-e.
class TGeralConfNFe {
public:
    TfscModeloDF ModeloDF() const { return m_modeloDF; }
    // Also sets ModeloDFCodigo.
    void SetModeloDF(TfscModeloDF Valor);
    // 55 or 65, the layout code of ModeloDF.
    int ModeloDFCodigo() const { return m_modeloDFCodigo; }

    TfscVersaoDF VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TfscVersaoDF Valor) { m_versaoDF = Valor; }

    bool AtualizarXMLCancelado = false;

    // NFC-e token id, kept as six digits ("12" gives "000012"; anything
    // that is not a number counts as 0).
    QString IdCSC() const { return m_idCSC; }
    void SetIdCSC(const QString &Valor);
    // NFC-e token, kept trimmed. A secret: it is read from an INI file but
    // never written there in clear (see GravarIni).
    QString CSC() const { return m_csc; }
    void SetCSC(const QString &Valor);

    // The published default of the property is veqr100; a new tree starts
    // with veqr000.
    TfscVersaoQrCode VersaoQRCode = TfscVersaoQrCode::veqr000;
    // Copied into the writer's options.
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;

    // The keys "IdCSC", "ModeloDF", "VersaoDF", "AtualizarXMLCancelado",
    // "VersaoQRCode", "CamposFatObrigatorios" and "TagNT2018005" (which
    // holds ForcarGerarTagRejeicao938), enumerations by ordinal. The token
    // itself ("CSC") is left out of the file.
    void GravarIni(IniFile &Ini, const QString &Secao) const;
    // Reads the same keys, and "CSC" when a file holds it; IdCSC, CSC,
    // ModeloDF and VersaoDF go through their setters.
    void LerIni(const IniFile &Ini, const QString &Secao);

private:
    TfscModeloDF m_modeloDF = TfscModeloDF::moNFe;
    int m_modeloDFCodigo = 55;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
    QString m_idCSC;
    QString m_csc;
};

// File settings of the NF-e.
class TArquivosConfNFe {
public:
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

    // The keys "SalvarEvento", "SalvarApenasNFeProcessadas",
    // "EmissaoPathNFe", "NormatizarMunicipios", "PathNFe", "PathInu",
    // "PathEvento" and "PathArquivoMunicipios".
    void GravarIni(IniFile &Ini, const QString &Secao) const;
    void LerIni(const IniFile &Ini, const QString &Secao);

    // The literal of the NF-e folder for a model code: 55 "NFe", 65 "NFCe",
    // 0 the model name of the owning component ("NFe" without one).
    static QString LiteralPathNFe(int CodigoModelo, const QString &NomeModeloDono = QString());
    // The literal of the voiding and event folders.
    static QString LiteralPathInu() { return QStringLiteral("Inu"); }
    static QString LiteralPathEvento() { return QStringLiteral("Evento"); }
    // The event folder under the folder of the path rule: with
    // AdicionarLiteral a sub-folder named after the event kind ("CCe",
    // "Cancelamento", ...). The folder is created when missing; an empty
    // folder stays empty.
    static QString PastaDoEvento(const QString &Pasta, TfscTpEvento TipoEvento, bool AdicionarLiteral);
};

// The NF-e settings: the framework's tree with the NF-e general and file
// branches, INI section "NFe" and the endpoint table "FiscalNFeServicos".
class TConfiguracoesNFe {
public:
    TGeralConfNFe Geral;
    TArquivosConfNFe Arquivos;
    QString SessaoIni = QStringLiteral("NFe");
    // The resource name of the NF-e endpoint table; a file of that name
    // beside the executable replaces it.
    QString NomeRecursoServicos = QStringLiteral("FiscalNFeServicos");

    void GravarIni(IniFile &Ini) const;
    void LerIni(const IniFile &Ini);
};
