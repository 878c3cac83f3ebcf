#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

// The open receivables that print as billing slips: instalments not yet
// received (TP_RECEBIMENTO 'R', TP_SITUACAO 'A') with a document number
// (CD_CREDITO), with their client's name, billing address and the payer
// columns (father, mother, responsible person), the cost centre's title
// (TX_CENTROCUSTO), VL_LIQUIDO (less the fixed slip discount) and VL_MULTA
// (plus 2 %); by client name and due date. An instalment whose debit
// account is no client's comes too, with the client's columns empty, so
// that the run can refuse it rather than leave it out.
struct FiltroCobranca {
    // 'F': one receivable (`recebimento`, or when `lancamento` is 0) or
    // the instalments of a document (`lancamento`, `origem`); 'S': by due
    // period and current account.
    QChar selecao = u'F';
    int recebimento = 0;
    int lancamento = 0;
    QString origem;
    QDate vencimentoDe;
    QDate vencimentoAte;
    QVariant contaCorrente;
    QVariant cliente;      // invalid: every client
    QVariant centroCusto;  // invalid: every cost centre
};
ConsultaRelatorio SqlCobranca(const FiltroCobranca &filtro);

// The current account of an id of the chart (CD_CLASSIFICACAO, TX_TITULO)
// beside the financial settings' classifications of the cash accounts
// (CD_CONTA_CONTASCAIXA) and bank accounts (CD_CONTA_CONTASBANCARIAS).
ConsultaRelatorio SqlContaCreditoCobranca(const QVariant &idPlanoConta);
// The bank account, and the cash account, of an id of the chart.
ConsultaRelatorio SqlContaBancariaCobranca(const QVariant &idPlanoConta);
ConsultaRelatorio SqlContaCaixaCobranca(const QVariant &idPlanoConta);
