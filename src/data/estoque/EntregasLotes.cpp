/*
 * Composes the delivery-items statement and its parameter map from the same validity checks on
 * route and driver, so each optional placeholder appears in the SQL exactly when its value is
 * bound. The query is only prepared and bound here; opening it is left to the caller. Writing a
 * lot is a separate single-row update run inside its own transaction scope.
 */
#include "data/estoque/EntregasLotes.h"

#include "core/ComandosSql.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

void SelecionarItensEntregas(Query &itens, const FiltroEntregasLotes &filtro)
{
    QString sql = u"SELECT OVN_VENDAS_PRODUTOS.ID_ITEM, OVN_PRODUTOS.CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO AS TX_PRODUTO,"
                  " OVN_PRODUTOS.TX_UNIDADE_ESTOQUE AS TX_UNIDADE, OVN_VENDAS_PRODUTOS.CD_LOTE,"
                  " SUM(OVN_VENDAS_PRODUTOS.NR_QUANTIDADE) AS NR_QUANTIDADE"
                  " FROM OVN_VENDAS, OVN_VENDAS_PRODUTOS, OVN_PRODUTOS"
                  " WHERE OVN_VENDAS.DT_ENTREGA >= :INICIO AND OVN_VENDAS.DT_ENTREGA <= :FIM"
                  " AND OVN_VENDAS.TP_SITUACAO <> 'X'"
                  " AND OVN_VENDAS.ID_VENDA = OVN_VENDAS_PRODUTOS.ID_VENDA"
                  " AND OVN_VENDAS_PRODUTOS.ID_PRODUTO = OVN_PRODUTOS.ID_PRODUTO"_s;
    // Optional conditions are appended before GROUP BY, which must follow the whole WHERE clause.
    if (filtro.rota.isValid())
        sql += u" AND OVN_VENDAS.ID_ROTA = :ROTA"_s;
    if (filtro.motorista.isValid())
        sql += u" AND OVN_VENDAS.ID_MOTORISTA = :MOTORISTA"_s;
    // ID_ITEM is in the grouping, so the SUM never merges two sale items, even when they share
    // product and lot.
    sql += u" GROUP BY OVN_VENDAS_PRODUTOS.ID_ITEM, OVN_PRODUTOS.CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO,"
           " OVN_PRODUTOS.TX_UNIDADE_ESTOQUE, OVN_VENDAS_PRODUTOS.CD_LOTE"
           " ORDER BY OVN_PRODUTOS.TX_DESCRICAO, OVN_VENDAS_PRODUTOS.ID_ITEM"_s;
    // The dataset may still be open from a previous filter, so it is closed before its statement
    // is replaced.
    itens.Close();
    itens.SetSQL(sql);
    QVariantMap parametros{{u"INICIO"_s, filtro.inicio}, {u"FIM"_s, filtro.fim}};
    // These inserts mirror the conditions appended above; changing one without the other leaves a
    // placeholder unbound or binds a name the statement lacks.
    if (filtro.rota.isValid())
        parametros.insert(u"ROTA"_s, filtro.rota);
    if (filtro.motorista.isValid())
        parametros.insert(u"MOTORISTA"_s, filtro.motorista);
    VincularParametros(itens, parametros);
}

void LancarLoteEntrega(Connection &conexao, int item, const QString &lote)
{
    // Commit is reached only when the update returns; if ExecutarComando throws, the scope is left
    // uncommitted.
    TransactionScope transacao(conexao);
    ExecutarComando(conexao, u"UPDATE OVN_VENDAS_PRODUTOS SET CD_LOTE = :LOTE WHERE ID_ITEM = :ITEM"_s,
                    {{u"LOTE"_s, lote}, {u"ITEM"_s, item}});
    transacao.Commit();
}
