/*
 * Opens the header of a quote or an order for printing. One query joins the document with its
 * client, receiving form, term, carrier and seller, and builds the client's main, delivery and
 * billing addresses as text in SQL. The LEFT JOINs keep the document's row when any joined row is
 * missing, and leave its columns null.
 */
#include "data/documentos/ImpressaoDocumentosVenda.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// An address of the client's columns with the given prefix ("TX_", "TX_ENT_", "TX_COB_").
QString enderecoCliente(const QString &prefixo)
{
    // Each part only when filled, with its separator.
    return u"(COALESCE(NULLIF(TRIM(C.%1ENDERECO), '') || ' - ', '') || COALESCE(NULLIF(TRIM(C.%1BAIRRO), '') || ' - ', '') "
           "|| COALESCE(TRIM(C.%1CIDADE), '') || COALESCE('/' || NULLIF(TRIM(C.%1ESTADO), ''), '') "
           "|| COALESCE(' - ' || NULLIF(TRIM(C.%1CEP), ''), ''))"_s
        .arg(prefixo);
}

void abrirCabecalho(Query &consulta, const QString &tabela, const QString &chave, int id)
{
    // Closed before SetSQL, so one query object can be reused for another document or table.
    consulta.Close();
    // Each address skips its empty parts together with their separators. E.g. street "Rua A", an
    // empty district, city "X", state "SP" and an empty CEP give "Rua A - X/SP".
    consulta.SetSQL(u"SELECT D.*, C.TX_NOME AS TX_CLIENTE, "_s + enderecoCliente(u"TX_"_s)
                    + u" AS TX_ENDERECO_CLIENTE, C.TX_TELEFONE, "_s + enderecoCliente(u"TX_ENT_"_s) + u" AS TX_ENTREGA, "_s
                    + enderecoCliente(u"TX_COB_"_s)
                    + u" AS TX_COBRANCA, F.TX_DESCRICAO AS TX_FORMA, Z.TX_DESCRICAO AS TX_PRAZO, "
                      "T.TX_NOME AS TX_TRANSPORTADORA, V.TX_NOME AS TX_VENDEDOR FROM %1 D "
                      "LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = D.ID_CLIENTE "
                      "LEFT JOIN QSV_FORMASRECEBIMENTO F ON F.ID_FORMARECEBIMENTO = D.ID_FORMARECEBIMENTO "
                      "LEFT JOIN QSV_PRAZOSRECEBIMENTO Z ON Z.ID_PRAZORECEBIMENTO = D.ID_PRAZORECEBIMENTO "
                      "LEFT JOIN OVN_TRANSPORTADORAS T ON T.ID_TRANSPORTADORA = D.ID_TRANSPORTADORA "
                      "LEFT JOIN OVN_VENDEDORES V ON V.ID_VENDEDOR = D.ID_VENDEDOR WHERE D.%2 = :ID"_s.arg(tabela, chave));
    // Only the id is bound as a parameter; the table and key names are put into the text by arg.
    consulta.ParamByName(u"ID"_s).SetAsInteger(id);
    consulta.Open();
}

} // namespace

// Quotes and orders share one query shape and differ only in the table and its key column.
void AbrirCabecalhoImpressaoOrcamento(Query &consulta, int orcamento)
{
    abrirCabecalho(consulta, u"OVN_ORCAMENTOS"_s, u"ID_ORCAMENTO"_s, orcamento);
}

void AbrirCabecalhoImpressaoPedido(Query &consulta, int pedido)
{
    abrirCabecalho(consulta, u"OVN_PEDIDOS"_s, u"ID_PEDIDO"_s, pedido);
}
