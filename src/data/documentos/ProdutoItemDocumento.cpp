/*
 * Reads what a quote's or an order's item needs from its product. It covers the price column of a
 * table letter, the product's composition copied into the item's components, the alternatives of a
 * composition position and the order's components for printing. It also reprices items and deletes
 * an item with its components. AcrescentarComposicao and ProdutoComposto share one composition
 * query. The dataset-opening helpers close and reopen the Query they are given.
 */
#include "data/documentos/ProdutoItemDocumento.h"

#include "platform/base/Currency.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

void lerComposicao(Query &composicao, int produto)
{
    // Ordered by NR_ITEM and then ID_ITEM, so the alternatives of one position come together,
    // lowest ID_ITEM first. AcrescentarComposicao depends on this order.
    composicao.SetSQL(u"SELECT ID_COMPONENTE, NR_ITEM, TX_UNIDADE, NR_QUANTIDADE FROM OVN_PRODUTOS_COMPONENTES "
                      "WHERE ID_PRODUTO = :ID ORDER BY NR_ITEM, ID_ITEM"_s);
    composicao.ParamByName(u"ID"_s).SetAsInteger(produto);
    composicao.Open();
}

} // namespace

QString ColunaPrecoTabela(const QString &tabela)
{
    const QString letra = tabela.trimmed().toUpper();
    // For example " b " becomes "B" and gives "VL_VENDA_B", while "G", "AB" or "" give
    // "VL_VENDA_A". Only these six names can come out, which lets RepricarItens put the result
    // straight into SQL.
    return letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'F' ? u"VL_VENDA_"_s + letra : u"VL_VENDA_A"_s;
}

int AcrescentarComposicao(Connection &conexao, Dataset &componentes, int item, int produto)
{
    Query composicao(conexao);
    lerComposicao(composicao, produto);
    int acrescentados = 0;
    int posicaoAnterior = -1;
    for (; !composicao.Eof(); composicao.Next()) {
        const int posicao = composicao.FieldByName(u"NR_ITEM"_s).AsInteger();
        // Rows arrive grouped by position, so comparing with the previous row is enough to keep
        // one component per position. Positions 1, 1, 2 append two components.
        if (posicao == posicaoAnterior)
            continue; // the first alternative of each position only
        posicaoAnterior = posicao;
        componentes.Append();
        componentes.FieldByName(u"ID_ITEM"_s).SetAsInteger(item);
        for (const QString &campo : {u"ID_COMPONENTE"_s, u"NR_ITEM"_s, u"TX_UNIDADE"_s})
            componentes.FieldByName(campo).SetValue(composicao.FieldByName(campo).Value());
        componentes.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(composicao.FieldByName(u"NR_QUANTIDADE"_s).AsFloat());
        componentes.Post();
        ++acrescentados;
    }
    return acrescentados;
}

void MostrarProdutoItem(Dataset &item, const Dataset &produto)
{
    item.FieldByName(u"CD_PRODUTO"_s).SetValue(produto.FieldByName(u"CD_PRODUTO"_s).Value());
    item.FieldByName(u"TX_PRODUTO"_s).SetValue(produto.FieldByName(u"TX_DESCRICAO"_s).Value());
}

bool ProdutoComposto(Connection &conexao, int produto)
{
    Query composicao(conexao);
    lerComposicao(composicao, produto);
    // Runs the same composition query and only tests whether it has any row.
    return !composicao.IsEmpty();
}

QString LotePreenchido(const QString &lote)
{
    const QString limpo = lote.trimmed();
    // rightJustified does not truncate, so a lot longer than 6 characters stays whole.
    return limpo.isEmpty() ? limpo : limpo.rightJustified(6, u'0');
}

void AbrirAlternativasComponente(Query &alternativas, int produto, int posicao)
{
    // Closed first so that the same dataset can be reopened for another product or position.
    alternativas.Close();
    alternativas.SetSQL(u"SELECT ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO FROM OVN_PRODUTOS WHERE ID_PRODUTO IN "
                        "(SELECT ID_COMPONENTE FROM OVN_PRODUTOS_COMPONENTES WHERE ID_PRODUTO = :PRODUTO AND "
                        "NR_ITEM = :POSICAO) ORDER BY TX_DESCRICAO"_s);
    alternativas.ParamByName(u"PRODUTO"_s).SetAsInteger(produto);
    alternativas.ParamByName(u"POSICAO"_s).SetAsInteger(posicao);
    alternativas.Open();
}

void AbrirComponentesPedido(Query &componentes, int pedido)
{
    componentes.Close();
    // The join on the order's components leaves out items that have no components. The LEFT JOIN
    // keeps a component whose product row is missing, with null CD_COMPONENTE and TX_COMPONENTE.
    componentes.SetSQL(u"SELECT P.CD_PRODUTO, P.TX_DESCRICAO, C.CD_PRODUTO AS CD_COMPONENTE, "
                       "C.TX_DESCRICAO AS TX_COMPONENTE, K.NR_QUANTIDADE, K.TX_UNIDADE, K.CD_LOTE "
                       "FROM OVN_PEDIDOS_PRODUTOS I JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                       "JOIN OVN_PEDIDOS_COMPONENTES K ON K.ID_ITEM = I.ID_ITEM "
                       "LEFT JOIN OVN_PRODUTOS C ON C.ID_PRODUTO = K.ID_COMPONENTE "
                       "WHERE I.ID_PEDIDO = :PEDIDO ORDER BY I.ID_ITEM, K.NR_ITEM"_s);
    componentes.ParamByName(u"PEDIDO"_s).SetAsInteger(pedido);
    componentes.Open();
}

void RepricarItens(Connection &conexao, Dataset &itens, const QString &colunaPreco, bool zeroMantem)
{
    Query produto(conexao);
    // A single Query is reused for every item: it is closed and given its SQL again on each row.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        produto.Close();
        // The column is one of the six price columns, never typed text.
        produto.SetSQL(u"SELECT "_s + colunaPreco + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s);
        produto.ParamByName(u"ID"_s).SetAsInteger(itens.FieldByName(u"ID_PRODUTO"_s).AsInteger());
        produto.Open();
        const Currency preco = produto.FieldByName(u"VL_VENDA"_s).AsCurrency();
        // The price is compared with a default Currency, meaning zero. Without zeroMantem, an item
        // whose product has no price in that column gets zero.
        if (zeroMantem && preco == Currency())
            continue;
        itens.Edit();
        itens.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(preco);
        itens.Post();
    }
}

void ApagarItemComComponentes(Dataset &item, Dataset &componentes)
{
    // A pending insert or edit is cancelled so that Delete acts on the stored item row.
    if (item.State() != DatasetState::Browse)
        item.Cancel();
    // Deletes the current component until none is left; nothing is deleted when the components
    // dataset is closed. The item itself goes last.
    while (componentes.Active() && !componentes.IsEmpty())
        componentes.Delete();
    item.Delete();
}
