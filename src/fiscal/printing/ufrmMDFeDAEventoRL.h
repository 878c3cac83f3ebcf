#pragma once

#include "platform/report/Report.h"

#include <memory>

class TDesenhoDANFe;
class TFiscalMDFeDAMDFeClass;

namespace mdfe {
class TInfEventoCollectionItem;
class TMDFe;
}

// The MDF-e event printout (cancellation, closing, driver inclusion): one
// object lays out the printout of one event, with its manifest when one is
// paired with it, as a report (RLMDFeEvento) built in code.
class TfrmMDFeDAEventoRL {
public:
    ~TfrmMDFeDAEventoRL();
    TfrmMDFeDAEventoRL(const TfrmMDFeDAEventoRL &) = delete;
    TfrmMDFeDAEventoRL &operator=(const TfrmMDFeDAEventoRL &) = delete;

    // The printout of the event, with its manifest when not null, built.
    static std::unique_ptr<TfrmMDFeDAEventoRL> Criar(TFiscalMDFeDAMDFeClass &DAMDFe,
                                                     const mdfe::TInfEventoCollectionItem &Evento,
                                                     const mdfe::TMDFe *MDFe);
    // "DAMDFe EVENTO - MDFe <key>", keywords with the sequence, the
    // registration date and the author's CNPJ.
    static ReportDocumentInfo InformacoesPDF(const mdfe::TInfEventoCollectionItem &Evento);

    Report RLMDFeEvento;

private:
    TfrmMDFeDAEventoRL(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TInfEventoCollectionItem &Evento,
                       const mdfe::TMDFe *MDFe);
    void Montar();
    double montarTitulo(TDesenhoDANFe &d, double w);
    double montarManifesto(TDesenhoDANFe &d, double y, double w);
    double montarEvento(TDesenhoDANFe &d, double y, double w);
    double montarDescricao(TDesenhoDANFe &d, double y, double w);

    TFiscalMDFeDAMDFeClass &fpDAMDFe;
    const mdfe::TInfEventoCollectionItem &fpEvento;
    const mdfe::TMDFe *fpMDFe;
};
