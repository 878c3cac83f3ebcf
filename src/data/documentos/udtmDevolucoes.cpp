// The returns document: item and header calculations, the copy of a sale,
// the tidy-up of the items and the user actions.

#include "data/documentos/udtmDevolucoes.h"

#include "core/ComandosSql.h"
#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/db/Field.h"
#include "platform/ui/DialogService.h"

#include <QScopedValueRollback>

#include <vector>

using namespace Qt::StringLiterals;

namespace OvaniDevolucoes {
namespace {

// This key is used both to ask whether a code is the last number given out and to give that number
// back after a delete.
const QString ChaveNumeracaoDevolucoes = u"OVN_DEVOLUCOES"_s;

Connection &conexaoDevolucoes()
{
    // Every query and command in this file runs on the system database connection.
    return dtmSistema()->IBODatabase;
}

void lerPorId(Query &consulta, const QString &sql, int id)
{
    // The query is closed before its SQL is replaced, so one Query object can be reused. The SQL
    // must name an :ID parameter.
    consulta.Close();
    consulta.SetSQL(sql);
    consulta.ParamByName(u"ID"_s).SetValue(id);
    consulta.Open();
}

// One item of the return as the tidy-up walks them.
struct ItemDevolvido {
    int item = 0;
    int produto = 0;
    // The lot is kept trimmed, so "12 " and "12" count as the same lot when items are merged.
    QString lote;
    double quantidade = 0;
};

} // namespace
} // namespace OvaniDevolucoes

using namespace OvaniDevolucoes;

// Wires the return document: its item keys, table, totals, read-only fields, messages, totals
// panel and hooks. Several of the lambdas capture this, which is why the destructor detaches the
// product OnChange handler.
TdtmDevolucoes::TdtmDevolucoes(TdtmOvani &ovani)
    : Devolucao(ovani.tblDevolucoes), qryVendas(conexaoDevolucoes()), m_ovani(ovani)
{
    ovani.tblDevolucoes.DeclareField(u"PR_DESCONTO"_s).SetDisplayFormat(u"0.00"_s);
    Query &itens = ovani.tblDevolucoesProdutos;
    Devolucao.Itens(itens)
        .Chaves(u"ID_DEVOLUCAO"_s, u"CD_DEVOLUCAO"_s, u"ID_ITEM"_s)
        .Tabela(u"OVN_DEVOLUCOES"_s)
        .Totais([this](LinhasDocumento &linhas) {
            Query &itens = m_ovani.tblDevolucoesProdutos;
            const Field &total = itens.FieldByName(u"VL_TOTAL"_s);
            const Field &comissao = itens.FieldByName(u"PR_COMISSAO"_s);
            Currency subtotal, valorComissao;
            for (int linha = 0; linha < linhas.Quantidade(); ++linha) {
                const Currency valor = linhas.Valor(linha, total);
                subtotal += valor;
                valorComissao += valor * (linhas.Numero(linha, comissao) / 100);
            }
            m_ovani.tblDevolucoes.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(subtotal);
            m_ovani.tblDevolucoes.FieldByName(u"VL_COMISSAO"_s).SetAsFloat(valorComissao.toDouble());
            CalcularTotal();
        })
        .SomenteLeitura({u"TP_SITUACAO"_s, u"VL_SUBTOTAL"_s, u"VL_TOTAL"_s, u"VL_SALDO"_s, u"VL_COMISSAO"_s})
        .Mensagens({u"A DEVOLUÇÃO DE PRODUTOS deve ser confirmada antes do CANCELAMENTO"_s,
                    u"Todos os ítems lançados serão apagados. Confirma?"_s,
                    u"Não foi possível APAGAR completamente esta DEVOLUÇÃO DE PRODUTOS."_s, QString()});
    // Any change in a panel box calls CalcularTotal with that field's name. PR_DESCONTO drives the
    // discount value; any other field drives the percent.
    Devolucao.PainelTotais({{u"edtSubtotal"_s, u"VL_SUBTOTAL"_s, u"Subtotal"_s},
                            {u"edtDescontoPercentual"_s, u"PR_DESCONTO"_s, u"Desconto %"_s, true},
                            {u"edtDesconto"_s, u"VL_DESCONTO"_s, u"Desconto"_s, true},
                            {u"edtTotal"_s, u"VL_TOTAL"_s, u"Total"_s},
                            {u"edtSaldo"_s, u"VL_SALDO"_s, u"Valor Saldo"_s},
                            {u"edtComissao"_s, u"VL_COMISSAO"_s, u"Comissão"_s}},
                           [this](const QString &campo) { CalcularTotal(campo); });

    // Every item is posted with its total worked out again.
    itens.AddBeforePostRule([this](Dataset &item) {
        // Uses the same formula as CalcularProduto. For example, 3 × 10.00 with a 10 % discount
        // gives 30.00 − 3.00 = 27.00.
        const Currency bruto = item.FieldByName(u"VL_UNITARIO"_s).AsCurrency()
                               * item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
        item.FieldByName(u"VL_TOTAL"_s)
            .SetAsCurrency(bruto - bruto * (item.FieldByName(u"PR_DESCONTO"_s).AsFloat() / 100));
    });
    itens.DeclareField(u"ID_PRODUTO"_s).OnChange = [this](Field &produto) {
        // While a sale is being copied, the handler does nothing, so the sale's prices and units
        // are not replaced by the table's. Clearing the product also leaves the line as it is.
        if (!m_copiando && !produto.IsNull())
            trocarProduto();
    };

    // A product read by the code box enters at its purchase cost.
    Devolucao.AoLancarProduto = [this] {
        Dataset &item = m_ovani.tblDevolucoesProdutos;
        Query produto(conexaoDevolucoes());
        lerPorId(produto, u"SELECT TX_UNIDADE_ESTOQUE, VL_CUSTO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                 item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
        const Currency custo = produto.FieldByName(u"VL_CUSTO"_s).AsCurrency();
        item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(custo);
        item.FieldByName(u"TX_UNIDADE"_s).SetAsString(produto.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString());
        // A zero cost is still written to the item; the user is only warned about it.
        if (custo == Currency()) {
            Dialogs().Beep();
            Dialogs().Warning(u"Produto sem valor de compra cadastrado"_s);
        }
    };

    Devolucao.AntesApagar = [this] {
        // The refusals come in order: a cancelled return first, then a spent voucher, then any
        // return whose code is not the last number given out, since only the last number can be
        // given back.
        if (m_ovani.tblDevolucoes.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X")
            RecusarDocumento(u"Esta DEVOLUÇÃO DE PRODUTOS foi CANCELADA e não pode ser APAGADA."_s);
        recusarValeUtilizado();
        if (!dtmSistema()->EhUltimoNumero(ChaveNumeracaoDevolucoes,
                                          m_ovani.tblDevolucoes.FieldByName(u"CD_DEVOLUCAO"_s).AsString()))
            RecusarDocumento(u"Esta DEVOLUÇÃO DE PRODUTOS não pode mais ser apagada, somente CANCELADA."_s);
    };
    // Given back only once the return is gone for good.
    Devolucao.AposApagar = [](const QString &codigo) {
        // A failure here is only reported: the return stays deleted.
        if (!dtmSistema()->DevolverNumero(ChaveNumeracaoDevolucoes, codigo))
            Dialogs().Error(u"Ocorreu um ERRO no CANCELAMENTO da numeração."_s);
    };
}

TdtmDevolucoes::~TdtmDevolucoes()
{
    // Clears the handler whose lambda captures this, so the dataset cannot call into a destroyed
    // object.
    m_ovani.tblDevolucoesProdutos.DeclareField(u"ID_PRODUTO"_s).OnChange = nullptr;
}

QString TdtmDevolucoes::TextoValeUtilizado()
{
    return u"O VALE desta DEVOLUÇÃO DE PRODUTOS já foi utilizado e ela não pode mais ser MODIFICADA, "
           "CANCELADA ou APAGADA."_s;
}

// The stored balance, read again: another workstation may have spent some
// of it since this one read the row.
void TdtmDevolucoes::recusarValeUtilizado()
{
    Query devolucao(conexaoDevolucoes());
    lerPorId(devolucao, u"SELECT VL_TOTAL, VL_SALDO FROM OVN_DEVOLUCOES WHERE ID_DEVOLUCAO = :ID"_s,
             m_ovani.tblDevolucoes.FieldByName(u"ID_DEVOLUCAO"_s).AsInteger());
    // A row not yet stored, or one with a null balance, passes. Only a stored balance below the
    // stored total counts as spent.
    if (devolucao.Eof() || devolucao.FieldByName(u"VL_SALDO"_s).IsNull())
        return;
    if (devolucao.FieldByName(u"VL_SALDO"_s).AsCurrency() < devolucao.FieldByName(u"VL_TOTAL"_s).AsCurrency())
        RecusarDocumento(TextoValeUtilizado());
}

void TdtmDevolucoes::CalcularProduto()
{
    Dataset &item = m_ovani.tblDevolucoesProdutos;
    const Currency bruto =
        item.FieldByName(u"VL_UNITARIO"_s).AsCurrency() * item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
    const Currency total = bruto - bruto * (item.FieldByName(u"PR_DESCONTO"_s).AsFloat() / 100);
    item.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(total);
    // The header totals are recomputed only for a positive line total. A line worked out to zero
    // or less leaves them as they were.
    if (total > Currency())
        Devolucao.RecalcularTotais();
}

void TdtmDevolucoes::CalcularTotal(const QString &campoAlterado)
{
    Dataset &d = m_ovani.tblDevolucoes;
    const Currency subtotal = d.FieldByName(u"VL_SUBTOTAL"_s).AsCurrency();
    Field &percentual = d.FieldByName(u"PR_DESCONTO"_s);
    Field &desconto = d.FieldByName(u"VL_DESCONTO"_s);
    // A new percent sets the value. For example, subtotal 200.00 at 5 % gives 10.00. Otherwise the
    // value sets the percent: 20.00 off 200.00 gives 10. A zero subtotal leaves the percent as it
    // is.
    if (campoAlterado == u"PR_DESCONTO")
        desconto.SetAsCurrency(subtotal * (percentual.AsFloat() / 100));
    else if (subtotal > Currency())
        percentual.SetAsFloat(desconto.AsCurrency().toDouble() / subtotal.toDouble() * 100);
    // A null discount becomes zero, so the total below is worked out from a number.
    if (desconto.IsNull())
        desconto.SetAsCurrency(Currency());
    Field &total = d.FieldByName(u"VL_TOTAL"_s);
    Field &saldo = d.FieldByName(u"VL_SALDO"_s);
    total.SetAsCurrency(subtotal - desconto.AsCurrency());
    // A voucher already (partly) spent keeps the balance it has.
    const QVariant totalGuardado = total.OldValue(), saldoGuardado = saldo.OldValue();
    // The stored values only count while editing. A saved return with total 100.00 and balance
    // 40.00 keeps 40.00 even if its total changes. A new return, with no stored values, gets a
    // balance equal to its total.
    const bool utilizado = d.State() == DatasetState::Edit && saldoGuardado.isValid() && !saldoGuardado.isNull()
                           && saldoGuardado.toDouble() < totalGuardado.toDouble();
    if (!utilizado)
        saldo.SetAsCurrency(total.AsCurrency());
}

QString TdtmDevolucoes::colunaPreco()
{
    const QString tabela = m_ovani.tblDevolucoes.FieldByName(u"TP_TABELA"_s).AsString().trimmed();
    // Only a single letter from A to F picks VL_VENDA_<letter>; anything else, lowercase included,
    // uses VL_VENDA_A. The column name is concatenated into SQL, so only these six names can reach
    // it.
    return tabela.size() == 1 && tabela[0] >= u'A' && tabela[0] <= u'F' ? u"VL_VENDA_"_s + tabela : u"VL_VENDA_A"_s;
}

// A product chosen in the grid: the price of the return's table and the
// stock unit; one unit when none was typed.
void TdtmDevolucoes::trocarProduto()
{
    Dataset &item = m_ovani.tblDevolucoesProdutos;
    Query produto(conexaoDevolucoes());
    lerPorId(produto,
             u"SELECT TX_UNIDADE_ESTOQUE, "_s + colunaPreco() + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
             item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
    // A product id with no row leaves the item's price, unit and quantity untouched.
    if (produto.Eof())
        return;
    item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(produto.FieldByName(u"VL_VENDA"_s).AsCurrency());
    item.FieldByName(u"TX_UNIDADE"_s).SetAsString(produto.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString());
    if (item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() == 0)
        item.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(1);
}

void TdtmDevolucoes::AplicarTabelaCliente()
{
    Dataset &d = m_ovani.tblDevolucoes;
    // This does nothing outside editing or without a client. A client with no table of its own
    // falls back to the configuration's default table.
    if (!Devolucao.Editando() || d.FieldByName(u"ID_CLIENTE"_s).IsNull())
        return;
    QString tabela = OvaniDatasets::LerValor(conexaoDevolucoes(),
                                             u"SELECT TP_TABELA FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"_s,
                                             d.FieldByName(u"ID_CLIENTE"_s).AsInteger())
                         .toString()
                         .trimmed();
    if (tabela.isEmpty()) {
        // The configuration is opened on demand, so this works before AbrirListas has run.
        if (!m_ovani.tblConfiguracao.Active())
            m_ovani.tblConfiguracao.Open();
        tabela = m_ovani.tblConfiguracao.FieldByName(u"TP_TABELA"_s).AsString();
    }
    d.FieldByName(u"TP_TABELA"_s).SetAsString(tabela);
}

void TdtmDevolucoes::AbrirListas()
{
    TdtmQuistavell &quistavell = *dtmQuistavell();
    AbrirDatasets({&m_ovani.tblConfiguracao, &quistavell.tblClientes, &quistavell.tblContasReceitas,
                   &quistavell.tblTiposDocumentos, &m_ovani.tblVendedores, &m_ovani.tblEstoques, &m_ovani.tblProdutos});
    // Passing 0 lists every sale until a client is chosen.
    AbrirVendasCliente(0);
    // The header opens with no rows, so the window starts blank.
    AbrirDevolucoesVazias(m_ovani.tblDevolucoes);
    m_ovani.tblDevolucoesProdutos.Open();
}

void TdtmDevolucoes::AbrirVendasCliente(int cliente)
{
    qryVendas.Close();
    // A client id of 0 or below lists every sale.
    if (cliente > 0) {
        qryVendas.SetSQL(u"SELECT ID_VENDA, CD_VENDA, DT_VENDA, VL_TOTAL FROM OVN_VENDAS WHERE ID_CLIENTE = :CLIENTE "
                         "ORDER BY CD_VENDA"_s);
        qryVendas.ParamByName(u"CLIENTE"_s).SetAsInteger(cliente);
    } else {
        qryVendas.SetSQL(u"SELECT ID_VENDA, CD_VENDA, DT_VENDA, VL_TOTAL FROM OVN_VENDAS ORDER BY CD_VENDA"_s);
    }
    qryVendas.Open();
}

bool TdtmDevolucoes::CopiarVenda()
{
    Query &d = m_ovani.tblDevolucoes;
    Query &itens = m_ovani.tblDevolucoesProdutos;
    // The copy runs only while editing, with a sale chosen and no items yet. Otherwise it returns
    // false and changes nothing.
    if (!Devolucao.Editando() || d.FieldByName(u"ID_VENDA"_s).IsNull() || (itens.Active() && !itens.IsEmpty()))
        return false;
    const int venda = d.FieldByName(u"ID_VENDA"_s).AsInteger();
    const ResultadoDocumento resultado = Devolucao.Executar([&] {
        Query cabecalho(conexaoDevolucoes());
        lerPorId(cabecalho, u"SELECT * FROM OVN_VENDAS WHERE ID_VENDA = :ID"_s, venda);
        if (cabecalho.Eof())
            DesistirDocumento();
        for (const QString &campo : {u"ID_CLIENTE"_s, u"ID_ESTOQUE"_s, u"ID_CONTA_RECEITA"_s, u"ID_TIPODOCUMENTO"_s,
                                     u"TP_TABELA"_s, u"PR_DESCONTO"_s, u"VL_DESCONTO"_s, u"ID_VENDEDOR"_s,
                                     u"ID_COMISSAO"_s})
            d.FieldByName(campo).SetValue(cabecalho.FieldByName(campo).Value());
        // A new header is posted, then edited again, so its row exists before items are appended
        // to it.
        if (d.State() == DatasetState::Insert) {
            d.Post();
            d.Edit();
        }
        Query produtos(conexaoDevolucoes());
        lerPorId(produtos,
                 u"SELECT ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, VL_UNITARIO, PR_DESCONTO, CD_LOTE "
                 "FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = :ID ORDER BY ID_ITEM"_s,
                 venda);
        // m_copiando stays true until the lambda ends and is restored even when it leaves by an
        // exception.
        QScopedValueRollback<bool> copiando(m_copiando, true);
        if (!itens.Active())
            itens.Open();
        for (; !produtos.Eof(); produtos.Next()) {
            itens.Append();
            for (const QString &campo : {u"ID_PRODUTO"_s, u"TX_UNIDADE"_s, u"NR_QUANTIDADE"_s, u"VL_UNITARIO"_s,
                                         u"PR_DESCONTO"_s, u"CD_LOTE"_s})
                itens.FieldByName(campo).SetValue(produtos.FieldByName(campo).Value());
            // Each post goes through the before-post rule, so VL_TOTAL is worked out from the
            // sale's quantity, price and discount.
            itens.Post();
        }
    });
    return resultado.Feito();
}

ResultadoDocumento TdtmDevolucoes::ArrumarItens()
{
    Query &d = m_ovani.tblDevolucoes;
    Query &itens = m_ovani.tblDevolucoesProdutos;
    if (!Devolucao.Editando() || !itens.Active())
        return {};
    return Devolucao.Executar([&] {
        itens.CheckBrowseMode();
        // A new return with no items is neither saved nor tidied.
        if (d.State() == DatasetState::Insert) {
            if (itens.IsEmpty())
                return;
            d.Post();
            d.Edit();
        }
        // Deletes the stored lines that have no product, then refreshes, so the walk below sees
        // only real items.
        ExecutarComando(conexaoDevolucoes(),
                        u"DELETE FROM OVN_DEVOLUCOES_PRODUTOS WHERE ID_PRODUTO IS NULL AND ID_DEVOLUCAO = :ID"_s,
                        {{u"ID"_s, d.FieldByName(u"ID_DEVOLUCAO"_s).AsInteger()}});
        itens.Refresh();

        std::vector<ItemDevolvido> linhas;
        for (itens.First(); !itens.Eof(); itens.Next())
            linhas.push_back({itens.FieldByName(u"ID_ITEM"_s).AsInteger(),
                              itens.FieldByName(u"ID_PRODUTO"_s).AsInteger(),
                              itens.FieldByName(u"CD_LOTE"_s).AsString().trimmed(),
                              itens.FieldByName(u"NR_QUANTIDADE"_s).AsFloat()});
        // Each run of neighbouring items of one product and lot becomes its
        // first item.
        for (std::size_t inicio = 0; inicio < linhas.size();) {
            std::size_t fim = inicio + 1;
            double quantidade = linhas[inicio].quantidade;
            // Only neighbouring items merge. Products A, A, B, A become A (the first two summed),
            // B, A. Quantities 2 and 3 on the first two leave 5 on the first, and the second is
            // deleted.
            while (fim < linhas.size() && linhas[fim].produto == linhas[inicio].produto
                   && linhas[fim].lote == linhas[inicio].lote)
                quantidade += linhas[fim++].quantidade;
            if (fim - inicio > 1) {
                itens.Locate(u"ID_ITEM"_s, linhas[inicio].item);
                itens.Edit();
                itens.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(quantidade);
                itens.Post();
                for (std::size_t junta = inicio + 1; junta < fim; ++junta)
                    if (itens.Locate(u"ID_ITEM"_s, linhas[junta].item))
                        itens.Delete();
            }
            inicio = fim;
        }
        // Every item worked out again (its post does it).
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Re-posting runs the before-post rule, which recomputes each merged item's total from
            // its new quantity.
            itens.Edit();
            itens.Post();
        }
        itens.First();
    });
}

ResultadoDocumento TdtmDevolucoes::ApagarItem()
{
    Dataset &itens = m_ovani.tblDevolucoesProdutos;
    if (!Devolucao.Editando() || !itens.Active() || itens.IsEmpty())
        return {};
    if (!Dialogs().Question(QStringLiteral("Deseja apagar este registro?")))
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    itens.Delete();
    return {};
}

ResultadoDocumento TdtmDevolucoes::ConferirModificacao()
{
    return Devolucao.Executar([this] { recusarValeUtilizado(); });
}

ResultadoDocumento TdtmDevolucoes::CancelarDevolucao()
{
    if (Devolucao.Editando())
        return Devolucao.Cancelar(); // its refusal while editing
    Query &d = m_ovani.tblDevolucoes;
    // With no current return there is nothing to cancel, and the result reports that the user gave
    // up.
    if (!d.Active() || d.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    return Devolucao.Executar([this, &d] {
        // Cancelling is refused when the voucher has been spent. Otherwise the status becomes X
        // and is posted in the same run.
        recusarValeUtilizado();
        d.Edit();
        d.FieldByName(u"TP_SITUACAO"_s).SetAsString(u"X"_s);
        d.Post();
    });
}

ResultadoDocumento TdtmDevolucoes::ApagarDevolucao()
{
    return Devolucao.Apagar();
}

TdtmDevolucoes *dtmDevolucoes()
{
    return InstanciaGlobal<TdtmDevolucoes>::atual();
}

SelecaoFiltrada SelecaoDevolucoes(const FiltroDevolucoes &filtro)
{
    // "1=1" lets each condition be added after it. The date range applies only when both dates are
    // valid; a single date is ignored.
    SelecaoFiltrada selecao(u"SELECT * FROM OVN_DEVOLUCOES WHERE 1=1"_s);
    selecao.Igual(u"CD_DEVOLUCAO"_s, filtro.codigo).Igual(u"ID_CLIENTE"_s, filtro.cliente);
    if (filtro.inicio.isValid() && filtro.fim.isValid())
        selecao.Comparar(u"DT_DEVOLUCAO"_s, u">="_s, filtro.inicio).Comparar(u"DT_DEVOLUCAO"_s, u"<="_s, filtro.fim);
    selecao.Igual(u"TP_SITUACAO"_s, filtro.situacao).Ordenar(u"CD_DEVOLUCAO"_s);
    return selecao;
}

void AbrirDevolucoesVazias(Query &devolucoes)
{
    devolucoes.Close();
    devolucoes.SetSQL(u"SELECT * FROM OVN_DEVOLUCOES WHERE 1=2"_s);
    devolucoes.Open();
}

void AbrirUltimaDevolucao(Query &devolucoes)
{
    devolucoes.Close();
    // Opens only the return with the highest code; Last makes that row current.
    devolucoes.SetSQL(u"SELECT FIRST 1 * FROM OVN_DEVOLUCOES ORDER BY CD_DEVOLUCAO DESC"_s);
    devolucoes.Open();
    devolucoes.Last();
}

void AbrirCabecalhoDevolucao(Query &cabecalho, int id)
{
    // Each address part passes through COALESCE, so a missing part leaves a blank instead of
    // nulling the whole address. The LEFT JOIN keeps a return without a client, whose address then
    // holds only separators.
    lerPorId(cabecalho,
             u"SELECT D.CD_DEVOLUCAO, D.DT_DEVOLUCAO, D.TL_OBSERVACOES, D.VL_SUBTOTAL, D.VL_DESCONTO, D.VL_TOTAL, "
             "C.TX_NOME AS TX_CLIENTE, COALESCE(C.TX_ENDERECO, '') || ', ' || COALESCE(CAST(C.NR_NUMERO AS VARCHAR(10)), '') "
             "|| ' - ' || COALESCE(C.TX_BAIRRO, '') || ' - ' || COALESCE(C.TX_CIDADE, '') || '/' || "
             "COALESCE(C.TX_ESTADO, '') || ' ' || COALESCE(C.TX_CEP, '') AS TX_ENDERECO_COMPLETO "
             "FROM OVN_DEVOLUCOES D LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = D.ID_CLIENTE "
             "WHERE D.ID_DEVOLUCAO = :ID"_s,
             id);
}
