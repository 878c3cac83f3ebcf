#pragma once

#include "fiscal/printing/uFonteDANFe.h"
#include "platform/report/ReportAlignment.h"

#include <QColor>
#include <QString>
#include <QStringList>

class ReportBand;
class ReportItemBarcode;
class ReportItemImage;
class ReportItemLabel;
class ReportItemLine;
class ReportItemMemo;
class ReportItemShape;

// Lines of a text that fit a box: the font's size comes down half a point
// at a time (to 3 points at least) until every line, wrapped between words
// when `Quebrar` (no word cut), fits the width and all lines fit the height.
QStringList AjustarTextoNaCaixa(const QString &Texto, ReportFont &Fonte, double Largura, double Altura, bool Quebrar);

// Draws the parts of a DANFE layout on a band, in report pixels (1/96 inch)
// from the band's top-left corner: boxes, lines, texts that never run out
// of their box, and the captioned cells of the boxed blocks.
class TDesenhoDANFe {
public:
    TDesenhoDANFe(ReportBand &Banda, const TFonte &Fonte);

    ReportBand &Banda() const { return m_banda; }
    // Points added to the size of field values (the landscape prints them larger).
    double AcrescimoValores = 0;
    ReportFont Fonte(TPapelTexto Papel, double Tamanho, bool Negrito = false) const;

    ReportItemShape &Caixa(double x, double y, double w, double h);
    ReportItemLine &LinhaH(double x, double y, double w);
    // With `Esticar` the line runs down to the bottom of a band that grew.
    ReportItemLine &LinhaV(double x, double y, double h, bool Esticar = false);
    // A cutting line of dashes.
    void LinhaTracejada(double x, double y, double w);
    // One line of text; its font shrinks until it fits the width.
    ReportItemLabel &Texto(double x, double y, double w, double h, const QString &Texto, const ReportFont &Fonte,
                           ReportHAlign Horizontal = ReportHAlign::Left, ReportVAlign Vertical = ReportVAlign::Top);
    // Lines wrapped in the box; the font shrinks until they all fit it.
    ReportItemMemo &Memo(double x, double y, double w, double h, const QString &Texto, const ReportFont &Fonte,
                         ReportHAlign Horizontal = ReportHAlign::Left, ReportVAlign Vertical = ReportVAlign::Top);
    // A box with its caption one pixel below its top and its value at its
    // bottom, the value at the size of field values.
    void Celula(double x, double y, double w, double h, const QString &Legenda, const QString &Valor,
                ReportHAlign Alinhamento = ReportHAlign::Left);
    // The caption alone at the top of an area.
    ReportItemLabel &Legenda(double x, double y, double w, const QString &Texto,
                             ReportHAlign Alinhamento = ReportHAlign::Left);
    // A block's title over its boxes.
    ReportItemLabel &TituloBloco(double x, double y, double w, const QString &Texto);
    // The value line at the bottom of a row of height h starting at y.
    ReportItemLabel &Valor(double x, double y, double w, double h, const QString &Texto,
                           ReportHAlign Alinhamento = ReportHAlign::Left);
    // A Code 128 barcode of the digits, centred across w (see the module
    // width in the source).
    ReportItemBarcode &CodigoBarras(double x, double y, double w, double h, const QString &Digitos);
    ReportItemImage &Imagem(double x, double y, double w, double h);

    // Sizes of the layouts' texts, in points.
    static constexpr double TamanhoLegenda = 5.5;
    static constexpr double TamanhoTitulo = 6.5;

private:
    QString proximoNome();

    ReportBand &m_banda;
    const TFonte &m_fonte;
};
