#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportTablePipeline.h"

#include <QImage>
#include <QList>

#include <memory>

class TDesenhoDANFe;
class TFiscalMDFeDAMDFeClass;
class ReportBand;

namespace mdfe {
class TMDFe;
}

// The base of the DAMDFE layouts: one object lays out the DAMDFE of one
// manifest as a report (RLMDFe) built in code, its unloading municipalities
// walked from a table of ready texts. The class operations print a list of
// manifests as one job and write the PDF of one.
class TfrlDAMDFeRL {
public:
    virtual ~TfrlDAMDFeRL();
    TfrlDAMDFeRL(const TfrlDAMDFeRL &) = delete;
    TfrlDAMDFeRL &operator=(const TfrlDAMDFeRL &) = delete;

    // The portrait layout of the manifest, built.
    static std::unique_ptr<TfrlDAMDFeRL> Criar(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe);
    // The DAMDFEs of the manifests chained into one document, each paged
    // from 1, with the PDF information of the last.
    static ReportDocument Gerar(TFiscalMDFeDAMDFeClass &DAMDFe, const QList<const mdfe::TMDFe *> &Manifestos);
    // Writes the DAMDFE of the manifest to the file (PrepararFiltroPDF).
    static void SalvarPDF(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe, const QString &Arquivo);
    // "DAMDFe - MDFe nº 000.001.234", keywords with number, issue date and
    // the issuer's CNPJ.
    static ReportDocumentInfo InformacoesPDF(const mdfe::TMDFe &MDFe);

    Report RLMDFe;

protected:
    TfrlDAMDFeRL(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe);
    // Lays the report out (called once, after construction).
    virtual void Montar() = 0;
    // The printable width of the sheet, report pixels.
    double LarguraUtil() const;

    const mdfe::TMDFe &fpMDFe;
    TFiscalMDFeDAMDFeClass &fpDAMDFe;
    // The logo of the component; null when it has none.
    QImage fpLogo;
    // One row per unloading municipality: its caption and both columns of
    // documents.
    ReportTablePipeline fpMunicipios;
    static inline const QString PipelineMunicipios = QStringLiteral("Municipios");
};

// The portrait DAMDFE: the manifest header on every page; the road, modal
// and totals blocks on the first; the other modals' blocks; the documents by
// unloading municipality; the observation, status message and printing
// data at the end.
class TfrlDAMDFeRLRetrato : public TfrlDAMDFeRL {
public:
    TfrlDAMDFeRLRetrato(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe);

protected:
    void Montar() override;

private:
    void montarDadosManifesto();
    void montarRodoviario();
    void montarModalETotais();
    void montarOutrosModais();
    void montarDocumentos();
    void montarObservacao();
    // A captioned column of lines inside a box.
    void coluna(TDesenhoDANFe &d, double x, double y, double w, double h, const QString &Legenda,
                const QStringList &Linhas);

    double m_largura = 0;
};
