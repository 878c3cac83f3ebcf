/*
 * Builds the A4 portrait printout of a voided range of NF-e numbers from the voiding request and
 * the authority's return. Criar stores the inputs and runs Montar. Montar adds a title band and a
 * data band to the body, plus a footer with the print time and LinhaCredito. SalvarPDF renders
 * that result straight to a file. Values come from the return, and the request's justification is
 * used only when the return has none.
 */
#include "fiscal/printing/ufrmNFeDAInutRLRetrato.h"

#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/ufrlDANFeRL.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportSection.h"
#include "platform/report/ReportUnits.h"

#include <QDateTime>

namespace {

using ReportUnits::px;
// Pixel height of each row of cells in the data band.
constexpr double alturaLinhaInut = 26;
// Text the footer falls back to when LinhaCredito finds neither a system name nor a user.
const QString creditoFixoInutilizacao = QStringLiteral("Ovani - Gestão Comercial, desenvolvido por Velquora");

}  // namespace

// With an NF-e, the document information is copied from the DANFE's and only the title is replaced
// by one carrying the note number; without one, only the title, author and creator are set.
TfrmNFeDAInutRLRetrato::TfrmNFeDAInutRLRetrato(TFiscalNFeDANFeRL &DANFe, const TinutNFe &Inutilizacao,
                                               const TNFe *NFe)
    : RLNFeInut(QStringLiteral("Inutilização - Retrato")), fpDANFe(DANFe), fpInutilizacao(Inutilizacao)
{
    if (NFe) {
        RLNFeInut.documentInfo = TfrlDANFeRL::InformacoesPDF(*NFe);
        RLNFeInut.documentInfo.title = QStringLiteral("Inutilização - Nota fiscal nº ") + FormatarNumeroNF(NFe->ide.nNF);
    } else {
        RLNFeInut.documentInfo.title = QStringLiteral("Inutilização");
        RLNFeInut.documentInfo.author = QStringLiteral("Ovani - Gestão Comercial");
        RLNFeInut.documentInfo.creator = RLNFeInut.documentInfo.author;
    }
}

TfrmNFeDAInutRLRetrato::~TfrmNFeDAInutRLRetrato() = default;

std::unique_ptr<TfrmNFeDAInutRLRetrato> TfrmNFeDAInutRLRetrato::Criar(TFiscalNFeDANFeRL &DANFe,
                                                                     const TinutNFe &Inutilizacao, const TNFe *NFe)
{
    // Plain new rather than std::make_unique, because the constructor is private.
    std::unique_ptr<TfrmNFeDAInutRLRetrato> formulario(new TfrmNFeDAInutRLRetrato(DANFe, Inutilizacao, NFe));
    formulario->Montar();
    return formulario;
}

// The file name goes through PrepararFiltroPDF first; then a fresh printout is built, rendered and
// written, and the temporary object is destroyed once write returns.
void TfrmNFeDAInutRLRetrato::SalvarPDF(TFiscalNFeDANFeRL &DANFe, const TinutNFe &Inutilizacao, const TNFe *NFe,
                                       const QString &Arquivo)
{
    const QString arquivo = TDFeReportFortes::PrepararFiltroPDF(Arquivo);
    ReportPdfWriter::write(Criar(DANFe, Inutilizacao, NFe)->RLNFeInut.render(), arquivo);
}

// Sistema is trimmed but Usuario is used as given. For example, Sistema "  " with Usuario "caixa1"
// gives "caixa1", Sistema "PDV" with an empty Usuario gives "PDV", and both empty give the fixed
// text.
QString TfrmNFeDAInutRLRetrato::LinhaCredito(const TFiscalNFeDANFeRL &DANFe)
{
    QString linha = DANFe.Sistema.trimmed();
    if (!DANFe.Usuario.isEmpty())
        linha = linha.isEmpty() ? DANFe.Usuario : linha + QStringLiteral(" - ") + DANFe.Usuario;
    return linha.isEmpty() ? creditoFixoInutilizacao : linha;
}

void TfrmNFeDAInutRLRetrato::Montar()
{
    // Margins are applied before the width is read, because the printable width depends on them.
    RLNFeInut.layout.page = ReportPageSetup::a4Portrait(7);
    TDFeReportFortes::AplicarMargens(RLNFeInut.layout.page, fpDANFe);
    const double w = RLNFeInut.layout.page.printableWidth() * 96.0 / ReportUnits::MillimetresPerInch;
    const TRetInutNFe &r = fpInutilizacao.RetInutNFe;

    // The title band is 4 px taller than its 70 px box, so the next band does not touch the frame.
    ReportBand &titulo = RLNFeInut.layout.body->addTitle(QStringLiteral("rlb_01_Titulo"), px(74));
    TDesenhoDANFe t(titulo, fpDANFe.Fonte());
    t.Caixa(0, 0, w, 70);
    t.Texto(8, 6, w - 16, 24, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"),
            t.Fonte(TPapelTexto::SemMarca, 14, true), ReportHAlign::Center);
    t.Texto(8, 34, w - 16, 14, QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
            t.Fonte(TPapelTexto::SemMarca, 8), ReportHAlign::Center);
    t.Texto(8, 50, w - 16, 14, QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
            t.Fonte(TPapelTexto::SemMarca, 8, true), ReportHAlign::Center);

    // The height covers the 12 px block title, the three cell rows and the 74 px justification box
    // with room to spare; y starts at 16, below the block title drawn at 4.
    ReportBand &dados = RLNFeInut.layout.body->addTitle(QStringLiteral("rlb_03_Inutilizacao"), px(12 + 4 * alturaLinhaInut + 80));
    TDesenhoDANFe d(dados, fpDANFe.Fonte());
    d.TituloBloco(0, 4, w, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"));
    double y = 16;
    // Each row's widths add up to w: w/6 + w/2 + w/3 here, then w/6 + w/6 + 2w/3 and 2w/3 + w/3
    // below.
    d.Celula(0, y, w / 6, alturaLinhaInut, QStringLiteral("ORGÃO"), QString::number(r.cUF), ReportHAlign::Center);
    d.Celula(w / 6, y, w / 2, alturaLinhaInut, QStringLiteral("AMBIENTE"),
             r.tpAmb == TfscTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                      : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    d.Celula(2 * w / 3, y, w / 3, alturaLinhaInut, QStringLiteral("ANO"), QString::number(r.ano), ReportHAlign::Center);
    y += alturaLinhaInut;
    d.Celula(0, y, w / 6, alturaLinhaInut, QStringLiteral("MODELO"), QString::number(r.mod), ReportHAlign::Center);
    d.Celula(w / 6, y, w / 6, alturaLinhaInut, QStringLiteral("SÉRIE"), QString::number(r.serie), ReportHAlign::Center);
    // The range is printed as "first a last", so 10 and 15 give "10 a 15".
    d.Celula(w / 3, y, 2 * w / 3, alturaLinhaInut, QStringLiteral("NÚMERAÇÃO INUTILIZADA"),
             QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin), ReportHAlign::Center);
    y += alturaLinhaInut;
    d.Celula(0, y, 2 * w / 3, alturaLinhaInut, QStringLiteral("STATUS"),
             QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo);
    d.Celula(2 * w / 3, y, w / 3, alturaLinhaInut, QStringLiteral("Nº PROTOCOLO"),
             r.nProt + u' ' + FormatarDataHora(r.dhRecbto), ReportHAlign::Center);
    y += alturaLinhaInut;
    d.Caixa(0, y, w, 74);
    d.Legenda(0, y, w, QStringLiteral("JUSTIFICATIVA"));
    // The return's justification is preferred; the request's own is printed when the return
    // carries none.
    d.Memo(6, y + 12, w - 12, 58, r.xJust.isEmpty() ? fpInutilizacao.xJust : r.xJust, d.Fonte(TPapelTexto::Valor, 8));

    ReportBand &rodape = RLNFeInut.layout.addPageFooter(QStringLiteral("rlb_07_Rodape"), px(30));
    TDesenhoDANFe f(rodape, fpDANFe.Fonte());
    f.LinhaH(0, 2, w);
    // The print time is taken when Montar runs.
    f.Texto(0, 4, w, 11,
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + FormatarDataHora(QDateTime::currentDateTime()),
            f.Fonte(TPapelTexto::SemMarca, 6));
    f.Texto(0, 16, w, 11, LinhaCredito(fpDANFe), f.Fonte(TPapelTexto::SemMarca, 6), ReportHAlign::Right);
}
