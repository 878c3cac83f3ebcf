#pragma once

#include "fiscal/printing/uFiscalNFeDANFEClass.h"
#include "fiscal/printing/uFonteDANFe.h"
#include "platform/report/ReportPrinter.h"

#include <QColor>

struct ReportDocument;

// The DANFE component that the issuing window links to its NF-e component:
// it prints one NF-e, or every NF-e loaded in the NF-e component, as one
// print job (a preview with MostraPreview) in which each DANFE numbers its
// pages from 1, in the layout of TipoDANFE (tiPaisagem landscape,
// tiSimplificado simplified, every other value portrait); and it writes one
// PDF file per NF-e: PathPDF + the 44 digits of the key + "-nfe.pdf".
//
//   TFiscalNFeDANFeRL danfe;
//   danfe.MostraPreview = false;
//   danfe.ImprimirDANFEPDF(&nfe);     // danfe.ArquivoPDF() names the file
//   danfe.ImprimirDANFE(&nfe);        // to the printer
//
// Linked to the NF-e component (TFiscalNFe::SetDANFE or SetFiscalNFe), it
// prints what the component sends and prints, and also what it holds
// besides invoices: each event of its event request (one print job, or one
// PDF "-procEventoNFe.pdf", per event), with the loaded NF-e of the event's
// key when there is one, and its voiding of a range of numbers
// ("-procInutNFe.pdf").
class TFiscalNFeDANFeRL : public TFiscalNFeDANFEClass {
public:
    TFiscalNFeDANFeRL();
    ~TFiscalNFeDANFeRL() override;

    // Watermark image file, drawn in the middle of the portrait DANFE when
    // the file exists.
    QString MarcadAgua;
    // Width of the item-code column, report pixels.
    int LarguraCodProd = 54;
    TFonte &Fonte() { return m_fonte; }
    const TFonte &Fonte() const { return m_fonte; }
    // An EAN column; always off while TipoDANFE is tiRetrato.
    bool ExibeEAN() const { return m_exibeEAN; }
    void SetExibeEAN(bool AValue);
    // Height of each row of the boxed blocks, report pixels.
    int AltLinhaComun = 30;
    bool AlternaCoresProdutos = false;
    bool LogoemCima = false;
    // Kept; no layout of this system reads them.
    int EspacoEntreProdutos = 7;
    QColor CorDestaqueProdutos = Qt::white;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int RecuoLogo = 0;

    void SetTipoDANFE(TfscTipoImpressao AValue) override;
    void ImprimirDANFE(const TNFe *NFe = nullptr) override;
    void ImprimirDANFEPDF(const TNFe *NFe = nullptr) override;
    // Given an NF-e, every event prints with it; else each with the first
    // loaded NF-e of its key, or alone.
    void ImprimirEVENTO(const TNFe *NFe = nullptr) override;
    void ImprimirEVENTOPDF(const TNFe *NFe = nullptr) override;
    void ImprimirINUTILIZACAO(const TNFe *NFe = nullptr) override;
    void ImprimirINUTILIZACAOPDF(const TNFe *NFe = nullptr) override;

    // The printer dialog of MostraSetup and of the preview's print button
    // (empty: Qt's own); tests answer it.
    ReportPrintDialog DialogoImpressao;

protected:
    QString NomeClasse() const override;

private:
    struct TEventoImpresso;
    QList<TEventoImpresso> EventosDaChamada(const TNFe *NFe) const;
    void imprimirDocumento(ReportDocument Documento);

    TFonte m_fonte;
    bool m_exibeEAN = false;
};
