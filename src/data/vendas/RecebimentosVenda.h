#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// "Lançar Recebimentos": the instalments of the sale being edited in the
// Ovani data module, from its payment term, in one transaction. A 'P' term
// spreads the total (in representation mode the representative's share)
// over its instalments, the last one taking the remainder, each due its
// day offset after the sale (offset 0: settled at once), with the form's
// fine, interest and discounts and, when the credit account numbers its
// own slips, the next slip number taken by one update. An 'F' term gives
// one instalment due the term's day of the month after the sale date plus
// 31 days (the day clamped to that month's end). Either replaces the sale's
// instalments; one settled other than at once refuses the whole. Empty
// when done, else the refusal's message (nothing written).
QString LancarRecebimentosVenda();

// What "Lançar Recebimentos" spreads over the instalments of the sale
// current in the Ovani data module: its total; in representation mode
// (TP_APLICACAO "R") the manufacturer's representative's share of it
// (PR_REPRESENTANTE), unrounded, unless the sale's term is a fixed-day one.
Currency ValorAReceberVenda();

// The due date of a fixed-day term: day `dia` of the month of `venda` + 31
// days, clamped to that month's last day.
QDate VencimentoDiaFixo(const QDate &venda, int dia);

// An instalment of the sale current in the Ovani data module was settled
// other than at once on the sale date (a term's day-0 instalment): the
// sale's instalments can be neither replaced nor dropped.
bool VendaTemRecebimentoBaixado();

// The sale's credit account is an active current account (the slips and
// duplicates are printed for it).
bool ContaCreditoAtivaVenda();

// "Lançar Pedidos em Recebimentos": every instalment of each of the given
// sales gets in TL_OBSERVACAO the codes of the orders billed into that sale,
// joined by " | " (empty when none), stamped with the user and the date;
// all sales in one transaction.
void LancarPedidosEmRecebimentos(const QList<int> &vendas);

// On leaving the sale's dates or its payment boxes: the payment form's
// default term (ID_PRAZORECEBIMENTO) and current account (ID_CONTA_CORRENTE,
// the sale's credit account) go to the sale being edited, each when the
// form has one.
void PadroesFormaRecebimentoVenda();
