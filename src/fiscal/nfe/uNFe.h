#pragma once

#include "fiscal/dfe/uSignature.h"
#include "fiscal/nfe/uNFeColecao.h"
#include "fiscal/nfe/uNFeIdentificacao.h"
#include "fiscal/nfe/uNFeImposto.h"
#include "fiscal/nfe/uNFeProduto.h"
#include "fiscal/nfe/uNFeTotais.h"
#include "fiscal/nfe/uProcNFe.h"

#include <QString>

// One item of the invoice (det).
class TDetCollectionItem {
public:
    TProd prod;
    TImposto imposto;
    // Returned-goods percentage and returned IPI (impostoDevol, written only
    // when pDevol is above 0).
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;
};
using TDetCollection = TColecaoNFe<TDetCollectionItem>;

// One NF-e or NFC-e of the national layout (versions 2.00 to 4.00) in
// memory: one object per XML group, lists for the repeated groups, every
// field named after its element. The model has no behaviour: the writer
// (TNFeW) turns it into XML, the reader fills it, the issuing window fills
// it from a sale and the DANFE prints it. It owns every group; nothing is
// shared between two models.
class TNFe {
public:
    TNFe();
    TNFe(const TNFe &) = delete;
    TNFe &operator=(const TNFe &) = delete;

    TInfNFe infNFe;
    TIde ide;
    TEmit emit;
    TAvulsa avulsa;
    TDest dest;
    TRetirada retirada;
    TEntrega entrega;
    TDetCollection det;
    TTotal total;
    TTransp transp;
    TCobr cobr;
    TpagCollection pag;
    TInfAdic infAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature signature;
    // The authorisation protocol of an authorised document.
    TProcNFe procNFe;
    TautXMLCollection autXML;
    TinfNFeSupl infNFeSupl;
    TinfRespTec infRespTec;
};
