#include "data/vendas/CalculoItemVenda.h"

#include "core/FuncoesMoeda.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/udtmOvani.h"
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

namespace {

// What the sale item takes from its product: one read by its key of the
// columns the item needs (the product list may hold tens of thousands of
// rows).
void lerProdutoPrecoItem(Query &produto, int id)
{
    produto.SetSQL(QStringLiteral(
        "SELECT CD_PRODUTO, TX_DESCRICAO, CD_CLASSIFICACAO_FISCAL, NR_PESO_BRUTO, NR_PESO_LIQUIDO, "
        "VL_VENDA_A, VL_VENDA_B, VL_VENDA_C, VL_VENDA_D, VL_VENDA_E, VL_VENDA_F, "
        "TX_UNIDADE_ESTOQUE, TX_UNIDADE_EMBALAGEM, NR_QUANTIDADE_EMBALAGEM, TX_UNIDADE_COMPRA, NR_FATOR_COMPRA, "
        "TP_FATOR_COMPRA, NR_COMPRIMENTO, NR_LARGURA, NR_ALTURA, CD_CSOSN, CD_CST, CD_SITUACAO_TRIBUTARIA, PR_IPI_VENDA "
        "FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"));
    produto.ParamByName(QStringLiteral("ID")).SetValue(id);
    produto.Open();
}

// The sale's price table, "A" when it has none (the sale takes it).
QString tabelaPrecoItem()
{
    Field &tabela = dtmOvani()->tblVendas.FieldByName(QStringLiteral("TP_TABELA"));
    if (tabela.AsString().trimmed().isEmpty())
        tabela.SetAsString(QStringLiteral("A"));
    return tabela.AsString().trimmed();
}

// The product's price in the table; none in a table the product lacks.
Currency precoTabelaItem(const Dataset &produto, const QString &tabela)
{
    const Field *preco = produto.FindField(QStringLiteral("VL_VENDA_") + tabela);
    return preco ? preco->AsCurrency() : Currency();
}

UnidadesProduto unidadesDoProduto(const Dataset &produto)
{
    auto campo = [&produto](const char *nome) -> const Field & {
        return produto.FieldByName(QString::fromLatin1(nome));
    };
    return {campo("TX_UNIDADE_ESTOQUE").AsString().trimmed(), campo("TX_UNIDADE_EMBALAGEM").AsString().trimmed(),
            campo("NR_QUANTIDADE_EMBALAGEM").AsFloat(), campo("TX_UNIDADE_COMPRA").AsString().trimmed(),
            campo("NR_FATOR_COMPRA").AsFloat(), campo("TP_FATOR_COMPRA").AsString().trimmed()};
}

// The item's field, when the dataset lets it be written (the product's
// joined columns show the new product until the post reads them again).
void escreverSeGravavel(Dataset &item, const char *campo, const QVariant &valor)
{
    Field *destino = item.FindField(QString::fromLatin1(campo));
    if (destino && !destino->ReadOnly())
        destino->SetValue(valor);
}

} // namespace

void PrecoItemVendaAtual(bool nfComplementar)
{
    TdtmOvani &ovani = *dtmOvani();
    const QString tabela = tabelaPrecoItem();
    Dataset &item = ovani.tblVendasProdutos;
    Query produto(dtmSistema()->IBODatabase);
    lerProdutoPrecoItem(produto, item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    if (produto.IsEmpty())
        return;
    auto deProduto = [&produto](const char *nome) -> Field & { return produto.FieldByName(QString::fromLatin1(nome)); };
    auto doItem = [&item](const char *nome) -> Field & { return item.FieldByName(QString::fromLatin1(nome)); };
    // The table price as the product keeps it, to four decimals: only the
    // unit editor's prices of another unit are rounded to cents.
    doItem("VL_UNITARIO").SetAsCurrency(precoTabelaItem(produto, tabela));
    doItem("TX_UNIDADE").SetAsString(deProduto("TX_UNIDADE_ESTOQUE").AsString());
    for (const char *medida : {"NR_COMPRIMENTO", "NR_LARGURA", "NR_ALTURA"})
        doItem(medida).SetValue(deProduto(medida).Value());
    doItem("CD_CSOSN").SetValue(deProduto("CD_CSOSN").Value());
    doItem("CD_CST").SetValue(deProduto("CD_SITUACAO_TRIBUTARIA").Value());
    // The goods' origin is the first digit of the product's three-digit CST,
    // as a new item takes it: a product read by code never moves the
    // products list, whose current row gave the new item its codes.
    const QString cst = deProduto("CD_CST").AsString();
    if (cst.size() == 3)
        doItem("CD_ORIGEM").SetAsString(cst.left(1));
    escreverSeGravavel(item, "CD_PRODUTO", deProduto("CD_PRODUTO").Value());
    escreverSeGravavel(item, "TX_PRODUTO", deProduto("TX_DESCRICAO").Value());
    escreverSeGravavel(item, "CD_NCM", deProduto("CD_CLASSIFICACAO_FISCAL").Value());
    escreverSeGravavel(item, "NR_PESO_BRUTO", deProduto("NR_PESO_BRUTO").Value());
    escreverSeGravavel(item, "NR_PESO_LIQUIDO", deProduto("NR_PESO_LIQUIDO").Value());
    if (nfComplementar)
        return;
    doItem("PR_IPI").SetAsFloat(deProduto("PR_IPI_VENDA").AsFloat());
    Field &quantidade = doItem("NR_QUANTIDADE");
    if (quantidade.AsFloat() == 0)
        quantidade.SetAsFloat(1);
}

Currency PrecoPorUnidade(Currency preco, const QString &unidade, const UnidadesProduto &produto)
{
    const QString escolhida = unidade.trimmed();
    if (escolhida.isEmpty() || escolhida == produto.estoque)
        return Arredondar(preco);
    if (escolhida == produto.embalagem)
        return Arredondar(preco * produto.quantidadeEmbalagem);
    if (escolhida == produto.compra) {
        if (produto.tipoFator == u"/")
            return Arredondar(produto.fatorCompra == 0 ? preco : preco / produto.fatorCompra);
        return Arredondar(preco * produto.fatorCompra);
    }
    return Arredondar(preco);
}

QStringList UnidadesItemVendaAtual()
{
    Query produto(dtmSistema()->IBODatabase);
    lerProdutoPrecoItem(produto, dtmOvani()->tblVendasProdutos.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    if (produto.IsEmpty())
        return {};
    const UnidadesProduto unidades = unidadesDoProduto(produto);
    QStringList lista;
    for (const QString &unidade : {unidades.estoque, unidades.embalagem, unidades.compra})
        if (!unidade.isEmpty())
            lista << unidade;
    return lista;
}

void PrecoUnidadeItemVendaAtual()
{
    Dataset &item = dtmOvani()->tblVendasProdutos;
    Query produto(dtmSistema()->IBODatabase);
    lerProdutoPrecoItem(produto, item.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
    if (produto.IsEmpty())
        return;
    const Currency preco = precoTabelaItem(produto, tabelaPrecoItem());
    item.FieldByName(QStringLiteral("VL_UNITARIO"))
        .SetAsCurrency(PrecoPorUnidade(preco, item.FieldByName(QStringLiteral("TX_UNIDADE")).AsString(),
                                       unidadesDoProduto(produto)));
}

void CalcularItemVendaAtual()
{
    TdtmOvani &ovani = *dtmOvani();
    Dataset &item = ovani.tblVendasProdutos;
    CalcularItemVenda(item, RegrasItemVendaAtual());
    if (item.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat() != 0)
        ovani.SomarProdutos();
}

void LancarProdutoItemVenda(bool nfComplementar)
{
    PrecoItemVendaAtual(nfComplementar);
    CalcularItemVendaAtual();
}

namespace {

bool editandoIcmsEstado(const Dataset &dataset)
{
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
    const bool devolucao =
        localizarCalculoItem(ovani.tblCFOP, QStringLiteral("ID_CFOP"), venda.FieldByName(QStringLiteral("ID_CFOP")).AsInteger())
        && ovani.tblCFOP.FieldByName(QStringLiteral("TP_DEVOLUCAO")).AsString() == u"S";
    const bool aplica = cfg.FieldByName(QStringLiteral("TP_NFE_CRT")).AsString() == u"3"
        || (!produto.IsEmpty() && produto.FieldByName(QStringLiteral("TP_ICMS_VENDA")).AsString() == u"S")
        || (devolucao && !cliente.IsEmpty() && cliente.FieldByName(QStringLiteral("TP_NFE_CRT")).AsString() == u"3");
    if (!aplica)
        return;
    Query icms(conexao);
    lerIcmsEstado(icms, QStringLiteral("SELECT PR_ICMS FROM OVN_ICMS WHERE TX_ESTADO = :CHAVE"),
                  cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("TX_ESTADO")).AsString());
    item.FieldByName(QStringLiteral("PR_ICMS"))
        .SetAsFloat(icms.IsEmpty() ? cfg.FieldByName(QStringLiteral("PR_ICMS_VENDA")).AsFloat()
                                   : icms.FieldByName(QStringLiteral("PR_ICMS")).AsFloat());
}
