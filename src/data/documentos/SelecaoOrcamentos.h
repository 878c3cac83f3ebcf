#pragma once

#include "core/SelecaoFiltrada.h"

#include <QDate>

class Query;

// The quotes' "Selecionar" page: number, client, date range and status
// (A, P, R, X), each filled box one condition with its value bound,
// ordered by number.
struct FiltroOrcamentos {
    QString codigo;
    int cliente = 0;
    QDate inicio, fim;
    QString situacao;
};
SelecaoFiltrada SelecaoOrcamentos(const FiltroOrcamentos &filtro);

// The quotes dataset reopened empty (no quote until a selection or a new one).
void AbrirOrcamentosVazios(Query &orcamentos);

// What the quotes window shows and reads, opened as it opens: the lists its
// boxes name (settings, clients, sellers, carriers, payment forms and
// terms, products) when closed, no quote until a selection or a new one,
// and the quotes' items and components.
void AbrirListasOrcamentos();
