// The sales quote as a document: the item calculation (dimensions, losses,
// price bands, discount, IPI), the header sums and total, and the quote's
// user actions (approve, reject, cancel, delete), each in one transaction.

#include "data/comercial/udtmOvani.h"

#include "core/udtmSistema.h"
#include "data/documentos/ProdutoItemDocumento.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/documentos/ValoresItemDocumento.h"
#include "platform/ui/DialogService.h"

using namespace Qt::StringLiterals;

namespace OvaniOrcamentoDocumento {
namespace {

// The numbering key of quote codes, shared by the delete check and the give-back of the number
// after a delete, so both work on the same sequence.
const QString ChaveNumeracao = u"OVN_ORCAMENTOS"_s;

// The one product row a statement with the parameter :ID reads.
void lerProdutoOrcamento(Query &consulta, const QString &sql, int produto)
{
    // The statement is set anew at each call; AplicarFaixaPrecoOrcamento reads several rows
    // through it and walks them.
    consulta.SetSQL(sql);
    consulta.ParamByName(u"ID"_s).SetValue(produto);
    consulta.Open();
}

} // namespace
} // namespace OvaniOrcamentoDocumento

using namespace OvaniOrcamentoDocumento;

void TdtmOvani::prepararDocumentoOrcamento()
{
    Orcamento.Itens(tblOrcamentosProdutos, {&tblOrcamentosComponentes})
        .Chaves(u"ID_ORCAMENTO"_s, u"CD_ORCAMENTO"_s, u"ID_ITEM"_s)
        .Tabela(u"OVN_ORCAMENTOS"_s)
        .Totais([this](LinhasDocumento &itens) {
            // Sums over every item line its VL_TOTAL, and its IPI as that total times PR_IPI /
            // 100. Example: lines of 200 at 10% and 100 at 0% give subtotal 300 and IPI 20.
            // CalcularTotalOrcamento then runs with no field named, so the discount percent
            // governs.
            const Field &total = tblOrcamentosProdutos.FieldByName(u"VL_TOTAL"_s);
            const Field &ipi = tblOrcamentosProdutos.FieldByName(u"PR_IPI"_s);
            Currency subtotal, somaIpi;
            for (int linha = 0; linha < itens.Quantidade(); ++linha) {
                const Currency valor = itens.Valor(linha, total);
                subtotal += valor;
                somaIpi += valor * (itens.Numero(linha, ipi) / 100);
            }
            tblOrcamentos.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(subtotal);
            tblOrcamentos.FieldByName(u"VL_IPI"_s).SetAsCurrency(somaIpi);
            CalcularTotalOrcamento();
        })
        .SomenteLeitura({u"TP_SITUACAO"_s, u"VL_SUBTOTAL"_s, u"VL_IPI"_s, u"VL_TOTAL"_s})
        .Mensagens({u"O ORÇAMENTO DE VENDA deve ser confirmado antes do CANCELAMENTO"_s,
                    u"Todos os produtos lançados serão apagados. Confirma?"_s,
                    u"Não foi possível APAGAR completamente este ORÇAMENTO DE VENDA."_s, QString()});
    // Boxes marked true are editable; an edit in one calls CalcularTotalOrcamento with its field
    // name, which decides whether a percent or a value was typed.
    Orcamento.PainelTotais({{u"edtSubtotal"_s, u"VL_SUBTOTAL"_s, u"Subtotal"_s},
                            {u"edtDescontoPercentual"_s, u"PR_DESCONTO"_s, u"Desconto %"_s, true},
                            {u"edtDesconto"_s, u"VL_DESCONTO"_s, u"Desconto"_s, true},
                            {u"edtAdicionalPercentual"_s, u"PR_ADICIONAL"_s, u"Adicional %"_s, true},
                            {u"edtAdicional"_s, u"VL_ADICIONAL"_s, u"Adicional"_s, true},
                            {u"edtIPI"_s, u"VL_IPI"_s, u"IPI"_s},
                            {u"edtFrete"_s, u"VL_FRETE"_s, u"Frete"_s, true},
                            {u"edtTotal"_s, u"VL_TOTAL"_s, u"Total"_s}},
                           [this](const QString &campo) { CalcularTotalOrcamento(campo); });

    // What an item may hold, then its amounts worked out again at every post.
    RotularValoresItem(tblOrcamentosProdutos);
    // The two checks are added before the calculation rule, so an item's quantity and values are
    // checked ahead of its amounts being worked out at post.
    tblOrcamentosProdutos.AddBeforePostRule([](Dataset &item) { RecusarQuantidadeItem(item); });
    tblOrcamentosProdutos.AddBeforePostRule([](Dataset &item) { RecusarValoresItem(item); });
    tblOrcamentosProdutos.AddBeforePostRule([this](Dataset &) { CalcularProdutoOrcamento(); });
    // A product put on an item (by the code box or typed) brings its
    // defaults and components.
    tblOrcamentosProdutos.DeclareField(u"ID_PRODUTO"_s).OnChange = [this](Field &produto) {
        // Clearing the product does nothing, so the item keeps the price, unit and measures of the
        // product it had.
        if (!produto.IsNull())
            TrocarProdutoOrcamento();
    };

    Orcamento.AntesApagar = [this] {
        // A cancelled quote cannot be deleted, and only the quote holding the last number drawn
        // from ChaveNumeracao may be; any other can only be cancelled.
        if (tblOrcamentos.FieldByName(u"TP_SITUACAO"_s).AsString() == u"X")
            RecusarDocumento(u"Este ORÇAMENTO DE VENDA foi CANCELADO e não pode ser APAGADO."_s);
        if (!dtmSistema()->EhUltimoNumero(ChaveNumeracao, tblOrcamentos.FieldByName(u"CD_ORCAMENTO"_s).AsString()))
            RecusarDocumento(u"Este ORÇAMENTO DE VENDA não pode mais ser apagado, somente CANCELADO."_s);
    };
    // A product read by the code box: the price of the quote's table and the
    // stock unit, read again for an item already on the quote, then the
    // price of the band its quantity has grown into.
    Orcamento.AoLancarProduto = [this] {
        Dataset &item = tblOrcamentosProdutos;
        // The price column follows the quote's price table at this moment, so a quote on another
        // table reads another column.
        const QString preco = colunaPrecoOrcamento();
        Query produto(conexao());
        lerProdutoOrcamento(produto,
                            u"SELECT TX_UNIDADE_ESTOQUE, "_s + preco + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                            item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
        item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(produto.FieldByName(u"VL_VENDA"_s).AsCurrency());
        item.FieldByName(u"TX_UNIDADE"_s).SetAsString(produto.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString());
        // A zero price is kept and only warned about; the band lookup below can still replace it.
        if (produto.FieldByName(u"VL_VENDA"_s).AsCurrency() == Currency()) {
            Dialogs().Beep();
            Dialogs().Warning(u"Produto sem valor unitário cadastrado"_s);
        }
        // Bands come after the base price so a band covering the quantity overrides it, and the
        // item's amounts are worked out last from the final price.
        AplicarFaixaPrecoOrcamento();
        CalcularProdutoOrcamento();
    };
    // Given back only once the quote is gone for good.
    Orcamento.AposApagar = [](const QString &codigo) {
        // A failed give-back only shows an error; the delete itself stays done.
        if (!dtmSistema()->DevolverNumero(ChaveNumeracao, codigo))
            Dialogs().Error(u"Ocorreu um ERRO no CANCELAMENTO da numeração."_s);
    };
}

void TdtmOvani::AplicarClienteOrcamento()
{
    Dataset &orcamento = tblOrcamentos;
    // Outside editing, or with no client, the table stays as it is.
    if (!Orcamento.Editando() || orcamento.FieldByName(u"ID_CLIENTE"_s).IsNull())
        return;
    orcamento.FieldByName(u"TP_TABELA"_s)
        .SetAsString(tabelaPrecoCliente(orcamento.FieldByName(u"ID_CLIENTE"_s).AsInteger()));
}

ResultadoDocumento TdtmOvani::PrepararComponentesOrcamento()
{
    Dataset &componentes = tblOrcamentosComponentes;
    // A closed or empty component list is refused with a warning and nothing is moved; otherwise
    // the list is put on its first component.
    if (!componentes.Active() || componentes.IsEmpty()) {
        const QString recusa = u"Este produto não é formado por componentes."_s;
        Dialogs().Warning(recusa);
        return {ResultadoDocumento::Situacao::Recusado, recusa, QString()};
    }
    componentes.First();
    return {};
}

void TdtmOvani::TrocarProdutoOrcamento()
{
    Dataset &item = tblOrcamentosProdutos;
    const int idProduto = item.FieldByName(u"ID_PRODUTO"_s).AsInteger();
    Query produto(conexao());
    // Reads the new product's code, description, unit, measures, sale IPI and price in the quote's
    // table, then copies them onto the item.
    lerProdutoOrcamento(produto,
                        u"SELECT CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, NR_COMPRIMENTO, NR_LARGURA, NR_ALTURA, "
                        "PR_IPI_VENDA, "_s
                            + colunaPrecoOrcamento() + u" AS VL_VENDA FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s,
                        idProduto);
    MostrarProdutoItem(item, produto);
    item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(produto.FieldByName(u"VL_VENDA"_s).AsCurrency());
    item.FieldByName(u"TX_UNIDADE"_s).SetAsString(produto.FieldByName(u"TX_UNIDADE_ESTOQUE"_s).AsString());
    for (const QString &medida : {u"NR_COMPRIMENTO"_s, u"NR_LARGURA"_s, u"NR_ALTURA"_s})
        item.FieldByName(medida).SetAsFloat(produto.FieldByName(medida).AsFloat());
    item.FieldByName(u"PR_IPI"_s).SetAsFloat(produto.FieldByName(u"PR_IPI_VENDA"_s).AsFloat());
    // An item with no quantity starts at 1, so its first calculation gives a non-zero amount; a
    // quantity already typed is kept.
    if (item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() == 0)
        item.FieldByName(u"NR_QUANTIDADE"_s).SetAsFloat(1);

    Dataset &componentes = tblOrcamentosComponentes;
    // The previous product's components are deleted before the composite check, so a product
    // without a composition leaves the item with none.
    while (componentes.Active() && !componentes.IsEmpty())
        componentes.Delete();
    if (!ProdutoComposto(conexao(), idProduto))
        return;
    // For a composite product the item is posted, which also runs its checks and calculation, and
    // put back into edit, so the components are added under a stored ID_ITEM.
    item.Post();
    item.Edit();
    if (!componentes.Active())
        componentes.Open();
    AcrescentarComposicao(conexao(), componentes, item.FieldByName(u"ID_ITEM"_s).AsInteger(), idProduto);
}

QString TdtmOvani::colunaPrecoOrcamento()
{
    return ColunaPrecoTabela(tblOrcamentos.FieldByName(u"TP_TABELA"_s).AsString());
}

void TdtmOvani::CalcularProdutoOrcamento()
{
    Dataset &item = tblOrcamentosProdutos;
    const double comprimento = item.FieldByName(u"NR_COMPRIMENTO"_s).AsFloat();
    const double largura = item.FieldByName(u"NR_LARGURA"_s).AsFloat();
    const double altura = item.FieldByName(u"NR_ALTURA"_s).AsFloat();
    double fator = 1;
    // Measures count only when there is a length: the factor is length times width, times height
    // when height is positive; with no length, or a negative height, the factor stays 1.
    if (comprimento > 0) {
        double l = comprimento, w = largura, perdaComprimento = 0, perdaLargura = 0;
        // With losses on, the length grows by its percent and the width by the product's width
        // loss divided by 100. Example: length 2, width 1.5, length loss 10, width loss 5 give 2.2
        // × 1.55 = 3.41; price 10 and quantity 1 then give subtotal 34.10, and a 10% discount a
        // total of 30.69.
        if (item.FieldByName(u"TP_PERDA"_s).AsString() == u"S") {
            Query produto(conexao());
            lerProdutoOrcamento(produto,
                                u"SELECT PR_PERDA_COMPRIMENTO, NR_PERDA_LARGURA FROM OVN_PRODUTOS "
                                "WHERE ID_PRODUTO = :ID"_s,
                                item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
            perdaComprimento = produto.FieldByName(u"PR_PERDA_COMPRIMENTO"_s).AsFloat();
            perdaLargura = produto.FieldByName(u"NR_PERDA_LARGURA"_s).AsFloat() / 100;
            l = comprimento + comprimento * perdaComprimento / 100;
            w = largura + perdaLargura;
        }
        // The losses used are written back even when zero, so an item without losses shows none;
        // without a length these fields are left untouched.
        item.FieldByName(u"PR_PERDA_COMPRIMENTO"_s).SetAsFloat(perdaComprimento);
        item.FieldByName(u"NR_PERDA_LARGURA"_s).SetAsFloat(perdaLargura);
        if (altura == 0)
            fator = l * w;
        else if (altura > 0)
            fator = l * w * altura;
    }
    const Currency subtotal =
        item.FieldByName(u"VL_UNITARIO"_s).AsCurrency() * (item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat() * fator);
    const Currency total = subtotal - subtotal * (item.FieldByName(u"PR_DESCONTO"_s).AsFloat() / 100);
    item.FieldByName(u"VL_SUBTOTAL"_s).SetAsCurrency(subtotal);
    item.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(total);
    item.FieldByName(u"VL_IPI"_s).SetAsCurrency(total * (item.FieldByName(u"PR_IPI"_s).AsFloat() / 100));
    // Only a positive total brings the header sums up to date; a zero or negative item total
    // leaves them as they were.
    if (total > Currency())
        Orcamento.RecalcularTotais();
}

void TdtmOvani::AplicarFaixaPrecoOrcamento()
{
    Dataset &item = tblOrcamentosProdutos;
    const double quantidade = item.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
    Query faixas(conexao());
    lerProdutoOrcamento(faixas,
                        u"SELECT NR_MINIMO, NR_MAXIMO, "_s + colunaPrecoOrcamento()
                            + u" AS VL_VENDA FROM OVN_PRODUTOS_PRECOS WHERE ID_PRODUTO = :ID ORDER BY ID_PRECO"_s,
                        item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
    // Every band is checked in ID_PRECO order and each one whose inclusive range holds the
    // quantity overwrites the price, so the last matching band wins; with no match the price
    // stays. Example: bands 1–10 at 5 and 11–50 at 4, quantity 20, give 4.
    for (; !faixas.Eof(); faixas.Next())
        if (faixas.FieldByName(u"NR_MINIMO"_s).AsFloat() <= quantidade
            && quantidade <= faixas.FieldByName(u"NR_MAXIMO"_s).AsFloat())
            item.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(faixas.FieldByName(u"VL_VENDA"_s).AsCurrency());
}

void TdtmOvani::CalcularTotalOrcamento(const QString &campoAlterado)
{
    Dataset &o = tblOrcamentos;
    Field &subtotalCampo = o.FieldByName(u"VL_SUBTOTAL"_s);
    Field &percentualDesconto = o.FieldByName(u"PR_DESCONTO"_s);
    Field &valorDesconto = o.FieldByName(u"VL_DESCONTO"_s);
    Field &percentualAdicional = o.FieldByName(u"PR_ADICIONAL"_s);
    Field &valorAdicional = o.FieldByName(u"VL_ADICIONAL"_s);
    const Currency subtotal = subtotalCampo.AsCurrency();
    // A typed discount value becomes a percent of the subtotal, then that percent recomputes the
    // value below. Example: subtotal 200, discount 30 typed gives 15% and discount 30; with IPI 10
    // the total is 180, plus freight 20 when TP_FRETE is 'E'. A zero subtotal leaves the percent
    // as it was.
    if (campoAlterado == u"VL_DESCONTO" && subtotal > Currency())
        percentualDesconto.SetAsFloat(valorDesconto.AsCurrency().toDouble() / subtotal.toDouble() * 100);
    // An additional percent becomes its value on the subtotal, and a typed additional value
    // becomes its percent; the total below is made of subtotal, discount, IPI and the 'E' freight
    // only.
    if (campoAlterado == u"PR_ADICIONAL")
        valorAdicional.SetAsFloat((subtotal * (percentualAdicional.AsFloat() / 100)).toDouble());
    if (campoAlterado == u"VL_ADICIONAL" && subtotal > Currency())
        percentualAdicional.SetAsFloat(valorAdicional.AsFloat() / subtotal.toDouble() * 100);
    // The percent governs the discount.
    const Currency desconto = subtotal * (percentualDesconto.AsFloat() / 100);
    valorDesconto.SetAsCurrency(desconto);
    Currency total = subtotal - desconto + o.FieldByName(u"VL_IPI"_s).AsCurrency();
    if (o.FieldByName(u"TP_FRETE"_s).AsString() == u"E")
        total += o.FieldByName(u"VL_FRETE"_s).AsCurrency();
    o.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(total);
}

ResultadoDocumento TdtmOvani::MudarSituacaoOrcamento(const QString &situacao)
{
    return Orcamento.Executar([this, situacao] {
        // Edits only when not already editing, so a quote open for changes posts its pending
        // changes together with the new status, in one transaction.
        if (!Orcamento.Editando())
            tblOrcamentos.Edit();
        tblOrcamentos.FieldByName(u"TP_SITUACAO"_s).SetAsString(situacao);
        tblOrcamentos.Post();
    });
}

// A quote not being edited is cancelled by setting status 'X', which the delete check then
// refuses.
ResultadoDocumento TdtmOvani::CancelarOrcamento()
{
    if (Orcamento.Editando())
        return Orcamento.Cancelar(); // its refusal while editing
    return MudarSituacaoOrcamento(u"X"_s);
}

ResultadoDocumento TdtmOvani::ApagarOrcamento()
{
    return Orcamento.Apagar();
}

ResultadoDocumento TdtmOvani::AplicarTabelaOrcamento()
{
    Dataset &itens = tblOrcamentosProdutos;
    // With no items there is nothing to reprice and the result is empty; otherwise the user must
    // confirm.
    if (!itens.Active() || itens.IsEmpty())
        return {};
    if (!Dialogs().Question(u"Todos os valores dos produtos serão alterados para a tabela selecionada. Confirma?"_s))
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    // The column is taken before the transaction, from the table now on the quote.
    const QString coluna = colunaPrecoOrcamento();
    return Orcamento.Executar([&] { RepricarItens(conexao(), itens, coluna, false); });
}

ResultadoDocumento TdtmOvani::AtualizarComponentesOrcamento()
{
    Dataset &item = tblOrcamentosProdutos;
    return Orcamento.Executar([&] {
        // A pending component edit is posted first, so the composition is added with the component
        // list in browse state.
        tblOrcamentosComponentes.CheckBrowseMode();
        AcrescentarComposicao(conexao(), tblOrcamentosComponentes, item.FieldByName(u"ID_ITEM"_s).AsInteger(),
                              item.FieldByName(u"ID_PRODUTO"_s).AsInteger());
    });
}

ResultadoDocumento TdtmOvani::ApagarItemOrcamento()
{
    Dataset &item = tblOrcamentosProdutos;
    // No item, or the user saying no, both give Desistiu; otherwise the item and its components go
    // and the header sums are redone in one transaction.
    if (!item.Active() || item.IsEmpty() || !Dialogs().Question(u"Deseja apagar este registro?"_s))
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    return Orcamento.Executar([&] {
        ApagarItemComComponentes(item, tblOrcamentosComponentes);
        Orcamento.RecalcularTotais();
    });
}
