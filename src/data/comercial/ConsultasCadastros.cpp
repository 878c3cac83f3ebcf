/*
 * Fixed statements for the registration windows. Two of them are set on the caller's datasets,
 * which the caller then binds and opens, and one reader collects the segment descriptions into a
 * set.
 */
#include "data/comercial/ConsultasCadastros.h"

#include "platform/db/Query.h"

void SelecionarFuncionariosClientes(Query &clientes)
{
    // The statement is only set here; the caller opens the dataset.
    clientes.SetSQL(QStringLiteral("SELECT * FROM QSV_CLIENTES WHERE TP_CADASTRO='F' ORDER BY TX_NOME"));
}

void PrepararProdutosComprados(Query &consulta)
{
    // Inner joins: an item whose product row is missing does not appear.
    consulta.SetSQL(QStringLiteral("SELECT V.DT_VENDA, V.TP_VENDA, P.CD_PRODUTO, P.TX_DESCRICAO, I.NR_QUANTIDADE, "
                                   "I.TX_UNIDADE, I.VL_UNITARIO, I.VL_TOTAL "
                                   "FROM OVN_VENDAS V "
                                   "JOIN OVN_VENDAS_PRODUTOS I ON I.ID_VENDA = V.ID_VENDA "
                                   "JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                                   "WHERE V.ID_CLIENTE = :ID_CLIENTE "
                                   "ORDER BY V.DT_VENDA, P.TX_DESCRICAO"));
}

QSet<QString> DescricoesSegmentos(Connection &conexao)
{
    Query consulta(conexao);
    consulta.SetSQL(QStringLiteral("SELECT TX_DESCRICAO FROM PLK_SEGMENTOS"));
    consulta.Open();
    QSet<QString> descricoes;
    // The set drops repeated descriptions, compared exactly, case included.
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        descricoes.insert(consulta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString());
    return descricoes;
}
