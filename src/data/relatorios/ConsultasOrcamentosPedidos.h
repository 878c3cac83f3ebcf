#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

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
// their order, product, client (TX_CLIENTE, TX_ESTADO), seller
// (TX_VENDEDOR), class and group (TX_CLASSE, TX_GRUPO), batch and serial
// number (CD_LOTE, CD_SERIE), ordered by the format and the order option.
// The lists (clients, classes, districts, cities, states, CFOPs) are OR chains: an
// empty list gives no rows (the window refuses it before). The CFOP list
// and the single CFOP exclude each other: with a list the single one is
// left out. By product, the server sums the items: one row per product
// with CD_PRODUTO, TX_PRODUTO, NR_QUANTIDADE and VL_TOTAL.
struct FiltroPedidosProdutos {
    enum class Formato { Produto, Pedido, Lote, Cliente, Fabricante, NumeroSerie, Kits, Vendedor, ClasseGrupo };

    QDate inicio;
    QDate fim;
    QVariant cliente;
    QVariant vendedor;
    QVariant centroCusto;  // the point of sale's cost centre
    QVariant classe;
    QVariant grupo;
    QVariant consignatario;
    QVariant fabricante;
    QVariant cfop;
    QVariant produto;
    QString lote;
    QString numeroSerie;
    QString cidade;
    QString estado;
    std::optional<QVariantList> clientes;
    std::optional<QVariantList> classes;
    std::optional<QVariantList> bairros;
    std::optional<QVariantList> cidades;
    std::optional<QVariantList> estados;
    std::optional<QVariantList> cfops;
    Formato formato = Formato::Produto;
    bool porDescricao = false;  // " Ordem ": "Descrição" (else "Código")
};
ConsultaRelatorio SqlPedidosProdutos(const FiltroPedidosProdutos &filtro);

// The distinct values of a client column (TX_CIDADE, TX_ESTADO, TX_BAIRRO)
// with their client counts (NR_QUANTIDADE), in order: the lists of the
// item reports' place filters.
enum class LocalClientes { Cidade, Estado, Bairro };
ConsultaRelatorio SqlLocaisClientes(LocalClientes local);
QString ColunaLocalClientes(LocalClientes local);
