/*
 * Chooses and builds the DANFE layout for one NF-e and turns it into output. Criar picks the
 * subclass from the component's TipoDANFE, constructs it and only then calls Montar, so the layout
 * is built on a finished object. The constructor fixes the status stamps, the logo and the PDF
 * document information before Montar runs. Gerar keeps each built layout in a vector while their
 * reports join one job and are rendered. SalvarPDF renders a single layout to a file, and the
 * remaining helpers give the layouts their limits, page width and stub texts.
 */
#include "fiscal/printing/ufrlDANFeRL.h"

#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/ufrlDANFeRLPaisagem.h"
#include "fiscal/printing/ufrlDANFeRLRetrato.h"
#include "fiscal/printing/ufrlDANFeRLSimplificado.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportUnits.h"

namespace {

// The author and creator written into the document information of every DANFE PDF.
const QString creditoPDF = QStringLiteral("Ovani - Gestão Comercial");

// The contingency digits of the second barcode, for the issue types that print it.
QString dadosContingencia(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
{
    // Only contingency and FS-DA issues carry contingency digits; every other issue type gives an
    // empty string to CalcularCarimbosDANFe.
    const TfscTipoEmissao tipo = NFe.ide.tpEmis;
    if (tipo != TfscTipoEmissao::teContingencia && tipo != TfscTipoEmissao::teFSDA)
        return QString();
    return DANFe.DadosContingencia(NFe);
}

}  // namespace

// The stamps are computed once here from the NF-e, the component's cancelled-printing flag and the
// contingency digits, so Carimbos() is fixed before Montar runs.
TfrlDANFeRL::TfrlDANFeRL(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const QString &Titulo)
    : RLNFe(Titulo),
      fpNFe(NFe),
      fpDANFe(DANFe),
      m_carimbos(CalcularCarimbosDANFe(NFe, DANFe.ImprimindoCancelado(), dadosContingencia(DANFe, NFe)))
{
    TDFeReportFortes::CarregarLogo(fpLogo, DANFe.Logo);
    // Set at construction so that Gerar can copy the last layout's information into the job.
    RLNFe.documentInfo = InformacoesPDF(NFe);
}

TfrlDANFeRL::~TfrlDANFeRL() = default;

std::unique_ptr<TfrlDANFeRL> TfrlDANFeRL::Criar(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
{
    std::unique_ptr<TfrlDANFeRL> formulario;
    // tiSemGeracao, tiNFCe and tiMsgEletronica share the portrait layout with tiRetrato.
    switch (DANFe.TipoDANFE()) {
    case TfscTipoImpressao::tiPaisagem:
        formulario = std::make_unique<TfrlDANFeRLPaisagem>(DANFe, NFe);
        break;
    case TfscTipoImpressao::tiSimplificado:
        formulario = std::make_unique<TfrlDANFeRLSimplificado>(DANFe, NFe);
        break;
    case TfscTipoImpressao::tiSemGeracao:
    case TfscTipoImpressao::tiRetrato:
    case TfscTipoImpressao::tiNFCe:
    case TfscTipoImpressao::tiMsgEletronica:
        formulario = std::make_unique<TfrlDANFeRLRetrato>(DANFe, NFe);
        break;
    }
    // Montar is called here, not in the constructor, because a virtual call from the base
    // constructor would not reach the subclass's layout.
    formulario->Montar();
    return formulario;
}

ReportDocument TfrlDANFeRL::Gerar(TFiscalNFeDANFeRL &DANFe, const QList<const TNFe *> &Notas)
{
    // Each layout stays in this vector until render has run on the job its report was added to.
    std::vector<std::unique_ptr<TfrlDANFeRL>> formularios;
    ReportJob trabalho;
    for (const TNFe *nfe : Notas) {
        formularios.push_back(Criar(DANFe, *nfe));
        trabalho.add(formularios.back()->RLNFe);
    }
    // With an empty list the job's information is not set; otherwise the last NF-e's title and
    // keywords are used.
    if (!formularios.empty())
        trabalho.info = formularios.back()->RLNFe.documentInfo;
    return trabalho.render();
}

void TfrlDANFeRL::SalvarPDF(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const QString &Arquivo)
{
    const QString arquivo = TDFeReportFortes::PrepararFiltroPDF(Arquivo);
    ReportPdfWriter::write(Criar(DANFe, NFe)->RLNFe.render(), arquivo);
}

ReportDocumentInfo TfrlDANFeRL::InformacoesPDF(const TNFe &NFe)
{
    // The printed number, e.g. 000.001.234, shared by the title and the keywords.
    const QString numero = FormatarNumeroNF(NFe.ide.nNF);
    ReportDocumentInfo info;
    info.title = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    FormatarData(NFe.ide.dEmi) + QStringLiteral("; Destinatário: ") + NFe.dest.xNome +
                    QStringLiteral("; CNPJ: ") + NFe.dest.CNPJCPF + QStringLiteral("; Valor total: ") +
                    FormatarValor(NFe.total.ICMSTot.vNF);
    info.author = creditoPDF;
    info.creator = creditoPDF;
    return info;
}

void TfrlDANFeRL::DefinirLimitesInformacoes(int Linhas, int Largura, int LarguraContinuacao)
{
    m_limiteLinhas = Linhas;
    m_largura = Largura;
    m_larguraContinuacao = LarguraContinuacao;
}

TInformacoesAdicionaisDANFe TfrlDANFeRL::InformacoesAdicionais() const
{
    // Uses the limits from DefinirLimitesInformacoes, 10 lines of 81 characters and 129 on
    // continuation pages unless a layout changed them.
    return InformacoesAdicionaisDANFe(fpDANFe, fpNFe, m_limiteLinhas, m_largura, m_larguraContinuacao);
}

double TfrlDANFeRL::LarguraUtil() const
{
    const ReportPageSetup &pagina = RLNFe.layout.page;
    // Printable millimetres converted to 96-dpi report pixels: 190 mm gives 190 × 96 / 25.4 ≈ 718
    // px.
    return pagina.printableWidth() * 96.0 / ReportUnits::MillimetresPerInch;
}

QString TfrlDANFeRL::TextoRecebemos() const
{
    return QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")
        .arg(fpDANFe.TextoNomeEmitente(fpNFe.emit.xNome, fpNFe.emit.xFant));
}

QString TfrlDANFeRL::ResumoCanhoto() const
{
    // Precedence: summary off gives empty, a custom text wins, otherwise issue date, recipient and
    // total are assembled.
    if (!fpDANFe.ExibeResumoCanhoto)
        return QString();
    if (!fpDANFe.TextoResumoCanhoto.isEmpty())
        return fpDANFe.TextoResumoCanhoto;
    return QStringLiteral("EMISSÃO: ") + FormatarData(fpNFe.ide.dEmi) + QStringLiteral("  -  DEST. / REM.: ") +
           fpNFe.dest.xNome + QStringLiteral("  -  VALOR TOTAL: R$ ") + FormatarValor(fpNFe.total.ICMSTot.vNF);
}
