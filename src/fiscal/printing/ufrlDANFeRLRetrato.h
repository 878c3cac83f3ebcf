#pragma once

#include "fiscal/printing/ufrlDANFeRL.h"

class ReportBand;
class TDesenhoDANFe;

// The A4 portrait DANFE: receipt stub, title block on every page, recipient,
// pick-up and delivery places, invoice and instalments, taxes, carrier, the
// stamp and contingency bands, the items (continued on further pages under
// "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"), and on the first page the
// ISSQN and additional data; additional information beyond the first page's
// lines prints once after the items.
class TfrlDANFeRLRetrato : public TfrlDANFeRL {
public:
    TfrlDANFeRLRetrato(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

protected:
    void Montar() override;

private:
    // ufrlDANFeRLRetrato.cpp: the stub, the cutting line and the title block.
    void montarCanhoto(bool NoRodape);
    void canhotoPadrao(ReportBand &Banda);
    void canhotoComBarras(ReportBand &Banda);
    // "NF-e", number and series in a box of the stub from x, h high.
    void numeroCanhoto(TDesenhoDANFe &d, double x, double h) const;
    double montarEmitente();
    void montarMarcaDagua(ReportBand &Banda, double AlturaCabecalho, double AlturaTitulos, double AlturaRodape);

    // ufrlDANFeRLRetratoBlocos.cpp: the blocks and the first page's footers.
    double montarBlocos();
    double montarRodapes(const QStringList &Linhas);

    double m_largura = 0;
};
