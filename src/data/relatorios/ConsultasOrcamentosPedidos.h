#pragma once

#include "data/relatorios/ConsultasItens.h"

#include <QVariantList>

#include <optional>

// The statements of the quotes, orders and ordered-products reports. Each
// filter is applied when its value is valid (a null date, an invalid id or
// an empty text leave it out); the fixed parts are those of the reports.

// Quotes of a period (both bounds), with the client's name as TX_CLIENTE
// and the status text as TX_SITUACAO ("Aguardando" A, "Aprovado" P,
// "Reprovado" R, "Cancelado" X), by issue date.
struct FiltroOrcamentos {
    QDate inicio;
    QDate fim;
    QVariant cliente;
    QVariant centroCusto;
    QString situacao;
};
ConsultaRelatorio SqlOrcamentos(const FiltroOrcamentos &filtro);

// Orders (optional period bounds), with TX_CLIENTE, TX_CONTA_RECEITA,
// TX_FABRICANTE and the status text TX_SITUACAO ("Aguardando" A,
// "Cancelado" X, "Faturado Total" T, "Faturado Parcial" P), by date.
struct FiltroPedidos {
    QDate inicio;
    QDate fim;
    QVariant cliente;
    QVariant contaReceita;
    QVariant fabricante;
    QVariant centroCusto;
    QString situacao;
};
ConsultaRelatorio SqlPedidos(const FiltroPedidos &filtro);

// The items of orders neither cancelled nor of quantity 0 or less, with
// their order (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO ...) and the item columns
// of ColunasItens, filtered by FiltroItensDocumento (the batch equal to its text),
// ordered by the format and the order option. By product, the server sums
// the items: one row per product with CD_PRODUTO, TX_PRODUTO,
// NR_QUANTIDADE and VL_TOTAL.
using FiltroPedidosProdutos = FiltroItensDocumento;
ConsultaRelatorio SqlPedidosProdutos(const FiltroPedidosProdutos &filtro);

// The distinct values of a client column (TX_CIDADE, TX_ESTADO, TX_BAIRRO)
// with their client counts (NR_QUANTIDADE), in order: the lists of the
// item reports' place filters.
enum class LocalClientes { Cidade, Estado, Bairro };
ConsultaRelatorio SqlLocaisClientes(LocalClientes local);
QString ColunaLocalClientes(LocalClientes local);
