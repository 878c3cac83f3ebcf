/*
 * Builds the orders' filtered selection and opens the datasets of the orders window. That includes
 * the initial orders, the quotes an order may import and, in representation mode, a manufacturer's
 * orders. AbrirPedidosIniciais and AbrirOrcamentosOferecidos rebuild their SQL each time, binding
 * a parameter only when its clause is present. LegendaSelecaoPedidos gives the title of the
 * listing.
 */
#include "data/documentos/SelecaoPedidos.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ConfiguracaoDocumentos.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

SelecaoFiltrada SelecaoPedidos(const FiltroPedidos &filtro, bool comCliente)
{
    // The client's name comes from a subquery, so each order stays one row. TX_CLIENTE is null
    // when no client matches.
    SelecaoFiltrada selecao(comCliente ? u"SELECT OVN_PEDIDOS.*, (SELECT C.TX_NOME FROM QSV_CLIENTES C WHERE "
                                         "C.ID_CLIENTE = OVN_PEDIDOS.ID_CLIENTE) AS TX_CLIENTE FROM OVN_PEDIDOS WHERE 1=1"_s
                                       : u"SELECT * FROM OVN_PEDIDOS WHERE 1=1"_s);
    selecao.Igual(u"CD_PEDIDO"_s, filtro.codigo)
        .Igual(u"ID_CLIENTE"_s, filtro.cliente)
        .Comparar(u"DT_PEDIDO"_s, u">="_s, filtro.inicio)
        .Comparar(u"DT_PEDIDO"_s, u"<="_s, filtro.fim)
        .Igual(u"TP_SITUACAO"_s, filtro.situacao)
        .Igual(u"ID_FABRICANTE"_s, filtro.fabricante)
        .Ordenar(u"CD_PEDIDO"_s);
    return selecao;
}

void AbrirPedidosIniciais(Query &pedidos, int fabricante)
{
    pedidos.Close();
    // A manufacturer id above 0 lists its orders by number. Zero or a negative id opens the
    // dataset empty.
    if (fabricante > 0) {
        pedidos.SetSQL(u"SELECT * FROM OVN_PEDIDOS WHERE ID_FABRICANTE = :FABRICANTE ORDER BY CD_PEDIDO"_s);
        pedidos.ParamByName(u"FABRICANTE"_s).SetAsInteger(fabricante);
    } else {
        pedidos.SetSQL(u"SELECT * FROM OVN_PEDIDOS WHERE 1=2"_s);
    }
    pedidos.Open();
}

void AbrirListasPedidos()
{
    TdtmOvani &ovani = *dtmOvani();
    TdtmQuistavell &quistavell = *dtmQuistavell();
    AbrirDatasets({&ovani.tblConfiguracao, &quistavell.tblClientes, &ovani.tblVendedores, &ovani.tblTransportadoras,
                   &ovani.tblEstoques, &ovani.tblComissoes, &ovani.tblCFOP, &quistavell.tblFormasRecebimento,
                   &quistavell.tblPrazosRecebimento, &quistavell.tblTiposDocumentos, &quistavell.tblContasReceitas,
                   &ovani.tblProdutos});
    // Client 0 offers the quotes of every client.
    AbrirOrcamentosOferecidos(ovani.qryOrcamentosPedido, 0);
    AbrirPedidosIniciais(ovani.tblPedidos, 0);
    AbrirDatasets({&ovani.tblPedidosProdutos, &ovani.tblPedidosComponentes, &ovani.tblPedidosRecebimentos,
                   &ovani.tblPedidosVendas});
}

QString AbrirPedidosFabricante(int fabricante)
{
    TdtmOvani &ovani = *dtmOvani();
    // Both are needed: a manufacturer above 0 and the settings' application "R". Otherwise nothing
    // is opened and the title is empty.
    if (fabricante <= 0 || AplicacaoDocumentos() != u"R")
        return QString();
    // The orders are opened before the manufacturer is looked up. An id missing from
    // tblFabricantes still gets its orders, only without a title.
    AbrirPedidosIniciais(ovani.tblPedidos, fabricante);
    ovani.tblFabricantes.Open();
    if (!ovani.tblFabricantes.Locate(u"ID_FABRICANTE"_s, fabricante))
        return QString();
    return u"Pedidos - Fabricante: "_s + ovani.tblFabricantes.FieldByName(u"TX_NOME"_s).AsString();
}

QString LegendaSelecaoPedidos(const QString &textoSituacao)
{
    const QString situacao = textoSituacao.trimmed();
    // A status text that is blank after trimming gives no title.
    return situacao.isEmpty() ? QString() : u"Situação: "_s + situacao;
}

void AbrirOrcamentosOferecidos(Query &orcamentos, int cliente)
{
    orcamentos.Close();
    // Only quotes with status 'A' or 'P' are listed. The client clause and its parameter are added
    // only for a client above 0.
    orcamentos.SetSQL(u"SELECT ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE FROM OVN_ORCAMENTOS WHERE TP_SITUACAO IN ('A', 'P') "_s
                      + (cliente > 0 ? u"AND ID_CLIENTE = :CLIENTE "_s : QString()) + u"ORDER BY CD_ORCAMENTO"_s);
    if (cliente > 0)
        orcamentos.ParamByName(u"CLIENTE"_s).SetAsInteger(cliente);
    orcamentos.Open();
}
