#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

// The open receivables (not received: DT_RECEBIMENTO null, of any type and
// situation) of the clients billed through an agreement, by emission date
// (both bounds), optionally of one client and one receipt form.
struct FiltroConvenios {
    QDate inicio;
    QDate fim;
    QVariant cliente;  // invalid: every client
    QVariant forma;    // invalid: every receipt form
};
// The statement's lines: the client's name, address, district, city,
// state, postcode and phone with VL_DOCUMENTO, DT_EMISSAO, DT_VENCIMENTO and
// CD_DEBITO; by client and document, or (porCidade) by state, city, client
// and document, as the detailed layout groups them.
ConsultaRelatorio SqlCobrancaConvenios(const FiltroConvenios &filtro, bool porCidade);
// One row per client concerned (its seven address columns), by name.
ConsultaRelatorio SqlEtiquetasConvenios(const FiltroConvenios &filtro);
