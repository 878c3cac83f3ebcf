#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uEventoDFe.h"
#include "fiscal/mdfe/OwnedList.h"

#include <QDateTime>
#include <QString>

// One MDF-e event as requested (TInfEvento with its detail) and as the tax
// authority registered it (TRetInfEvento).

namespace mdfe {

// A document included by a DF-e inclusion event.
class TInfDocEventoCollectionItem {
public:
    int cMunDescarga = 0;
    QString xMunDescarga;
    QString chNFe;
};

// The event-specific detail; each event kind uses its own fields.
class TDetEvento {
public:
    QString descEvento;
    QString nProt;
    // Closing: date, state and municipality.
    QDateTime dtEnc;
    int cUF = 0;
    int cMun = 0;
    // Cancellation: justification.
    QString xJust;
    // Driver inclusion: the driver.
    QString xNome;
    QString CPF;
    // DF-e inclusion: loading municipality and the documents.
    int cMunCarrega = 0;
    QString xMunCarrega;
    OwnedList<TInfDocEventoCollectionItem> infDoc;
};

// The request's header (dfe) with the MDF-e key and detail.
class TInfEvento : public TInfEventoDFe {
public:
    QString chMDFe;
    TDetEvento detEvento;

    // The fixed description of the event kind; empty for the kinds without one.
    QString DescricaoEvento() const;
    // cOrgao, or the state code in the first two digits of the key when it is 0.
    int cOrgaoEfetivo() const;
};

// The authority's answer for one event (dfe), with the MDF-e key.
class TRetInfEvento : public TRetInfEventoDFe {
public:
    QString chMDFe;
    // The answer's infEvento group, tags included; after a registered event
    // is sent, its procEventoMDFe document.
    QString XML;
    // The procEventoMDFe file saved for a registered event.
    QString NomeArquivo;
};

} // namespace mdfe
