#pragma once

#include "platform/report/Report.h"

#include <QImage>

#include <memory>

class TDesenhoDANFe;
class TFiscalNFeDANFeRL;
class TInfEventoCollectionItem;
class TNFe;

// The printout of one registered NF-e event (correction letter,
// cancellation, the recipient's manifestations, EPEC, cancellation by
// substitution) with the authority's answer and, when an NF-e is paired with
// it, the invoice's issuer and recipient: an A4 portrait report (RLEvento)
// built in code. The invoice block comes from the event's key alone, so an
// event prints the same with or without its NF-e. (The one event layout of
// the system; it is its own base.)
class TfrlDANFeEventoRLRetrato {
public:
    ~TfrlDANFeEventoRLRetrato();
    TfrlDANFeEventoRLRetrato(const TfrlDANFeEventoRLRetrato &) = delete;
    TfrlDANFeEventoRLRetrato &operator=(const TfrlDANFeEventoRLRetrato &) = delete;

    // The printout of the event, with its NF-e when not null, built.
    static std::unique_ptr<TfrlDANFeEventoRLRetrato> Criar(TFiscalNFeDANFeRL &DANFe,
                                                           const TInfEventoCollectionItem &Evento, const TNFe *NFe);
    // Writes the printout to the file (PrepararFiltroPDF); with an NF-e the
    // document information holds "Evento - Nota fiscal nº ..." and the
    // DANFE's keywords.
    static void SalvarPDF(TFiscalNFeDANFeRL &DANFe, const TInfEventoCollectionItem &Evento, const TNFe *NFe,
                          const QString &Arquivo);

    // The title of an event kind ("CARTA DE CORREÇÃO ELETRÔNICA", ...;
    // "NOME DO EVENTO" for a kind without one).
    static QString TituloEvento(const TInfEventoCollectionItem &Evento);

    Report RLEvento;

private:
    TfrlDANFeEventoRLRetrato(TFiscalNFeDANFeRL &DANFe, const TInfEventoCollectionItem &Evento, const TNFe *NFe);
    void Montar();
    void montarCabecalho(double w);
    void montarNFe(double w);
    void montarEvento(double w);
    void montarJustificativa(double w);
    void montarParte(const QString &Banda, const QString &Titulo, double w, bool Emitente);
    void montarCondicoesECorrecao(double w);
    void montarRodape(double w);
    void montarMarcaDagua(double w);
    TDesenhoDANFe desenho(ReportBand &Banda) const;

    TFiscalNFeDANFeRL &fpDANFe;
    const TInfEventoCollectionItem &fpEvento;
    const TNFe *fpNFe;
    QImage fpLogo;
};
