#pragma once

#include "fiscal/mdfe/uDAMDFeMDFe.h"
#include "fiscal/printing/uFiscalDFeReport.h"
#include "fiscal/printing/uFonteDANFe.h"

#include <QList>

namespace mdfe {
class TFiscalMDFe;
class TMDFe;
}

// The DAMDFE printouts' base: the link to the MDF-e component and the print
// and PDF entry points of manifests and of their events. An entry point
// given a manifest prints that one; given none it prints every manifest
// loaded in the linked component, in list order. The entry points that a
// concrete component does not implement raise an exception whose message is
// the operation's name alone.
class TFiscalMDFeDAMDFeClass : public TFiscalDFeReport, public mdfe::TDAMDFeMDFe {
public:
    TFiscalMDFeDAMDFeClass();
    ~TFiscalMDFeDAMDFeClass() override;

    TFiscalComponent &ComponenteDAMDFe() override { return *this; }
    // The linked MDF-e component. Linking either side links both: this
    // printout becomes the component's DAMDFE, and a previous component lets
    // it go; destroying either side clears the other's link.
    mdfe::TFiscalMDFe *FiscalMDFe() const { return m_fiscalMDFe; }
    void SetFiscalMDFe(mdfe::TFiscalMDFe *AValue) override;
    // The same for any component: one that is not an MDF-e component raises
    // EFiscalDFeException "DAMDFe deve ser do tipo TFiscalMDFe".
    void SetComponenteFiscal(TFiscalComponent *AValue);

    // The manifests of a call: the given one, else every one loaded.
    QList<const mdfe::TMDFe *> MDFeDaChamada(const mdfe::TMDFe *MDFe) const;
    // The first manifest loaded in the linked component whose key is Chave's
    // digits; null when none.
    const mdfe::TMDFe *MDFeDaChave(const QString &Chave) const;

    // Kept; the layouts do not read them (the layout is always the portrait one).
    bool ImprimeHoraSaida = false;
    QString ImprimeHoraSaida_Hora;
    TfscTipoImpressao TipoDAMDFe = TfscTipoImpressao::tiSemGeracao;
    TfscTamanhoPapel TamanhoPapel = TfscTamanhoPapel::tpA4;
    // Printed instead of the manifest's own protocol when set.
    QString Protocolo;
    // Print the manifest as cancelled or as closed.
    bool Cancelada = false;
    bool Encerrado = false;
    TFonte &Fonte() { return m_fonte; }
    const TFonte &Fonte() const { return m_fonte; }

    QString PathPDF() override { return TFiscalDFeReport::PathPDF(); }
    void ImprimirDAMDFe(const mdfe::TMDFe *MDFe = nullptr) override;
    void ImprimirDAMDFePDF(const mdfe::TMDFe *MDFe = nullptr) override;
    void ImprimirEVENTO(const mdfe::TMDFe *MDFe = nullptr) override;
    void ImprimirEVENTOPDF(const mdfe::TMDFe *MDFe = nullptr) override;

    // With a manifest loaded, the folder through the MDF-e file settings'
    // folder rule (literal "MDFe", the first manifest's issuer, its issue
    // date with EmissaoPathMDFe, else today).
    QString SepararPathPDF(const QString &APath) override;

protected:
    void Notification(TFiscalComponent *AComponent, TOperation Operation) override;

private:
    mdfe::TFiscalMDFe *m_fiscalMDFe = nullptr;
    TFonte m_fonte;
};
