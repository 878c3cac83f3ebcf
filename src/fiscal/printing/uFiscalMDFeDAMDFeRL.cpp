/*
 * Prints and saves DAMDFEs and event printouts. Each entry point gathers its manifests or events
 * and builds a report document with the DAMDFE or event layout. It then either hands that document
 * to imprimirDocumento, for the printer or a preview, or writes one PDF per document. The PDF
 * entry points clear ArquivoPDF first and set it after each file, so afterwards it names the last
 * file written, or stays empty when nothing was written.
 */
#include "fiscal/printing/uFiscalMDFeDAMDFeRL.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/printing/VisualizacaoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/ufrlDAMDFeRL.h"
#include "fiscal/printing/ufrmMDFeDAEventoRL.h"
#include "platform/report/ReportPdfWriter.h"

#include <QApplication>
#include <QToolButton>

// Pairs a collected event with the manifest it is printed against; the manifest is null when no
// loaded one matches the event's key.
struct TFiscalMDFeDAMDFeRL::TEventoImpresso {
    const mdfe::TInfEventoCollectionItem *evento = nullptr;
    const mdfe::TMDFe *manifesto = nullptr;
};

TFiscalMDFeDAMDFeRL::TFiscalMDFeDAMDFeRL() = default;

TFiscalMDFeDAMDFeRL::~TFiscalMDFeDAMDFeRL() = default;

void TFiscalMDFeDAMDFeRL::imprimirDocumento(const ReportDocument &Documento)
{
    ReportPrintOptions opcoes;
    TDFeReportFortes::AplicarImpressora(opcoes, *this);
    opcoes.jobName = Documento.info.title;
    if (!MostraPreview) {
        printReport(Documento, opcoes, DialogoImpressao);
        return;
    }
    VisualizacaoDANFe visualizacao(Documento, opcoes, DialogoImpressao, QApplication::activeWindow());
    // The manifest's preview offers no save.
    visualizacao.btnPdf->hide();
    visualizacao.exec();
}

void TFiscalMDFeDAMDFeRL::ImprimirDAMDFe(const mdfe::TMDFe *MDFe)
{
    // An empty list, meaning no manifest was given and none is loaded, prints nothing, so no empty
    // job is started.
    const QList<const mdfe::TMDFe *> manifestos = MDFeDaChamada(MDFe);
    if (!manifestos.isEmpty())
        imprimirDocumento(TfrlDAMDFeRL::Gerar(*this, manifestos));
}

void TFiscalMDFeDAMDFeRL::ImprimirDAMDFePDF(const mdfe::TMDFe *MDFe)
{
    SetArquivoPDF(QString());
    for (const mdfe::TMDFe *manifesto : MDFeDaChamada(MDFe)) {
        const QString arquivo = PathPDF() + SomenteNumeros(manifesto->infMDFe.Id) + QStringLiteral("-mdfe.pdf");
        TfrlDAMDFeRL::SalvarPDF(*this, *manifesto, arquivo);
        SetArquivoPDF(arquivo);
    }
}

QList<TFiscalMDFeDAMDFeRL::TEventoImpresso> TFiscalMDFeDAMDFeRL::EventosDaChamada(const mdfe::TMDFe *MDFe) const
{
    QList<TEventoImpresso> eventos;
    if (!FiscalMDFe())
        return eventos;
    for (const mdfe::TInfEventoCollectionItem &evento : FiscalMDFe()->EventoMDFe().Evento)
        eventos.append({&evento, MDFe ? MDFe : MDFeDaChave(evento.InfEvento.chMDFe)});
    return eventos;
}

void TFiscalMDFeDAMDFeRL::ImprimirEVENTO(const mdfe::TMDFe *MDFe)
{
    for (const TEventoImpresso &e : EventosDaChamada(MDFe))
        imprimirDocumento(TfrmMDFeDAEventoRL::Criar(*this, *e.evento, e.manifesto)->RLMDFeEvento.render());
}

void TFiscalMDFeDAMDFeRL::ImprimirEVENTOPDF(const mdfe::TMDFe *MDFe)
{
    SetArquivoPDF(QString());
    for (const TEventoImpresso &e : EventosDaChamada(MDFe)) {
        const QString arquivo = TDFeReportFortes::PrepararFiltroPDF(
            PathPDF() + SomenteNumeros(e.evento->InfEvento.Id) + QStringLiteral("-procEventoMDFe.pdf"));
        ReportPdfWriter::write(TfrmMDFeDAEventoRL::Criar(*this, *e.evento, e.manifesto)->RLMDFeEvento.render(), arquivo);
        SetArquivoPDF(arquivo);
    }
}
