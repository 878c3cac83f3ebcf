#pragma once

#include <QString>

class TNFe;

// The status of an NF-e as its DANFE shows it: the status caption of the
// title block, the large stamp band, the protocol row, the homologation
// stamp and the contingency parts (second barcode, notice band,
// consultation lines). The same rules serve the portrait and the landscape
// layouts.
struct TCarimbosDANFe {
    // Empty: the status caption is hidden.
    QString Status;
    // "NF-e CANCELADA" or "NF-e DENEGADA" in the stamp band; empty: hidden.
    QString Faixa;
    QString LegendaProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    QString Protocolo;
    bool ProtocoloVisivel = true;
    bool Homologacao = false;
    // The 36 contingency digits of the second barcode; empty: no barcode.
    QString CodigoContingencia;
    // Lines of the contingency notice band; empty: the band is hidden.
    QString AvisoContingencia;
    // How many of the consultation lines show (0, 2 or 3).
    int LinhasConsulta = 0;
};

inline const QString TextoHomologacaoDANFe = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL");

// The stamps of an NF-e: printed as cancelled when `Cancelado`, else by its
// protocol's status; then the contingency parts by its issue type, the
// contingency digits being `DadosContingencia` (given for FS and FS-DA).
TCarimbosDANFe CalcularCarimbosDANFe(const TNFe &NFe, bool Cancelado, const QString &DadosContingencia);

// nProt, a blank and dhRecbto (DD/MM/YYYY hh:nn:ss; nothing when not set).
QString TextoProtocoloDANFe(const TNFe &NFe);
