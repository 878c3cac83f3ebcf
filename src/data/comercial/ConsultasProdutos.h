#pragma once

#include "core/SelecaoFiltrada.h"
#include "platform/base/Currency.h"

#include <QString>

#include <optional>

class Query;

// The statements of the products window (OVN_PRODUTOS), every typed value
// a bound parameter.

// The active (A) or inactive (I) products of a product type.
void SelecionarProdutosTipo(Query &produtos, int idTipo, const QString &situacao);
// The active products whose description holds the text (blanks standing
// for anything), by description.
void SelecionarProdutosDescricao(Query &produtos, const QString &texto);
// The active products that a supplier sells under this code.
void SelecionarProdutosCodigoFornecedor(Query &produtos, const QString &codigo);
// The active products of a supplier and of a manufacturer (0: any), as the
// page "Selecionar" chooses them.
void SelecionarProdutosFornecedorFabricante(Query &produtos, int idFornecedor, int idFabricante);
// Every active product.
void SelecionarProdutosAtivos(Query &produtos);
// The active products whose composition uses the product.
void SelecionarProdutosComComponente(Query &produtos, int idComponente);

// The code (CD_PRODUTO) of a stored product whose column (TX_DESCRICAO,
// CD_EAN or CD_PRODUTO_FABRICANTE) equals the value; nothing when none.
std::optional<QString> ProdutoComValor(const QString &coluna, const QString &valor);
// Another product with the stock code: its description and situation.
struct ProdutoEncontrado {
    QString descricao;
    QString situacao;
};
std::optional<ProdutoEncontrado> OutroProdutoComCodigo(const QString &codigo, int idProduto);

// "Atualizar Estoques": for every stock place (OVN_ESTOQUES) without a row
// of the current product of the commercial module, the product's stock
// there at the server's date (all lots); a place where it is not zero gets
// its row. In one transaction; the rows added.
int AtualizarEstoquesProduto();

// "Gerar Grade": one product of the commercial module per filled position
// "01" to "10" of the size grid (OVN_TAMANHOS): CD_GRADE and TX_TAMANHO the
// size code, CD_PRODUTO the code followed by the position, TX_DESCRICAO the
// description, a blank and the size code, the cost, margin and price of
// table A, ID_TAMANHO the grid; the rest the new product's defaults. In one
// transaction; the products made.
struct GradeProdutos {
    QString codigo;
    QString descricao;
    int idTamanho = 0;
    Currency custo;
    double margem = 0;
    Currency venda;
};
int GerarGradeProdutos(const GradeProdutos &grade);

// The choices of "Copiar Formatos": every product, by description.
void AbrirProdutosPorDescricao(Query &lista);
// "Copiar Formatos": the formats of another product (NR_QUANTIDADE as a
// whole number, NR_LARGURA, NR_COMPRIMENTO) appended to the current
// product's, in one transaction; how many were copied.
int CopiarFormatosProduto(int idOrigem);
