#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

// The deliveries of a period (by delivery date, both bounds; cancelled
// sales never), optionally of one route and one driver: the sales with
// their client's name and address, payment form and term texts, by sale date
// and code; and the total quantity of each product to load, by description.
struct FiltroEntregas {
    QDate inicio;
    QDate fim;
    QVariant rota;
    QVariant motorista;
};
ConsultaRelatorio SqlEntregas(const FiltroEntregas &filtro);
ConsultaRelatorio SqlEntregasProdutos(const FiltroEntregas &filtro);
