// The bands that the portrait and the landscape DANFE share: the stamp and
// contingency bands, the item titles and lines, the continuation of the
// additional information and the watermark.
#include "fiscal/printing/ufrlDANFeRL.h"

#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uColunasItensDANFe.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/uItensDANFe.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportUnits.h"

#include <QFileInfo>

namespace {

using ReportUnits::px;
// The highlight of every second item line.
const QColor corDestaqueItens(0xE5, 0xE5, 0xE5);
// Continuation lines per band: a band never outgrows a page.
constexpr int linhasPorBandaContinuacao = 30;
// Height of one item line and the starting height of the additional-information band, which
// stretches beyond it as its text wraps.
constexpr double alturaMinimaItem = 11;

}  // namespace

TDesenhoDANFe TfrlDANFeRL::Desenho(ReportBand &Banda) const
{
    TDesenhoDANFe d(Banda, fpDANFe.Fonte());
    // The landscape's extra points on values reach every helper built through this method.
    d.AcrescimoValores = fpAcrescimoValores;
    return d;
}

TfrlDANFeRL::TRegiao TfrlDANFeRL::RegiaoPrimeiraPagina() const
{
    return {0, LarguraUtil()};
}

TfrlDANFeRL::TRegiao TfrlDANFeRL::RegiaoDemaisPaginas() const
{
    return {0, LarguraUtil()};
}

// Items built for both regions live in the same band; the before-print handler decides per page
// which set is visible.
void TfrlDANFeRL::MontarPorPagina(ReportBand &Banda, const TMontagem &Montar, Report::BandEvent Extra)
{
    const TRegiao primeira = RegiaoPrimeiraPagina();
    const TRegiao demais = RegiaoDemaisPaginas();
    TDesenhoDANFe d = Desenho(Banda);
    // The first region's items are built first, so they always occupy the start of Banda.items.
    Montar(d, primeira.x, primeira.w);
    // When both regions match, one set of items serves every page and Extra, if any, becomes the
    // band's handler directly.
    if (primeira.x == demais.x && primeira.w == demais.w) {
        if (Extra)
            RLNFe.setBeforePrint(Banda.name, std::move(Extra));
        return;
    }
    // divisa splits the items: [0, divisa) belong to page 1, [divisa, fim) to later pages; 8 items
    // per pass give divisa 8 and fim 16.
    const std::size_t divisa = Banda.items.size();
    Montar(d, demais.x, demais.w);
    const std::size_t fim = Banda.items.size();
    // Items added after fim, such as a later watermark, keep their own visibility; Extra runs
    // after the visibility is set.
    RLNFe.setBeforePrint(Banda.name, [divisa, fim, Extra](ReportBand &banda, const ReportPrintState &estado) {
        const bool primeiraPagina = estado.pageNumber == 1;
        for (std::size_t i = 0; i < fim; ++i)
            banda.items[i]->visible = (i < divisa) == primeiraPagina;
        if (Extra)
            Extra(banda, estado);
    });
}

double TfrlDANFeRL::MontarFaixas()
{
    double total = 0;
    const TCarimbosDANFe &c = m_carimbos;
    // An empty Faixa adds no band and no height.
    if (!c.Faixa.isEmpty()) {
        ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlbCanceladaDenegada"), px(40));
        MontarPorPagina(banda, [&](TDesenhoDANFe &d, double x, double w) {
            d.Texto(x, 4, w, 32, c.Faixa, d.Fonte(TPapelTexto::SemMarca, 24, true), ReportHAlign::Center,
                    ReportVAlign::Center);
        });
        total += 40;
    }
    if (!c.AvisoContingencia.isEmpty()) {
        // Height follows the line count: one newline means two lines, 4 + 12 × 2 = 28 px.
        const int linhas = int(c.AvisoContingencia.count(u'\n')) + 1;
        const double altura = 4 + 12.0 * linhas;
        ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlbAvisoContingencia"), px(altura));
        MontarPorPagina(banda, [&](TDesenhoDANFe &d, double x, double w) {
            d.Caixa(x, 1, w, altura - 2);
            d.Memo(x + 4, 2, w - 8, altura - 4, c.AvisoContingencia, d.Fonte(TPapelTexto::SemMarca, 8, true),
                   ReportHAlign::Center, ReportVAlign::Center);
        });
        total += altura;
    }
    // Sum of the bands added, 0 when neither status applies.
    return total;
}

double TfrlDANFeRL::MontarCabecalhoItens(bool Paisagem)
{
    const double alturaTitulos = 22;
    // Block title 12 + column titles 22 + 1 px = 35 px.
    const double altura = AlturaTituloBloco + alturaTitulos + 1;
    ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlbCabecalhoItens"), px(altura));
    // Shared through a pointer because the before-print event outlives this call and must reach
    // the titles of both regions.
    auto titulos = std::make_shared<std::vector<ReportItemLabel *>>();
    MontarPorPagina(
        banda,
        [&](TDesenhoDANFe &d, double x, double w) {
            titulos->push_back(&d.TituloBloco(x, 1, w, QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")));
            DesenharTitulosItensDANFe(d, x, AlturaTituloBloco, alturaTitulos,
                                      ColunasItensDANFe(fpDANFe, fpNFe, w, Paisagem));
        },
        [titulos](ReportBand &, const ReportPrintState &estado) {
            // Every title built, one or two, is set per page, so pages 2 on read the continuation
            // caption.
            for (ReportItemLabel *titulo : *titulos)
                titulo->caption = estado.pageNumber > 1
                                      ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")
                                      : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS");
        });
    return altura;
}

void TfrlDANFeRL::MontarItens(bool Paisagem)
{
    ReportBand &banda = RLNFe.layout.body->addDetail(QStringLiteral("rlbItens"), px(alturaMinimaItem));
    // Courier's values sit one pixel higher.
    const double topo = fpDANFe.Fonte().Nome == TNomeFonte::nfCourierNew ? 0 : 1;
    Report::BandEvent destaque;
    // Without AlternaCoresProdutos no colour handler is made and the band keeps its colour.
    if (fpDANFe.AlternaCoresProdutos)
        destaque = [this](ReportBand &b, const ReportPrintState &) {
            // Rows at odd pipeline positions get the grey, the others a default QColor.
            b.color = fpItens.position() % 2 == 1 ? corDestaqueItens : QColor();
        };
    MontarPorPagina(
        banda,
        [&](TDesenhoDANFe &d, double x, double w) {
            // Columns are recomputed from each region's width, so the first page and the others
            // can lay out differently.
            DesenharLinhaItemDANFe(d, x, alturaMinimaItem, ColunasItensDANFe(fpDANFe, fpNFe, w, Paisagem),
                                   d.Fonte(TPapelTexto::ValorItem, 6.5), topo);
        },
        destaque);

    // The item's additional information on a line of its own.
    ReportBand &informacoes = RLNFe.layout.body->addDetail(QStringLiteral("RLBandInfAd"), px(alturaMinimaItem));
    MontarPorPagina(
        informacoes,
        [&](TDesenhoDANFe &d, double x, double w) {
            // The box stretches with the band so its border grows with the wrapped text.
            d.Caixa(x, 0, w, alturaMinimaItem).stretchWithBand = true;
            auto &texto = informacoes.add<ReportItemDataText>(
                QStringLiteral("rlmInfAd%1").arg(informacoes.items.size()),
                QRectF(px(x + 4), px(1), px(w - 8), px(alturaMinimaItem - 2)));
            texto.bind(QString(), CamposItemDANFe::InfAdicional);
            texto.font = d.Fonte(TPapelTexto::ValorItem, 6.5);
            texto.wordWrap = true;
            texto.stretch = true;
        },
        [this](ReportBand &b, const ReportPrintState &) {
            // Items with empty InfAdicional hide the band, taking no extra line.
            b.visible = !fpItens.value(CamposItemDANFe::InfAdicional).toString().isEmpty();
        });
}

void TfrlDANFeRL::MontarContinuacao(const QStringList &Linhas)
{
    // Lines are cut into bands of at most 30: 65 lines give bands 1, 2 and 3 with 30, 30 and 5
    // lines.
    for (qsizetype inicio = 0; inicio < Linhas.size(); inicio += linhasPorBandaContinuacao) {
        const QStringList parte = Linhas.mid(inicio, linhasPorBandaContinuacao);
        const bool primeira = inicio == 0;
        // Only the first band carries the block title; later bands start at 0.
        const double topo = primeira ? AlturaTituloBloco : 0;
        const double alturaLinhas = 11.0 * parte.size();
        ReportBand &banda = RLNFe.layout.body->addSummary(
            QStringLiteral("rlbContinuacaoInformacoesComplementares%1").arg(inicio / linhasPorBandaContinuacao + 1),
            px(topo + alturaLinhas + 4));
        MontarPorPagina(banda, [&](TDesenhoDANFe &d, double x, double w) {
            if (primeira)
                d.TituloBloco(x, 1, w, QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
            d.Caixa(x, topo, w, alturaLinhas + 3);
            d.Memo(x + 4, topo + 1, w - 8, alturaLinhas, parte.join(u'\n'), d.Fonte(TPapelTexto::DadosAdicionais, 7));
        });
    }
}

void TfrlDANFeRL::MontarMarcaDagua(ReportBand &Banda, double TopoPrimeira, double TopoDemais)
{
    const QString arquivo = fpDANFe.MarcadAgua;
    // A missing path, non-file or unreadable image leaves the band with no watermark and no new
    // handler.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    const QImage imagem(arquivo);
    if (imagem.isNull())
        return;
    // Drawn from x 0 across the whole printable width, 300 px tall, behind the band's other items.
    ReportItemImage &marca = Desenho(Banda).Imagem(0, TopoPrimeira, LarguraUtil(), 300);
    marca.picture = imagem;
    marca.background = true;
    // The band's current handler is copied and chained after the move, so handlers set before this
    // call keep working; this call must follow them.
    const Report::BandEvent *anterior = RLNFe.beforePrint(Banda.name);
    Report::BandEvent antes = anterior ? *anterior : Report::BandEvent();
    RLNFe.setBeforePrint(Banda.name, [&marca, TopoPrimeira, TopoDemais, antes](ReportBand &b,
                                                                              const ReportPrintState &estado) {
        // marca refers to the item the band holds; its top moves per page between the two given
        // offsets.
        marca.rect.moveTop(px(estado.pageNumber == 1 ? TopoPrimeira : TopoDemais));
        if (antes)
            antes(b, estado);
    });
}

double TfrlDANFeRL::MontarDadosAdicionais(TDesenhoDANFe &d, double x, double y, double w, const QStringList &Linhas)
{
    const double topo = y;
    // The homologation stamp takes 22 px plus a 2 px gap, pushing the frame down 24.
    if (m_carimbos.Homologacao) {
        d.Texto(x, y, w, 22, TextoHomologacaoDANFe, d.Fonte(TPapelTexto::SemMarca, 14, true), ReportHAlign::Center,
                ReportVAlign::Center);
        y += 24;
    }
    // Frame height follows the line limit: 10 lines give 14 + 110 = 124 px, 12 give 146.
    const double alturaQuadro = 14 + 11.0 * m_limiteLinhas;
    const double larguraFisco = 200;
    // The fiscal column keeps a fixed 200 px; the remaining width goes to the information.
    const double larguraMemo = w - larguraFisco;
    d.Celula(x, y, larguraMemo, alturaQuadro, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), QString());
    d.Celula(x + larguraMemo, y, larguraFisco, alturaQuadro, QStringLiteral("RESERVADO AO FISCO"), QString());
    if (!Linhas.isEmpty())
        d.Memo(x + 3, y + 10, larguraMemo - 6, alturaQuadro - 12, Linhas.join(u'\n'),
               d.Fonte(TPapelTexto::DadosAdicionais, 7));
    y += alturaQuadro + 1;

    const ReportFont credito = d.Fonte(TPapelTexto::Legenda, TDesenhoDANFe::TamanhoLegenda);
    // Each credit half prints only when its text is set: date, time and user on the left, Sistema
    // right-aligned on the right.
    if (!fpDANFe.Usuario.isEmpty())
        d.Texto(x, y, w / 2, 9,
                QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + FormatarDataHora(QDateTime::currentDateTime()) +
                    QStringLiteral(" - ") + fpDANFe.Usuario,
                credito);
    if (!fpDANFe.Sistema.isEmpty())
        d.Texto(x + w / 2, y, w / 2, 9, fpDANFe.Sistema, credito, ReportHAlign::Right);
    // Height from the starting y: without homologation 124 + 1 + 10 = 135 px, with it 24 more.
    return y + 10 - topo;
}
