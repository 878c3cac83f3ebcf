#pragma once

#include "fiscal/dfe/uDocumentoDFe.h"

#include <QString>

#include <memory>
#include <vector>

class TFiscalComponent;

namespace mdfe {

class TConfiguracoesMDFe;
class TFiscalMDFe;
class TMDFe;
class TMDFeW;

// Holds a model for reading back: the MDF-e layer has no reading routine, so
// an MDF-e file is never read back into a model.
class TMDFeR {
public:
    explicit TMDFeR(TMDFe &AMDFe) : MDFe(&AMDFe) {}
    TMDFe *MDFe;
};

// One manifest of the MDF-e component: its document model with the writer
// bound to it, the XML texts it produced (generated, signed), the writer's
// alerts and the file it was saved to. Created by TManifestos::Add, which
// presets it from the component's settings (model 58, layout version,
// environment, emission type, "FiscalMDFe" as the issuing program).
class Manifesto : public TDocumentoDFe {
public:
    explicit Manifesto(TFiscalMDFe &AOwner);
    ~Manifesto() override;

    TMDFe &MDFe() { return *m_mdfe; }
    const TMDFe &MDFe() const { return *m_mdfe; }
    TMDFeW &MDFeW() { return *m_mdfeW; }
    TMDFeR &MDFeR() { return *m_mdfeR; }
    TConfiguracoesMDFe &Configuracoes() const;
    TFiscalMDFe &FiscalMDFe() const { return m_owner; }

    // The XML generated or loaded last; a signed text also becomes
    // XMLAssinado, an unsigned one clears it.
    void SetXMLOriginal(const QString &AXML);

    // Writes the model under the settings' options; gives XMLOriginal. A
    // changed document that has a file name gets the name of its (possibly
    // new) key in the same folder. Never raises: problems stay in Alertas.
    QString GerarXML() override;
    // Checks the issuer against the certificate (unless a signing handler is
    // installed), generates, signs infMDFe and reads the signature back into
    // the model; adds the QR-code group when the settings ask for it (the
    // signature stays valid: the group stands outside infMDFe). Saved when
    // Arquivos.Salvar is on and only processed manifests are not the rule.
    void Assinar() override;

    // The digits of infMDFe.Id.
    QString NumID() const;
    // key + "-mdfe.xml"; raises EFiscalMDFeException "ID Inválido. Impossível
    // Salvar XML" for a manifest without Id.
    QString CalcularNomeArquivo() const override;
    // The MDF-e folder of the issuer for the issue date (EmissaoPathMDFe) or
    // today, with a trailing "/".
    QString CalcularPathArquivo() const override;

    // The protocol status and its readings.
    int cStat() const;
    QString Msg() const;
    // Authorised (100, 150).
    bool Confirmado() const;
    // Authorised, denied or authorised late (100, 110, 150, 301, 302).
    bool Processado() const;

private:
    TFiscalMDFe &m_owner;
    std::unique_ptr<TMDFe> m_mdfe;
    std::unique_ptr<TMDFeW> m_mdfeW;
    std::unique_ptr<TMDFeR> m_mdfeR;
};

// The manifest list of the MDF-e component (owned by it), in order.
class TManifestos {
public:
    // The owner must be the MDF-e component; anything else raises
    // EFiscalMDFeException "AOwner deve ser do tipo TFiscalMDFe".
    explicit TManifestos(TFiscalComponent *AOwner);
    ~TManifestos();
    TManifestos(const TManifestos &) = delete;
    TManifestos &operator=(const TManifestos &) = delete;

    Manifesto &Add();
    Manifesto &Items(int Indice) { return *m_itens.at(std::size_t(Indice)); }
    const Manifesto &Items(int Indice) const { return *m_itens.at(std::size_t(Indice)); }
    Manifesto &operator[](int Indice) { return Items(Indice); }
    const Manifesto &operator[](int Indice) const { return Items(Indice); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    // Name path of the list, "Manifesto".
    QString GetNamePath() const { return QStringLiteral("Manifesto"); }
    TFiscalMDFe &FiscalMDFe() const { return m_owner; }

    // Generates every manifest in order (results and alerts stay in each).
    void GerarMDFe();
    // The first manifest whose key is the digits of Chave; null when none.
    Manifesto *DaChave(const QString &Chave);

private:
    TFiscalMDFe &m_owner;
    std::vector<std::unique_ptr<Manifesto>> m_itens;
};

} // namespace mdfe
