#pragma once

#include <QDate>
#include <QString>

class Dataset;

// What the sales window does to the items and instalments of the sale being
// edited in the Ovani data module, each in one transaction.

// Deletes the current item with its components; an item billed from an
// order line leaves that line pending again and the order's status follows.
void ApagarItemVenda();

// "Agrupar Produtos": consecutive lines of the same product and lot, the
// later without components, become one line holding their quantities and
// totals.
void AgruparItensVenda();

// "Copiar Cheques": the first instalment's bank, agency, account, issuer and
// document go to every instalment, with cheque numbers counting up from the
// first one's (a non-numeric number counts as 0), six digits each.
void CopiarChequesVenda();

// On leaving the price-table box: every item whose product has a price in
// the sale's table (A when none) takes it, with its total less its
// discount (not rounded); items without a price there keep theirs.
void ReprecarItensVenda();

// On leaving the items grid: lines without product go, every item takes the
// sale's seller and is calculated again.
void LimparItensVenda();

// What the quantity box shows on entering it: "Estoque: " and the item's
// product stock in the sale's stock place at `hoje`, less what open orders
// hold there.
QString EstoqueItemVenda(const QDate &hoje);

// Posting an item whose product was replaced since it was read: the
// components of the former product go. The items' post runs it, so a
// change that "Cancelar" drops keeps them.
void ApagarComponentesProdutoTrocado(Dataset &item);
