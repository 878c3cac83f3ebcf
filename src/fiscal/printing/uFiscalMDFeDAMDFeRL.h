#pragma once

#include "fiscal/printing/uFiscalMDFeDAMDFeClass.h"

#include "platform/report/ReportPrinter.h"

struct ReportDocument;

// The DAMDFE component that the manifests window links to its MDF-e
// component: it prints one manifest, or every manifest loaded in the MDF-e
// component, as one print job (a preview with MostraPreview, without a save
// button) in which each DAMDFE numbers its pages from 1, always in the
// portrait layout; it writes one PDF file per manifest (PathPDF + the 44
// digits of the key + "-mdfe.pdf"), and prints the events of the MDF-e
// component's event request the same way ("-procEventoMDFe.pdf").
//
//   TFiscalMDFeDAMDFeRL damdfe;
//   damdfe.ImprimirDAMDFePDF(&mdfe);   // damdfe.ArquivoPDF() names the file
class TFiscalMDFeDAMDFeRL : public TFiscalMDFeDAMDFeClass {
public:
    TFiscalMDFeDAMDFeRL();
    ~TFiscalMDFeDAMDFeRL() override;

    // Kept; the layouts do not read it.
    bool PrintDialog = true;

    void ImprimirDAMDFe(const mdfe::TMDFe *MDFe = nullptr) override;
    void ImprimirDAMDFePDF(const mdfe::TMDFe *MDFe = nullptr) override;
    void ImprimirEVENTO(const mdfe::TMDFe *MDFe = nullptr) override;
    void ImprimirEVENTOPDF(const mdfe::TMDFe *MDFe = nullptr) override;

    // The printer dialog of MostraSetup and of the preview's print button
    // (empty: Qt's own); tests answer it.
    ReportPrintDialog DialogoImpressao;

private:
    // The events of the component's request, each with its manifest.
    struct TEventoImpresso;
    QList<TEventoImpresso> EventosDaChamada(const mdfe::TMDFe *MDFe) const;
    void imprimirDocumento(const ReportDocument &Documento);
};
