#pragma once

// The issued sales of a period whose seller, manager and cost centre the
// commission management window fills in: the editable selection and its
// count and sum.

#include "platform/base/Currency.h"

#include <QDate>
#include <QVariant>

class Dataset;
class Query;

struct FiltroGerenciamentoComissoes {
    QDate inicio;
    QDate fim;
    bool semVendedor = false;
    bool semGerente = false;
    bool semCentroCusto = false;
    QVariant centroCusto;  // the chosen point of sale's cost centre; invalid: every one
};

// The names the selection shows, declared once on the window's query
// before it opens: TX_CENTROCUSTO (the cost centre's title, from `centros`,
// the active cost centres), TX_GERENTE and TX_VENDEDOR (the seller's name,
// from `vendedores`).
void DeclararConsultaComissoes(Query &comissoes, Dataset &centros, Dataset &vendedores);

// Gives `comissoes` the statement of the issued sales (status "E", total
// above 0) of the period with the filter's conditions, by date, code and
// cost centre: ID_VENDA, DT_VENDA, CD_VENDA, ID_CENTROCUSTO, ID_GERENTE,
// ID_VENDEDOR, VL_TOTAL and TP_SITUACAO, writable to OVN_VENDAS by
// ID_VENDA; every value a bound parameter. Not opened.
void SelecionarComissoes(Query &comissoes, const FiltroGerenciamentoComissoes &filtro);

// The number of rows and the sum of VL_TOTAL, the current row kept.
struct TotaisComissoes {
    int vendas = 0;
    Currency valor;
};
TotaisComissoes SomarComissoes(Dataset &comissoes);
