#pragma once

#include "platform/base/Currency.h"

#include <functional>

// The manufacturing cost of the current product of the commercial module
// (its composition rows in the production module): each row with a
// component takes the component's VL_CUSTO as VL_UNITARIO and the quantity
// times that cost as VL_TOTAL (both rounded to cents; the loss NR_PERDA
// does not count). A total above zero goes to the product, in one
// transaction: VL_FABRICACAO_CUSTO, VL_FABRICACAO_UNITARIO and VL_CUSTO
// (the total over NR_FABRICACAO_QUANTIDADE, 0 without a quantity), its sale
// prices recomputed from the new cost. A zero total leaves the product
// unchanged. The total.
Currency CalcularPrecoFabricacao();

// "Atualizar Preços de Fabricação": CalcularPrecoFabricacao for every
// product the products dataset shows, from the first, each product in its
// own transaction; `entreProdutos` runs after each one, outside any
// transaction (the window lets the interface process pending events there).
// The product current before stays current.
void AtualizarPrecosFabricacao(const std::function<void()> &entreProdutos);
