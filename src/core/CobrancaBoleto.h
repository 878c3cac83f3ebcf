#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QString>

// The bank fields of one billing slip (boleto): the 44-digit barcode, its
// typed line, the "nosso número", the agency/beneficiary code, the wallet
// and the bank label, worked out from the bank account's slip layout code
// (QSV_CONTASBANCARIAS.CD_COBRANCA) and the instalment.

// The bank account's columns the slip reads.
struct ContaCobranca {
    QString layout;    // CD_COBRANCA: "399-CNR", "237-09", "341-109" ...
    QString convenio;  // CD_CONVENIO
    QString agencia;   // CD_AGENCIA
    QString agenciaDv;
    QString conta;  // CD_CONTA
    QString contaDv;
    QString banco;  // CD_BANCO
    QString bancoDv;
    Currency tarifa;  // VL_COBRANCA, added to every slip
};

// The instalment: CD_CREDITO, due date and amount (VL_DOCUMENTO).
struct TituloCobranca {
    QString credito;
    QDate vencimento;
    Currency valor;
};

struct CamposBoleto {
    QString codigoBarras;    // 44 digits
    QString linhaDigitavel;  // "AAAAA.AAAAD BBBBB.BBBBBD CCCCC.CCCCCD G FFFFVVVVVVVVVV"
    QString nossoNumero;
    QString agenciaCodigo;
    QString carteira;
    QString rotuloBanco;  // "399-9", "237-2" ...
};

// The bank label of a known layout code; empty for any other code.
QString RotuloBancoCobranca(const QString &layout);

// The slip's fields. Agency, account, agreement and CD_CREDITO are filled
// with zeros to the widths of the bank's layout (longer values keep their
// rightmost digits). Raises Exception for an unknown layout code, and when
// the barcode does not come out as 44 digits (a letter in a code, an amount
// past 10 digits); `referencia` names the instalment in that message.
CamposBoleto CalcularBoleto(const ContaCobranca &conta, const TituloCobranca &titulo, const QString &referencia);
