/*
 * Reads and updates order lines (OVN_PEDIDOS_PRODUTOS) and their order's status (OVN_PEDIDOS) on
 * the caller's connection, leaving transactions to the caller. A line is billed when its ID_VENDA
 * names a sale. Callers mark lines with FaturarItemPedido and then call
 * AtualizarSituacaoPedidoPorItens, which recounts the lines and stores the status
 * SituacaoPedidoPorItens derives from the counts.
 */
#include "data/vendas/ItensPedidoFaturamento.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

std::vector<ItemPedidoAFaturar> ItensPedidoNaoFaturados(Connection &conexao, int pedido)
{
    Query consulta(conexao);
    consulta.SetSQL(u"SELECT ID_ITEM, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, VL_UNITARIO, PR_DESCONTO, PR_IPI, "
                    "VL_TOTAL, CD_LOTE, CD_SERIE, TX_COMPLEMENTO FROM OVN_PEDIDOS_PRODUTOS WHERE ID_PEDIDO = :PEDIDO "
                    "AND COALESCE(ID_VENDA, 0) = 0 ORDER BY ID_ITEM"_s);
    consulta.ParamByName(u"PEDIDO"_s).SetAsInteger(pedido);
    consulta.Open();
    std::vector<ItemPedidoAFaturar> itens;
    for (; !consulta.Eof(); consulta.Next()) {
        ItemPedidoAFaturar item;
        item.item = consulta.FieldByName(u"ID_ITEM"_s).AsInteger();
        item.produto = consulta.FieldByName(u"ID_PRODUTO"_s).AsInteger();
        item.unidade = consulta.FieldByName(u"TX_UNIDADE"_s).AsString();
        item.quantidade = consulta.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
        item.unitario = consulta.FieldByName(u"VL_UNITARIO"_s).AsCurrency();
        item.desconto = consulta.FieldByName(u"PR_DESCONTO"_s).AsFloat();
        item.ipi = consulta.FieldByName(u"PR_IPI"_s).AsFloat();
        item.total = consulta.FieldByName(u"VL_TOTAL"_s).AsCurrency();
        item.lote = consulta.FieldByName(u"CD_LOTE"_s).AsString();
        item.serie = consulta.FieldByName(u"CD_SERIE"_s).AsString();
        item.complemento = consulta.FieldByName(u"TX_COMPLEMENTO"_s).AsString();
        itens.push_back(item);
    }
    return itens;
}

QString SituacaoPedidoPorItens(int itens, int faturados)
{
    // With 3 lines, 0 billed gives A, 1 or 2 give P and 3 give T; an order with no lines (0, 0)
    // gives A.
    if (faturados == 0)
        return u"A"_s;
    return faturados < itens ? u"P"_s : u"T"_s;
}

void FaturarItemPedido(Connection &conexao, int item, int venda)
{
    Query gravar(conexao);
    gravar.SetSQL(u"UPDATE OVN_PEDIDOS_PRODUTOS SET ID_VENDA = :VENDA WHERE ID_ITEM = :ITEM"_s);
    // A venda of 0 or below stores null, which the unbilled test treats as pending again.
    gravar.ParamByName(u"VENDA"_s).SetValue(venda > 0 ? QVariant(venda) : QVariant());
    gravar.ParamByName(u"ITEM"_s).SetAsInteger(item);
    gravar.ExecSQL();
}

QString AtualizarSituacaoPedidoPorItens(Connection &conexao, int pedido)
{
    Query contagem(conexao);
    // The LEFT JOIN keeps one row for an order with no lines, with NR_ITENS 0. MAX takes the
    // header's status, which is the same on every joined row.
    contagem.SetSQL(u"SELECT COUNT(I.ID_ITEM) AS NR_ITENS, "
                    "SUM(CASE WHEN COALESCE(I.ID_VENDA, 0) <> 0 THEN 1 ELSE 0 END) AS NR_FATURADOS, "
                    "MAX(P.TP_SITUACAO) AS TP_SITUACAO FROM OVN_PEDIDOS P "
                    "LEFT JOIN OVN_PEDIDOS_PRODUTOS I ON I.ID_PEDIDO = P.ID_PEDIDO WHERE P.ID_PEDIDO = :PEDIDO"_s);
    contagem.ParamByName(u"PEDIDO"_s).SetAsInteger(pedido);
    contagem.Open();
    // A cancelled order returns 'X' at once, and nothing is written.
    if (contagem.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X")
        return u"X"_s;
    const QString situacao = SituacaoPedidoPorItens(contagem.FieldByName(u"NR_ITENS"_s).AsInteger(),
                                                    contagem.FieldByName(u"NR_FATURADOS"_s).AsInteger());
    Query gravar(conexao);
    gravar.SetSQL(u"UPDATE OVN_PEDIDOS SET TP_SITUACAO = :SITUACAO WHERE ID_PEDIDO = :PEDIDO"_s);
    gravar.ParamByName(u"SITUACAO"_s).SetAsString(situacao);
    gravar.ParamByName(u"PEDIDO"_s).SetAsInteger(pedido);
    gravar.ExecSQL();
    return situacao;
}
