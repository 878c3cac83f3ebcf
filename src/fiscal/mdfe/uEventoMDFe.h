#pragma once

#include "fiscal/dfe/uGerador.h"
#include "fiscal/dfe/uSignature.h"
#include "fiscal/mdfe/OwnedList.h"
#include "fiscal/mdfe/uInfEventoMDFe.h"

#include <QString>

namespace mdfe {

// One event of the request, the authority's answer for it and its signature.
class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TRetInfEvento RetInfEvento;
    TSignature signature;
};

// The MDF-e event request (eventoMDFe): cancellation, closing, driver
// inclusion, DF-e inclusion. The authority takes one event per request:
// only the first of the list is written.
class TEventoMDFe {
public:
    TGerador Gerador;
    // Batch number, set by the sending service.
    int idLote = 0;
    OwnedList<TInfEventoCollectionItem> Evento;
    // Layout version of the event message, "1.00" or "3.00".
    QString Versao;

    // Writes the first event into Gerador.ArquivoFormatoXML and sets its Id;
    // true when the alert list is empty. Bad data gives alerts, never an
    // exception.
    bool GerarXML();

private:
    void GerarAutor(const TInfEvento &Evento);
    void GerarDetalhe(const TInfEvento &Evento);
};

} // namespace mdfe
