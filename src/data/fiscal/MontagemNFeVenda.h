#pragma once

#include "data/fiscal/EmitenteFiscal.h"
#include "data/fiscal/LeituraVendaNFe.h"
#include "fiscal/dfe/fscConversao.h"
#include "fiscal/nfe/fscConversaoNFe.h"

#include <QString>
#include <QStringList>

class TNFe;

// How the issuing window turns a sale (data/fiscal/LeituraVendaNFe.h) into one NF-e 4.00
// of model 55: header, issuer, recipient, transport, items with their taxes,
// totals, billing and payment.

// What the window's controls add to the sale.
struct TOpcoesNFeVenda {
    bool Devolucao = false;     // "NF Devolução"
    bool Complementar = false;  // "NF Complementar"
    QString Referencia;         // the referenced key
    bool SCAN = false;          // "Emissão" / "SCAN"
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    QString VersaoPrograma;
};

// The payment code of a form's CD_FORMARECEBIMENTO: 01-05, 10-15, 90 and 99
// keep their code; anything else (not numeric, unknown, no form) is "99"
// (other), never cash.
TfscFormaPagamento FormaPagamentoNFe(bool FormaEncontrada, const QString &CodigoForma);

// The xPag of a payment whose tPag is "99" (other), which the authorities
// require (rejection 441): the payment form's description (at most 60
// characters), or "Outros" when the receivable has no form or the form no
// description of the two characters the layout asks at least.
QString DescricaoPagamentoOutrosNFe(bool FormaEncontrada, const QString &Descricao);

// The pICMSInter of a sale to a non-contributor of another state: 7 from
// the South and Southeast (except ES) to the North, Northeast, Centre-West
// and ES, else 12.
int AliquotaInterestadualNFe(const QString &UFEmitente, const QString &UFDestinatario);

// A carrier's plate as the NF-e takes it: "ABC-1234" gives "ABC1234"; a
// plate without the dash is kept.
QString PlacaNFe(const QString &Placa);

// Fills the model (whose component defaults are set). Gives the lines the
// Part writes to the window's output ("Contribuinte" and the IE, "Isento").
// Raises EConvertError when a value that must be a number is not (the sale's
// number, the issuer's municipality and CEP, the client's CEP, the country of
// a foreign client).
QStringList PreencherNFeVenda(const TDadosVendaNFe &Venda, const TEmitenteFiscal &Emitente,
                              const TOpcoesNFeVenda &Opcoes, TNFe &NFe);
