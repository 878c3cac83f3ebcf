/*
 * Edits the items, their components and the receipt instalments of the sale open in the Ovani data
 * module. The bulk operations post any pending edit with CheckBrowseMode and change rows inside a
 * TransactionScope on the system database, committed once at the end. Several return the cursor to
 * the first row. Deleting an item frees the order line it was billed from, and changing an item's
 * product drops its stored components.
 */
#include "data/vendas/ItensVenda.h"

#include "core/ComandosSql.h"
#include "core/udtmSistema.h"
#include "data/vendas/CalculoItemVenda.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/FaturamentoVenda.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

void ApagarItemVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Query &itens = ovani.tblVendasProdutos;
    if (!itens.Active() || itens.IsEmpty())
        return;
    itens.CheckBrowseMode();
    TransactionScope transacao(dtmSistema()->IBODatabase);
    const int pedido = itens.FieldByName(QStringLiteral("ID_PEDIDO")).AsInteger();
    // An item billed from an order (ID_PEDIDO not 0) makes its line ID_PEDIDO_ITEM pending again
    // before the item is deleted.
    if (pedido != 0)
        LiberarLinhaPedidoVenda(pedido, itens.FieldByName(QStringLiteral("ID_PEDIDO_ITEM")).AsInteger());
    Query &componentes = ovani.tblVendasComponentes;
    // Every row the components dataset holds is deleted before the item, one Delete at a time
    // until it is empty.
    if (componentes.Active())
        while (!componentes.IsEmpty())
            componentes.Delete();
    itens.Delete();
    transacao.Commit();
    if (ovani.tblVendasPedidos.Active())
        ovani.tblVendasPedidos.Refresh();
}

void AgruparItensVenda()
{
    Query &itens = dtmOvani()->tblVendasProdutos;
    Query &componentes = dtmOvani()->tblVendasComponentes;
    itens.CheckBrowseMode();
    TransactionScope transacao(dtmSistema()->IBODatabase);
    bool juntou = true;
    // Each merge deletes a row and relocates the cursor, so the scan restarts from the first row;
    // it stops after a pass that merges nothing. Only neighbouring rows merge: product A lot L1
    // qty 2 followed by A/L1 qty 3 becomes one item of 5, with both totals added.
    while (juntou) {
        juntou = false;
        QVariant produto, lote, anterior;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const QVariant esteProduto = itens.FieldByName(QStringLiteral("ID_PRODUTO")).Value();
            const QVariant esteLote = itens.FieldByName(QStringLiteral("CD_LOTE")).AsString();
            const bool semComponentes = !componentes.Active() || componentes.IsEmpty();
            if (anterior.isValid() && esteProduto == produto && esteLote == lote && semComponentes) {
                const double quantidade = itens.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat();
                const Currency total = itens.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency();
                // The later row's quantity and total are read before it is deleted, then added to
                // the earlier row, which is found again by its ID_ITEM.
                itens.Delete();
                itens.Locate(QStringLiteral("ID_ITEM"), anterior);
                itens.Edit();
                Field &q = itens.FieldByName(QStringLiteral("NR_QUANTIDADE"));
                q.SetAsFloat(q.AsFloat() + quantidade);
                Field &t = itens.FieldByName(QStringLiteral("VL_TOTAL"));
                t.SetAsCurrency(t.AsCurrency() + total);
                itens.Post();
                juntou = true;
                break;
            }
            produto = esteProduto;
            lote = esteLote;
            anterior = itens.FieldByName(QStringLiteral("ID_ITEM")).Value();
        }
    }
    transacao.Commit();
    itens.First();
}

void CopiarChequesVenda()
{
    Query &parcelas = dtmOvani()->tblVendasRecebimentos;
    if (!parcelas.Active() || parcelas.IsEmpty())
        return;
    parcelas.CheckBrowseMode();
    // The first instalment is the source: its bank, branch, account, issuer and document go to
    // every instalment, itself included.
    parcelas.First();
    const QStringList copiados{QStringLiteral("TX_BANCO"), QStringLiteral("TX_AGENCIA"), QStringLiteral("TX_CONTA"),
                               QStringLiteral("TX_EMITENTE"), QStringLiteral("TX_DOCUMENTO")};
    QVariantList valores;
    for (const QString &campo : copiados)
        valores << parcelas.FieldByName(campo).Value();
    // Cheque numbers count up from the first instalment's, padded to six digits: 123 gives 000123,
    // 000124, 000125. Text that is not a number starts at 000000.
    long long cheque = parcelas.FieldByName(QStringLiteral("TX_CHEQUE")).AsString().trimmed().toLongLong();
    TransactionScope transacao(dtmSistema()->IBODatabase);
    for (; !parcelas.Eof(); parcelas.Next()) {
        parcelas.Edit();
        for (int i = 0; i < copiados.size(); ++i)
            parcelas.FieldByName(copiados[i]).SetValue(valores[i]);
        parcelas.FieldByName(QStringLiteral("TX_CHEQUE")).SetAsString(QStringLiteral("%1").arg(cheque++, 6, 10, QChar(u'0')));
        parcelas.Post();
    }
    transacao.Commit();
    parcelas.First();
}

void ReprecarItensVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Query &itens = ovani.tblVendasProdutos;
    Field &tabela = ovani.tblVendas.FieldByName(QStringLiteral("TP_TABELA"));
    if (tabela.AsString().isEmpty())
        tabela.SetAsString(QStringLiteral("A"));
    Query preco(dtmSistema()->IBODatabase);
    // The price column is VL_VENDA_ followed by the first letter of TP_TABELA, which becomes A
    // when it is empty: table B reads VL_VENDA_B.
    preco.SetSQL(QStringLiteral("SELECT VL_VENDA_%1 AS VL_PRECO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID")
                     .arg(tabela.AsString().left(1)));
    itens.CheckBrowseMode();
    TransactionScope transacao(dtmSistema()->IBODatabase);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        preco.Close();
        preco.ParamByName(QStringLiteral("ID")).SetValue(itens.FieldByName(QStringLiteral("ID_PRODUTO")).Value());
        preco.Open();
        const Currency valor = preco.IsEmpty() ? Currency() : preco.FieldByName(QStringLiteral("VL_PRECO")).AsCurrency();
        // A product that is not found, or that has no positive price, leaves the item untouched.
        if (valor <= Currency())
            continue;
        itens.Edit();
        itens.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsCurrency(valor);
        // Total is price × quantity less the discount percentage: 10.00 × 3 at 10% gives 30.00 −
        // 3.00 = 27.00.
        const Currency bruto = valor * itens.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat();
        itens.FieldByName(QStringLiteral("VL_TOTAL"))
            .SetAsCurrency(bruto - bruto * (itens.FieldByName(QStringLiteral("PR_DESCONTO")).AsFloat() / 100));
        itens.Post();
    }
    transacao.Commit();
    itens.First();
}

void LimparItensVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Query &itens = ovani.tblVendasProdutos;
    itens.CheckBrowseMode();
    const QVariant vendedor = ovani.tblVendas.FieldByName(QStringLiteral("ID_VENDEDOR")).Value();
    TransactionScope transacao(dtmSistema()->IBODatabase);
    itens.First();
    while (!itens.Eof()) {
        // Items with product 0 are deleted. Every other item takes the sale's seller and is
        // recalculated by CalcularItemVenda under the current rules before it is posted.
        if (itens.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger() == 0) {
            itens.Delete();
            continue;
        }
        itens.Edit();
        itens.FieldByName(QStringLiteral("ID_VENDEDOR")).SetValue(vendedor);
        CalcularItemVenda(itens, RegrasItemVendaAtual());
        itens.Post();
        itens.Next();
    }
    transacao.Commit();
}

QString EstoqueItemVenda(const QDate &hoje)
{
    TdtmOvani &ovani = *dtmOvani();
    const int produto = ovani.tblVendasProdutos.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger();
    const int estoque = ovani.tblVendas.FieldByName(QStringLiteral("ID_ESTOQUE")).AsInteger();
    if (produto == 0)
        return QString();
    // The balance is the product's stock in the sale's ID_ESTOQUE at hoje, less its quantity in
    // orders: 50 on hand with 12 ordered shows "Estoque: 38".
    const double saldo = ovani.EstoqueData(produto, estoque, TDateTime::fromQDate(hoje), QString())
                         - ovani.QuantidadePedidos(produto, estoque);
    return QStringLiteral("Estoque: ") + FloatToStr(saldo);
}

void ApagarComponentesProdutoTrocado(Dataset &item)
{
    // Acts only on an item in edit state whose ID_PRODUTO differs from its value before the edit.
    if (item.State() != DatasetState::Edit)
        return;
    const Field &produto = item.FieldByName(QStringLiteral("ID_PRODUTO"));
    if (produto.OldValue().toInt() == produto.AsInteger())
        return;
    // The item's components are deleted directly in the database by ID_ITEM, outside any
    // TransactionScope, and the components dataset is refreshed to match.
    ExecutarComando(dtmSistema()->IBODatabase, QStringLiteral("DELETE FROM OVN_VENDAS_COMPONENTES WHERE ID_ITEM = :ITEM"),
                    {{QStringLiteral("ITEM"), item.FieldByName(QStringLiteral("ID_ITEM")).Value()}});
    Query &componentes = dtmOvani()->tblVendasComponentes;
    if (componentes.Active())
        componentes.Refresh();
}
