// The portrait DANFE: the report's set-up, the receipt stub with its
// cutting line, the title block and the watermark. The blocks, items and
// footers are in ufrlDANFeRLRetratoBlocos.cpp.
#include "fiscal/printing/ufrlDANFeRLRetrato.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uCabecalhoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/uItensDANFe.h"
#include "platform/report/ReportUnits.h"

namespace {

using ReportUnits::px;
constexpr auto centroRetrato = ReportHAlign::Center;
// The box of number and series at the right of the stub.
constexpr double larguraNumeroCanhoto = 124;
// This is the height of the band holding the dashed cutting line, which runs through its middle, 6
// pixels down.
constexpr double alturaDivisao = 12;

// Number and series are built in one place so the stub and the title block print the same text:
// nNF goes through IntParaStrZeros with 9, and serie with 3.
QString numeroRetrato(const TNFe &NFe)
{
    return QStringLiteral("Nº ") + IntParaStrZeros(NFe.ide.nNF, 9);
}

QString serieRetrato(const TNFe &NFe)
{
    return QStringLiteral("SÉRIE ") + IntParaStrZeros(NFe.ide.serie, 3);
}

}  // namespace

TfrlDANFeRLRetrato::TfrlDANFeRLRetrato(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
    : TfrlDANFeRL(DANFe, NFe, QStringLiteral("Danfe Retrato"))
{
}

void TfrlDANFeRLRetrato::Montar()
{
    DefinirLimitesInformacoes(10, 81, 129);
    RLNFe.layout.page = ReportPageSetup::a4Portrait(7);
    TDFeReportFortes::AplicarMargens(RLNFe.layout.page, fpDANFe);
    // Every drawing method below reads m_largura, so it must be set after the margins and before
    // any band is built.
    m_largura = LarguraUtil();
    if (fpDANFe.ImprimeDescPorPercentual)
        fpDANFe.ImprimeTotalLiquido = false;

    PreencherItensDANFe(fpItens, fpDANFe, fpNFe, false);
    RLNFe.setPipeline(PipelineItens, &fpItens);
    RLNFe.layout.body->pipeline = PipelineItens;

    const bool canhotoNoRodape = fpDANFe.PosCanhoto == TPosRecibo::prRodape;
    double cabecalho = 0;
    // A stub at the top is added first so its bands lead the page headers. Their heights, still in
    // report units, are summed before rlbEmitente exists, so the loop counts only the stub bands.
    if (!canhotoNoRodape) {
        montarCanhoto(false);
        for (const auto &banda : RLNFe.layout.pageHeaders)
            cabecalho += banda->height;
    }
    // cabecalho becomes a height in pixels: the stub height plus the title block's height.
    cabecalho = cabecalho / px(1) + montarEmitente();
    const double titulos = montarBlocos() + MontarFaixas() + MontarCabecalhoItens(false);
    MontarItens(false);
    const TInformacoesAdicionaisDANFe informacoes = InformacoesAdicionais();
    MontarContinuacao(informacoes.Continuacao);
    const double rodapes = montarRodapes(informacoes.Rodape);
    // A stub at the bottom is added after montarRodapes, so its bands follow the first page's
    // footers.
    if (canhotoNoRodape)
        montarCanhoto(true);
    // The watermark goes into the title block band, found by name, and is placed using the
    // measured heights of the header, the blocks and the footers.
    montarMarcaDagua(*RLNFe.layout.findBand(QStringLiteral("rlbEmitente")), cabecalho, titulos, rodapes);
}

// ---- receipt stub ----

void TfrlDANFeRLRetrato::montarCanhoto(bool NoRodape)
{
    const bool comBarras = fpDANFe.PosCanhotoLayout == TPosReciboLayout::prlBarra;
    const bool resumo = fpDANFe.ExibeResumoCanhoto;
    // The stub is 85 or 65 pixels high with the barcode and 55 or 45 without it, depending on
    // ExibeResumoCanhoto.
    const double altura = comBarras ? (resumo ? 85 : 65) : (resumo ? 25 : 15) + 30;
    auto adicionar = [&](const QString &nome, double h) -> ReportBand & {
        // NoRodape decides whether all the stub's bands go to the footers or to the headers.
        return NoRodape ? RLNFe.layout.addPageFooter(nome, px(h)) : RLNFe.layout.addPageHeader(nome, px(h));
    };
    auto divisao = [&] {
        ReportBand &banda = adicionar(QStringLiteral("rlbDivisaoRecibo"), alturaDivisao);
        banda.firstPageOnly = true;
        // On continuous forms the band stays and keeps its 12 pixels of space, but no line is
        // drawn.
        if (!fpDANFe.FormularioContinuo)
            TDesenhoDANFe(banda, fpDANFe.Fonte()).LinhaTracejada(0, alturaDivisao / 2, m_largura);
    };
    // The cutting line always sits between the stub and the page: above a stub in the footer, and
    // below a stub in the header.
    if (NoRodape)
        divisao();
    if (comBarras) {
        ReportBand &banda = adicionar(QStringLiteral("rlbReciboHeaderBarra"), altura);
        banda.firstPageOnly = true;
        canhotoComBarras(banda);
    } else {
        canhotoPadrao(adicionar(QStringLiteral("rlbReciboHeader"), altura));
    }
    if (!NoRodape)
        divisao();
}

void TfrlDANFeRLRetrato::canhotoPadrao(ReportBand &Banda)
{
    if (fpDANFe.FormularioContinuo)
        return;
    TDesenhoDANFe d(Banda, fpDANFe.Fonte());
    const double h = Banda.height / px(1);
    const QString resumo = ResumoCanhoto();
    // The top row holds the receipt text. It is 15 high, or 25 when the summary adds a second line
    // at y = 12.
    const double topoLinhas = resumo.isEmpty() ? 15 : 25;
    // The number box takes the last 124 pixels at the right.
    const double largura = m_largura - larguraNumeroCanhoto;
    const ReportFont texto = d.Fonte(TPapelTexto::SemMarca, 6.5);
    d.Caixa(0, 0, largura, topoLinhas);
    d.Texto(3, 2, largura - 6, 10, TextoRecebemos(), texto);
    if (!resumo.isEmpty())
        d.Texto(3, 12, largura - 6, 10, resumo, texto);
    // The rest of the band height is split into a 120-wide date cell and the signature cell. For
    // example, h = 55 with the summary leaves cells 30 high.
    d.Celula(0, topoLinhas, 120, h - topoLinhas, QStringLiteral("DATA DE RECEBIMENTO"), QString());
    d.Celula(120, topoLinhas, largura - 120, h - topoLinhas, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
             QString());
    numeroCanhoto(d, largura, h);
}

void TfrlDANFeRLRetrato::canhotoComBarras(ReportBand &Banda)
{
    if (fpDANFe.FormularioContinuo)
        return;
    TDesenhoDANFe d(Banda, fpDANFe.Fonte());
    const double h = Banda.height / px(1);
    const double larguraBarras = 300;
    // From the left come the text area, the 300-wide barcode box and the 124-wide number box.
    const double largura = m_largura - larguraNumeroCanhoto - larguraBarras;
    const QString resumo = ResumoCanhoto();
    // The date and signature cells are the bottom 30 pixels; for example, h = 85 puts them at y =
    // 55.
    const double topoCaixas = h - 30;
    const ReportFont memo = d.Fonte(TPapelTexto::DadosAdicionais, 6);
    d.Caixa(0, 0, largura, topoCaixas);
    // Without a summary, the receipt text uses the whole area above the cells. With one, it is
    // limited to 20 high and the summary starts at y = 23.
    d.Memo(3, 2, largura - 6, resumo.isEmpty() ? topoCaixas - 4 : 20, TextoRecebemos(), memo);
    if (!resumo.isEmpty())
        d.Memo(3, 23, largura - 6, topoCaixas - 25, resumo, memo);
    d.Celula(0, topoCaixas, 100, 30, QStringLiteral("DATA DE RECEBIMENTO"), QString());
    d.Celula(100, topoCaixas, largura - 100, 30, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
             QString());
    d.Caixa(largura, 0, larguraBarras, h);
    // The barcode encodes only the digits of infNFe.Id, inset 12 pixels at the sides and 8 at the
    // top and bottom.
    d.CodigoBarras(largura + 12, 8, larguraBarras - 24, h - 16, SomenteNumeros(fpNFe.infNFe.Id));
    numeroCanhoto(d, largura + larguraBarras, h);
}

void TfrlDANFeRLRetrato::numeroCanhoto(TDesenhoDANFe &d, double x, double h) const
{
    d.Caixa(x, 0, larguraNumeroCanhoto, h);
    // The box holds three equal rows inside a 2-pixel inset; h = 55 gives rows 17 high at y = 2,
    // 19 and 36.
    const double passo = (h - 4) / 3;
    d.Texto(x + 2, 2, larguraNumeroCanhoto - 4, passo, QStringLiteral("NF-e"),
            d.Fonte(TPapelTexto::SemMarca, 10, true), centroRetrato, ReportVAlign::Center);
    const ReportFont numero = d.Fonte(TPapelTexto::SemMarca, 9, true);
    d.Texto(x + 2, 2 + passo, larguraNumeroCanhoto - 4, passo, numeroRetrato(fpNFe), numero, centroRetrato,
            ReportVAlign::Center);
    d.Texto(x + 2, 2 + 2 * passo, larguraNumeroCanhoto - 4, passo, serieRetrato(fpNFe), numero, centroRetrato,
            ReportVAlign::Center);
}

// ---- title block ----

double TfrlDANFeRLRetrato::montarEmitente()
{
    ReportBand &banda = RLNFe.layout.addPageHeader(QStringLiteral("rlbEmitente"), 0);
    TDesenhoDANFe d(banda, fpDANFe.Fonte());
    TCabecalhoDANFe cabecalho(fpDANFe, fpNFe, Carimbos(), fpLogo);
    cabecalho.Numero = numeroRetrato(fpNFe);
    cabecalho.Serie = serieRetrato(fpNFe);
    cabecalho.LinhasConsulta = {QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
                                QStringLiteral("www.nfe.fazenda.gov.br/portal"),
                                QStringLiteral("ou no site da Sefaz Autorizadora")};
    // Returns the height in pixels, 2 more than the drawn title block; Montar adds it to the stub
    // height.
    const double altura = cabecalho.Montar(d, 0, m_largura) + 2;
    banda.height = px(altura);
    return altura;
}

void TfrlDANFeRLRetrato::montarMarcaDagua(ReportBand &Banda, double AlturaCabecalho, double AlturaTitulos,
                                          double AlturaRodape)
{
    const ReportPageSetup &pagina = RLNFe.layout.page;
    const double alturaPagina = (pagina.height - pagina.margins.top() - pagina.margins.bottom()) / px(1);
    const double alturaImagem = 300;
    // Centred between the item header and the additional data on the first
    // page; 300 pixels from the top of the others. The band starts under
    // the stub.
    const double acima = AlturaCabecalho - Banda.height / px(1);
    // Example: a header of 200 with a stub of 67, titles of 300, footers of 150 and a printable
    // height of 1100 give meioItens = 500 + 450 / 2 = 725. The first-page offset is then 725 - 67
    // - 150 = 508, and the offset on the other pages is 300 - 67 = 233.
    const double meioItens = AlturaCabecalho + AlturaTitulos +
                             (alturaPagina - AlturaCabecalho - AlturaTitulos - AlturaRodape) / 2;
    MontarMarcaDagua(Banda, meioItens - acima - alturaImagem / 2, 300 - acima);
}
