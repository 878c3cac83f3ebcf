#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uEventoDFe.h"
#include "fiscal/nfe/uNFeColecao.h"
#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

// One NF-e event as requested (TInfEvento with its detail) and as the tax
// authority registered it (TRetInfEvento): correction letter, cancellation,
// cancellation by substitution, prior-issue notice (EPEC), the recipient's
// manifestations and the deadline-extension requests.

// The fixed conditions of use of the correction letter.
QString CondicoesDeUsoCCe();

// An item of a deadline-extension request.
class TitemPedidoCollectionItem {
public:
    int numItem = 0;
    Currency qtdeItem;
};
using TitemPedidoCollection = TColecaoNFe<TitemPedidoCollectionItem>;

// The recipient of an EPEC.
class TDestinatario {
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

// The detail of an event; each kind uses its own fields.
class TDetEvento {
public:
    // Read back from answers; the writer takes the description from the kind.
    QString descEvento;
    // Correction letter.
    QString xCorrecao;
    // Cancellation, cancellation by substitution, deadline requests.
    QString nProt;
    // Cancellation, operation not performed, cancellation by substitution.
    QString xJust;
    // EPEC and cancellation by substitution.
    int cOrgaoAutor = 0;
    TfscTipoAutor tpAutor = TfscTipoAutor::taEmpresaEmitente;
    QString verAplic;
    // EPEC.
    QDateTime dhEmi;
    TfscTipoNFe tpNF = TfscTipoNFe::tnEntrada;
    QString IE;
    TDestinatario dest;
    Currency vNF;
    Currency vICMS;
    Currency vST;
    // Deadline-extension requests.
    TitemPedidoCollection itemPedido;
    // Cancellation of a deadline request: the Id of the request (54).
    QString idPedidoCancelado;
    // Cancellation by substitution: the key of the substituting NF-e.
    QString chNFeRef;

    // The conditions of use of a correction letter; the fixed text until
    // another one is set.
    const QString &xCondUso() const { return m_xCondUso; }
    // Sets the conditions of use; an empty text puts the fixed text back.
    void SetxCondUso(const QString &Texto);

private:
    QString m_xCondUso = CondicoesDeUsoCCe();
};

// The request's header (dfe) with the NF-e key and detail.
class TInfEvento : public TInfEventoDFe {
public:
    QString chNFe;
    TDetEvento detEvento;

    // cOrgao when not 0, else the state code in the first two characters
    // of the key (0 when they are not digits).
    int GetcOrgao() const;
    QString GetTipoEvento() const { return CodigoEvento(); }
    // The fixed description of the kind ("Cancelamento", ...); empty for a
    // kind without one.
    QString GetDescEvento() const;
};

// A key still pending in an event answer.
class TRetchNFePendCollectionItem {
public:
    QString ChavePend;
};
using TRetchNFePendCollection = TColecaoNFe<TRetchNFePendCollectionItem>;

// The authority's answer for one event (dfe), with the NF-e fields.
class TRetInfEvento : public TRetInfEventoDFe {
public:
    // Full name of the saved procEventoNFe file (set by the event service).
    QString NomeArquivo;
    QString chNFe;
    // CNPJ or CPF of the recipient.
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    TRetchNFePendCollection chNFePend;
    // The answer's infEvento text (later the whole procEventoNFe text).
    QString XML;
};
