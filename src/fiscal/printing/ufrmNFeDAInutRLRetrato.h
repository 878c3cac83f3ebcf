#pragma once

#include "platform/report/Report.h"

#include <memory>

class TFiscalNFeDANFeRL;
class TNFe;
class TinutNFe;

// The printout of the voiding of a range of NF-e numbers (the NF-e
// component's voiding request with the authority's answer): an A4 portrait
// report (RLNFeInut) built in code. The issuer block of the layout is never
// printed, whether or not an NF-e is given. (The one voiding layout of the
// system; it is its own base.)
class TfrmNFeDAInutRLRetrato {
public:
    ~TfrmNFeDAInutRLRetrato();
    TfrmNFeDAInutRLRetrato(const TfrmNFeDAInutRLRetrato &) = delete;
    TfrmNFeDAInutRLRetrato &operator=(const TfrmNFeDAInutRLRetrato &) = delete;

    static std::unique_ptr<TfrmNFeDAInutRLRetrato> Criar(TFiscalNFeDANFeRL &DANFe, const TinutNFe &Inutilizacao,
                                                         const TNFe *NFe);
    // Writes the printout to the file (PrepararFiltroPDF); with an NF-e the
    // document information holds "Inutilização - Nota fiscal nº ..." and the
    // DANFE's keywords.
    static void SalvarPDF(TFiscalNFeDANFeRL &DANFe, const TinutNFe &Inutilizacao, const TNFe *NFe,
                          const QString &Arquivo);
    // The footer's credit line: Sistema, " - " and Usuario (each when set),
    // else the system maker's credit.
    static QString LinhaCredito(const TFiscalNFeDANFeRL &DANFe);

    Report RLNFeInut;

private:
    TfrmNFeDAInutRLRetrato(TFiscalNFeDANFeRL &DANFe, const TinutNFe &Inutilizacao, const TNFe *NFe);
    void Montar();

    TFiscalNFeDANFeRL &fpDANFe;
    const TinutNFe &fpInutilizacao;
};
