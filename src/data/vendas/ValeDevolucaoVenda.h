#pragma once

#include "platform/base/Currency.h"

class Query;

// A return's balance spent as a voucher on the sale current in the Ovani
// data module.

// The returns the sale's client may spend (all clients' without one): not
// cancelled, with a balance above zero; opened in `vales`.
void AbrirValesDevolucaoVenda(Query &vales);
// The balance of the chosen return (0 without one).
Currency SaldoValeDevolucaoVenda(int devolucao);

// Inside the confirmation's transaction: what an earlier confirmation of
// the sale took goes back to its return, then the sale's ID_DEVOLUCAO gives
// VL_DEVOLUCAO from its balance by one conditional update, and the sale
// records what it took. Refuses (RecusarDocumento) a return whose balance
// no longer covers it (spent by another sale meanwhile) or cancelled.
void BaixarValeDevolucaoVenda();
// Inside the cancellation's transaction: what the sale took goes back.
void DevolverValeDevolucaoVenda();
// Inside the delete's transaction, before the sale's row goes: what the
// stored sale took goes back to its return.
void DevolverValeVendaApagada();
