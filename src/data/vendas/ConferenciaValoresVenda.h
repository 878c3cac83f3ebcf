#pragma once

#include <QString>

class Dataset;

// What a clerk may type in a sale, and what a sale must hold to be
// confirmed: a sale date; quantities and unit prices whose products and
// sums stay within what the program's money type holds (no total wraps);
// discounts of at most 100 %, on an item or on the sale. The fields refuse
// by themselves text that is not a number or a date, "nan" and "inf", and
// money beyond the money type; the labels set here name the sale's fields
// in those messages and in these.

// The labels of the sale's fields, and the checks of the values typed
// into them: an item's quantity, unit price, discount and addition, the
// sale's date. A refusal is a warning and a silent abort; the field keeps
// what it had.
void PrepararValoresVenda(class TdtmOvani &ovani);

// An item about to be posted (of the sale current in the Ovani data
// module): its quantity, price and discount, and the sale's total with it.
// A refusal is a warning and a silent abort; the item stays in edit.
void ConferirValoresItemVenda(Dataset &item);

// A box of the sale's totals left, by the field it edits: the discount
// percentage up to 100 %, the discount value up to the products' value,
// an addition, voucher or freight that keeps the sale's total within the
// limit. A refusal is a warning and a silent abort.
void ConferirDigitadoVenda(const QString &campo);

// Inside the confirmation, before anything is written: the date, every
// item and the totals; a refusal (RecusarDocumento) names the field and
// puts the focus on its control.
void ConferirValoresVenda();
