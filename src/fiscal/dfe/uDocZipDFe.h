#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscSchemaDFe.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/dfe/uEventoDFe.h"
#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

// The documents that a DF-e distribution answer hands out (docZip), unpacked
// and read into one of three holders: the summary of a document (resNFe, or
// a complete nfeProc read into the same fields), the summary of an event
// (resEvento), or a complete event with its answer (procEventoNFe).

class TresDFe {
public:
    QString chDFe;
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QDateTime dhEmi;
    TfscTipoNFe tpNF = TfscTipoNFe::tnEntrada;
    Currency vNF;
    QString digVal;
    QDateTime dhRecbto;
    QString nProt;
    // "1" authorised, "2" denied, "3" cancelled, "4" closed (a manifest).
    TfscSituacaoNFe cSitDFe = TfscSituacaoNFe::snAutorizada;
};

class TresEvento {
public:
    int cOrgao = 0;
    QString CNPJCPF;
    QString chDFe;
    QDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString xEvento;
    QDateTime dhRecbto;
    QString nProt;
};

// The transport document of an event about a CT-e.
class TDetEventoCTe {
public:
    QString chCTe;
    TfscModal modal = TfscModal::mdRodoviario;
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

class TDetEventoEmit {
public:
    QString CNPJ;
    QString IE;
    QString xNome;
};

class TprocEvento_DetEvento {
public:
    QString versao;
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xCorrecao;
    TDetEventoCTe CTe;
    TDetEventoEmit emit;
};

class TprocEvento_RetInfEvento : public TRetInfEventoDFe {
public:
    QString chDFe;
    QString CNPJDest;
};

class TprocEvento {
public:
    QString Id;
    int cOrgao = 0;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString CNPJ;
    QString chDFe;
    QDateTime dhEvento;
    TfscTpEvento tpEvento = TfscTpEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetInfEvento;
};

// One distributed document.
class TdocZipCollectionItem {
public:
    QString NSU;
    TSchemaDFe schema = TSchemaDFe::schresNFe;
    // The base64 text as received.
    QString InfZip;
    // The unpacked document's root group, after an XML declaration.
    QString XML;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
};
