#pragma once

#include <QString>

class TFiscalComponent;

namespace mdfe {

class TFiscalMDFe;
class TMDFe;

// What the MDF-e component needs of its DAMDFE printout: the print and PDF
// entry points of the manifests and of their events, and the PDF folder. The
// printouts of the fiscal printing layer implement it; the MDF-e layer knows
// no report.
//
// Linking: TFiscalMDFe::SetDAMDFE calls SetFiscalMDFe with the component (and
// with null when the link ends), and the component watches the printout's
// ComponenteDAMDFe() so that a printout destroyed first unlinks itself.
class TDAMDFeMDFe {
public:
    virtual ~TDAMDFeMDFe() = default;

    // The component that stands for the printout in free notifications.
    virtual TFiscalComponent &ComponenteDAMDFe() = 0;
    // The back link; null when the MDF-e component lets it go.
    virtual void SetFiscalMDFe(TFiscalMDFe *AFiscalMDFe) = 0;

    // Folder of the PDF files, with a trailing separator.
    virtual QString PathPDF() = 0;

    // One manifest, or every manifest loaded in the linked component when
    // MDFe is null.
    virtual void ImprimirDAMDFe(const TMDFe *MDFe = nullptr) = 0;
    // The same to a PDF file each, named by the key followed by "-mdfe.pdf"
    // in PathPDF.
    virtual void ImprimirDAMDFePDF(const TMDFe *MDFe = nullptr) = 0;
    // The events of the component's event request, each with its manifest
    // (the given one, else the loaded one of the event's key, else none).
    virtual void ImprimirEVENTO(const TMDFe *MDFe = nullptr) = 0;
    // The same to a PDF file each, named by the event's Id digits followed by
    // "-procEventoMDFe.pdf" in PathPDF.
    virtual void ImprimirEVENTOPDF(const TMDFe *MDFe = nullptr) = 0;
};

} // namespace mdfe
