#include "data/CalculoItemVenda.h"

#include "core/FuncoesMoeda.h"
#include "core/udtmSistema.h"
#include "data/udtmOvani.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

namespace {

Currency arredondadoPercentual(double percentual, Currency base)
{
    return Arredondar(base * (percentual / 100));
}

} // namespace

void CalcularItemVenda(Dataset &item, const RegrasItemVenda &regras)
{
    auto campo = [&item](const char *nome) -> Field & { return item.FieldByName(QString::fromLatin1(nome)); };

    const double comprimento = campo("NR_COMPRIMENTO").AsFloat();
    if (comprimento > 0) {
        const double largura = campo("NR_LARGURA").AsFloat();
        const double altura = campo("NR_ALTURA").AsFloat();
        campo("NR_QUANTIDADE").SetAsFloat(altura > 0 ? comprimento * largura * altura : comprimento * largura);
    }
    if (!regras.cobraIpi)
        campo("PR_IPI").SetAsFloat(0);
    if (!regras.cobraIcms)
        campo("PR_ICMS").SetAsFloat(0);

    const double quantidade = campo("NR_QUANTIDADE").AsFloat();
    const Currency unitario = campo("VL_UNITARIO").AsCurrency();
    const Currency subtotal = unitario * quantidade;
    campo("VL_SUBTOTAL").SetAsCurrency(subtotal);
    const Currency unitarioDesconto = unitario - arredondadoPercentual(campo("PR_DESCONTO").AsFloat(), unitario);
    campo("VL_UNITARIO_DESCONTO").SetAsCurrency(unitarioDesconto);
    Currency total = unitarioDesconto * quantidade;
    campo("VL_TOTAL").SetAsCurrency(total);
    campo("VL_DESCONTO").SetAsCurrency(subtotal - total);
    campo("VL_ICMS_BC").SetAsCurrency(total);
    campo("VL_ICMS").SetAsCurrency(arredondadoPercentual(campo("PR_ICMS").AsFloat(), total));
    campo("VL_FCP_ST").SetAsCurrency(
        arredondadoPercentual(campo("PR_FCP").AsFloat(), campo("VL_BASE_CALCULO_SUB").AsCurrency() - total));
    // After the ICMS: the addition stays out of its base.
    const double acrescimo = campo("PR_ACRESCIMO").AsFloat();
    if (acrescimo > 0) {
        total = Arredondar(total * (acrescimo / 100) + total);
        campo("VL_TOTAL").SetAsCurrency(total);
    }
    // VL_IPI follows PR_IPI and the base: the item's calculated column.
    campo("VL_IPI_BC").SetAsCurrency(total);
    campo("PR_COMISSAO").SetAsFloat(regras.comissaoProduto != 0 ? regras.comissaoProduto : regras.comissaoVendedor);
}

namespace {

// The row of a small list whose key is `id`, made current; false when none.
bool localizarCalculoItem(Dataset &lista, const QString &chave, int id)
{
    if (id == 0)
        return false;
    if (!lista.Active())
        lista.Open();
    return lista.Locate(chave, id);
}

// The item's product read by its key (the product list may hold tens of
// thousands of rows: no walk over it per item); empty when none.
void lerProdutoItem(Query &produto, int id)
{
    produto.SetSQL(QStringLiteral("SELECT * FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"));
    produto.ParamByName(QStringLiteral("ID")).SetValue(id);
    produto.Open();
}

} // namespace

RegrasItemVenda RegrasItemVendaAtual()
{
    TdtmOvani &ovani = *dtmOvani();
    Dataset &venda = ovani.tblVendas;
    Dataset &item = ovani.tblVendasProdutos;
    RegrasItemVenda regras;
    if (localizarCalculoItem(ovani.tblCFOP, QStringLiteral("ID_CFOP"), venda.FieldByName(QStringLiteral("ID_CFOP")).AsInteger())) {
        regras.cobraIpi = ovani.tblCFOP.FieldByName(QStringLiteral("TP_IPI")).AsString() == u"S";
        regras.cobraIcms = ovani.tblCFOP.FieldByName(QStringLiteral("TP_ICMS")).AsString() == u"S";
    }
    Query produto(dtmSistema()->IBODatabase);
    lerProdutoItem(produto, item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    if (!produto.IsEmpty())
        regras.comissaoProduto = produto.FieldByName(QStringLiteral("PR_COMISSAO")).AsFloat();
    if (localizarCalculoItem(ovani.tblVendedores, QStringLiteral("ID_VENDEDOR"),
                             venda.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger()))
        regras.comissaoVendedor = ovani.tblVendedores.FieldByName(QStringLiteral("PR_COMISSAO")).AsFloat();
    return regras;
}

void PrecoItemVendaAtual()
{
    TdtmOvani &ovani = *dtmOvani();
    Field &tabela = ovani.tblVendas.FieldByName(QStringLiteral("TP_TABELA"));
    if (tabela.AsString().trimmed().isEmpty())
        tabela.SetAsString(QStringLiteral("A"));
    Dataset &item = ovani.tblVendasProdutos;
    Query produto(dtmSistema()->IBODatabase);
    lerProdutoItem(produto, item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    if (produto.IsEmpty())
        return;
    const Currency preco = produto.FieldByName(QStringLiteral("VL_VENDA_") + tabela.AsString().trimmed()).AsCurrency();
    item.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsCurrency(Arredondar(preco));
    item.FieldByName(QStringLiteral("TX_UNIDADE")).SetAsString(produto.FieldByName(QStringLiteral("TX_UNIDADE_ESTOQUE")).AsString());
}
