/*
 * Splits and merges the lines of an order while it is picked, and pads picking lots with zeros.
 * recusaSeparacao checks the order and its current item first. dividirLinha serves both item and
 * component splits. UnirMesmoLote merges adjacent items of the same product and lot. Each change
 * runs in a transaction on the system database that is committed at the end. AjusteLoteAoGravar
 * hooks a dataset's BeforePost so that edited lots are padded, and restores the previous handler
 * when it is destroyed.
 */
#include "data/documentos/SeparacaoPedidos.h"

#include "core/ComandosSql.h"
#include "core/FuncoesTexto.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/udtmOvani.h"
#include "platform/base/Currency.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

// VL_UNITARIO times the quantity less PR_DESCONTO percent.
Currency totalSeparacao(const Dataset &item, double quantidade)
{
    // For example 10.00 times 3 is 30.00, and a 5 percent discount brings it to 28.50.
    const Currency bruto = item.FieldByName(u"VL_UNITARIO"_s).AsCurrency() * quantidade;
    return bruto - bruto * (item.FieldByName(u"PR_DESCONTO"_s).AsFloat() / 100.0);
}

bool itemFaturado(const Dataset &item)
{
    // A nonzero ID_VENDA marks an invoiced item, and a null one reads as 0.
    return item.FieldByName(u"ID_VENDA"_s).AsInteger() != 0;
}

// Cancelled or wholly invoiced, or its picking closed or cancelled.
bool pedidoEncerrado(const Dataset &pedido)
{
    const QString situacao = pedido.FieldByName(u"TP_SITUACAO"_s).AsString();
    const QString separacao = pedido.FieldByName(u"TP_SEPARACAO"_s).AsString();
    // TP_SITUACAO X or T, or TP_SEPARACAO X or E.
    return situacao == u"X" || situacao == u"T" || separacao == u"X" || separacao == u"E";
}

// Why the lines of the current order (and its current item, when
// `item`) cannot be split or merged; empty when they can.
QString recusaSeparacao(TdtmOvani &ovani, bool item)
{
    // The order is checked first. The current item is checked only when `item` is set.
    if (!ovani.tblPedidos.Active() || ovani.tblPedidos.IsEmpty())
        return u"PEDIDO NÃO ENCONTRADO"_s;
    if (pedidoEncerrado(ovani.tblPedidos))
        return PedidoEncerrado;
    if (item && (!ovani.tblPedidosProdutos.Active() || ovani.tblPedidosProdutos.IsEmpty()))
        return QuantidadeInvalida;
    if (item && itemFaturado(ovani.tblPedidosProdutos))
        return ProdutoFaturado;
    return QString();
}

bool quantidadeValida(double primeira, double total)
{
    // Both parts must be non-empty. With a total of 5, a first part of 2 leaves 3, while 0 or 5
    // are refused.
    return primeira > 0 && primeira < total;
}

// Splits the current row of `linhas` (items or components of the order):
// it keeps `primeira`, and a new row with the `copiados` columns takes the
// rest; `ajustar` gives each of the two rows what follows from its quantity.
ResultadoSeparacao dividirLinha(TdtmOvani &ovani, Query &linhas, double primeira, const QStringList &copiados,
                                const std::function<void(Dataset &, double)> &ajustar)
{
    if (const QString recusa = recusaSeparacao(ovani, true); !recusa.isEmpty())
        return {recusa};
    if (!linhas.Active() || linhas.IsEmpty())
        return {QuantidadeInvalida};
    // Checked only after recusaSeparacao, which also refuses an invoiced current item.
    const double quantidade = linhas.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
    if (!quantidadeValida(primeira, quantidade))
        return {QuantidadeInvalida};

    // The commit comes only after both rows are posted.
    TransactionScope transacao(dtmSistema()->IBODatabase);
    const auto definirQuantidade = [&](double valor) {
        linhas.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(valor);
        if (ajustar)
            ajustar(linhas, valor);
    };
    // The current row keeps its identity and uncopied columns, and takes the first part.
    linhas.Edit();
    definirQuantidade(primeira);
    linhas.Post();
    QVariantList valores;
    // The values to copy are read after that post, from the row as it was stored.
    for (const QString &campo : copiados)
        valores << linhas.FieldByName(campo).Value();
    linhas.Append();
    for (int i = 0; i < copiados.size(); ++i)
        linhas.FieldByName(copiados[i]).SetValue(valores[i]);
    // For example, splitting 10 with a first part of 4 gives the new row 6.
    definirQuantidade(quantidade - primeira);
    linhas.Post();
    transacao.Commit();
    // Refreshed after the commit so the dataset shows both stored rows.
    linhas.Refresh();
    return {};
}

} // namespace

QString LoteSeparacao(const QString &lote, int digitos)
{
    const QString aparado = lote.trimmed();
    // With 0 or fewer digits, or an empty lot, the lot comes back only trimmed.
    if (digitos <= 0 || aparado.isEmpty())
        return aparado;
    return ZerosEsquerda(aparado, digitos);
}

int DigitosLoteSeparacao(TdtmOvani &ovani)
{
    Query &configuracao = ovani.tblConfiguracao;
    // The settings dataset is opened if it is closed, and the digit count is read from its current
    // row.
    if (!configuracao.Active())
        configuracao.Open();
    return configuracao.FieldByName(u"NR_DIGITOS_LOTE"_s).AsInteger();
}

void AjustarLoteEditado(Dataset &linhas, int digitos)
{
    // Only a row in edit or insert is adjusted.
    if (linhas.State() != DatasetState::Edit && linhas.State() != DatasetState::Insert)
        return;
    Field &lote = linhas.FieldByName(u"CD_LOTE"_s);
    // A null or unchanged lot is left as it is, so lots stored before the setting keep their form.
    if (lote.IsNull() || lote.Value() == lote.OldValue())
        return;
    const QString ajustado = LoteSeparacao(lote.AsString(), digitos);
    if (ajustado != lote.AsString())
        lote.SetAsString(ajustado);
}

AjusteLoteAoGravar::AjusteLoteAoGravar(Dataset &linhas, int digitos)
    : m_linhas(linhas), m_anterior(linhas.BeforePost)
{
    // The lot is padded before the earlier handler runs, so that handler sees the padded lot. The
    // lambda holds `this`, so the object must outlive the hook.
    m_linhas.BeforePost = [this, digitos](Dataset &linha) {
        AjustarLoteEditado(linha, digitos);
        if (m_anterior)
            m_anterior(linha);
    };
}

AjusteLoteAoGravar::~AjusteLoteAoGravar()
{
    // The handler saved at construction comes back. Instances on one dataset must end in the
    // reverse order of their creation, or a replaced handler is restored.
    m_linhas.BeforePost = m_anterior;
}

bool AbrirPedidoSeparacao(TdtmOvani &ovani, const QString &numero)
{
    Query &pedidos = ovani.tblPedidos;
    pedidos.Close();
    pedidos.SetSQL(u"SELECT * FROM OVN_PEDIDOS WHERE CD_PEDIDO = :CD_PEDIDO"_s);
    // The number is trimmed before it is bound. When no order is found the result is false and the
    // items are left untouched.
    pedidos.ParamByName(u"CD_PEDIDO"_s).SetAsString(numero.trimmed());
    pedidos.Open();
    if (pedidos.IsEmpty())
        return false;
    if (!ovani.tblPedidosProdutos.Active())
        ovani.tblPedidosProdutos.Open();
    // Items are sorted as the settings say, then the first one is made current.
    ovani.tblPedidosProdutos.SetSortField(OrdemItensConfigurada(ovani.tblConfiguracao));
    ovani.tblPedidosProdutos.First();
    return true;
}

ResultadoSeparacao DividirItemPedido(TdtmOvani &ovani, double primeira)
{
    // The split copies product, unit, discount and price. The new line gets no lot, invoice or
    // other columns. VL_TOTAL is recomputed for each part from its quantity.
    return dividirLinha(ovani, ovani.tblPedidosProdutos, primeira,
                        {u"ID_PRODUTO"_s, u"TX_UNIDADE"_s, u"PR_DESCONTO"_s, u"VL_UNITARIO"_s},
                        [](Dataset &item, double quantidade) {
                            item.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(totalSeparacao(item, quantidade));
                        });
}

ResultadoSeparacao UnirMesmoLote(TdtmOvani &ovani)
{
    if (const QString recusa = recusaSeparacao(ovani, false); !recusa.isEmpty())
        return {recusa};
    Query &itens = ovani.tblPedidosProdutos;
    Connection &conexao = dtmSistema()->IBODatabase;
    TransactionScope transacao(conexao);
    // A pending edit is posted before the walk starts.
    itens.CheckBrowseMode();
    bool anterior = false;
    Bookmark marcaAnterior;
    QString loteAnterior;
    QVariant produtoAnterior;
    double quantidadeAnterior = 0;
    int itemAnterior = 0;
    itens.First();
    while (!itens.Eof()) {
        const QString lote = itens.FieldByName(u"CD_LOTE"_s).AsString();
        const QVariant produto = itens.FieldByName(u"ID_PRODUTO"_s).Value();
        const bool faturado = itemFaturado(itens);
        // Only adjacent rows, in the current sort order, are merged. They need the same lot and
        // product, and neither may be invoiced, since an invoiced row sets `anterior` false.
        if (anterior && !faturado && lote == loteAnterior && produto == produtoAnterior) {
            // For example, an earlier line of 2 and this line of 3 leave this line with 5.
            const double soma = itens.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() + quantidadeAnterior;
            itens.Edit();
            itens.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(soma);
            itens.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(totalSeparacao(itens, soma));
            itens.Post();
            // The components picked for the earlier line stay with the order.
            ExecutarComando(conexao,
                            u"UPDATE OVN_PEDIDOS_COMPONENTES SET ID_ITEM = :MANTIDO WHERE ID_ITEM = :APAGADO"_s,
                            {{u"MANTIDO"_s, itens.FieldByName(u"ID_ITEM"_s).AsInteger()}, {u"APAGADO"_s, itemAnterior}});
            // The earlier line is deleted once its components have moved to the line that was
            // kept.
            itens.GotoBookmark(marcaAnterior);
            itens.Delete();
            anterior = false;
            // The walk restarts from the first row after each merge and ends after a full pass
            // with no pair. Three adjacent lines with lot A merge the first two, then that merged
            // line with the third.
            itens.First();
            continue;
        }
        anterior = !faturado;
        marcaAnterior = itens.GetBookmark();
        loteAnterior = lote;
        produtoAnterior = produto;
        quantidadeAnterior = itens.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
        itemAnterior = itens.FieldByName(u"ID_ITEM"_s).AsInteger();
        itens.Next();
    }
    transacao.Commit();
    itens.First();
    return {};
}

ResultadoSeparacao DividirComponentePedido(TdtmOvani &ovani, double primeira)
{
    // Components have no total, so nothing is adjusted beyond NR_QUANTIDADE. The copy keeps the
    // same item and position.
    return dividirLinha(ovani, ovani.tblPedidosComponentes, primeira,
                        {u"ID_ITEM"_s, u"ID_COMPONENTE"_s, u"NR_ITEM"_s, u"TX_UNIDADE"_s}, {});
}
