#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

#include <QVariantList>

#include <optional>

// What the item reports share (the ordered products and the sold
// products): their filter set, the product, client, seller, class, group
// and manufacturer columns of an item, and the conditions of the filters.

// The filters of an item report. Each is applied when its value is valid (a
// null date, an invalid id or an empty text leave it out). The lists
// (clients, classes, districts, cities, states, CFOPs) are OR chains: an
// empty list gives no rows (the windows refuse it before). The CFOP list
// and the single CFOP exclude each other: with a list the single one is
// left out. The batch is compared by each report in its own way.
struct FiltroItensDocumento {
    // The " Formato " options, in order.
    enum class Formato { Produto, Documento, Lote, Cliente, Fabricante, NumeroSerie, Kits, Vendedor, ClasseGrupo };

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

// The document tables of an item report: "OVN_PEDIDOS",
// "OVN_PEDIDOS_PRODUTOS", the key "ID_PEDIDO" that joins them and the date
// column "DT_PEDIDO" (or the sales').
struct TabelasItens {
    QString documento;
    QString itens;
    QString chave;
    QString data;
};

// The columns of an item's product, client, seller and product groups
// (ID_PRODUTO, CD_PRODUTO, TX_PRODUTO, ID_CONSIGNATARIO, ID_CLASSE, ID_GRUPO,
// ID_FABRICANTE, CD_SERIE, CD_LOTE, CD_CLIENTE, TX_CLIENTE, TX_ESTADO,
// TX_VENDEDOR, TX_CLASSE, TX_GRUPO, TX_FABRICANTE, TX_CONSIGNATARIO), to
// follow a SELECT's own columns, and the joins they need after
// " FROM documento": the items and product (inner), the client (inner, or
// outer so that documents without a client count too), the others
// (outer).
enum class ClienteItens { Obrigatorio, Opcional };
QString ColunasItens(const TabelasItens &tabelas);
QString JuncoesItens(const TabelasItens &tabelas, ClienteItens cliente = ClienteItens::Obrigatorio);

// The conditions of every filter but the batch, on those tables.
void FiltrarItens(ConsultaRelatorio &sql, const FiltroItensDocumento &filtro, const TabelasItens &tabelas);

// The product column of the " Ordem " option: OVN_PRODUTOS.CD_PRODUTO or .TX_DESCRICAO.
QString OrdemProdutoItens(const FiltroItensDocumento &filtro);

// The item statement summed by the server: one row per product with
// ID_PRODUTO, CD_PRODUTO, TX_PRODUTO, the quantity as `campoQuantidade` and
// VL_TOTAL, by code (or description, then code).
ConsultaRelatorio &SomarPorProduto(ConsultaRelatorio &sql, bool porDescricao, const QString &campoQuantidade);
