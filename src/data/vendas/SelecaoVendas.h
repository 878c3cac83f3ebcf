#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Currency;
class Query;

// The sales window's list of sales: empty until a selection, then the
// sales of the window's series that match what the "Selecionar" page was
// given (each value a bound parameter), by number.
struct FiltroVendas {
    int serie = 0;
    std::optional<int> fabricante;   // representation mode
    std::optional<int> centroCusto;
    std::optional<int> cliente;
    QString codigo;                  // CD_VENDA
    std::optional<QDate> inicio, fim;
    QString situacao;                // "A", "X" or "E"; empty: any
    // An order's number: the sales that hold items billed from it; a number
    // no order has is left out of the filter.
    QString pedido;
};

void EsvaziarVendas(Query &vendas);
void SelecionarVendas(Query &vendas, const FiltroVendas &filtro);
// The sum of VL_TOTAL of the listed sales.
Currency TotalSelecionado(Query &vendas);

// The lists the sales window reopens: the active clients by name (while it
// is open), and the active products (when it closes).
void AbrirClientesAtivosVenda(Query &clientes);
void AbrirProdutosAtivosVenda(Query &produtos);
// The "Selecionar" page's own lists, read while the page is shown: every
// client (ID_CLIENTE, TX_NOME) and every cost centre (ID_CENTROCUSTO,
// TX_TITULO), by name.
void AbrirClientesSelecaoVendas(Query &clientes);
void AbrirCentrosCustoSelecaoVendas(Query &centros);

// The filter of the window's series (and, in representation mode, of the
// window's manufacturer), the rest left for the page to fill.
FiltroVendas FiltroVendasDaSerie(int idFabricante);
// "Procurar", "Número do Controle": the listed sale of the client's order
// number (CD_PEDIDO_CLIENTE) becomes current; false when none is listed.
bool LocalizarVendaPorControle(Query &vendas, const QString &controle);
