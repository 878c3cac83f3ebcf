/*
 * Builds a DANFE page out of report items added to one band. Each drawing method converts its
 * coordinates with retangulo, appends an item named after the band and its position, sets its pen,
 * font or alignment, and returns it for further tuning. LinhaTracejada is the exception: it
 * appends several lines and returns nothing. Celula composes Caixa, Legenda and Valor. Memo fits
 * its text beforehand through AjustarTextoNaCaixa, while Texto labels leave the fitting to the
 * item's shrinkToFit. CodigoBarras sizes the symbol from a trial Code 128 encoding before adding
 * it.
 */
#include "fiscal/printing/uDesenhoDANFe.h"

#include "platform/report/ReportBand.h"
#include "platform/report/ReportBarcodeEncoder.h"
#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using ReportUnits::px;

// Room between a box's border and its texts.
constexpr double folgaTexto = 2;
// The thinnest line a printer draws crisply.
constexpr double larguraLinha = 0.75;
// The narrowest bar of the barcodes, millimetres (10 mil).
constexpr double moduloBarras = 0.254;

QRectF retangulo(double x, double y, double w, double h)
{
    // Negative widths or heights become 0, so a cell computed from too small an area yields an
    // empty rectangle; x and y pass through px as they are.
    return QRectF(px(x), px(y), px(std::max(w, 0.0)), px(std::max(h, 0.0)));
}

bool cabe(const QStringList &Linhas, const ReportTextMeasure &Medida, double Largura, double Altura)
{
    // The 0.01 tolerance keeps rounding in measured widths and spacings from rejecting text that
    // fits exactly: for example, 3 lines at a spacing of 10.0 fit a height of 30.
    if (Linhas.size() * Medida.lineSpacing() > Altura + 0.01)
        return false;
    return std::all_of(Linhas.begin(), Linhas.end(),
                       [&](const QString &linha) { return Medida.width(linha) <= Largura + 0.01; });
}

// Every word fits a line: wrapping never cuts one.
bool palavrasCabem(const QString &Texto, const ReportTextMeasure &Medida, double Largura)
{
    // Static, so the pattern is built once and reused by every call.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    const QStringList palavras = Texto.split(brancos, Qt::SkipEmptyParts);
    return std::all_of(palavras.begin(), palavras.end(),
                       [&](const QString &palavra) { return Medida.width(palavra) <= Largura + 0.01; });
}

}  // namespace

QStringList AjustarTextoNaCaixa(const QString &Texto, ReportFont &Fonte, double Largura, double Altura, bool Quebrar)
{
    // Each pass re-measures at the current size, so the loop ends by 3 points at the latest; an
    // 8-point text that first fits at 6.5 is tried at 8, 7.5, 7 and 6.5.
    for (;;) {
        const ReportTextMeasure &medida = ReportTextMeasure::of(Fonte);
        // Without Quebrar the text keeps its own line breaks, so only a smaller size can make it
        // fit.
        const QStringList linhas = Quebrar ? medida.wrap(Texto, Largura) : reportTextLines(Texto);
        // At 3 points the lines are returned even if they overflow. A word wider than the box
        // forces a smaller size even when the wrapped lines already fit the height.
        if (Fonte.size <= 3 ||
            (cabe(linhas, medida, Largura, Altura) && (!Quebrar || palavrasCabem(Texto, medida, Largura))))
            return linhas;
        // The max also catches sizes that are not a multiple of 0.5: 3.2 goes to 3, not 2.7. Fonte
        // is the caller's font, so the caller sees the final size.
        Fonte.size = std::max(3.0, Fonte.size - 0.5);
    }
}

TDesenhoDANFe::TDesenhoDANFe(ReportBand &Banda, const TFonte &Fonte) : m_banda(Banda), m_fonte(Fonte) {}

QString TDesenhoDANFe::proximoNome()
{
    // The name counts the items already on the band: a band named B holding 4 items gives "B_5".
    return m_banda.name + u'_' + QString::number(m_banda.items.size() + 1);
}

ReportFont TDesenhoDANFe::Fonte(TPapelTexto Papel, double Tamanho, bool Negrito) const
{
    return FonteDANFe(m_fonte, Papel, Tamanho, Negrito);
}

ReportItemShape &TDesenhoDANFe::Caixa(double x, double y, double w, double h)
{
    auto &caixa = m_banda.add<ReportItemShape>(proximoNome(), retangulo(x, y, w, h));
    // Every box, line and dash gets the same thin pen, converted by px like the coordinates.
    caixa.pen.width = px(larguraLinha);
    return caixa;
}

ReportItemLine &TDesenhoDANFe::LinhaH(double x, double y, double w)
{
    auto &linha = m_banda.add<ReportItemLine>(proximoNome(), retangulo(x, y, w, 0));
    linha.pen.width = px(larguraLinha);
    return linha;
}

ReportItemLine &TDesenhoDANFe::LinhaV(double x, double y, double h, bool Esticar)
{
    auto &linha = m_banda.add<ReportItemLine>(proximoNome(), retangulo(x, y, 0, h));
    linha.pen.width = px(larguraLinha);
    // Only vertical lines can stretch; horizontal lines and boxes keep the height given.
    linha.stretchWithBand = Esticar;
    return linha;
}

void TDesenhoDANFe::LinhaTracejada(double x, double y, double w)
{
    // Dashes and gaps are both 6 long, and the last dash is cut at x + w: with w 15, dashes cover
    // 0–6 and 12–15.
    constexpr double traco = 6;
    for (double inicio = x; inicio < x + w; inicio += 2 * traco)
        LinhaH(inicio, y, std::min(traco, x + w - inicio));
}

ReportItemLabel &TDesenhoDANFe::Texto(double x, double y, double w, double h, const QString &Texto,
                                      const ReportFont &Fonte, ReportHAlign Horizontal, ReportVAlign Vertical)
{
    auto &rotulo = m_banda.add<ReportItemLabel>(proximoNome(), retangulo(x, y, w, h));
    rotulo.caption = Texto;
    rotulo.font = Fonte;
    rotulo.hAlign = Horizontal;
    rotulo.vAlign = Vertical;
    // The label shrinks its own font when the caption is wider than the box; nothing is measured
    // here.
    rotulo.shrinkToFit = true;
    return rotulo;
}

ReportItemMemo &TDesenhoDANFe::Memo(double x, double y, double w, double h, const QString &Texto,
                                    const ReportFont &Fonte, ReportHAlign Horizontal, ReportVAlign Vertical)
{
    const QRectF caixa = retangulo(x, y, w, h);
    auto &memo = m_banda.add<ReportItemMemo>(proximoNome(), caixa);
    memo.font = Fonte;
    // The text is fitted against the rectangle in pixels. memo.font is passed by reference, so it
    // keeps the size that the fitting settled on.
    memo.lines = AjustarTextoNaCaixa(Texto, memo.font, caixa.width(), caixa.height(), true);
    // The lines are already broken and sized to the box, so the item shows them as they are and
    // keeps its height.
    memo.wordWrap = false;
    memo.stretch = false;
    memo.hAlign = Horizontal;
    memo.vAlign = Vertical;
    return memo;
}

ReportItemLabel &TDesenhoDANFe::Legenda(double x, double y, double w, const QString &Texto, ReportHAlign Alinhamento)
{
    // The caption is inset by folgaTexto on each side and starts one unit below the top, in a row
    // 8 units tall.
    return this->Texto(x + folgaTexto, y + 1, w - 2 * folgaTexto, 8, Texto,
                       Fonte(TPapelTexto::Legenda, TamanhoLegenda), Alinhamento);
}

ReportItemLabel &TDesenhoDANFe::TituloBloco(double x, double y, double w, const QString &Texto)
{
    return this->Texto(x, y, w, 10, Texto, Fonte(TPapelTexto::TituloBloco, TamanhoTitulo, true));
}

ReportItemLabel &TDesenhoDANFe::Valor(double x, double y, double w, double h, const QString &Texto,
                                      ReportHAlign Alinhamento)
{
    ReportFont fonte = Fonte(TPapelTexto::Valor, 8);
    fonte.size += AcrescimoValores;
    // The value takes the bottom of the cell below the 10 units left for the caption, at most 13
    // tall: a cell 30 high gives height 13 at y + 16, and a cell 20 high gives height 10 at y + 9.
    const double altura = std::min(h - 10, 13.0);
    return this->Texto(x + folgaTexto, y + h - altura - 1, w - 2 * folgaTexto, altura, Texto, fonte, Alinhamento,
                       ReportVAlign::Bottom);
}

void TDesenhoDANFe::Celula(double x, double y, double w, double h, const QString &Legenda, const QString &Valor,
                           ReportHAlign Alinhamento)
{
    Caixa(x, y, w, h);
    this->Legenda(x, y, w, Legenda);
    // With an empty value the cell holds only its box and caption.
    if (!Valor.isEmpty())
        this->Valor(x, y, w, h, Valor, Alinhamento);
}

ReportItemBarcode &TDesenhoDANFe::CodigoBarras(double x, double y, double w, double h, const QString &Digitos)
{
    // Bars of a fixed module (the narrowest bar) of 0,254 mm, centred in the
    // room given: a whole number of dots at 150, 300 and 600 dpi, so that
    // printers and scanners of those resolutions draw and read every bar
    // alike; wider modules only when the room is short.
    double largura = w;
    // A trial encoding gives the symbol's width and its bars; if it yields nothing, the barcode
    // keeps the whole width w.
    if (const auto simbolo = encodeReportBarcode(ReportBarcodeType::Code128, Digitos, false)) {
        double modulo = simbolo->size.width();
        for (const QRectF &barra : simbolo->bars)
            modulo = std::min(modulo, barra.width());
        if (modulo > 0)
            largura = std::min(w, simbolo->size.width() / modulo * moduloBarras / px(1));
    }
    // The barcode is centred by shifting it half of the unused width.
    auto &codigo = m_banda.add<ReportItemBarcode>(proximoNome(), retangulo(x + (w - largura) / 2, y, largura, h));
    codigo.type = ReportBarcodeType::Code128;
    codigo.text = Digitos;
    return codigo;
}

ReportItemImage &TDesenhoDANFe::Imagem(double x, double y, double w, double h)
{
    return m_banda.add<ReportItemImage>(proximoNome(), retangulo(x, y, w, h));
}
