#pragma once

#include "data/relatorios/ConsultaRelatorio.h"
#include "platform/base/Currency.h"

#include <optional>
#include <vector>

class Connection;

// Commissions of a period.
struct FiltroComissoes {
    QDate inicio;
    QDate fim;
    QVariant vendedor;     // invalid: every seller
    QVariant centroCusto;  // the point of sale's cost centre; invalid: every one
};

// Per seller, the commission on the seller's own issued sales (status E,
// summed on VL_TOTAL) and, for a seller who manages sales, on the sales
// managed (summed on VL_VENDA), both at the seller's rate, kept to four
// decimals. The seller filter narrows both sums to the sales of that
// seller. A seller without own sales still appears when he managed sales
// in the period (his commission on them is his); one with neither does not.
struct LinhaComissao {
    QVariant idVendedor;
    QString vendedor;
    std::optional<Currency> vendas;
    double percentual = 0;
    Currency comissaoVendedor;
    std::optional<Currency> vendasGerente;
    Currency comissaoGerente;
    Currency total;
};
// In the order of the sellers' names.
std::vector<LinhaComissao> CalcularComissoesVendedores(Connection &conexao, const FiltroComissoes &filtro);

// One representative's commission on the receipts of the period (by
// receipt date), at his rate for the sale's manufacturer; a sale without a
// rate row for its manufacturer is left out. VL_PARCELA is the sale's total
// over the term's instalments (a term without instalments counts as one).
ConsultaRelatorio SqlComissoesRepresentante(const FiltroComissoes &filtro);

// One referrer's commission on the sales, not cancelled, to the clients he
// brought (the client's referrer), at the referrer's rate.
struct FiltroComissoesIndicacao {
    QDate inicio;
    QDate fim;
    QVariant indicacao;
    QVariant centroCusto;
};
ConsultaRelatorio SqlComissoesIndicacao(const FiltroComissoesIndicacao &filtro);
