/*
 * Computes a sale item's money fields, and gathers what that computation needs from the sale,
 * item, CFOP, seller and product rows current in the Ovani data module. CalcularItemVenda is plain
 * arithmetic over one item row and a RegrasItemVenda. RegrasItemVendaAtual builds those rules, and
 * PrecoItemVendaAtual fills price, unit, IPI rate and quantity from the product.
 * CalcularItemVendaAtual joins rules and arithmetic and refreshes the header sums, and
 * LancarProdutoItemVenda runs price before calculation so the calculation sees the new unit price.
 * IcmsEstadoItemVendaAtual writes only PR_ICMS, so VL_ICMS follows it on the next calculation.
 */
#include "data/CalculoItemVenda.h"

#include "core/FuncoesMoeda.h"
#include "core/udtmSistema.h"
#include "data/OvaniDatasets.h"
#include "data/udtmOvani.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

namespace {

// Percentual is in whole percent and the result goes through Arredondar: 5 % of 10.00 gives 0.50,
// and 100 gives the whole base.
Currency arredondadoPercentual(double percentual, Currency base)
{
    return Arredondar(base * (percentual / 100));
}

} // namespace

void CalcularItemVenda(Dataset &item, const RegrasItemVenda &regras)
{
    auto campo = [&item](const char *nome) -> Field & { return item.FieldByName(QString::fromLatin1(nome)); };

    // A length above zero makes the dimensions overwrite the typed quantity: 2 x 1.5 with no
    // height gives 3, and with height 0.5 gives 1.5. A zero length keeps the typed quantity.
    const double comprimento = campo("NR_COMPRIMENTO").AsFloat();
    if (comprimento > 0) {
        const double largura = campo("NR_LARGURA").AsFloat();
        const double altura = campo("NR_ALTURA").AsFloat();
        campo("NR_QUANTIDADE").SetAsFloat(altura > 0 ? comprimento * largura * altura : comprimento * largura);
    }
    // The CFOP zeroes the rates before any value is derived from them, so VL_ICMS below and any
    // later IPI value use the zeroed rate.
    if (!regras.cobraIpi)
        campo("PR_IPI").SetAsFloat(0);
    if (!regras.cobraIcms)
        campo("PR_ICMS").SetAsFloat(0);

    // Read after the dimension step, so a quantity derived from the dimensions is the one
    // multiplied.
    const double quantidade = campo("NR_QUANTIDADE").AsFloat();
    const Currency unitario = campo("VL_UNITARIO").AsCurrency();
    // The discount is taken per unit and rounded, then multiplied, so VL_DESCONTO is the
    // difference of two products: 3 x 3.33 at 10 % gives a unit discount of 0.33, a total of 9.00,
    // a subtotal of 9.99 and a discount of 0.99.
    const Currency subtotal = unitario * quantidade;
    campo("VL_SUBTOTAL").SetAsCurrency(subtotal);
    const Currency unitarioDesconto = unitario - arredondadoPercentual(campo("PR_DESCONTO").AsFloat(), unitario);
    campo("VL_UNITARIO_DESCONTO").SetAsCurrency(unitarioDesconto);
    Currency total = unitarioDesconto * quantidade;
    campo("VL_TOTAL").SetAsCurrency(total);
    campo("VL_DESCONTO").SetAsCurrency(subtotal - total);
    campo("VL_ICMS_BC").SetAsCurrency(total);
    campo("VL_ICMS").SetAsCurrency(arredondadoPercentual(campo("PR_ICMS").AsFloat(), total));
    // FCP-ST is charged on the part of the substitution base above the item total: with a base of
    // 120.00, a total of 100.00 and 2 %, it gives 0.40.
    campo("VL_FCP_ST").SetAsCurrency(
        arredondadoPercentual(campo("PR_FCP").AsFloat(), campo("VL_BASE_CALCULO_SUB").AsCurrency() - total));
    // After the ICMS: the addition stays out of its base.
    const double acrescimo = campo("PR_ACRESCIMO").AsFloat();
    if (acrescimo > 0) {
        // Only VL_TOTAL is rewritten; VL_DESCONTO, VL_ICMS_BC and VL_ICMS keep the figures from
        // before the addition.
        total = Arredondar(total * (acrescimo / 100) + total);
        campo("VL_TOTAL").SetAsCurrency(total);
    }
    // VL_IPI follows PR_IPI and the base: the item's calculated column.
    campo("VL_IPI_BC").SetAsCurrency(total);
    // A product rate of zero falls back to the seller's, so a product cannot force a zero
    // commission over a seller's rate.
    campo("PR_COMISSAO").SetAsFloat(regras.comissaoProduto != 0 ? regras.comissaoProduto : regras.comissaoVendedor);
}

namespace {

// The row of a small list whose key is `id`, made current; false when none.
bool localizarCalculoItem(Dataset &lista, const QString &chave, int id)
{
    // A zero key means no row is referenced; the list is then neither opened nor moved.
    if (id == 0)
        return false;
    if (!lista.Active())
        lista.Open();
    // Locate moves the current row, and callers read the found row's fields right after this
    // returns true.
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
    // Both taxes stay charged when the sale's CFOP is zero or not found in the list.
    TdtmOvani &ovani = *dtmOvani();
    Dataset &venda = ovani.tblVendas;
    Dataset &item = ovani.tblVendasProdutos;
    RegrasItemVenda regras;
    if (localizarCalculoItem(ovani.tblCFOP, QStringLiteral("ID_CFOP"), venda.FieldByName(QStringLiteral("ID_CFOP")).AsInteger())) {
        // Only "S" charges the tax; any other value turns it off.
        regras.cobraIpi = ovani.tblCFOP.FieldByName(QStringLiteral("TP_IPI")).AsString() == u"S";
        regras.cobraIcms = ovani.tblCFOP.FieldByName(QStringLiteral("TP_ICMS")).AsString() == u"S";
    }
    // Only the column the rules need: the whole product row costs more to
    // describe and read than the item's figures.
    const QString comissao = QStringLiteral("SELECT PR_COMISSAO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID");
    const int produto = item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger();
    regras.comissaoProduto = OvaniDatasets::LerValor(dtmSistema()->IBODatabase, comissao, produto).toDouble();
    if (localizarCalculoItem(ovani.tblVendedores, QStringLiteral("ID_VENDEDOR"),
                             venda.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger()))
        regras.comissaoVendedor = ovani.tblVendedores.FieldByName(QStringLiteral("PR_COMISSAO")).AsFloat();
    return regras;
}

void PrecoItemVendaAtual(bool nfComplementar)
{
    TdtmOvani &ovani = *dtmOvani();
    // A blank table is written back on the sale row itself, even when the product turns out not to
    // exist.
    Field &tabela = ovani.tblVendas.FieldByName(QStringLiteral("TP_TABELA"));
    if (tabela.AsString().trimmed().isEmpty())
        tabela.SetAsString(QStringLiteral("A"));
    Dataset &item = ovani.tblVendasProdutos;
    Query produto(dtmSistema()->IBODatabase);
    lerProdutoItem(produto, item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    // With no product, price, unit, IPI rate and quantity stay as they were.
    if (produto.IsEmpty())
        return;
    // The column name is built from the table letter: table "B" reads VL_VENDA_B.
    const Currency preco = produto.FieldByName(QStringLiteral("VL_VENDA_") + tabela.AsString().trimmed()).AsCurrency();
    item.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsCurrency(Arredondar(preco));
    item.FieldByName(QStringLiteral("TX_UNIDADE")).SetAsString(produto.FieldByName(QStringLiteral("TX_UNIDADE_ESTOQUE")).AsString());
    // A complementary note keeps the item's own IPI rate and quantity.
    if (nfComplementar)
        return;
    item.FieldByName(QStringLiteral("PR_IPI")).SetAsFloat(produto.FieldByName(QStringLiteral("PR_IPI_VENDA")).AsFloat());
    Field &quantidade = item.FieldByName(QStringLiteral("NR_QUANTIDADE"));
    // A zero quantity would give a zero total, and CalcularItemVendaAtual skips the header sums
    // for a zero total.
    if (quantidade.AsFloat() == 0)
        quantidade.SetAsFloat(1);
}

void CalcularItemVendaAtual()
{
    TdtmOvani &ovani = *dtmOvani();
    Dataset &item = ovani.tblVendasProdutos;
    // The rules are read again on each call, from whatever sale, CFOP and seller rows are current.
    CalcularItemVenda(item, RegrasItemVendaAtual());
    if (item.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat() != 0)
        ovani.SomarProdutos();
}

void LancarProdutoItemVenda(bool nfComplementar)
{
    // Price first: the calculation reads VL_UNITARIO and NR_QUANTIDADE as PrecoItemVendaAtual left
    // them.
    PrecoItemVendaAtual(nfComplementar);
    CalcularItemVendaAtual();
}

namespace {

bool editandoIcmsEstado(const Dataset &dataset)
{
    // Insert counts as editing; browse does not.
    return dataset.State() == DatasetState::Edit || dataset.State() == DatasetState::Insert;
}

// The one row of `sql` whose parameter :CHAVE is `chave`, open.
void lerIcmsEstado(Query &consulta, const QString &sql, const QVariant &chave)
{
    consulta.SetSQL(sql);
    consulta.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    consulta.Open();
}

} // namespace

void IcmsEstadoItemVendaAtual(bool nfComplementar)
{
    TdtmOvani &ovani = *dtmOvani();
    Dataset &venda = ovani.tblVendas;
    Dataset &item = ovani.tblVendasProdutos;
    // Outside edit or insert nothing is read or written.
    if (nfComplementar || !editandoIcmsEstado(venda) || !editandoIcmsEstado(item))
        return;
    Query &cfg = ovani.tblConfiguracao;
    if (!cfg.Active())
        cfg.Open();
    Connection &conexao = dtmSistema()->IBODatabase;
    Query produto(conexao);
    lerProdutoItem(produto, item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    Query cliente(conexao);
    lerIcmsEstado(cliente, QStringLiteral("SELECT TX_ESTADO, TP_NFE_CRT FROM QSV_CLIENTES WHERE ID_CLIENTE = :CHAVE"),
                  venda.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger());
    // A return needs the CFOP both found and marked TP_DEVOLUCAO "S"; a zero or unknown CFOP is
    // never a return.
    const bool devolucao =
        localizarCalculoItem(ovani.tblCFOP, QStringLiteral("ID_CFOP"), venda.FieldByName(QStringLiteral("ID_CFOP")).AsInteger())
        && ovani.tblCFOP.FieldByName(QStringLiteral("TP_DEVOLUCAO")).AsString() == u"S";
    // The company's regime in the settings decides first; the product flag and the returned
    // client's regime are each enough on their own.
    const bool aplica = cfg.FieldByName(QStringLiteral("TP_NFE_CRT")).AsString() == u"3"
        || (!produto.IsEmpty() && produto.FieldByName(QStringLiteral("TP_ICMS_VENDA")).AsString() == u"S")
        || (devolucao && !cliente.IsEmpty() && cliente.FieldByName(QStringLiteral("TP_NFE_CRT")).AsString() == u"3");
    if (!aplica)
        return;
    Query icms(conexao);
    lerIcmsEstado(icms, QStringLiteral("SELECT PR_ICMS FROM OVN_ICMS WHERE TX_ESTADO = :CHAVE"),
                  cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("TX_ESTADO")).AsString());
    // The rate is written only here, after every condition passed.
    item.FieldByName(QStringLiteral("PR_ICMS"))
        .SetAsFloat(icms.IsEmpty() ? cfg.FieldByName(QStringLiteral("PR_ICMS_VENDA")).AsFloat()
                                   : icms.FieldByName(QStringLiteral("PR_ICMS")).AsFloat());
}
