// Prices of a product: the price rounding of the settings, the six prices
// from the cost and the margins and back, and the defaults of a new product.

#include "data/comercial/udtmOvani.h"

#include "core/FuncoesMoeda.h"
#include "data/comercial/OvaniDatasets.h"

using namespace OvaniDatasets;

namespace OvaniPrecos {
namespace {

constexpr std::int64_t Unidade = Currency::Scale;     // 1,00
constexpr std::int64_t Decimo = Currency::Scale / 10; // 0,10

const char Tabelas[] = "ABCDEF";

// Whether the current product computes its prices, and is being edited.
bool calculaPrecos(Dataset &produtos, const Field &calculo)
{
    return calculo.AsString() == u"S"
           && (produtos.State() == DatasetState::Edit || produtos.State() == DatasetState::Insert);
}

} // namespace
} // namespace OvaniPrecos

using namespace OvaniPrecos;

Currency TdtmOvani::ArredondarPreco(Currency Valor)
{
    // In ten-thousandths: the whole part (towards zero), the fraction, its
    // first decimal digit and what lies beyond it.
    const std::int64_t valor = Valor.raw();
    const std::int64_t inteiro = valor / Unidade * Unidade;
    const std::int64_t fracao = valor - inteiro;
    const std::int64_t decimo = fracao / Decimo;
    const std::int64_t resto = fracao - decimo * Decimo;
    std::int64_t resultado = valor;
    configuracao();
    const QString modo = tblConfiguracaoTP_ARREDONDAMENTO.AsString();
    if (modo == u"1") // to the next 0,05 or 0,10
        resultado = resto >= Decimo / 2 ? inteiro + (decimo + 1) * Decimo : inteiro + decimo * Decimo + Decimo / 2;
    else if (modo == u"2") // to the next 0,10
        resultado = resto != 0 ? inteiro + (decimo + 1) * Decimo : valor;
    else if (modo == u"3") // to the next 0,50 or 1,00
        resultado = fracao < Unidade / 2 ? inteiro + Unidade / 2 : inteiro + Unidade;
    else if (modo == u"4") // to the next whole amount
        resultado = valor != inteiro ? inteiro + Unidade : valor;
    return Arredondar(Currency::fromRaw(resultado));
}

void TdtmOvani::CalcularPrecos()
{
    if (!calculaPrecos(tblProdutos, tblProdutosTP_CALCULO))
        return;
    const double custo = tblProdutosVL_CUSTO.AsCurrency().toDouble();
    for (const char *tabela = Tabelas; *tabela; ++tabela) {
        const double margem =
            tblProdutos.FieldByName(QStringLiteral("PR_MARGEM_") + QChar::fromLatin1(*tabela)).AsFloat();
        tblProdutos.FieldByName(QStringLiteral("VL_VENDA_") + QChar::fromLatin1(*tabela))
            .SetAsCurrency(ArredondarPreco(Currency::fromDouble(custo + custo * margem / 100)));
    }
}

void TdtmOvani::CalcularMargens()
{
    // A product without a cost has no margin: the margins stay as they are.
    if (!calculaPrecos(tblProdutos, tblProdutosTP_CALCULO) || tblProdutosVL_CUSTO.AsCurrency().isZero())
        return;
    const double custo = tblProdutosVL_CUSTO.AsCurrency().toDouble();
    for (const char *tabela = Tabelas; *tabela; ++tabela) {
        const double venda =
            tblProdutos.FieldByName(QStringLiteral("VL_VENDA_") + QChar::fromLatin1(*tabela)).AsCurrency().toDouble();
        tblProdutos.FieldByName(QStringLiteral("PR_MARGEM_") + QChar::fromLatin1(*tabela))
            .SetAsCurrency(ArredondarPreco(Currency::fromDouble((venda - custo) / (custo / 100))));
    }
}

void TdtmOvani::tblProdutosAfterInsert(Dataset &produto)
{
    // The fixed defaults and the id are the dataset's declared rules.
    CopiarId(produto.FieldByName(QStringLiteral("ID_TIPO")), tblTiposID_TIPO);
    Dataset &cfg = configuracao();
    CopiarValor(produto.FieldByName(QStringLiteral("CD_CSOSN")), cfg.FieldByName(QStringLiteral("CD_CSOSN")));
    CopiarValor(produto.FieldByName(QStringLiteral("CD_CLASSIFICACAO_FISCAL")),
                cfg.FieldByName(QStringLiteral("CD_CLASSIFICACAO_FISCAL")));
}
