#pragma once

// What the sales window opens while it is open and puts back when it goes,
// in the Ovani and Quistavell data modules.

// The lists the header and the items read: the active clients by name,
// the document types, cost centres, payment forms and terms, accounts,
// sellers, stock places, CFOPs, products, carriers, drivers and routes,
// and the settings (each left as it is when already open).
void AbrirListasVendas();
// No sale listed (until a selection), the items, components, instalments,
// orders and service orders of the current sale open, the items in the
// order the settings give (by insertion they keep the statement's order).
void AbrirVendasVazias();
// The window closes: the items' order put back unless a sale is being
// edited.
void RestaurarOrdemItensVenda();
// The window is closed: the orders' filter off, the active products listed
// again.
void RestaurarListasVendas();
