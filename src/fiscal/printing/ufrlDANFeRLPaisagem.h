#pragma once

#include "fiscal/printing/ufrlDANFeRL.h"

#include <functional>

// The A4 landscape DANFE: the data, rules and stamps of the portrait, with
// the receipt stub as a panel of rotated texts along the first page's left
// edge (the right edge with the stub in the footer), the block titles
// rotated at the left of their boxes, the item lines with the ICMS-ST
// columns (and the EAN with ExibeEAN), and 12 lines of additional data.
// From the second page on the stub is gone and every band takes the whole
// width.
class TfrlDANFeRLPaisagem : public TfrlDANFeRL {
public:
    TfrlDANFeRLPaisagem(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

protected:
    void Montar() override;
    TRegiao RegiaoPrimeiraPagina() const override;

private:
    double larguraCanhoto() const;
    bool canhotoADireita() const;
    void montarEmitente();
    void montarCanhoto(TDesenhoDANFe &d, double AlturaPagina);
    // A band of a block: its title rotated in a column at the left, the
    // boxes beside it; `Corpo` draws the boxes from (x, y) over w and gives
    // their height.
    ReportBand &bloco(ReportBand &Banda, const QStringList &Titulo,
                      const std::function<double(TDesenhoDANFe &d, double x, double w)> &Corpo);
    void montarBlocos();
    void montarRodapes(const QStringList &Linhas);
};
