#pragma once

#include "platform/report/ReportAlignment.h"

#include <QString>

#include <initializer_list>

class TDesenhoDANFe;
class TFiscalNFeDANFeRL;
class TLocalNFe;
class TNFe;

// One captioned cell of a row of boxes; a width of 0 takes what the fixed
// cells of the row leave (shared evenly among such cells).
struct TCelulaDANFe {
    QString legenda;
    QString valor;
    double largura = 0;
    ReportHAlign alinhamento = ReportHAlign::Left;
};

// Draws a row of captioned cells from x over w at y, h high.
void LinhaDeCelulas(TDesenhoDANFe &d, double x, double y, double w, double h,
                    std::initializer_list<TCelulaDANFe> Celulas);

// The boxed blocks of the full DANFE (recipient, pick-up and delivery,
// invoice, instalments, taxes, carrier, ISSQN), drawn from (x, y) over the
// width w in rows of AltLinhaComun pixels; each gives the height it drew.
// The portrait layout puts them under their titles, the landscape beside
// its rotated titles.
class TBlocosDANFe {
public:
    TBlocosDANFe(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

    double Destinatario(TDesenhoDANFe &d, double x, double y, double w) const;

    bool TemRetirada() const;
    bool TemEntrega() const;
    double Retirada(TDesenhoDANFe &d, double x, double y, double w) const;
    double Entrega(TDesenhoDANFe &d, double x, double y, double w) const;

    // The invoice block: shown with ExibeCampoFatura; from layout 4.00 only
    // with an invoice number ("DADOS DA FATURA"); before it by the payment
    // indicator.
    bool TemFatura() const;
    // "DADOS DA FATURA", "PAGAMENTO A VISTA" ("À VISTA" with `Acentuado`), ...
    QString TextoPagamento(bool Acentuado) const;
    double Fatura(TDesenhoDANFe &d, double x, double y, double w, bool Acentuado) const;

    // Every instalment, `Colunas` cells a row ("Nº DUPLICATA", "VENC.",
    // "VALOR" in each), the first row 27 pixels high with the captions,
    // each further row `Passo` pixels.
    bool TemDuplicatas() const;
    double Duplicatas(TDesenhoDANFe &d, double x, double y, double w, int Colunas, double Passo) const;

    // The approximate taxes' box, when there are any, is captioned
    // `LegendaTributos`.
    double Imposto(TDesenhoDANFe &d, double x, double y, double w, const QString &LegendaTributos) const;
    // Carrier, vehicle and one value line per volume.
    double Transporte(TDesenhoDANFe &d, double x, double y, double w) const;

    // With ExibeDadosISSQN, or services with a municipal registration.
    bool TemISSQN() const;
    double ISSQN(TDesenhoDANFe &d, double x, double y, double w) const;

private:
    double local(TDesenhoDANFe &d, double x, double y, double w, const TLocalNFe &Local) const;

    const TFiscalNFeDANFeRL &m_danfe;
    const TNFe &m_nfe;
    double m_altura;
};
