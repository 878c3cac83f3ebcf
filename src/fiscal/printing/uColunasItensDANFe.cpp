/*
 * Lays out and draws the item table of the full DANFE. ColunasItensDANFe returns the ordered
 * columns with fixed widths, and the description takes whatever width remains.
 * DesenharTitulosItensDANFe draws the header row and DesenharLinhaItemDANFe one detail row, whose
 * fields bind to the item data through each column's campo. Both drawing functions treat the last
 * two columns as the rates, which is how ColunasItensDANFe always ends the list.
 */
#include "fiscal/printing/uColunasItensDANFe.h"

#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/uItensDANFe.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportUnits.h"

#include <algorithm>

namespace {

constexpr auto colunaEsquerda = ReportHAlign::Left;
constexpr auto colunaCentro = ReportHAlign::Center;
constexpr auto colunaDireita = ReportHAlign::Right;

}  // namespace

std::vector<TColunaItemDANFe> ColunasItensDANFe(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, double Largura,
                                                bool Paisagem)
{
    using namespace CamposItemDANFe;
    // The code column is at least 20 px; from 114 px it gets the long title.
    const double codigo = std::max(DANFe.LarguraCodProd, 20);
    // Base width of the money columns: unit value and Valor1 get 2 more, the ICMS value 4 less and
    // the IPI value 8 less.
    const double numero = Paisagem ? 52 : 46;
    const QStringList valores = TitulosValoresItemDANFe(DANFe);
    std::vector<TColunaItemDANFe> colunas;
    colunas.push_back({codigo < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.")
                                    : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"),
                       Codigo, codigo, colunaEsquerda, true});
    if (Paisagem && DANFe.ExibeEAN())
        colunas.push_back({QStringLiteral("EAN"), EAN, 70, colunaCentro, false});
    // The description's index stays valid because every later insert goes at the end.
    const std::size_t descricao = colunas.size();
    // Width 0 for now, so the sum below counts only the other columns.
    colunas.push_back({QString(), Descricao, 0, colunaEsquerda, true});
    colunas.insert(colunas.end(),
                   {
                       {QStringLiteral("NCM / SH"), NCM, 40, colunaCentro, false},
                       {TituloCSTDANFe(NFe), CST, 24, colunaCentro, false},
                       {QStringLiteral("CFOP"), CFOP, 24, colunaCentro, false},
                       {QStringLiteral("UNID."), Unidade, 24, colunaCentro, false},
                       {Paisagem ? QStringLiteral("QUANTIDADE") : QStringLiteral("QUANT."), Quantidade,
                        Paisagem ? 50.0 : 44.0, colunaDireita, false},
                       {QStringLiteral("VALOR UNITÁRIO"), ValorUnitario, numero + 2, colunaDireita, false},
                       {valores[0], Valor1, numero + 2, colunaDireita, false},
                       {valores[1], Valor2, numero, colunaDireita, false},
                       {QStringLiteral("BASE CÁLC. ICMS"), BaseICMS, numero, colunaDireita, false},
                       {QStringLiteral("VALOR I.C.M.S."), ValorICMS, numero - 4, colunaDireita, false},
                   });
    if (Paisagem)
        colunas.insert(colunas.end(), {
                                          {QStringLiteral("BASE CALC ICMS S.T."), BaseICMSST, numero, colunaDireita,
                                           false},
                                          {QStringLiteral("VALOR ICMS S.T."), ValorICMSST, numero - 4, colunaDireita,
                                           false},
                                      });
    colunas.insert(colunas.end(), {
                                      {QStringLiteral("VALOR I.P.I."), ValorIPI, numero - 8, colunaDireita, false},
                                      {QStringLiteral("ICMS"), AliquotaICMS, 24, colunaDireita, false},
                                      {QStringLiteral("IPI"), AliquotaIPI, 24, colunaDireita, false},
                                  });
    double fixas = 0;
    for (const TColunaItemDANFe &c : colunas)
        fixas += c.largura;
    TColunaItemDANFe &d = colunas[descricao];
    // Portrait example: with a 60 px code the fixed columns sum to 532, so Largura 760 leaves 228
    // for the description. Below 572 it stays at 40 and the table becomes wider than Largura.
    // Under 73 px the short title is used.
    d.largura = std::max(40.0, Largura - fixas);
    d.titulo = d.largura < 73 ? QStringLiteral("DESCR. PROD. / SERV.") : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO");
    return colunas;
}

void DesenharTitulosItensDANFe(TDesenhoDANFe &d, double x, double y, double h,
                               const std::vector<TColunaItemDANFe> &Colunas)
{
    const ReportFont fonte = d.Fonte(TPapelTexto::Legenda, TDesenhoDANFe::TamanhoLegenda);
    double largura = 0;
    for (const TColunaItemDANFe &c : Colunas)
        largura += c.largura;
    d.Caixa(x, y, largura, h);
    // Index of the first rate column; the list needs at least two columns.
    const std::size_t aliquotas = Colunas.size() - 2;
    double esquerda = x;
    for (std::size_t i = 0; i < Colunas.size(); ++i) {
        const TColunaItemDANFe &c = Colunas[i];
        const bool aliquota = i >= aliquotas;
        // The first rate column gets a full-height line, since it borders an ordinary column. The
        // line between the two rates starts at mid-height, below the shared "ALÍQUOTAS" caption.
        if (i > 0)
            d.LinhaV(esquerda, i > aliquotas ? y + h / 2 : y, i > aliquotas ? h / 2 : h);
        // Rate titles fill only the lower half; other titles use the full height less 1 px
        // margins.
        d.Memo(esquerda + 1, aliquota ? y + h / 2 : y + 1, c.largura - 2, aliquota ? h / 2 - 1 : h - 2, c.titulo, fonte,
               ReportHAlign::Center, ReportVAlign::Center);
        esquerda += c.largura;
    }
    // Left edge of the two rate columns, found by stepping back from the row's right end.
    const double xAliquotas = esquerda - Colunas[aliquotas].largura - Colunas[aliquotas + 1].largura;
    d.LinhaH(xAliquotas, y + h / 2, esquerda - xAliquotas);
    d.Texto(xAliquotas + 1, y + 1, esquerda - xAliquotas - 2, h / 2 - 1, QStringLiteral("ALÍQUOTAS"), fonte,
            ReportHAlign::Center, ReportVAlign::Center);
}

std::vector<ReportItem *> DesenharLinhaItemDANFe(TDesenhoDANFe &d, double x, double AlturaMinima,
                                                 const std::vector<TColunaItemDANFe> &Colunas, const ReportFont &Fonte,
                                                 double Topo)
{
    using ReportUnits::px;
    ReportBand &banda = d.Banda();
    // The item count before drawing marks where this row's items start, so they can be returned at
    // the end.
    const std::size_t antes = banda.items.size();
    double largura = 0;
    for (const TColunaItemDANFe &c : Colunas)
        largura += c.largura;
    // The outer box grows with the band when a wrapped description makes the row taller.
    d.Caixa(x, 0, largura, AlturaMinima).stretchWithBand = true;
    double esquerda = x;
    for (std::size_t i = 0; i < Colunas.size(); ++i) {
        const TColunaItemDANFe &c = Colunas[i];
        if (i > 0)
            d.LinhaV(esquerda, 0, AlturaMinima, true);
        // The band's current item count goes into the name, so each field's name differs even when
        // the same column is drawn in several rows.
        auto &valor = banda.add<ReportItemDataText>(
            banda.name + u'_' + c.campo + u'_' + QString::number(banda.items.size()),
            QRectF(px(esquerda + 2), px(Topo), px(c.largura - 4), px(AlturaMinima - 2)));
        valor.bind(QString(), c.campo);
        valor.font = Fonte;
        valor.hAlign = c.alinhamento;
        valor.stretch = true;
        // Code and description wrap between words; the numeric columns shrink their text to fit
        // instead.
        valor.wordWrap = c.quebraPalavras;
        valor.shrinkToFit = !c.quebraPalavras;
        esquerda += c.largura;
    }
    // Everything added since `antes` (box, lines and fields) is returned; the band keeps ownership
    // of these items.
    std::vector<ReportItem *> feitos;
    for (std::size_t i = antes; i < banda.items.size(); ++i)
        feitos.push_back(banda.items[i].get());
    return feitos;
}
