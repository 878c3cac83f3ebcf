#pragma once

#include "fiscal/printing/uDadosContingenciaNFe.h"

class TFiscalDFeDANFeReport;
class TNFe;

// The NF-e component's side of its link with a DANFE: what the DANFE reads
// of the component it prints for. The NF-e component implements it beside
// its TFiscalDFe base, holds its DANFE through DANFE/SetDANFE and calls the
// DANFE's print and PDF entry points (TFiscalDFeDANFeReport).
//
// The link is two-way: SetDANFE on the component and SetFiscalNFe on the
// DANFE each set the other side when it does not point back yet, and each
// clears the other side's link to itself when relinked; both register a
// free notification, so destroying either side clears the other's pointer.
class TFiscalNFeVinculoDANFe {
public:
    virtual ~TFiscalNFeVinculoDANFe() = default;

    // The invoices loaded in the component, in list order.
    virtual int QuantidadeNFe() const = 0;
    virtual const TNFe &NFeCarregada(int Indice) const = 0;

    virtual TFiscalDFeDANFeReport *DANFE() const = 0;
    virtual void SetDANFE(TFiscalDFeDANFeReport *AValue) = 0;

    // The 36 digits of the contingency barcode of an invoice.
    virtual QString GerarDadosContingencia(const TNFe &NFe) const { return ::GerarDadosContingencia(NFe); }
};
