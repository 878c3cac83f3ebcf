// The sales order as a document: the item calculation (dimensions and
// losses give the quantity), the header sums and total, the quote import,
// the provisional instalments, the serial numbers and history of the
// confirmation, and the order's user actions, each in one transaction.

#include "data/comercial/udtmOvani.h"

#include "core/EscolhaSeries.h"
#include "core/udtmSistema.h"
#include "data/documentos/HistoricoPedido.h"
#include "data/documentos/ParcelasPedido.h"
#include "data/documentos/ProdutoItemDocumento.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/documentos/SelecaoPedidos.h"
#include "data/documentos/SituacaoClientePedido.h"
#include "data/documentos/ValoresItemDocumento.h"
#include "data/estoque/SeriesLivres.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/ItensPedidoFaturamento.h"
#include "platform/base/DateTime.h"
#include "platform/ui/DialogService.h"

#include <QScopedValueRollback>

#include <cmath>

using namespace Qt::StringLiterals;

namespace OvaniPedidoDocumento {
namespace {

// Numbering key shared by the deletion check (EhUltimoNumero) and the return of the code after
// deletion (DevolverNumero).
const QString ChaveNumeracaoPedidos = u"OVN_PEDIDOS"_s;

// The one row a statement with the parameter :ID reads.
void lerLinhaPedido(Query &consulta, const QString &sql, const QVariant &id)
{
    // The query is not closed here, so a caller that reuses one Query closes it first, as
    // conferirSeriesPedido does.
    consulta.SetSQL(sql);
    consulta.ParamByName(u"ID"_s).SetValue(id);
    consulta.Open();
}

double quatroCasas(double valor)
{
    // Rounds to four decimals. For example, 2.34567 × 10000 = 23456.7, std::round gives 23457, and
    // dividing by 10000 gives 2.3457. Halves round away from zero.
    return std::round(valor * 10000) / 10000;
}

// The quote's freight payer as the order codes it: "E" (issuer) "1", "D"
// (recipient) "2"; a code already numeric stays.
QString fretePedido(const QString &freteOrcamento)
{
    if (freteOrcamento == u"E")
        return u"1"_s;
    if (freteOrcamento == u"D")
        return u"2"_s;
    // Any other value, the empty string included, passes through unchanged.
    return freteOrcamento;
}

bool itemFaturado(Dataset &item)
{
    // An item counts as invoiced as soon as its ID_VENDA is non-zero.
    return item.FieldByName(u"ID_VENDA"_s).AsInteger() != 0;
}

} // namespace
} // namespace OvaniPedidoDocumento

using namespace OvaniPedidoDocumento;

void TdtmOvani::prepararDocumentoPedido()
{
    // Registers the order's datasets, keys, table, read-only fields and messages with the Pedido
    // document. The totals callback receives the item rows and fills the header sums through
    // somarProdutosPedido.
    Pedido.Itens(tblPedidosProdutos, {&tblPedidosComponentes})
        .Parcelas(tblPedidosRecebimentos)
        .Chaves(u"ID_PEDIDO"_s, u"CD_PEDIDO"_s, u"ID_ITEM"_s)
        .Tabela(u"OVN_PEDIDOS"_s)
        .Totais([this](LinhasDocumento &itens) { somarProdutosPedido(itens); })
        .SomenteLeitura({u"TP_SITUACAO"_s, u"VL_SUBTOTAL"_s, u"VL_DESCONTO"_s, u"VL_IPI"_s, u"VL_TOTAL"_s,
                         u"NR_QUANTIDADE"_s})
        .Mensagens({u"O PEDIDO DE VENDA deve ser confirmado antes do CANCELAMENTO"_s,
                    u"Todos os produtos e recebimentos lançados serão apagados. Confirma?"_s,
                    u"Não foi possível APAGAR completamente este PEDIDO DE VENDA."_s, QString()});
    // Every change the panel reports reaches CalcularTotalPedido with the changed field's name.
    // That is how PR_ADICIONAL and VL_ADICIONAL are derived from each other.
    Pedido.PainelTotais({{u"edtSubtotal"_s, u"VL_SUBTOTAL"_s, u"Subtotal"_s},
                         {u"edtDesconto"_s, u"VL_DESCONTO"_s, u"Desconto"_s},
                         {u"edtIPI"_s, u"VL_IPI"_s, u"IPI"_s},
                         {u"edtFrete"_s, u"VL_FRETE"_s, u"Frete"_s, true},
                         {u"edtAdicionalPercentual"_s, u"PR_ADICIONAL"_s, u"Adicional %"_s, true},
                         {u"edtAdicional"_s, u"VL_ADICIONAL"_s, u"Adicional"_s, true},
                         {u"edtTotal"_s, u"VL_TOTAL"_s, u"Total"_s}},
                        [this](const QString &campo) { CalcularTotalPedido(campo); });

    // What an item may hold; then every item is posted with its amounts
    // worked out again (a quote's items being copied keep the quote's).
    RotularValoresItem(tblPedidosProdutos);
    tblPedidosProdutos.AddBeforePostRule([](Dataset &item) { RecusarQuantidadeItem(item); });
    tblPedidosProdutos.AddBeforePostRule([](Dataset &item) { RecusarValoresItem(item); });
    // m_importandoOrcamento is true only inside ImportarOrcamentoPedido, through a
    // QScopedValueRollback. Every other post recomputes the item's quantity and amounts via
    // CalcularProdutoPedido.
    tblPedidosProdutos.AddBeforePostRule([this](Dataset &) {
        if (!m_importandoOrcamento)
            CalcularProdutoPedido();
    });
    // A product put on an item of an order being edited (by the code box or
    // typed) brings its defaults.
    tblPedidosProdutos.DeclareField(u"ID_PRODUTO"_s).OnChange = [this](Field &produto) {
        // Skipped when the product is cleared or the order is not being edited, so a product on an
        // order that is not in edit mode brings no defaults.
        if (!produto.IsNull() && Pedido.Editando())
            TrocarProdutoPedido();
    };

    // Deletion guard: each check below refuses through RecusarDocumento. A cancelled order cannot
    // be deleted at all. An order with invoiced items, or whose code is not the last number issued
    // under ChaveNumeracaoPedidos, can only be cancelled.
    Pedido.AntesApagar = [this] {
        if (tblPedidos.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X")
            RecusarDocumento(u"Este PEDIDO DE VENDAS foi CANCELADO e não pode ser APAGADO."_s);
        const QString somenteCancelar = u"Este PEDIDO DE VENDA não pode mais ser apagado, somente CANCELADO."_s;
        // An invoiced item ties the order to its sale.
        Query faturados(conexao());
        // Counts the order's items in the database that have a sale id. COALESCE makes a null
        // ID_VENDA count as not invoiced.
        lerLinhaPedido(faturados,
                       u"SELECT COUNT(*) AS NR_FATURADOS FROM OVN_PEDIDOS_PRODUTOS WHERE ID_PEDIDO = :ID "
                       "AND COALESCE(ID_VENDA, 0) <> 0"_s,
                       tblPedidos.FieldByName(u"ID_PEDIDO"_s).AsInteger());
        if (faturados.FieldByName(u"NR_FATURADOS"_s).AsInteger() > 0)
            RecusarDocumento(somenteCancelar);
        // Only the most recent order code passes. Any earlier number leads to the "only cancel"
        // refusal.
        if (!dtmSistema()->EhUltimoNumero(ChaveNumeracaoPedidos, tblPedidosCD_PEDIDO.AsString()))
            RecusarDocumento(somenteCancelar);
    };
    // Given back only once the order is gone for good.
    Pedido.AposApagar = [](const QString &codigo) {
        // A failed return of the number is only reported with an error dialog.
        if (!dtmSistema()->DevolverNumero(ChaveNumeracaoPedidos, codigo))
            Dialogs().Error(u"Ocorreu um ERRO no CANCELAMENTO da numeração."_s);
    };
    // A product read by the code box: the price of the order's table and
    // the stock unit.
    Pedido.AoLancarProduto = [this] {
        Dataset &item = tblPedidosProdutos;
        Query produto(conexao());
        // The price column is picked from the order's TP_TABELA by ColunaPrecoTabela and placed
        // into the SQL text, so changing the table changes which column is read.
        lerLinhaPedido(produto,
                       u"SELECT TX_UNIDADE_ESTOQUE, "_s + ColunaPrecoTabela(tblPedidos.FieldByName(u"TP_TABELA"_s).AsString())
                           + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                       item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
        const Currency preco = produto.FieldByName(u"VL_VENDA"_s).AsCurrency();
        item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(preco);
        item.FieldByName(u"TX_UNIDADE"_s).SetAsString(produto.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString());
        // A zero price is still written to the item; the user only gets a beep and a warning.
        if (preco == Currency()) {
            Dialogs().Beep();
            Dialogs().Warning(u"Produto sem valor unitário cadastrado"_s);
        }
        // Recomputes quantity and amounts with the new price and unit.
        CalcularProdutoPedido();
    };
    Pedido.AoConfirmar = [this] {
        // Serial numbers come first, so a missing or taken serial refuses the confirmation before
        // the situation or history is written.
        conferirSeriesPedido();
        int itens = 0, faturados = 0;
        for (tblPedidosProdutos.First(); !tblPedidosProdutos.Eof(); tblPedidosProdutos.Next()) {
            ++itens;
            faturados += itemFaturado(tblPedidosProdutos) ? 1 : 0;
        }
        // The header is put into edit only if it is not already, so that the situation and history
        // fields can be set.
        if (!Pedido.Editando())
            tblPedidos.Edit();
        // The situation follows from the item count and the invoiced count collected just above.
        tblPedidos.FieldByName(u"TP_SITUACAO"_s).SetAsString(SituacaoPedidoPorItens(itens, faturados));
        registrarHistoricoPedido();
    };
}

// Works on the current item row. It derives quantity from the dimensions, rounds it, prices it,
// and refreshes the header totals.
void TdtmOvani::CalcularProdutoPedido()
{
    Dataset &item = tblPedidosProdutos;
    Field &quantidade = item.FieldByName(u"NR_QUANTIDADE"_s);
    const double comprimento = item.FieldByName(u"NR_COMPRIMENTO"_s).AsFloat();
    // A length of zero or less leaves the typed quantity as it is; only the rounding and pricing
    // below apply.
    if (comprimento > 0) {
        double l = comprimento;
        double w = item.FieldByName(u"NR_LARGURA"_s).AsFloat();
        // With TP_PERDA "S", the product's losses widen the dimensions. Example: length 2 with 10%
        // length loss gives l = 2 + 2 × 10 / 100 = 2.2. Width 1.5 with width loss 5 gives w = 1.5
        // + 0.05 = 1.55.
        if (item.FieldByName(u"TP_PERDA"_s).AsString() == u"S") {
            Query produto(conexao());
            lerLinhaPedido(produto,
                           u"SELECT PR_PERDA_COMPRIMENTO, NR_PERDA_LARGURA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                           item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
            const double perdaComprimento = produto.FieldByName(u"PR_PERDA_COMPRIMENTO"_s).AsFloat();
            // The product's width loss is divided by 100 before being added to the width. The item
            // stores this divided value, so 5 on the product becomes 0.05 on the item.
            const double perdaLargura = produto.FieldByName(u"NR_PERDA_LARGURA"_s).AsFloat() / 100;
            l = comprimento + comprimento * perdaComprimento / 100;
            w += perdaLargura;
            // Copies the product's losses onto the item, so the item keeps the losses it was
            // computed with.
            item.FieldByName(u"PR_PERDA_COMPRIMENTO"_s).SetAsFloat(perdaComprimento);
            item.FieldByName(u"NR_PERDA_LARGURA"_s).SetAsFloat(perdaLargura);
        }
        const double altura = item.FieldByName(u"NR_ALTURA"_s).AsFloat();
        // Height 0 gives an area: 2.2 × 1.55 = 3.41. A positive height gives a volume: with height
        // 3, 3.41 × 3 = 10.23. A negative height leaves the quantity untouched.
        if (altura == 0)
            quantidade.SetAsFloat(l * w);
        else if (altura > 0)
            quantidade.SetAsFloat(l * w * altura);
    }
    // Rounding applies to every quantity, typed or derived.
    quantidade.SetAsFloat(quatroCasas(quantidade.AsFloat()));
    // Example: unit price 10 and quantity 3 give subtotal 30. A 10% discount gives total 30 − 3 =
    // 27, and IPI at 5% of that total is 1.35.
    const Currency subtotal = item.FieldByName(u"VL_UNITARIO"_s).AsCurrency() * quantidade.AsFloat();
    const Currency total = subtotal - subtotal * (item.FieldByName(u"PR_DESCONTO"_s).AsFloat() / 100);
    item.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(subtotal);
    item.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(total);
    item.FieldByName(u"VL_IPI"_s).SetAsCurrency(total * (item.FieldByName(u"PR_IPI"_s).AsFloat() / 100));
    // Header totals are refreshed only when the item total is positive, so a zero or negative
    // total leaves the header sums as they were.
    if (total > Currency())
        Pedido.RecalcularTotais();
}

// The Field references serve as column keys into the item rows that itens supplies, not as the
// current row's values.
void TdtmOvani::somarProdutosPedido(LinhasDocumento &itens)
{
    const Field &total = tblPedidosProdutos.FieldByName(u"VL_TOTAL"_s);
    const Field &subtotalItem = tblPedidosProdutos.FieldByName(u"VL_SUBTOTAL"_s);
    const Field &desconto = tblPedidosProdutos.FieldByName(u"PR_DESCONTO"_s);
    const Field &ipi = tblPedidosProdutos.FieldByName(u"PR_IPI"_s);
    const Field &quantidadeItem = tblPedidosProdutos.FieldByName(u"NR_QUANTIDADE"_s);
    Currency subtotal, somaDesconto, somaIpi;
    double quantidade = 0;
    // The header subtotal sums item totals, which are already net of item discounts. The discount
    // is rebuilt from each item's subtotal × percent. IPI is recomputed from each total × rate
    // rather than summed from VL_IPI. With no rows, all sums are zero.
    for (int linha = 0; linha < itens.Quantidade(); ++linha) {
        const Currency valor = itens.Valor(linha, total);
        subtotal += valor;
        somaDesconto += itens.Valor(linha, subtotalItem) * (itens.Numero(linha, desconto) / 100);
        somaIpi += valor * (itens.Numero(linha, ipi) / 100);
        quantidade += itens.Numero(linha, quantidadeItem);
    }
    tblPedidos.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(subtotal);
    tblPedidos.FieldByName(u"VL_DESCONTO"_s).SetAsCurrency(somaDesconto);
    tblPedidos.FieldByName(u"VL_IPI"_s).SetAsCurrency(somaIpi);
    // The summed quantity gets the same four-decimal rounding as each item.
    tblPedidos.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(quatroCasas(quantidade));
    // Recomputes the header total from the sums just written.
    CalcularTotalPedido();
}

void TdtmOvani::CalcularTotalPedido(const QString &campoAlterado)
{
    Dataset &p = tblPedidos;
    const Currency subtotal = p.FieldByName(u"VL_SUBTOTAL"_s).AsCurrency();
    Field &percentualAdicional = p.FieldByName(u"PR_ADICIONAL"_s);
    Field &valorAdicional = p.FieldByName(u"VL_ADICIONAL"_s);
    // If PR_ADICIONAL changed, the amount is subtotal × percent / 100: subtotal 200 at 5% gives
    // 10. If VL_ADICIONAL changed, the percent is 10 / 200 × 100 = 5.
    if (campoAlterado == u"PR_ADICIONAL")
        valorAdicional.SetAsFloat((subtotal * (percentualAdicional.AsFloat() / 100)).toDouble());
    // Skipped when the subtotal is zero or negative, which avoids dividing by zero.
    if (campoAlterado == u"VL_ADICIONAL" && subtotal > Currency())
        percentualAdicional.SetAsFloat(valorAdicional.AsFloat() / subtotal.toDouble() * 100);
    // Neither the additional amount nor the header discount enters the total.
    Currency total = subtotal + p.FieldByName(u"VL_IPI"_s).AsCurrency();
    // Freight is added only for TP_FRETE "1", the code fretePedido gives a quote's "E". Example:
    // subtotal 200, IPI 10 and freight 15 give a total of 225. Any other code gives 210.
    if (p.FieldByName(u"TP_FRETE"_s).AsString() == u"1")
        total += p.FieldByName(u"VL_FRETE"_s).AsCurrency();
    p.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(total);
}

void TdtmOvani::TrocarProdutoPedido()
{
    Dataset &item = tblPedidosProdutos;
    Dataset &componentes = tblPedidosComponentes;
    // Removes every row the components dataset holds before the new product's defaults are loaded.
    while (componentes.Active() && !componentes.IsEmpty())
        componentes.Delete();
    Query produto(conexao());
    lerLinhaPedido(produto,
                   u"SELECT CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, NR_ALTURA, PR_IPI_VENDA, "_s
                       + ColunaPrecoTabela(tblPedidos.FieldByName(u"TP_TABELA"_s).AsString())
                       + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                   item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
    // MostrarProdutoItem receives the product row read above. It is followed by price, unit,
    // height and IPI rate taken from the same row.
    MostrarProdutoItem(item, produto);
    item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(produto.FieldByName(u"VL_VENDA"_s).AsCurrency());
    item.FieldByName(u"TX_UNIDADE"_s).SetAsString(produto.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString());
    item.FieldByName(u"NR_ALTURA"_s).SetAsFloat(produto.FieldByName(u"NR_ALTURA"_s).AsFloat());
    item.FieldByName(u"PR_IPI"_s).SetAsFloat(produto.FieldByName(u"PR_IPI_VENDA"_s).AsFloat());
    // A quantity already typed is kept; only a zero quantity becomes 1.
    if (item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() == 0)
        item.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(1);
}

QString TdtmOvani::AplicarClientePedido()
{
    Dataset &p = tblPedidos;
    const int cliente = p.FieldByName(u"ID_CLIENTE"_s).AsInteger();
    // With no client, nothing is changed and the returned situation is empty.
    if (cliente == 0)
        return QString();
    QVariant vendedor;
    // tabelaPrecoCliente returns the client's price table and fills the seller through its out
    // parameter, so both header fields are set in one call.
    p.FieldByName(u"TP_TABELA"_s).SetAsString(tabelaPrecoCliente(cliente, &vendedor));
    p.FieldByName(u"ID_VENDEDOR"_s).SetValue(vendedor);
    // The client's situation is judged as of today's date.
    return SituacaoClientePedido(conexao(), cliente, Date().toQDate());
}

ResultadoDocumento TdtmOvani::LiberarClientePedido(const QString &situacao)
{
    // An allowed client returns an empty result and stays on the order.
    if (ClienteRestritoLiberado(situacao, DialogService::Kind::Plain))
        return {};
    // Refused: the client does not stay on the order.
    tblPedidos.FieldByName(u"ID_CLIENTE"_s).Clear();
    Dialogs().Warning(MensagemClienteNaoAutorizado);
    return {ResultadoDocumento::Situacao::Recusado, MensagemClienteNaoAutorizado, u"cmbCliente"_s};
}

ResultadoDocumento TdtmOvani::EscolherClientePedido(QString *situacao)
{
    // Does nothing when the order is not being edited or has no client.
    if (!Pedido.Editando() || tblPedidos.FieldByName(u"ID_CLIENTE"_s).IsNull())
        return {};
    const QString encontrada = AplicarClientePedido();
    // The situation out parameter is optional; a null pointer just skips it.
    if (situacao)
        *situacao = encontrada;
    return LiberarClientePedido(encontrada);
}

ResultadoDocumento TdtmOvani::ClientePedidoPorCodigo(const QString &digitado, QString *situacao)
{
    const std::optional<int> cliente = ClienteAtivoPorCodigo(conexao(), digitado);
    // An empty result from ClienteAtivoPorCodigo refuses the code with no focus field, leaving
    // ID_CLIENTE as it was.
    if (!cliente) {
        const QString mensagem = u"Código Inexistente"_s;
        Dialogs().Warning(mensagem);
        return {ResultadoDocumento::Situacao::Recusado, mensagem, QString()};
    }
    tblPedidos.FieldByName(u"ID_CLIENTE"_s).SetAsInteger(*cliente);
    // From here the code follows the same path as choosing the client from the list.
    return EscolherClientePedido(situacao);
}

std::optional<double> TdtmOvani::EstoqueItemPedido()
{
    const Field &produto = tblPedidosProdutos.FieldByName(u"ID_PRODUTO"_s);
    // Without a product there is no stock figure. Otherwise it returns today's stock of the
    // product in the order's ID_ESTOQUE.
    if (produto.IsNull())
        return std::nullopt;
    return EstoqueData(produto.AsInteger(), tblPedidos.FieldByName(u"ID_ESTOQUE"_s).AsInteger(), Date(), QString());
}

ResultadoDocumento TdtmOvani::ConferirModificacaoPedido()
{
    // Only a cancelled order ("X") refuses modification; every other situation passes with an
    // empty result.
    if (tblPedidos.FieldByName(u"TP_SITUACAO"_s).AsString() != u"X")
        return {};
    const QString mensagem = u"Este PEDIDO DE VENDAS foi CANCELADO e não pode ser MODIFICADO."_s;
    Dialogs().Warning(mensagem);
    return {ResultadoDocumento::Situacao::Recusado, mensagem, QString()};
}

void TdtmOvani::AplicarPrazoPedido()
{
    // The delivery date is derived from the term only while the order is being edited.
    if (Pedido.Editando())
        EntregaPeloPrazo(tblPedidos, u"DT_PEDIDO"_s);
}

ResultadoDocumento TdtmOvani::AplicarTabelaPedido()
{
    Dataset &itens = tblPedidosProdutos;
    // With no items there is nothing to reprice. If the user declines, the result is Desistiu and
    // nothing changes.
    if (!itens.Active() || itens.IsEmpty())
        return {};
    if (!Dialogs().Question(u"Todos os valores dos produtos serão alterados para a tabela selecionada. Confirma?"_s))
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    const QString coluna = ColunaPrecoTabela(tblPedidos.FieldByName(u"TP_TABELA"_s).AsString());
    // Repricing and the totals refresh run together inside one Executar call.
    return Pedido.Executar([&] {
        RepricarItens(conexao(), itens, coluna, true);
        Pedido.RecalcularTotais();
    });
}

void TdtmOvani::OferecerOrcamentosPedido()
{
    // Offers quotes only while editing. The client id filters them.
    if (Pedido.Editando())
        AbrirOrcamentosOferecidos(qryOrcamentosPedido, tblPedidos.FieldByName(u"ID_CLIENTE"_s).AsInteger());
}

ResultadoDocumento TdtmOvani::ImportarOrcamentoEscolhidoPedido()
{
    const int orcamento = tblPedidos.FieldByName(u"ID_ORCAMENTO"_s).AsInteger();
    // Nothing happens while not editing or when no quote is set on the order.
    if (!Pedido.Editando() || orcamento == 0)
        return {};
    return ImportarOrcamentoPedido(orcamento);
}

ResultadoDocumento TdtmOvani::ImportarOrcamentoPedido(int orcamento)
{
    Query aprovados(conexao());
    // Only approved quote items are read, in item order. If there are none, the import is refused
    // before anything is written.
    lerLinhaPedido(aprovados,
                   u"SELECT * FROM OVN_ORCAMENTOS_PRODUTOS WHERE ID_ORCAMENTO = :ID AND TP_APROVADO = 'S' "
                   "ORDER BY ID_ITEM"_s,
                   orcamento);
    if (aprovados.IsEmpty()) {
        Dialogs().Warning(u"Não existem produtos aprovados nesse orçamento."_s);
        return {ResultadoDocumento::Situacao::Recusado, u"Não existem produtos aprovados nesse orçamento."_s,
                QString()};
    }
    Dataset &itens = tblPedidosProdutos;
    // Once only: an order that already has items copies nothing.
    if (itens.Active() && !itens.IsEmpty())
        return {};
    return Pedido.Executar([&] {
        // Stays true for the whole block and is restored on leaving it, even by an exception. This
        // makes the before-post rule skip the recalculation, so copied amounts stay as they were
        // in the quote.
        QScopedValueRollback<bool> importando(m_importandoOrcamento, true);
        Dataset &p = tblPedidos;
        Query cabecalho(conexao());
        lerLinhaPedido(cabecalho, u"SELECT * FROM OVN_ORCAMENTOS WHERE ID_ORCAMENTO = :ID"_s, orcamento);
        p.FieldByName(u"ID_ORCAMENTO"_s).SetAsInteger(orcamento);
        // These header fields are copied value for value. TP_FRETE is converted to the order's
        // coding just after.
        for (const QString &campo : {u"ID_CLIENTE"_s, u"TP_TABELA"_s, u"ID_COMISSAO"_s, u"ID_VENDEDOR"_s,
                                     u"ID_FORMARECEBIMENTO"_s, u"ID_PRAZORECEBIMENTO"_s, u"TL_OBSERVACOES"_s,
                                     u"PR_DESCONTO"_s, u"NR_PRAZO"_s, u"ID_TRANSPORTADORA"_s, u"VL_FRETE"_s,
                                     u"TP_TRANSPORTE"_s})
            p.FieldByName(campo).SetValue(cabecalho.FieldByName(campo).Value());
        p.FieldByName(u"TP_FRETE"_s).SetAsString(fretePedido(cabecalho.FieldByName(u"TP_FRETE"_s).AsString()));

        Query componentes(conexao());
        // Prepared once, then closed and reopened for each quote item with that item's ID_ITEM.
        componentes.SetSQL(u"SELECT ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, TX_UNIDADE FROM OVN_ORCAMENTOS_COMPONENTES "
                           "WHERE ID_ITEM = :ID ORDER BY ID_ITEM_COMPONENTE"_s);
        if (!tblPedidosComponentes.Active())
            tblPedidosComponentes.Open();
        for (; !aprovados.Eof(); aprovados.Next()) {
            itens.Append();
            for (const QString &campo :
                 {u"ID_PRODUTO"_s, u"TX_UNIDADE"_s, u"NR_COMPRIMENTO"_s, u"NR_ALTURA"_s, u"NR_LARGURA"_s,
                  u"NR_QUANTIDADE"_s, u"VL_UNITARIO"_s, u"PR_DESCONTO"_s, u"VL_SUBTOTAL"_s, u"VL_TOTAL"_s, u"PR_IPI"_s,
                  u"VL_IPI"_s, u"TP_PERDA"_s, u"PR_PERDA_COMPRIMENTO"_s, u"NR_PERDA_LARGURA"_s})
                itens.FieldByName(campo).SetValue(aprovados.FieldByName(campo).Value());
            // The item is posted before its components are appended. Each component takes the
            // ID_ITEM read from the item after that post.
            itens.Post();
            componentes.Close();
            componentes.ParamByName(u"ID"_s).SetValue(aprovados.FieldByName(u"ID_ITEM"_s).Value());
            componentes.Open();
            for (; !componentes.Eof(); componentes.Next()) {
                tblPedidosComponentes.Append();
                tblPedidosComponentes.FieldByName(u"ID_ITEM"_s).SetValue(itens.FieldByName(u"ID_ITEM"_s).Value());
                for (const QString &campo : {u"ID_COMPONENTE"_s, u"NR_ITEM"_s, u"NR_QUANTIDADE"_s, u"TX_UNIDADE"_s})
                    tblPedidosComponentes.FieldByName(campo).SetValue(componentes.FieldByName(campo).Value());
                tblPedidosComponentes.Post();
            }
        }
        // Header sums are recomputed once after all items, and the cursor returns to the first
        // item.
        Pedido.RecalcularTotais();
        itens.First();
    });
}

ResultadoDocumento TdtmOvani::LancarRecebimentosPedido()
{
    return Pedido.Executar([this] {
        Dataset &p = tblPedidos;
        // All checks run before anything changes. A form of payment and a term are required, and
        // the term's instalment count must be between 1 and MaximoParcelasPedido.
        if (p.FieldByName(u"ID_FORMARECEBIMENTO"_s).AsInteger() == 0)
            RecusarDocumento(u"Selecione a Forma de Recebimento"_s, u"cmbFormaRecebimento"_s);
        const int prazo = p.FieldByName(u"ID_PRAZORECEBIMENTO"_s).AsInteger();
        if (prazo == 0)
            RecusarDocumento(u"Selecione o Prazo de Recebimento"_s, u"cmbPrazoRecebimento"_s);
        Query termo(conexao());
        lerLinhaPedido(termo, u"SELECT * FROM QSV_PRAZOSRECEBIMENTO WHERE ID_PRAZORECEBIMENTO = :ID"_s, prazo);
        const int quantidade = termo.FieldByName(u"NR_PARCELAS"_s).AsInteger();
        if (quantidade <= 0)
            RecusarDocumento(u"Prazo de Recebimento sem o NÚMERO DE PARCELAS"_s, u"cmbPrazoRecebimento"_s);
        if (quantidade > MaximoParcelasPedido)
            RecusarDocumento(u"Prazo de Recebimento com mais de 12 parcelas não pode ser lançado no pedido."_s,
                             u"cmbPrazoRecebimento"_s);
        // A pending header edit is saved, then the header is reopened for edit and stays in edit
        // afterwards.
        if (Pedido.Editando())
            p.Post();
        p.Edit();
        Dataset &parcelas = tblPedidosRecebimentos;
        if (!parcelas.Active())
            parcelas.Open();
        // All existing instalments are deleted and then generated again from scratch.
        while (!parcelas.IsEmpty())
            parcelas.Delete();
        std::vector<int> prazos;
        // Reads columns NR_PRAZO_1 to NR_PRAZO_n of the term. For 3 instalments that is
        // NR_PRAZO_1, NR_PRAZO_2 and NR_PRAZO_3.
        for (int i = 1; i <= quantidade; ++i)
            prazos.push_back(termo.FieldByName(u"NR_PRAZO_%1"_s.arg(i)).AsInteger());
        // ParcelasPedido splits the order's VL_TOTAL from DT_PEDIDO using those terms. Each
        // instalment it returns becomes one row.
        for (const ParcelaPedido &parcela :
             ParcelasPedido(tblPedidosCD_PEDIDO.AsString(), p.FieldByName(u"DT_PEDIDO"_s).AsDateTime().date(),
                            p.FieldByName(u"VL_TOTAL"_s).AsCurrency(), prazos)) {
            parcelas.Append();
            parcelas.FieldByName(u"CD_DEBITO"_s).SetAsString(parcela.codigo);
            parcelas.FieldByName(u"NR_PARCELA"_s).SetAsInteger(parcela.numero);
            parcelas.FieldByName(u"NR_PARCELAS"_s).SetAsInteger(parcela.parcelas);
            parcelas.FieldByName(u"VL_DOCUMENTO"_s).SetAsCurrency(parcela.valor);
            parcelas.FieldByName(u"DT_VENCIMENTO"_s).SetValue(parcela.vencimento);
            parcelas.Post();
        }
    });
}

ResultadoDocumento TdtmOvani::PrepararComponentesPedido()
{
    Dataset &item = tblPedidosProdutos;
    const int produto = item.FieldByName(u"ID_PRODUTO"_s).AsInteger();
    // A missing product (id 0) or a product that is not composite is refused with a warning.
    if (produto == 0 || !ProdutoComposto(conexao(), produto)) {
        Dialogs().Warning(u"Este produto não é formado por componentes."_s);
        return {ResultadoDocumento::Situacao::Recusado, u"Este produto não é formado por componentes."_s, QString()};
    }
    Dataset &componentes = tblPedidosComponentes;
    if (!componentes.Active())
        componentes.Open();
    // Components already present return an empty result, so a composition is added only once per
    // item.
    if (!componentes.IsEmpty())
        return {};
    return Pedido.Executar([&] {
        // A pending item is posted first, so its ID_ITEM is available to link the components.
        if (item.State() != DatasetState::Browse)
            item.Post();
        AcrescentarComposicao(conexao(), componentes, item.FieldByName(u"ID_ITEM"_s).AsInteger(), produto);
        componentes.First();
    });
}

ResultadoDocumento TdtmOvani::ApagarItemPedido()
{
    Dataset &item = tblPedidosProdutos;
    // An empty item list ends as Desistiu with no message. Invoiced items are refused below.
    if (!item.Active() || item.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    if (itemFaturado(item)) {
        Dialogs().Warning(u"Este produto foi FATURADO e não pode ser apagado"_s);
        return {ResultadoDocumento::Situacao::Recusado, u"Este produto foi FATURADO e não pode ser apagado"_s,
                QString()};
    }
    if (!Dialogs().Question(u"Deseja apagar este registro?"_s))
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    // The item, its components and the refreshed totals change within one Executar call.
    return Pedido.Executar([&] {
        ApagarItemComComponentes(item, tblPedidosComponentes);
        Pedido.RecalcularTotais();
    });
}

ResultadoDocumento TdtmOvani::ExcluirProdutosNaoEntregues()
{
    return Pedido.Executar([this] {
        Dataset &itens = tblPedidosProdutos;
        // CheckBrowseMode takes care of any pending item edit before the loop walks the rows.
        itens.CheckBrowseMode();
        itens.First();
        // Next runs only on kept rows. After a Delete, the loop checks whichever row the cursor is
        // on.
        while (!itens.Eof()) {
            if (itemFaturado(itens)) {
                itens.Next();
                continue;
            }
            // The item's component rows are deleted before the item itself.
            while (tblPedidosComponentes.Active() && !tblPedidosComponentes.IsEmpty())
                tblPedidosComponentes.Delete();
            itens.Delete();
        }
        if (!Pedido.Editando())
            tblPedidos.Edit();
        Pedido.RecalcularTotais();
        // The totals come first, then the situation is rewritten from the remaining items and the
        // header is posted. For example, if two invoiced items of three remain after one is
        // deleted, the situation becomes "T".
        AtualizarSituacaoPedido();
    });
}

// The serial number of every item of a serialised product: shown when the
// item has one, else chosen in the picker and checked again as free here,
// inside the confirmation's transaction (another workstation may have
// taken it since the picker listed it).
void TdtmOvani::conferirSeriesPedido()
{
    Dataset &item = tblPedidosProdutos;
    Query produto(conexao());
    // The product query is closed before each reuse by lerLinhaPedido.
    for (item.First(); !item.Eof(); item.Next()) {
        produto.Close();
        lerLinhaPedido(produto, u"SELECT TX_DESCRICAO, TP_SERIE FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                       item.FieldByName(u"ID_PRODUTO"_s).Value());
        if (produto.FieldByName(u"TP_SERIE"_s).AsString() != u"S")
            continue;
        Field &serie = item.FieldByName(u"CD_SERIE"_s);
        // A serial made only of blanks counts as missing.
        if (!serie.AsString().trimmed().isEmpty()) {
            Dialogs().ShowMessage(produto.FieldByName(u"TX_DESCRICAO"_s).AsString() + u"\r\rNúmero de Série: "_s
                                  + serie.AsString());
            continue;
        }
        const int idProduto = item.FieldByName(u"ID_PRODUTO"_s).AsInteger();
        const QString escolhida = EscolherSerie(idProduto).trimmed();
        // An empty choice refuses the whole confirmation.
        if (escolhida.isEmpty())
            RecusarDocumento(u"Não é possível confirmar um pedido com produtos sem número de série"_s);
        // The chosen serial must still be among the product's free serials at this moment.
        if (!SeriesLivres(conexao(), idProduto).contains(escolhida))
            RecusarDocumento(u"O número de série "_s + escolhida
                             + u" já foi usado em outro pedido ou venda. Escolha outro número de série."_s);
        item.Edit();
        serie.SetAsString(escolhida);
        item.Post();
    }
}

// The snapshot of the items in front of the order's history.
void TdtmOvani::registrarHistoricoPedido()
{
    Dataset &item = tblPedidosProdutos;
    std::vector<LinhaHistoricoPedido> linhas;
    // One history line per item, holding quantity, code, description, unit price and total.
    for (item.First(); !item.Eof(); item.Next())
        linhas.push_back({item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat(), item.FieldByName(u"CD_PRODUTO"_s).AsString(),
                          item.FieldByName(u"TX_PRODUTO"_s).AsString(), item.FieldByName(u"VL_UNITARIO"_s).AsCurrency(),
                          item.FieldByName(u"VL_TOTAL"_s).AsCurrency()});
    Field &historico = tblPedidos.FieldByName(u"TL_ALTERACOES"_s);
    historico.SetAsString(HistoricoPedidoComBloco(
        BlocoHistoricoPedido(Now().toQDateTime(), dtmSistema()->NomeUsuario, linhas), historico.AsString()));
}

ResultadoDocumento TdtmOvani::ConfirmarPedido()
{
    // This runs the checks and the AoConfirmar hook registered in prepararDocumentoPedido.
    return Pedido.Confirmar();
}

ResultadoDocumento TdtmOvani::CancelarPedido()
{
    // While editing, the call goes to the document's own Cancelar and the order's status is not
    // touched.
    if (Pedido.Editando())
        return Pedido.Cancelar(); // its refusal while editing
    Dataset &p = tblPedidos;
    if (!p.Active() || p.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    const QString situacao = p.FieldByName(u"TP_SITUACAO"_s).AsString();
    QString recusa;
    // "X" means the order is already cancelled. Any situation other than "A", such as "P" or "T",
    // is refused as invoiced.
    if (situacao == u"X")
        recusa = u"ESTE PEDIDO JÁ FOI CANCELADO"_s;
    else if (situacao != u"A")
        recusa = u"ESTE PEDIDO FOI FATURADO E NÃO PODE SER CANCELADO"_s;
    if (!recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        return {ResultadoDocumento::Situacao::Recusado, recusa, QString()};
    }
    if (!Dialogs().Question(u"Confirma o CANCELAMENTO deste PEDIDO DE VENDA?"_s))
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    // The instalments are deleted and the order is marked "X" inside one Executar call.
    return Pedido.Executar([&] {
        Dataset &parcelas = tblPedidosRecebimentos;
        if (!parcelas.Active())
            parcelas.Open();
        while (!parcelas.IsEmpty())
            parcelas.Delete();
        p.Edit();
        p.FieldByName(u"TP_SITUACAO"_s).SetAsString(u"X"_s);
        p.Post();
    });
}

ResultadoDocumento TdtmOvani::ApagarPedido()
{
    // This runs the AntesApagar and AposApagar hooks registered in prepararDocumentoPedido.
    return Pedido.Apagar();
}
