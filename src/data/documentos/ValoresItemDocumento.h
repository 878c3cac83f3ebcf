#pragma once

#include <QString>

class Dataset;

// What an item of a quote, an order, a sale or a return may hold, whoever
// writes it: a quantity and a unit price that are numbers, a discount of at
// most 100 %, and a quantity times unit price (raised by the item's
// addition, when it has one) within what the program's money type holds.
// The fields themselves refuse text that is not a number, "nan", "inf" and
// money beyond the money type; the labels given here name the item's
// fields in those messages.

// Why the current item of `item` cannot be posted as it is; empty when it
// can.
QString MotivoValoresItem(Dataset &item);

// The labels of the item's fields, and the checks of what is typed into its
// quantity, unit price and discount: a refusal is a warning and a silent
// abort, the field keeping what it had.
void RotularValoresItem(Dataset &itens);

// The same checks when the item is posted: a refusal keeps it in edit.
void RecusarValoresItem(Dataset &item);
