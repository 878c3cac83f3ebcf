#pragma once

#include <QString>

class Connection;
class Dataset;

// What a quote's or an order's item reads of its product.

// The price column of a price table letter ("VL_VENDA_A".."VL_VENDA_F";
// anything else reads table A).
QString ColunaPrecoTabela(const QString &tabela);

// Appends to `componentes` (the item's components, open), for the item
// `item`, one component per position of the product's composition: the
// first alternative of each position (ID_COMPONENTE, NR_ITEM, TX_UNIDADE,
// NR_QUANTIDADE), each posted. Returns how many were appended (0: the
// product is not composed).
int AcrescentarComposicao(Connection &conexao, Dataset &componentes, int item, int produto);

// The product's code and description (CD_PRODUTO, TX_DESCRICAO of
// `produto`) shown on the item at once, in its joined columns CD_PRODUTO and
// TX_PRODUTO; its post writes neither and reads them again.
void MostrarProdutoItem(Dataset &item, const Dataset &produto);

// Whether the product has a composition.
bool ProdutoComposto(Connection &conexao, int produto);

// A lot as the item dialogs keep it: trimmed and padded with zeros on the
// left to 6 characters ("12" becomes "000012"); empty stays empty.
QString LotePreenchido(const QString &lote);

// The alternatives of a position of a product's composition (ID_PRODUTO,
// CD_PRODUTO, TX_DESCRICAO of each component product), what a component's
// editors offer.
void AbrirAlternativasComponente(class Query &alternativas, int produto, int posicao);

// The order's items with their components (CD_PRODUTO, TX_DESCRICAO of the
// item, CD_COMPONENTE, TX_COMPONENTE, NR_QUANTIDADE, TX_UNIDADE and CD_LOTE
// of the component), what "Formulário de Componentes" prints.
void AbrirComponentesPedido(class Query &componentes, int pedido);

// Every item of `itens` takes its product's price of `colunaPreco`; with
// `zeroMantem`, an item whose product has no price there keeps its own.
// Each item is posted.
void RepricarItens(Connection &conexao, Dataset &itens, const QString &colunaPreco, bool zeroMantem);

// The current item with its components (the item's detail dataset): an
// edit pending on the item is dropped first.
void ApagarItemComComponentes(Dataset &item, Dataset &componentes);
