#pragma once

#include "core/CobrancaBoleto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Query;

// The data of the billing slips ("Impressão de Cobrança"): the account the
// instalments are credited to, and one record per open receivable with the
// columns the slip layouts print.

// The credit account of the receivables: a cash account (receipts) or a
// bank account (forms, slips, carnês, as its TP_COBRANCA says).
struct ContaCreditoCobranca {
    enum class Especie { Nenhuma, Caixa, Banco };
    bool achada = false;
    Especie especie = Especie::Nenhuma;
    QString titulo;     // the chart account's title
    QString descricao;  // the cash or bank account's TX_DESCRICAO
    QString tipoCobranca;
    QString localPagamento;
    ContaCobranca banco;
};

// The credit account (ID_CONTA_CREDITO) of the first receivable of
// `cobrancas` (as SqlCobranca opens it), read through `consulta`, which is
// left closed.
ContaCreditoCobranca LerContaCreditoCobranca(Query &cobrancas, Query &consulta);

// The columns of a slip record: the receivable's, then those worked out.
QStringList ColunasCobranca();

// One record per receivable of `cobrancas`, in ColunasCobranca() order:
// dates as text, the client's address lines, the instalment "n/N", the
// amount in words; for a cobrança (`cobranca`) the payer (the client, or the
// father, mother or responsible person); for a bank account the slip's bar
// code, digitable line and bank fields, and the bank's fee in the total.
// `contraApresentacao` prints "CONTRA APRESENTAÇÃO" as the due date.
// Refuses the whole run ("Não foi possível imprimir esse boleto") when a
// receivable has no client to bill.
QList<QVariantList> LinhasCobranca(Query &cobrancas, const ContaCreditoCobranca &conta, bool cobranca,
                                   bool contraApresentacao);
