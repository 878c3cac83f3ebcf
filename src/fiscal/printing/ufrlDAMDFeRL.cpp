/*
 * Builds the DAMDFE report of one manifest and hands it out for printing or PDF. The constructor
 * loads the component's logo, fills the PDF information and turns each unloading municipality into
 * one row of the three-column table that the layout's detail band reads. Criar then builds the
 * portrait layout, which must run after construction. Gerar chains the reports of several
 * manifests into one job, and SalvarPDF renders one report straight into a file.
 */
#include "fiscal/printing/ufrlDAMDFeRL.h"

#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uFiscalMDFeDAMDFeClass.h"
#include "fiscal/printing/uTextosDAMDFe.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportUnits.h"

#include <vector>

namespace {

const QString creditoPDFMDFe = QStringLiteral("Ovani - Gestão Comercial");

} // namespace

// The row texts come from DocumentosDAMDFe, so the detail band only prints ready strings. The
// column names given here must match the fields that montarDocumentos binds.
TfrlDAMDFeRL::TfrlDAMDFeRL(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe)
    : RLMDFe(QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDF-e")), fpMDFe(MDFe), fpDAMDFe(DAMDFe),
      fpMunicipios({QStringLiteral("MUNICIPIO"), QStringLiteral("ESQUERDA"), QStringLiteral("DIREITA")})
{
    TDFeReportFortes::CarregarLogo(fpLogo, DAMDFe.Logo);
    RLMDFe.documentInfo = InformacoesPDF(MDFe);
    for (const mdfe::TinfMunDescargaCollectionItem &municipio : MDFe.infDoc.infMunDescarga) {
        QStringList esquerda;
        QStringList direita;
        mdfe::DocumentosDAMDFe(municipio, MDFe.emit.CNPJCPF, esquerda, direita);
        // The caption keeps a trailing space after the municipality name, and each column's
        // documents are joined one per line.
        fpMunicipios.appendRow({QStringLiteral("Município %1 ").arg(municipio.xMunDescarga), esquerda.join(u'\n'),
                                direita.join(u'\n')});
    }
}

TfrlDAMDFeRL::~TfrlDAMDFeRL() = default;

// The layout is always the portrait one. Montar runs here rather than in the base constructor
// because a virtual call made there would not reach the derived layout.
std::unique_ptr<TfrlDAMDFeRL> TfrlDAMDFeRL::Criar(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe)
{
    std::unique_ptr<TfrlDAMDFeRL> formulario = std::make_unique<TfrlDAMDFeRLRetrato>(DAMDFe, MDFe);
    formulario->Montar();
    return formulario;
}

ReportDocument TfrlDAMDFeRL::Gerar(TFiscalMDFeDAMDFeClass &DAMDFe, const QList<const mdfe::TMDFe *> &Manifestos)
{
    // The forms stay in this vector until render returns, so each report added to the job is still
    // alive when the job renders.
    std::vector<std::unique_ptr<TfrlDAMDFeRL>> formularios;
    ReportJob trabalho;
    for (const mdfe::TMDFe *manifesto : Manifestos) {
        formularios.push_back(Criar(DAMDFe, *manifesto));
        trabalho.add(formularios.back()->RLMDFe);
    }
    // With an empty list the job keeps its default information; otherwise it takes the last
    // manifest's information.
    if (!formularios.empty())
        trabalho.info = formularios.back()->RLMDFe.documentInfo;
    return trabalho.render();
}

void TfrlDAMDFeRL::SalvarPDF(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe, const QString &Arquivo)
{
    const QString arquivo = TDFeReportFortes::PrepararFiltroPDF(Arquivo);
    ReportPdfWriter::write(Criar(DAMDFe, MDFe)->RLMDFe.render(), arquivo);
}

ReportDocumentInfo TfrlDAMDFeRL::InformacoesPDF(const mdfe::TMDFe &MDFe)
{
    const QString numero = FormatarNumeroNF(MDFe.ide.nMDF);
    ReportDocumentInfo info;
    info.title = QStringLiteral("DAMDFe - MDFe nº ") + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ")
                    + FormatarData(MDFe.ide.dhEmi) + QStringLiteral("; CNPJ: ") + MDFe.emit.CNPJCPF;
    info.author = creditoPDFMDFe;
    info.creator = creditoPDFMDFe;
    return info;
}

double TfrlDAMDFeRL::LarguraUtil() const
{
    // Converts the printable width from millimetres to 96-per-inch report pixels; for example, 198
    // mm gives 198 × 96 / 25.4 ≈ 748.3 px.
    return RLMDFe.layout.page.printableWidth() * 96.0 / ReportUnits::MillimetresPerInch;
}
