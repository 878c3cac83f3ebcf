#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class TDesenhoDANFe;
class TFiscalNFeDANFeRL;
class TNFe;
struct TCarimbosDANFe;

// The title block of the full DANFE, at the top of every page: the issuer
// box (logo, name, address), the DANFE box (entry or exit, number, series,
// sheet), the key box (barcode, key, consultation lines or contingency
// barcode, status caption), the nature of the operation with the protocol,
// and the issuer's registrations.
class TCabecalhoDANFe {
public:
    TCabecalhoDANFe(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const TCarimbosDANFe &Carimbos,
                    const QImage &Logo);

    // "Nº " and the number as the layout prints it, "SÉRIE " and the series.
    QString Numero;
    QString Serie;
    // The consultation lines the layout has; the stamps say how many show.
    QStringList LinhasConsulta;
    // Height of the row of the issuer, DANFE and key boxes, pixels.
    double AlturaSuperior = 144;

    // Draws the block from x over w at the band's top; gives its height.
    double Montar(TDesenhoDANFe &d, double x, double w) const;

    // The issuer's address lines.
    static QString EnderecoEmitente(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

private:
    void quadroEmitente(TDesenhoDANFe &d, double x, double w, double h) const;
    void quadroDANFe(TDesenhoDANFe &d, double x, double w, double h) const;
    void quadroChave(TDesenhoDANFe &d, double x, double w, double h) const;

    const TFiscalNFeDANFeRL &m_danfe;
    const TNFe &m_nfe;
    const TCarimbosDANFe &m_carimbos;
    const QImage &m_logo;
};
