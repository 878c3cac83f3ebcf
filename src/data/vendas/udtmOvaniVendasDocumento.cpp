// The sale as a document: its header sums and total over the items, and its
// user actions (confirm, cancel, delete, duplicate), each in one
// transaction, with the sale's own checks in the order of its Part.

#include "data/comercial/udtmOvani.h"

#include "core/ComandosSql.h"
#include "core/EscolhaSeries.h"
#include "core/FuncoesMoeda.h"
#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/estoque/SeriesLivres.h"
#include "data/vendas/ConferenciaValoresVenda.h"
#include "data/vendas/FaturamentoVenda.h"
#include "data/vendas/RecebimentosVenda.h"
#include "data/vendas/ValeDevolucaoVenda.h"
#include "data/vendas/VendasAguardando.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace OvaniDatasets;

namespace OvaniVendaDocumento {
namespace {

// Ends the messages "Pedido ID:n" and "Item de Pedido ID:n" in liberarItemPedido.
const QString FimInconsistencia = QStringLiteral(" não encontrado. Por favor verifique a inconsistência.");

// A percentage that a formula computes: two decimals, through Arredondar.
double percentualDuasCasas(double valor)
{
    // Example: 12.3456 gives 12.35.
    return Arredondar(Currency::fromDouble(valor)).toDouble();
}

// A rate of an amount, rounded to cents.
Currency parte(double percentual, Currency base)
{
    // Example: 10 percent of 250.00 gives 25.00.
    return Arredondar(base * (percentual / 100));
}

// A header total worked out again at every item: set only when it changes,
// so that the window's boxes of the totals that stay are not shown again.
void definirTotal(Dataset &venda, const char *campo, Currency valor)
{
    venda.FieldByName(QString::fromLatin1(campo)).SetValueIfChanged(QVariant::fromValue(valor));
}

void definirTotal(Dataset &venda, const char *campo, double valor)
{
    venda.FieldByName(QString::fromLatin1(campo)).SetValueIfChanged(valor);
}

// The one row a statement with the parameter :ID finds, open (empty when none).
void lerLinha(Query &consulta, const QString &sql, const QVariant &id)
{
    // The query must be closed beforehand when it is reused; conferirParcelasVenda closes it on
    // each pass.
    consulta.SetSQL(sql);
    consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
    consulta.Open();
}

// The rows of a statement with its parameters, open.
void lerLinhas(Query &consulta, const QString &sql, const QVariantMap &parametros)
{
    consulta.SetSQL(sql);
    VincularParametros(consulta, parametros);
    consulta.Open();
}

} // namespace
} // namespace OvaniVendaDocumento

using namespace OvaniVendaDocumento;

void TdtmOvani::prepararDocumentoVenda()
{
    // The sale as a generic document. Items carry their components, instalments are kept apart,
    // totals come from somarProdutos, and the read-only fields are the computed ones. The first
    // NaoDuplicar list holds header fields and the second item fields, all cleared in a duplicate.
    Venda.Itens(tblVendasProdutos, {&tblVendasComponentes})
        .Parcelas(tblVendasRecebimentos)
        .Chaves(QStringLiteral("ID_VENDA"), QStringLiteral("CD_VENDA"), QStringLiteral("ID_ITEM"))
        .Tabela(QStringLiteral("OVN_VENDAS"))
        .Totais([this](LinhasDocumento &itens) { somarProdutos(itens); })
        .SomenteLeitura({QStringLiteral("TP_SITUACAO"), QStringLiteral("VL_SUBTOTAL"), QStringLiteral("VL_IPI"),
                         QStringLiteral("VL_PIS"), QStringLiteral("VL_COFINS"), QStringLiteral("VL_DEVOLUCAO"),
                         QStringLiteral("VL_VALE"), QStringLiteral("NR_QUANTIDADE"), QStringLiteral("VL_TOTAL"),
                         QStringLiteral("PR_ICMS"), QStringLiteral("VL_ICMS"), QStringLiteral("VL_BASE_CALCULO"),
                         QStringLiteral("CD_NFE_PROTOCOLO"), QStringLiteral("CD_NFE_RECIBO"),
                         QStringLiteral("CD_NFE_CHAVE")})
        .NaoDuplicar({QStringLiteral("TP_SITUACAO"), QStringLiteral("CD_NFE_PROTOCOLO"),
                      QStringLiteral("CD_NFE_CANCELAMENTO"), QStringLiteral("CD_NFE_RECIBO"),
                      QStringLiteral("CD_NFE_CHAVE"), QStringLiteral("CD_NFE_CSTAT"), QStringLiteral("TP_NFE_XML"), QStringLiteral("TX_NFE_XML"),
                      QStringLiteral("TX_NFE_XML_CARTACORRECAO"), QStringLiteral("ID_PEDIDO"),
                      QStringLiteral("ID_ORDEMSERVICO"), QStringLiteral("TX_PEDIDOS"), QStringLiteral("TX_ORDENS"),
                      QStringLiteral("ID_DEVOLUCAO"), QStringLiteral("VL_DEVOLUCAO"), QStringLiteral("VL_VALE"),
                      QStringLiteral("ID_DEVOLUCAO_VALE"), QStringLiteral("VL_DEVOLUCAO_VALE"),
                      QStringLiteral("VL_RECEBIDO"), QStringLiteral("VL_TROCO"), QStringLiteral("VL_VENDA"),
                      QStringLiteral("DT_CAIXA"), QStringLiteral("ID_VENDA_DEFINITIVA")},
                     {QStringLiteral("ID_PEDIDO"), QStringLiteral("ID_PEDIDO_ITEM"), QStringLiteral("ID_ORDEMSERVICO"),
                      QStringLiteral("ID_ORDEMFABRICACAO"), QStringLiteral("CD_SERIE"), QStringLiteral("VL_VENDA")})
        // A sale another workstation deleted, or whose status it changed
        // (cancelled, issued), takes no action of this one; an item or
        // instalment it adds while this one cancels or deletes the sale
        // refuses the action.
        .Concorrencia(QStringLiteral("OVN_VENDAS"), QStringLiteral("COALESCE(TP_SITUACAO, '') = :TP_SITUACAO"),
                         {QStringLiteral("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = :CHAVE"),
                          QStringLiteral("SELECT COUNT(*) FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = :CHAVE AND "
                                         "TP_LANCAMENTO = 'OVN' AND TP_RECEBIMENTO = 'R'")})
        .Mensagens({QStringLiteral("A NOTA DE VENDA deve ser confirmada antes do CANCELAMENTO"),
                    QStringLiteral("Todos os ítems e recebimentos lançados serão apagados. Confirma?"),
                    QStringLiteral("Não foi possível apagar completamente esta NOTA DE VENDA."),
                    QStringLiteral("Nota duplicada com sucesso!")});
    // A discount or addition typed beyond what the sale may take is refused
    // before the totals follow it.
    Venda.PainelTotais({{QStringLiteral("edtSubtotal"), QStringLiteral("VL_SUBTOTAL"), QStringLiteral("Valor Produtos")},
                        {QStringLiteral("edtIPI"), QStringLiteral("VL_IPI"), QStringLiteral("Valor IPI")},
                        {QStringLiteral("edtPIS"), QStringLiteral("VL_PIS"), QStringLiteral("Valor PIS")},
                        {QStringLiteral("edtCOFINS"), QStringLiteral("VL_COFINS"), QStringLiteral("Vlr COFINS")},
                        {QStringLiteral("edtDevolucao"), QStringLiteral("VL_DEVOLUCAO"), QStringLiteral("Valor Devolução")},
                        {QStringLiteral("edtQuantidade"), QStringLiteral("NR_QUANTIDADE"), QStringLiteral("Quantidade")},
                        {QStringLiteral("edtVale"), QStringLiteral("VL_VALE"), QStringLiteral("Valor Vale"), true},
                        {QStringLiteral("edtDesconto"), QStringLiteral("VL_DESCONTO"), QStringLiteral("Valor Desconto"), true},
                        {QStringLiteral("edtPercDesconto"), QStringLiteral("PR_DESCONTO"), QStringLiteral("Desconto(%)"), true},
                        {QStringLiteral("edtAdicional"), QStringLiteral("VL_ADICIONAL"), QStringLiteral("Valor Adicional"), true},
                        {QStringLiteral("edtPercAdicional"), QStringLiteral("PR_ADICIONAL"), QStringLiteral("Adicional(%)"), true},
                        {QStringLiteral("edtTotal"), QStringLiteral("VL_TOTAL"), QStringLiteral("Valor Total")}},
                       [this](const QString &campo) {
                           // `campo` names the box the user left; an empty name only recomputes
                           // the total.
                           if (!campo.isEmpty())
                               ConferirDigitadoVenda(campo);
                           CalcularTotal(campo);
                       });

    // The text from RecusaCancelamentoVenda, when there is one, refuses the cancellation before
    // anything is written.
    Venda.AntesCancelar = [this] {
        if (const QString recusa = RecusaCancelamentoVenda(); !recusa.isEmpty())
            RecusarDocumento(recusa);
    };
    // Each item frees its order line by the order line's id.
    Venda.AoCancelarItem = [this] { liberarItemPedido(true); };
    Venda.AoCancelar = [this] {
        tblVendasTP_SITUACAO.SetAsString(QStringLiteral("X"));
        DevolverValeDevolucaoVenda();
    };

    Venda.AntesApagar = [this] {
        const QString situacao = tblVendasTP_SITUACAO.AsString();
        if (situacao == u"X")
            RecusarDocumento(QStringLiteral("Esta NOTA DE VENDA foi CANCELADA e não pode ser APAGADA"));
        if (situacao == u"E")
            RecusarDocumento(QStringLiteral("ESTA NOTA FOI EMITIDA E NÃO PODE SER APAGADA"));
        // A series id above 0 is what allows AposApagar to give the number back.
        m_serieVendaApagada = tblVendasID_SERIE.AsInteger();
    };
    // On a delete, the order line is found by this sale and the item's product.
    Venda.AoApagarItem = [this] { liberarItemPedido(false); };
    // A voucher the sale spent goes back with it, as a cancellation gives it.
    Venda.AoApagar = [] { DevolverValeVendaApagada(); };
    // Given back once the sale is gone for good: a delete that failed keeps
    // its number.
    Venda.AposApagar = [this](const QString &codigo) {
        if (m_serieVendaApagada > 0
            && !dtmSistema()->DevolverNumero(ChaveNumeracaoVendas(tblSeriesID_SERIE.AsInteger()), codigo))
            Dialogs().Error(QStringLiteral("Ocorreu um ERRO no CANCELAMENTO da numeração"));
    };
}

// Header sums over the items.
void TdtmOvani::SomarProdutos()
{
    Venda.RecalcularTotais();
}

// Walks the item rows given by the document. A line with a total of 0 or less counts only toward
// the returned amount: for example, -30.00 gives a VL_DEVOLUCAO of 30.00. ICMS, ST and FCP figures
// add up only over items with a positive ICMS rate, and PR_ICMS takes the last such item's rate.
void TdtmOvani::somarProdutos(LinhasDocumento &itens)
{
    Dataset &i = tblVendasProdutos;
    const Field &total = i.FieldByName(QStringLiteral("VL_TOTAL"));
    const Field &subtotalItem = i.FieldByName(QStringLiteral("VL_SUBTOTAL"));
    const Field &descontoItem = i.FieldByName(QStringLiteral("VL_DESCONTO"));
    const Field &ipiItem = i.FieldByName(QStringLiteral("VL_IPI"));
    const Field &pisItem = i.FieldByName(QStringLiteral("VL_PIS"));
    const Field &cofinsItem = i.FieldByName(QStringLiteral("VL_COFINS"));
    const Field &comissaoItem = i.FieldByName(QStringLiteral("PR_COMISSAO"));
    const Field &pesoBruto = i.FieldByName(QStringLiteral("NR_PESO_BRUTO"));
    const Field &pesoLiquido = i.FieldByName(QStringLiteral("NR_PESO_LIQUIDO"));
    const Field &quantidadeItem = i.FieldByName(QStringLiteral("NR_QUANTIDADE"));
    const Field &aliquotaIcms = i.FieldByName(QStringLiteral("PR_ICMS"));
    const Field &icmsItem = i.FieldByName(QStringLiteral("VL_ICMS"));
    const Field &baseIcms = i.FieldByName(QStringLiteral("VL_ICMS_BC"));
    const Field &baseSubItem = i.FieldByName(QStringLiteral("VL_BASE_CALCULO_SUB"));
    const Field &icmsStItem = i.FieldByName(QStringLiteral("VL_ICMS_ST"));
    const Field &fcpStItem = i.FieldByName(QStringLiteral("VL_FCP_ST"));
    const Field &aliquotaFcp = i.FieldByName(QStringLiteral("PR_FCP"));

    Currency subtotal, desconto, ipi, pis, cofins, comissao, icms, base, baseSub, icmsSt, fcpSt, fcp, devolvido;
    double bruto = 0, liquido = 0, quantidade = 0, aliquota = 0;
    for (int linha = 0; linha < itens.Quantidade(); ++linha) {
        const Currency valor = itens.Valor(linha, total);
        if (valor <= Currency()) {
            devolvido += valor;
            continue;
        }
        const double q = itens.Numero(linha, quantidadeItem);
        subtotal += itens.Valor(linha, subtotalItem);
        desconto += itens.Valor(linha, descontoItem);
        ipi += itens.Valor(linha, ipiItem);
        pis += itens.Valor(linha, pisItem);
        cofins += itens.Valor(linha, cofinsItem);
        // Commission is the item total times its percentage; for example, 200.00 at 5 adds 10.00.
        comissao += valor * (itens.Numero(linha, comissaoItem) / 100);
        bruto += itens.Numero(linha, pesoBruto) * q;
        liquido += itens.Numero(linha, pesoLiquido) * q;
        quantidade += q;
        const double aliquotaItem = itens.Numero(linha, aliquotaIcms);
        if (aliquotaItem > 0) {
            icms += itens.Valor(linha, icmsItem);
            base += itens.Valor(linha, baseIcms);
            baseSub += itens.Valor(linha, baseSubItem);
            icmsSt += itens.Valor(linha, icmsStItem);
            fcpSt += itens.Valor(linha, fcpStItem);
            fcp += parte(itens.Numero(linha, aliquotaFcp), valor);
            aliquota = aliquotaItem;
        }
    }

    Dataset &v = tblVendas;
    auto campo = [&v](const char *nome) -> Field & { return v.FieldByName(QString::fromLatin1(nome)); };
    // The header is put in edit only when browsing, so the totals can be written.
    if (v.State() == DatasetState::Browse)
        v.Edit();
    const bool nfe = tblSeriesTP_NFE.AsString() == u"S";
    // On an NF-e series the header discount is the raw sum of the item discounts, zero included.
    // On other series only a positive sum replaces it, and then the percentage follows: for
    // example, a subtotal of 500.00 with no returns and 25.00 of discount gives 5.00.
    if (nfe)
        definirTotal(v, "VL_DESCONTO", desconto);
    definirTotal(v, "VL_SUBTOTAL", Arredondar(subtotal));
    if (desconto > Currency()) {
        definirTotal(v, "VL_DESCONTO", Arredondar(desconto));
        const Currency liquidoVenda = campo("VL_SUBTOTAL").AsCurrency() - campo("VL_DEVOLUCAO").AsCurrency();
        // Left open by the Part: without a base the percentage stays.
        if (campo("VL_SUBTOTAL").AsCurrency() > Currency() && liquidoVenda != Currency())
            definirTotal(v, "PR_DESCONTO", percentualDuasCasas(campo("VL_DESCONTO").AsCurrency().toDouble()
                                                                / liquidoVenda.toDouble() * 100));
    }
    definirTotal(v, "VL_IPI", Arredondar(ipi));
    definirTotal(v, "VL_PIS", Arredondar(pis));
    definirTotal(v, "VL_COFINS", Arredondar(cofins));
    definirTotal(v, "VL_BASE_CALCULO", Arredondar(base));
    definirTotal(v, "PR_ICMS", aliquota);
    definirTotal(v, "VL_ICMS", Arredondar(icms));
    definirTotal(v, "VL_FCP", Arredondar(fcp).toDouble());
    definirTotal(v, "VL_FCP_ST", Arredondar(fcpSt).toDouble());
    definirTotal(v, "VL_COMISSAO", Arredondar(comissao));
    // A voucher chosen for the sale keeps its value while no line is a
    // returned one.
    if (devolvido != Currency() || campo("ID_DEVOLUCAO").AsInteger() == 0)
        definirTotal(v, "VL_DEVOLUCAO", Arredondar(-devolvido));
    // Weights are item weight times quantity, summed; the quantity is rounded to two places, so
    // 2.3333 gives 2.33.
    definirTotal(v, "NR_PESO_BRUTO", Currency::fromDouble(bruto).toDouble());
    definirTotal(v, "NR_PESO_LIQUIDO", Currency::fromDouble(liquido).toDouble());
    definirTotal(v, "NR_QUANTIDADE", std::round(quantidade * 100) / 100);
    // The ST base and value are written as summed, without Arredondar.
    definirTotal(v, "VL_ICMS_ST_BC", baseSub);
    definirTotal(v, "VL_ICMS_ST", icmsSt);
    CalcularTotal();
}

void TdtmOvani::CalcularTotal(const QString &campoAlterado)
{
    Dataset &v = tblVendas;
    auto campo = [&v](const char *nome) -> Field & { return v.FieldByName(QString::fromLatin1(nome)); };
    auto valor = [&campo](const char *nome) { return campo(nome).AsCurrency(); };
    auto numero = [&campo](const char *nome) { return campo(nome).AsFloat(); };
    if (v.State() == DatasetState::Browse)
        v.Edit();
    const bool nfe = tblSeriesTP_NFE.AsString() == u"S";
    const Currency subtotal = valor("VL_SUBTOTAL");
    const Currency base = subtotal - valor("VL_DEVOLUCAO");
    // The box the user left turns a value into its percentage or back.
    if (!nfe && campoAlterado == u"PR_DESCONTO")
        definirTotal(v, "VL_DESCONTO", parte(numero("PR_DESCONTO"), base));
    // Typing the value gives the percentage, e.g. 45.00 on a base of 900.00 gives 5.00; with no
    // positive subtotal or a zero base, the percentage stays.
    if (!nfe && campoAlterado == u"VL_DESCONTO" && subtotal > Currency() && base != Currency())
        definirTotal(v, "PR_DESCONTO", percentualDuasCasas(valor("VL_DESCONTO").toDouble() / base.toDouble() * 100));
    if (campoAlterado == u"PR_ADICIONAL")
        definirTotal(v, "VL_ADICIONAL", parte(numero("PR_ADICIONAL"), subtotal));
    if (campoAlterado == u"VL_ADICIONAL" && subtotal > Currency())
        definirTotal(v, "PR_ADICIONAL", percentualDuasCasas(valor("VL_ADICIONAL").toDouble() / subtotal.toDouble() * 100));
    // The percentages rule the values.
    definirTotal(v, "VL_ADICIONAL", parte(numero("PR_ADICIONAL"), base));
    if (!nfe)
        definirTotal(v, "VL_DESCONTO", parte(numero("PR_DESCONTO"), base));
    Currency total =
        subtotal + valor("VL_IPI") - valor("VL_DEVOLUCAO") + valor("VL_ADICIONAL") - valor("VL_DESCONTO") - valor("VL_VALE");
    // The credit is taken on the total before freight and ST are added.
    definirTotal(v, "VL_ICMS_CREDITO", parte(numero("PR_ICMS_CREDITO"), total).toDouble());
    if (campo("TP_FRETE").AsString() == u"1")
        total += valor("VL_FRETE");
    total += valor("VL_ICMS_ST");
    definirTotal(v, "VL_TOTAL", total);
}

ResultadoDocumento TdtmOvani::ConfirmarVenda(bool consignada)
{
    // The hook is set on every call so that it carries this call's `consignada`. Success clears
    // m_vendaNaoConfirmada, so DescartarVendaNaoConfirmada no longer removes the sale.
    Venda.AoConfirmar = [this, consignada] { confirmarVenda(consignada); };
    const ResultadoDocumento resultado = Venda.Confirmar();
    if (resultado.Feito())
        m_vendaNaoConfirmada = 0;
    return resultado;
}

ResultadoDocumento TdtmOvani::CancelarVenda()
{
    const ResultadoDocumento resultado = Venda.Cancelar();
    // The lists are read again because cancelled items freed their order lines.
    if (resultado.Feito())
        releituraPedidosVenda();
    return resultado;
}

QString TdtmOvani::RecusaCancelamentoVenda()
{
    // An NF-e on record is voided by its own cancellation event, and money
    // already received is not dropped with the instalments.
    if (!tblVendas.FieldByName(QStringLiteral("CD_NFE_PROTOCOLO")).AsString().trimmed().isEmpty())
        return QStringLiteral("Esta NOTA DE VENDA foi emitida como NF-e e só pode ser cancelada pelo "
                              "CANCELAMENTO DA NF-e.");
    if (VendaTemRecebimentoBaixado())
        return QStringLiteral("Esta NOTA DE VENDA tem recebimentos BAIXADOS e não pode ser CANCELADA.");
    // An empty text means the cancellation may go on.
    return {};
}

ResultadoDocumento TdtmOvani::ApagarVenda()
{
    const ResultadoDocumento resultado = Venda.Apagar();
    if (resultado.Feito())
        releituraPedidosVenda();
    return resultado;
}

ResultadoDocumento TdtmOvani::DuplicarVenda()
{
    return Venda.Duplicar();
}

// The first item stores a new sale (it takes the sale's key); a sale stored
// so and never confirmed is the one "Cancelar" removes.
void TdtmOvani::postarVendaAntesItem()
{
    // Only a sale being inserted is stored here; the Post gives it its key, and Edit keeps the
    // header editable for what follows.
    if (tblVendas.State() != DatasetState::Insert)
        return;
    tblVendas.Post();
    m_vendaNaoConfirmada = tblVendasID_VENDA.AsInteger();
    tblVendas.Edit();
}

ResultadoDocumento TdtmOvani::DescartarVendaNaoConfirmada()
{
    // The id is cleared whatever the outcome, so a second call returns Desistiu. Only a sale still
    // in edit under that same id is discarded.
    const bool descartar = m_vendaNaoConfirmada != 0 && tblVendas.State() == DatasetState::Edit
                           && tblVendasID_VENDA.AsInteger() == m_vendaNaoConfirmada;
    m_vendaNaoConfirmada = 0;
    if (!descartar)
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    const ResultadoDocumento resultado = Venda.Descartar();
    if (resultado.Feito())
        releituraPedidosVenda();
    return resultado;
}

// The order lists the windows show, after a sale freed its order lines.
void TdtmOvani::releituraPedidosVenda()
{
    // Only the lists a window has open are refreshed.
    for (Query *lista : {&tblPedidos, &tblPedidosProdutos, &tblVendasPedidos})
        if (lista->Active())
            lista->Refresh();
}

// Runs inside Venda.Confirmar. Every refusal comes before the client's purchase date, the
// warranties, the voucher and the apportioning are written. The status 'C' set here is what
// tblVendasBeforePost sees when ratearValorVenda posts the header.
void TdtmOvani::confirmarVenda(bool consignada)
{
    ConferirValoresVenda();
    Field &cliente = tblVendas.FieldByName(QStringLiteral("ID_CLIENTE"));
    if (consignada && cliente.AsInteger() == 0)
        RecusarDocumento(QStringLiteral("VENDAS CONSIGNADAS APENAS COM CLIENTE DEFINIDO."), QStringLiteral("edtCliente"));
    if (consignada)
        tblVendasTP_SITUACAO.SetAsString(QStringLiteral("C"));
    Field &entrega = tblVendas.FieldByName(QStringLiteral("DT_ENTREGA"));
    // A sale with no delivery date takes the sale date.
    if (entrega.IsNull())
        CopiarValor(entrega, tblVendas.FieldByName(QStringLiteral("DT_VENDA")));
    if (tblVendas.FieldByName(QStringLiteral("ID_ESTOQUE")).AsInteger() == 0)
        RecusarDocumento(QStringLiteral("ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O ESTOQUE"),
                         QStringLiteral("edtEstoque"));
    // Instalments launched before the sale changed would bill another
    // amount than the one sold (a consigned sale's go with its post).
    if (!consignada)
        conferirValorParcelasVenda();
    // Every item is checked before anything of the sale is written.
    Query produto(conexao());
    produto.SetSQL(QStringLiteral("SELECT CD_PRODUTO, TX_DESCRICAO, TP_SERIE, TP_GARANTIA, NR_GARANTIA "
                                  "FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"));
    // Walks every item and reopens the product query for it; an item whose product row is missing
    // is skipped by both passes.
    const auto cadaProduto = [this, &produto](const std::function<void()> &passo) {
        for (tblVendasProdutos.First(); !tblVendasProdutos.Eof(); tblVendasProdutos.Next()) {
            produto.Close();
            produto.ParamByName(QStringLiteral("ID"))
                .SetValue(tblVendasProdutos.FieldByName(QStringLiteral("ID_PRODUTO")).Value());
            produto.Open();
            if (!produto.IsEmpty())
                passo();
        }
    };
    cadaProduto([this, &produto] { conferirItemVenda(produto); });
    conferirParcelasVenda();

    // The client's last purchase.
    if (cliente.AsInteger() != 0) {
        Query compra(conexao());
        compra.SetSQL(QStringLiteral("UPDATE QSV_CLIENTES SET DT_COMPRA = :DT_COMPRA WHERE ID_CLIENTE = :ID"));
        compra.ParamByName(QStringLiteral("DT_COMPRA")).SetValue(tblVendas.FieldByName(QStringLiteral("DT_VENDA")).Value());
        compra.ParamByName(QStringLiteral("ID")).SetAsInteger(cliente.AsInteger());
        compra.ExecSQL();
    }
    // Warranties are recorded in a second pass, only after every item passed its checks.
    cadaProduto([this, &produto] {
        if (produto.FieldByName(QStringLiteral("TP_GARANTIA")).AsString() == u"S")
            registrarGarantia(produto);
    });
    BaixarValeDevolucaoVenda();
    // Posts the header, which runs tblVendasBeforePost, and then rewrites each item's share.
    ratearValorVenda();
}

// The instalments, when the sale has any, add up to what it receives (its
// total; in representation mode the representative's share), to a cent.
void TdtmOvani::conferirValorParcelasVenda()
{
    Query &parcelas = tblVendasRecebimentos;
    // A sale without instalments has nothing to check.
    if (!parcelas.Active() || parcelas.IsEmpty())
        return;
    LinhasDocumento linhas(parcelas);
    const Currency diferenca = linhas.Soma(parcelas.FieldByName(QStringLiteral("VL_DOCUMENTO"))) - ValorAReceberVenda();
    // The difference is compared in Currency's raw units: for example, three instalments of 333.33
    // against 1000.00 differ by 0.01 and pass, while 0.02 refuses the confirmation.
    if (std::llabs(diferenca.raw()) > Currency::fromDouble(0.01).raw())
        RecusarDocumento(QStringLiteral("Os RECEBIMENTOS não conferem com o total da venda: lance os recebimentos "
                                        "novamente."),
                         QStringLiteral("btnRecebimentos"));
}

// The instalments: a form that requires a registered client, the client's
// account as debit account, and their codes from the sale's.
void TdtmOvani::conferirParcelasVenda()
{
    Dataset &parcelas = tblVendasRecebimentos;
    const int cliente = tblVendas.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger();
    const QVariant conta = ContaAnalitica(conexao(), QStringLiteral("QSV_CLIENTES"), QStringLiteral("ID_CLIENTE"), cliente);
    Field *clientePadrao = tblPontosVenda.Active() ? tblPontosVenda.FindField(QStringLiteral("ID_CLIENTE")) : nullptr;
    // The point of sale's default client counts as no client at all.
    const bool semCliente = cliente == 0 || (clientePadrao && clientePadrao->AsInteger() == cliente);
    Query forma(conexao());
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        forma.Close();
        lerLinha(forma, QStringLiteral("SELECT TX_DESCRICAO, TP_CLIENTE FROM QSV_FORMASRECEBIMENTO "
                                       "WHERE ID_FORMARECEBIMENTO = :ID"),
                 parcelas.FieldByName(QStringLiteral("ID_FORMA_DEBITO")).Value());
        if (!forma.IsEmpty() && forma.FieldByName(QStringLiteral("TP_CLIENTE")).AsString() == u"S" && semCliente)
            RecusarDocumento(QStringLiteral("A forma de recebimento \"")
                             + forma.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString()
                             + QStringLiteral("\" requer a venda para um cliente cadastrado."));
        // Every instalment gets the client's analytic account as its debit account, when the
        // client has one.
        if (conta.isValid()) {
            parcelas.Edit();
            parcelas.FieldByName(QStringLiteral("ID_CONTA_DEBITO")).SetValue(conta);
            parcelas.Post();
        }
    }
    // A single instalment takes the sale code, for example "1234"; three take "1234-A", "1234-B"
    // and "1234-C".
    const int quantidade = parcelas.RecordCount();
    const QString codigo = tblVendasCD_VENDA.AsString();
    int numero = 0;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        parcelas.Edit();
        parcelas.FieldByName(QStringLiteral("CD_DEBITO"))
            .SetAsString(quantidade <= 1 ? codigo : codigo + u'-' + QChar(u'A' + numero));
        parcelas.Post();
        ++numero;
    }
}

// An item's stock, lot and serial number.
void TdtmOvani::conferirItemVenda(Dataset &produto)
{
    Dataset &item = tblVendasProdutos;
    Dataset &cfg = configuracao();
    const QString descricao = produto.FieldByName(QStringLiteral("CD_PRODUTO")).AsString() + QStringLiteral(" - ")
                              + produto.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
    // With TP_ESTOQUE_ZERADO 'S', stock at the sale's date in its stock of 0 or less refuses the
    // item.
    if (cfg.FieldByName(QStringLiteral("TP_ESTOQUE_ZERADO")).AsString() == u"S") {
        const double estoque = EstoqueData(item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger(),
                                           tblVendas.FieldByName(QStringLiteral("ID_ESTOQUE")).AsInteger(),
                                           TDateTime::fromQDateTime(tblVendas.FieldByName(QStringLiteral("DT_VENDA")).AsDateTime()),
                                           QString());
        if (estoque <= 0)
            RecusarDocumento(QStringLiteral("PRODUTO SEM ESTOQUE: \r\r") + descricao + QStringLiteral(" - Estoque: ")
                             + FloatToStr(estoque));
    }
    if (cfg.FieldByName(QStringLiteral("TP_VENDAS_LOTE")).AsString() == u"S"
        && item.FieldByName(QStringLiteral("CD_LOTE")).AsString().isEmpty())
        RecusarDocumento(QStringLiteral("PRODUTO LANÇADO NA VENDA SEM LOTE: \r\r") + descricao);
    Field &serie = item.FieldByName(QStringLiteral("CD_SERIE"));
    // A product that needs a serial number and has none opens the picker; an empty choice refuses
    // the confirmation.
    if (produto.FieldByName(QStringLiteral("TP_SERIE")).AsString() == u"S" && serie.AsString().isEmpty()) {
        const int idProduto = item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger();
        const QString escolhida = EscolherSerie(idProduto).trimmed();
        if (escolhida.isEmpty())
            RecusarDocumento(QStringLiteral("Não é possível confirmar uma venda com produtos sem número de série"));
        // Checked again here, inside the confirmation's transaction: another
        // workstation may have taken it since the picker listed it.
        if (!SeriesLivres(conexao(), idProduto).contains(escolhida))
            RecusarDocumento(QStringLiteral("O número de série ") + escolhida
                             + QStringLiteral(" já foi usado em outro pedido ou venda. Escolha outro número de série."));
        // The chosen serial number is written into the item before the next item is checked.
        item.Edit();
        serie.SetAsString(escolhida);
        item.Post();
    }
}

// The warranty row of the item's serial number: the one already there or a
// new one.
void TdtmOvani::registrarGarantia(Dataset &produto)
{
    const QString serie = tblVendasProdutos.FieldByName(QStringLiteral("CD_SERIE")).AsString();
    Query equipamento(conexao());
    equipamento.SetName(QStringLiteral("tblEquipamentosGarantia"));
    lerLinha(equipamento, QStringLiteral("SELECT * FROM ZNT_EQUIPAMENTOS WHERE CD_SERIE = :ID"), serie);
    RegrasDataset(equipamento).Id(QStringLiteral("ID_EQUIPAMENTO"), QStringLiteral("ZNT_EQUIPAMENTOS")).Carimbo();
    // When several rows share the serial number, the first one read is the one edited.
    if (equipamento.IsEmpty())
        equipamento.Append();
    else
        equipamento.Edit();
    Field &venda = tblVendas.FieldByName(QStringLiteral("DT_VENDA"));
    CopiarId(equipamento.FieldByName(QStringLiteral("ID_CLIENTE")), tblVendas.FieldByName(QStringLiteral("ID_CLIENTE")));
    CopiarValor(equipamento.FieldByName(QStringLiteral("TX_DESCRICAO")), produto.FieldByName(QStringLiteral("TX_DESCRICAO")));
    equipamento.FieldByName(QStringLiteral("CD_SERIE")).SetAsString(serie);
    CopiarValor(equipamento.FieldByName(QStringLiteral("DT_COMPRA")), venda);
    // The warranty runs from the sale date; for example, an NR_GARANTIA of 365 ends it 365 days
    // after the sale.
    equipamento.FieldByName(QStringLiteral("DT_GARANTIA"))
        .SetAsDateTime(venda.AsDateTime().addDays(produto.FieldByName(QStringLiteral("NR_GARANTIA")).AsInteger()));
    equipamento.Post();
}

// The sale's value spread over its items in proportion to their totals
// (the shares are not adjusted to add up).
void TdtmOvani::ratearValorVenda()
{
    Field &total = tblVendas.FieldByName(QStringLiteral("VL_TOTAL"));
    Field &valorVenda = tblVendas.FieldByName(QStringLiteral("VL_VENDA"));
    // A total of 0 or less stores a VL_VENDA of 0.
    valorVenda.SetAsCurrency(total.AsCurrency() > Currency() ? total.AsCurrency() : Currency());
    tblVendas.Post();
    tblVendas.Edit();
    const Currency subtotal = tblVendas.FieldByName(QStringLiteral("VL_SUBTOTAL")).AsCurrency();
    Dataset &itens = tblVendasProdutos;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const Currency totalItem = itens.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency();
        itens.Edit();
        // Example: a subtotal of 300.00, items of 100.00 and 200.00, and a VL_VENDA of 270.00 give
        // 90.00 and 180.00. Items with a total of 0 or less get 0.
        itens.FieldByName(QStringLiteral("VL_VENDA"))
            .SetAsCurrency(subtotal > Currency() && totalItem > Currency()
                               ? Arredondar(Currency::fromDouble(totalItem.toDouble() / subtotal.toDouble()
                                                                 * valorVenda.AsCurrency().toDouble()))
                               : Currency());
        itens.Post();
    }
}

// An item that came from an order leaves it pending again, and the order's
// status follows: the line found by the order line's id (a cancellation,
// which says what it did not find) or by this sale and the item's product
// (a delete). Read from the tables, whatever order datasets the window
// opened; a line is freed only while this sale holds it.
void TdtmOvani::liberarItemPedido(bool peloItemPedido)
{
    Dataset &item = tblVendasProdutos;
    const int pedido = item.FieldByName(QStringLiteral("ID_PEDIDO")).AsInteger();
    if (pedido == 0)
        return;
    // When the order itself is gone, only a cancellation reports it, and nothing is freed.
    if (!LerValor(conexao(), QStringLiteral("SELECT ID_PEDIDO FROM OVN_PEDIDOS WHERE ID_PEDIDO = :ID"), pedido)
             .isValid()) {
        if (peloItemPedido)
            Dialogs().ShowMessage(QStringLiteral("Pedido ID:") + QString::number(pedido) + FimInconsistencia);
        return;
    }
    Query linha(conexao());
    if (peloItemPedido) {
        const int itemPedido = item.FieldByName(QStringLiteral("ID_PEDIDO_ITEM")).AsInteger();
        lerLinhas(linha, QStringLiteral("SELECT ID_ITEM FROM OVN_PEDIDOS_PRODUTOS WHERE ID_PEDIDO = :PEDIDO "
                                        "AND ID_ITEM = :ITEM"),
                  {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("ITEM"), itemPedido}});
        if (linha.IsEmpty())
            Dialogs().ShowMessage(QStringLiteral("Item de Pedido ID:") + QString::number(itemPedido)
                                  + FimInconsistencia);
    } else {
        lerLinhas(linha, QStringLiteral("SELECT FIRST 1 ID_ITEM FROM OVN_PEDIDOS_PRODUTOS WHERE ID_PEDIDO = :PEDIDO "
                                        "AND ID_VENDA = :VENDA AND ID_PRODUTO = :PRODUTO ORDER BY ID_ITEM"),
                  {{QStringLiteral("PEDIDO"), pedido},
                   {QStringLiteral("VENDA"), tblVendasID_VENDA.AsInteger()},
                   {QStringLiteral("PRODUTO"), item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger()}});
    }
    // The line's ID_ITEM is the first column of either query.
    if (!linha.IsEmpty())
        LiberarLinhaPedidoVenda(pedido, linha.Fields().front()->AsInteger());
}

ResultadoDocumento TdtmOvani::LiberarClienteVenda(const QString &situacao)
{
    // Allowed: the default (empty) result.
    if (ClienteRestritoLiberado(situacao, DialogService::Kind::Information))
        return {};
    // Refused: the sale keeps the client; the focus goes back to it.
    Dialogs().Warning(MensagemClienteNaoAutorizado);
    return {ResultadoDocumento::Situacao::Recusado, MensagemClienteNaoAutorizado, QStringLiteral("edtCliente")};
}
