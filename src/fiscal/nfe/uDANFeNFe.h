#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QString>

class TFiscalComponent;
class TFiscalNFe;
class TNFe;

// What the NF-e component needs of its DANFE printout: the layout the
// invoices are printed in (the default of ide.tpImp), the print and PDF entry
// points, and the PDF folder. The printouts of the fiscal printing layer
// implement it; the NF-e layer knows no report.
//
// Linking: TFiscalNFe::SetDANFE calls SetFiscalNFe with the component (and
// with null when the link ends), and the component watches the printout's
// ComponenteDANFe() so that a printout destroyed first unlinks itself.
class TDANFeNFe {
public:
    virtual ~TDANFeNFe() = default;

    // The component that stands for the printout in free notifications.
    virtual TFiscalComponent &ComponenteDANFe() = 0;
    // The back link; null when the NF-e component lets it go.
    virtual void SetFiscalNFe(TFiscalNFe *AFiscalNFe) = 0;

    virtual TfscTipoImpressao TipoDANFE() const = 0;
    // Folder of the PDF files, with a trailing separator.
    virtual QString PathPDF() = 0;

    // One invoice, or every invoice loaded in the linked component when
    // NFe is null.
    virtual void ImprimirDANFE(const TNFe *NFe = nullptr) = 0;
    // The same to a PDF file each, named by the key followed by "-nfe.pdf"
    // in PathPDF.
    virtual void ImprimirDANFEPDF(const TNFe *NFe = nullptr) = 0;
};
