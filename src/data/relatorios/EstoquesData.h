#pragma once

#include <QDate>
#include <QHash>
#include <QVariantList>

#include <functional>
#include <optional>

class Connection;

// The stock of every product at a date, all lots, summed over a set of stock
// places: for each place what TdtmOvani::EstoqueData gives product by
// product (the place's last processed inventory up to the date, plus the
// movements of the place from that inventory's day to the date, both days
// included), but for all products at once, in one statement per place that
// reads the place's movements of that span once. The cost follows the
// movements since the inventories, not the number of products.
//
//   const EstoquesProdutos estoques = EstoquesNaData(conexao, QDate(2025, 12, 31), std::nullopt);
//   const double estoque = estoques.value(idProduto);   // 0 without movements
//
// `estoques` holds the stock place ids; none stands for every stock place
// (inactive ones too), as EstoqueTotal sums them. `passo`, when given, runs
// before each place's statement (a long run's chance to stop by throwing).
using EstoquesProdutos = QHash<int, double>;
EstoquesProdutos EstoquesNaData(Connection &conexao, const QDate &data, const std::optional<QVariantList> &estoques,
                                const std::function<void()> &passo = {});
