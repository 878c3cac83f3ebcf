#pragma once

#include "fiscal/dfe/uGerador.h"
#include "fiscal/dfe/uSignature.h"
#include "fiscal/nfe/uInfEventoNFe.h"
#include "fiscal/nfe/uNFeColecao.h"

#include <QString>

// One event of a request: its data, its signature when already known, and
// the authority's answer for it (filled by the event service).
class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};

class TInfEventoCollection : public TColecaoNFe<TInfEventoCollectionItem> {
public:
    TInfEventoCollectionItem &GetItem(int Indice) { return Items(Indice); }
};

// The NF-e event request (envEvento), carrying one or more events. Bad data
// never raises: the message is written in full and every problem becomes an
// alert line of Gerador.
class TEventoNFe {
public:
    TGerador Gerador;
    int idLote = 0;
    TInfEventoCollection Evento;
    // Layout version: versao of envEvento, evento and detEvento, and verEvento.
    QString Versao = QStringLiteral("1.00");

    // Writes envEvento into Gerador.ArquivoFormatoXML (cleared first) and
    // each event's Id into the model; true when no alert was recorded.
    bool GerarXML();

private:
    void GerarEvento(TInfEventoCollectionItem &Item);
    void GerarAutor(const TInfEvento &Evento);
    void GerarDetalhe(const TInfEvento &Evento);
    void GerarEPEC(const TInfEvento &Evento);
    void GerarDestinatarioEPEC(const TDetEvento &Det, bool Completo);
    void GerarCancelamentoPorSubstituicao(const TInfEvento &Evento);
    // A date-time with the UTC offset of a state given by its code.
    QString DataHoraComFuso(const QDateTime &DataHora, int CodigoUF) const;
    void Campo(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo, const QVariant &Valor,
               const char *Descricao = "");
    void ConferirDocumento(const char *ID, const char *Tag, const QString &Digitos);
};
