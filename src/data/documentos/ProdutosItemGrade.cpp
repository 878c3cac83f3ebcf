/*
 * Reads the products offered by the item grids' editors and the units of a single product.
 * AbrirProdutosItem builds its SQL from the chosen options and reopens the dataset.
 * UnidadesProdutoItem reads a product's two unit columns into a list.
 */
#include "data/documentos/ProdutosItemGrade.h"

#include "core/EditoresItensGrade.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

void AbrirProdutosItem(Query &produtos, OrdemProdutos ordem, const ProdutosOferecidos &oferecidos)
{
    QString sql = u"SELECT ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO FROM OVN_PRODUTOS WHERE TP_SITUACAO = 'A'"_s;
    // Each option set adds one AND clause. With none set, every product whose TP_SITUACAO is 'A'
    // is listed.
    if (oferecidos.vendidos)
        sql += u" AND TP_VENDAS = 'S'"_s;
    if (oferecidos.tiposVendidos)
        sql += u" AND ID_TIPO IN (SELECT ID_TIPO FROM OVN_TIPOS WHERE TP_VENDA = 'S')"_s;
    if (oferecidos.fabricante)
        sql += u" AND ID_FABRICANTE = :FABRICANTE"_s;
    sql += ordem == OrdemProdutos::Codigo ? u" ORDER BY CD_PRODUTO"_s : u" ORDER BY TX_DESCRICAO"_s;
    produtos.Close();
    // The filter is cleared so that a filter left by an earlier use cannot hide rows of the new
    // list.
    produtos.SetFiltered(false);
    produtos.SetSQL(sql);
    // The parameter is bound only after SetSQL, because it exists only when the manufacturer
    // clause was added.
    if (oferecidos.fabricante)
        produtos.ParamByName(u"FABRICANTE"_s).SetValue(*oferecidos.fabricante);
    produtos.Open();
}

QStringList UnidadesProdutoItem(Connection &conexao, int produto)
{
    Query unidades(conexao);
    unidades.SetSQL(u"SELECT TX_UNIDADE_ESTOQUE, TX_UNIDADE_EMBALAGEM FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s);
    unidades.ParamByName(u"ID"_s).SetValue(produto);
    unidades.Open();
    QStringList lista;
    // A product id with no row gives an empty list.
    if (unidades.IsEmpty())
        return lista;
    // The stock unit comes first. A unit that is blank after trimming is left out, so a product
    // with neither unit gives an empty list.
    for (const QString &campo : {u"TX_UNIDADE_ESTOQUE"_s, u"TX_UNIDADE_EMBALAGEM"_s})
        if (const QString unidade = unidades.FieldByName(campo).AsString().trimmed(); !unidade.isEmpty())
            lista << unidade;
    return lista;
}
