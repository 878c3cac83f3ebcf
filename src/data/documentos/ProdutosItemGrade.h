#pragma once

#include <QStringList>

#include <optional>

class Connection;
class Query;
enum class OrdemProdutos;

// What the items grids' editors of the sales documents read of the
// products.

// The products a document's product editors offer: the active ones, narrowed
// by each option set.
struct ProdutosOferecidos {
    // Only those the shop sells (TP_VENDAS 'S').
    bool vendidos = false;
    // Only those of a product type that is sold (OVN_TIPOS.TP_VENDA 'S').
    bool tiposVendidos = false;
    // Only the manufacturer's (representation mode).
    std::optional<int> fabricante;
};
// Opens `produtos` with the id, code and description of the products
// offered, by code or by description. Only those three columns: the whole
// rows of a large product list take several times as long to read.
void AbrirProdutosItem(Query &produtos, OrdemProdutos ordem, const ProdutosOferecidos &oferecidos);

// The units an item of the product is offered in: its stock unit and its
// packaging unit, each when it has one.
QStringList UnidadesProdutoItem(Connection &conexao, int produto);
