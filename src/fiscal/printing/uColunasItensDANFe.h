#pragma once

#include "fiscal/printing/uFonteDANFe.h"
#include "platform/report/ReportAlignment.h"

#include <QString>

#include <vector>

class ReportItem;
class TDesenhoDANFe;
class TFiscalNFeDANFeRL;
class TNFe;

// One column of the item lines of the full DANFE.
struct TColunaItemDANFe {
    QString titulo;
    QString campo;  // CamposItemDANFe
    double largura;
    ReportHAlign alinhamento;
    bool quebraPalavras;  // code and description wrap between words; numbers shrink instead
};

// The item columns over `Largura` pixels: code, description (what the
// others leave), NCM, CST or CSOSN, CFOP, unit, quantity, unit value, the
// two value columns, ICMS base and value, IPI value and the two rates.
// The landscape adds the EAN (with ExibeEAN) and the ICMS-ST base and value.
std::vector<TColunaItemDANFe> ColunasItensDANFe(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, double Largura,
                                                bool Paisagem);

// The titles of the columns in a box at (x, y) of height h, the last two
// under "ALÍQUOTAS".
void DesenharTitulosItensDANFe(TDesenhoDANFe &d, double x, double y, double h,
                               const std::vector<TColunaItemDANFe> &Colunas);

// One item line at x: a box and column lines that follow the line's
// height, and a field of the item table per column. Gives the items made
// (so a layout can show them on some pages only).
std::vector<ReportItem *> DesenharLinhaItemDANFe(TDesenhoDANFe &d, double x, double AlturaMinima,
                                                 const std::vector<TColunaItemDANFe> &Colunas, const ReportFont &Fonte,
                                                 double Topo);
