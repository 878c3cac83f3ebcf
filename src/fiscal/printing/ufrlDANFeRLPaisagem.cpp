/*
 * Lays out the landscape DANFE on an A4 landscape page. Montar sets the page and margins first,
 * because montarEmitente reads the page height and margins from RLNFe.layout.page. It then binds
 * the items as the body's pipeline and adds the bands in order: the title block as a page header,
 * the boxed blocks as body titles, MontarFaixas, the item header and items, the continuation, and
 * the footers. Each band draws through MontarPorPagina, whose callback gets a drawing surface with
 * an x and a width; on the region that matches RegiaoPrimeiraPagina, the title block's callback
 * also draws the stub and its cutting line. bloco is the shared wrapper that puts a rotated title
 * column to the left of each block's boxes.
 */
#include "fiscal/printing/ufrlDANFeRLPaisagem.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uBlocosDANFe.h"
#include "fiscal/printing/uCabecalhoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/uItensDANFe.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportUnits.h"

namespace {

using ReportUnits::px;
// The column of a block's rotated title, and the gap between the stub and
// the page's content (the cutting line runs in its middle).
constexpr double larguraTituloPaisagem = 20;
constexpr double larguraDivisaoPaisagem = 12;
// The box of number and series at the top of the stub.
constexpr double alturaNumeroCanhoto = 124;

// A text turned to read from bottom to top in the box (x, y, w, h).
ReportItemLabel &textoVertical(TDesenhoDANFe &d, double x, double y, double w, double h, const QString &Texto,
                               const ReportFont &Fonte, ReportHAlign Alinhamento = ReportHAlign::Left)
{
    // Vertical centring uses the box height. The label is returned so callers can set more of its
    // fields.
    ReportItemLabel &texto = d.Texto(x, y, w, h, Texto, Fonte, Alinhamento, ReportVAlign::Center);
    texto.rotation = 90;
    return texto;
}

}  // namespace

TfrlDANFeRLPaisagem::TfrlDANFeRLPaisagem(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
    : TfrlDANFeRL(DANFe, NFe, QStringLiteral("Danfe Paisagem"))
{
}

// The stub is 45 pixels wide, or 55 when ExibeResumoCanhoto asks for the summary: 15 or 25 for the
// text column, plus 30 for the date and signature boxes that montarCanhoto draws.
double TfrlDANFeRLPaisagem::larguraCanhoto() const
{
    return (fpDANFe.ExibeResumoCanhoto ? 25 : 15) + 30;
}

// The stub goes to the right edge only when PosCanhoto is prRodape; every other position keeps it
// at the left.
bool TfrlDANFeRLPaisagem::canhotoADireita() const
{
    return fpDANFe.PosCanhoto == TPosRecibo::prRodape;
}

// Keeps the stub and the 12-pixel gap free. With the summary, livre = 55 + 12 = 67: a left stub
// makes the region start at x = 67 with width LarguraUtil() - 67, and a right stub makes it start
// at 0 with the same width.
TfrlDANFeRL::TRegiao TfrlDANFeRLPaisagem::RegiaoPrimeiraPagina() const
{
    const double livre = larguraCanhoto() + larguraDivisaoPaisagem;
    return {canhotoADireita() ? 0 : livre, LarguraUtil() - livre};
}

void TfrlDANFeRLPaisagem::Montar()
{
    DefinirLimitesInformacoes(12, 142, 204);
    fpAcrescimoValores = 1;
    RLNFe.layout.page = ReportPageSetup::a4Landscape(7);
    TDFeReportFortes::AplicarMargens(RLNFe.layout.page, fpDANFe);
    // Percentage discounts switch the net total off in the shared settings, so every later step
    // sees ImprimeTotalLiquido as false.
    if (fpDANFe.ImprimeDescPorPercentual)
        fpDANFe.ImprimeTotalLiquido = false;

    // The same flag, true, goes to MontarCabecalhoItens and MontarItens below, and the items are
    // bound as the body's pipeline before any band is added.
    PreencherItensDANFe(fpItens, fpDANFe, fpNFe, true);
    RLNFe.setPipeline(PipelineItens, &fpItens);
    RLNFe.layout.body->pipeline = PipelineItens;

    montarEmitente();
    montarBlocos();
    MontarFaixas();
    MontarCabecalhoItens(true);
    MontarItens(true);
    // One call splits the additional information: Continuacao feeds the band after the items, and
    // Rodape feeds the DADOS ADICIONAIS footer.
    const TInformacoesAdicionaisDANFe informacoes = InformacoesAdicionais();
    MontarContinuacao(informacoes.Continuacao);
    montarRodapes(informacoes.Rodape);
}

void TfrlDANFeRLPaisagem::montarEmitente()
{
    ReportBand &banda = RLNFe.layout.addPageHeader(QStringLiteral("rlbEmitente"), 0);
    TCabecalhoDANFe cabecalho(fpDANFe, fpNFe, Carimbos(), fpLogo);
    cabecalho.Numero = QStringLiteral("Nº ") + FormatarNumeroNF(fpNFe.ide.nNF);
    cabecalho.Serie = QStringLiteral("SÉRIE ") + QString::number(fpNFe.ide.serie);
    cabecalho.LinhasConsulta = {
        QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
        QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora")};
    // Two consultation lines leave room for a lower row, and the sheet for items.
    cabecalho.AlturaSuperior = 126;
    const TRegiao primeira = RegiaoPrimeiraPagina();
    const ReportPageSetup &pagina = RLNFe.layout.page;
    // The printable height in pixels is the page height minus the top and bottom margins, divided
    // by px(1) to leave report units.
    const double alturaPagina = (pagina.height - pagina.margins.top() - pagina.margins.bottom()) / px(1);
    double altura = 0;
    // The callback may run for more than one region. altura keeps the height of the last run, and
    // only the run whose x and w match the first page's region draws the stub.
    MontarPorPagina(banda, [&](TDesenhoDANFe &d, double x, double w) {
        // Two pixels of space are left under the title block.
        altura = cabecalho.Montar(d, x, w) + 2;
        if (x == primeira.x && w == primeira.w)
            montarCanhoto(d, alturaPagina);
    });
    banda.height = px(altura);
}

void TfrlDANFeRLPaisagem::montarCanhoto(TDesenhoDANFe &d, double AlturaPagina)
{
    const double largura = larguraCanhoto();
    // A right stub starts at LarguraUtil() - 55 when it has the summary; a left stub starts at 0.
    const double x = canhotoADireita() ? LarguraUtil() - largura : 0;
    // The dashed line sits in the middle of the 12-pixel gap on the content side: at largura + 6
    // for a left stub, and at x - 6 for a right one.
    const double xDivisao = canhotoADireita() ? x - larguraDivisaoPaisagem / 2 : largura + larguraDivisaoPaisagem / 2;
    // Dashes are 6 long, one every 12 pixels down the printable height, and the last one is
    // clipped. For example, with AlturaPagina 495 the dash at y = 492 is 3 long.
    for (double y = 0; y < AlturaPagina; y += 12)
        d.LinhaV(xDivisao, y, std::min(6.0, AlturaPagina - y));
    // On continuous forms only the cutting line prints, and every box and text below is skipped.
    if (fpDANFe.FormularioContinuo)
        return;

    // The portrait stub turned a quarter: number and series at the top, the
    // "RECEBEMOS DE" text and the summary in the first column, the date and
    // signature boxes in the second.
    const ReportFont numero = d.Fonte(TPapelTexto::SemMarca, 9, true);
    d.Caixa(x, 0, largura, alturaNumeroCanhoto);
    // The three rotated texts share the 124-high number box in equal thirds of the stub's width,
    // about 18.3 pixels each at width 55.
    const double terco = largura / 3;
    textoVertical(d, x + 1, 2, terco, alturaNumeroCanhoto - 4, QStringLiteral("NF-e"),
                  d.Fonte(TPapelTexto::SemMarca, 10, true), ReportHAlign::Center);
    textoVertical(d, x + terco, 2, terco, alturaNumeroCanhoto - 4,
                  QStringLiteral("Nº ") + FormatarNumeroNF(fpNFe.ide.nNF), numero, ReportHAlign::Center);
    textoVertical(d, x + 2 * terco, 2, terco - 1, alturaNumeroCanhoto - 4,
                  QStringLiteral("SÉRIE ") + QString::number(fpNFe.ide.serie), numero, ReportHAlign::Center);

    const QString resumo = ResumoCanhoto();
    // The text column is 25 wide when ResumoCanhoto returns text and 15 otherwise. It runs from
    // under the number box to the bottom of the printable height.
    const double colunaTexto = resumo.isEmpty() ? 15 : 25;
    const double topo = alturaNumeroCanhoto;
    const double altura = AlturaPagina - topo;
    const ReportFont texto = d.Fonte(TPapelTexto::SemMarca, 6.5);
    d.Caixa(x, topo, colunaTexto, altura);
    textoVertical(d, x + 2, topo + 2, 10, altura - 4, TextoRecebemos(), texto);
    if (!resumo.isEmpty())
        textoVertical(d, x + 12, topo + 2, 10, altura - 4, resumo, texto);
    const double xCaixas = x + colunaTexto;
    // The boxes get the width that is left: 30 pixels when this column and larguraCanhoto agree on
    // the summary.
    const double larguraCaixas = largura - colunaTexto;
    const double alturaData = 120;
    const ReportFont legenda = d.Fonte(TPapelTexto::Legenda, TDesenhoDANFe::TamanhoLegenda);
    // The date box is the bottom 120 pixels, and the signature box fills the space from under the
    // number box down to it.
    d.Caixa(xCaixas, AlturaPagina - alturaData, larguraCaixas, alturaData);
    textoVertical(d, xCaixas + 1, AlturaPagina - alturaData + 2, 8, alturaData - 4,
                  QStringLiteral("DATA DE RECEBIMENTO"), legenda);
    d.Caixa(xCaixas, topo, larguraCaixas, altura - alturaData);
    textoVertical(d, xCaixas + 1, topo + 2, 8, altura - alturaData - 4,
                  QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), legenda);
}

ReportBand &TfrlDANFeRLPaisagem::bloco(ReportBand &Banda, const QStringList &Titulo,
                                       const std::function<double(TDesenhoDANFe &d, double x, double w)> &Corpo)
{
    double altura = 0;
    MontarPorPagina(Banda, [&](TDesenhoDANFe &d, double x, double w) {
        // The body is drawn first, shifted right by the 20-pixel title column, because the title
        // box takes the body's height.
        altura = Corpo(d, x + larguraTituloPaisagem, w - larguraTituloPaisagem);
        d.Caixa(x, 0, larguraTituloPaisagem, altura);
        // The title entries are joined with newlines, so each entry prints as its own rotated
        // line.
        textoVertical(d, x + 1, 1, larguraTituloPaisagem - 2, altura - 2, Titulo.join(u'\n'),
                      d.Fonte(TPapelTexto::TituloBloco, 6, true), ReportHAlign::Center);
    });
    // The band height is the body height from the last callback plus 2.
    Banda.height = px(altura + 2);
    return Banda;
}

void TfrlDANFeRLPaisagem::montarBlocos()
{
    const TBlocosDANFe blocos(fpDANFe, fpNFe);
    // Each block is a body title band added with height 0; bloco sets the real height after
    // drawing.
    auto titulo = [this](const QString &nome) -> ReportBand & { return RLNFe.layout.body->addTitle(nome, 0); };
    bloco(titulo(QStringLiteral("rlbDestinatario")), {QStringLiteral("DESTINATÁRIO"), QStringLiteral("/ REMETENTE")},
          [&](TDesenhoDANFe &d, double x, double w) { return blocos.Destinatario(d, x, 0, w); });
    // Pick-up, delivery, invoice and instalment blocks appear only when TBlocosDANFe reports them.
    // Recipient, tax and carrier blocks always print.
    if (blocos.TemRetirada())
        bloco(titulo(QStringLiteral("rlbQuandoRetirada")), {QStringLiteral("INFORMAÇÕES"), QStringLiteral("DE RETIRADA")},
              [&](TDesenhoDANFe &d, double x, double w) { return blocos.Retirada(d, x, 0, w); });
    if (blocos.TemEntrega())
        bloco(titulo(QStringLiteral("rlbQuandoEntrega")), {QStringLiteral("INFORMAÇÕES"), QStringLiteral("DE ENTREGA")},
              [&](TDesenhoDANFe &d, double x, double w) { return blocos.Entrega(d, x, 0, w); });
    if (blocos.TemFatura())
        bloco(titulo(QStringLiteral("RLBFaturaReal")), {QStringLiteral("FATURA")},
              [&](TDesenhoDANFe &d, double x, double w) { return blocos.Fatura(d, x, 0, w, true); });
    if (blocos.TemDuplicatas())
        bloco(titulo(QStringLiteral("rlbFatura")),
              {fpNFe.cobr.dup.Count() < 6 ? QStringLiteral("DUPL") : QStringLiteral("DUPLICATA")},
              [&](TDesenhoDANFe &d, double x, double w) { return blocos.Duplicatas(d, x, 0, w, 5, 12); });
    bloco(titulo(QStringLiteral("rlbImposto")), {QStringLiteral("CÁLCULO"), QStringLiteral("DO IMPOSTO")},
          [&](TDesenhoDANFe &d, double x, double w) {
              return blocos.Imposto(d, x, 0, w, QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS"));
          });
    bloco(titulo(QStringLiteral("rlbTransp")), {QStringLiteral("TRANSPORTADOR"), QStringLiteral("VOL. TRANSP.")},
          [&](TDesenhoDANFe &d, double x, double w) { return blocos.Transporte(d, x, 0, w); });
}

void TfrlDANFeRLPaisagem::montarRodapes(const QStringList &Linhas)
{
    const TBlocosDANFe blocos(fpDANFe, fpNFe);
    // The ISSQN footer is added only when there is ISSQN and always before the additional data,
    // and both print on the first page only.
    if (blocos.TemISSQN()) {
        ReportBand &banda = RLNFe.layout.addPageFooter(QStringLiteral("rlbISSQN"), 0);
        banda.firstPageOnly = true;
        bloco(banda, {QStringLiteral("ISSQN")},
              [&](TDesenhoDANFe &d, double x, double w) { return blocos.ISSQN(d, x, 0, w); });
    }
    ReportBand &banda = RLNFe.layout.addPageFooter(QStringLiteral("rlbDadosAdicionais"), 0);
    banda.firstPageOnly = true;
    bloco(banda, {QStringLiteral("DADOS"), QStringLiteral("ADICIONAIS")},
          [&](TDesenhoDANFe &d, double x, double w) { return MontarDadosAdicionais(d, x, 0, w, Linhas); });
}
