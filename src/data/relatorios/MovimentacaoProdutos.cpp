// The product movement sheet: the product rows, the sales of the period in
// one statement (totals, price tables, returns), then one summing statement
// per other kind of movement. The stock of every product at its date comes
// from the stock routine for all but the period's documents, and from those
// same summing statements for the period's documents (a column of their
// own): each document of the period is read once, for both.

#include "data/relatorios/MovimentacaoProdutos.h"

#include "data/estoque/VendasNoEstoque.h"
#include "data/relatorios/ConsultaRelatorio.h"
#include "data/relatorios/EstoquesData.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

namespace {

using Linhas = std::vector<LinhaMovimentoProduto>;

QDate dataOuVazia(const QDate &data)
{
    return data.isValid() ? data : ConsultaRelatorio::DataVazia();
}

class CalculoMovimentacao {
public:
    CalculoMovimentacao(Connection &conexao, const FiltroMovimentacaoProdutos &filtro, const PassoMovimentacao &passo)
        : m_consulta(conexao), m_filtro(filtro), m_passo(passo)
    {
    }

    Linhas calcular();

private:
    void produtos();
    // The statement summed per product: every row found updates the
    // product's row (products outside the product list are dropped).
    // Every summing statement reads the documents of the period first and
    // then their items (an outer join fixes that order: grouped by product,
    // an inner join lets the server walk all the items of the table in
    // product order instead).
    template <class Aplicar> void somar(const ConsultaRelatorio &sql, Aplicar aplicar);
    // " SELECT ID_PRODUTO, SUM(valor), SUM(quantidade) FROM documento, itens
    // WHERE join AND data in the period AND situação", with the stock places.
    ConsultaRelatorio documentos(const QString &documento, const QString &itens, const QString &chave,
                                 const QString &data, const QString &colunaLugar, const QString &quantidade,
                                 const QString &juncao) const;
    // ", SUM(...) AS NR_ESTOQUE": the stock quantity of the items whose
    // document lies in its place's stock span (the place's start to the
    // stock date) and, for sales, that count in the stock at that date;
    // NULL without stock.
    QString colunaEstoque(ConsultaRelatorio &sql, const QString &data, const QString &lugar,
                          const QString &quantidade, bool venda = false) const;
    // The sales of the period in one statement, per product and price table
    // (fewer sums per item than a column per table): the sales with a value
    // (gross, net, quantity), the sales of the table and the returns (items
    // of issued sales with a negative quantity).
    ConsultaRelatorio vendas() const;
    // The vouchers received and the discounts given in the period's issued
    // sales, both in one pass.
    std::array<Currency, 2> valesDescontos();
    void pontos(ConsultaRelatorio &sql, const QString &coluna) const;
    void excluirSemMovimento();

    // How the period's documents take part in the stock (see estoqueDoPeriodo).
    enum class EstoqueDoPeriodo { Nenhum, Todo, Parte };
    EstoqueDoPeriodo estoqueDoPeriodo() const;

    Query m_consulta;
    const FiltroMovimentacaoProdutos &m_filtro;
    const PassoMovimentacao &m_passo;
    Linhas m_linhas;
    QHash<int, std::size_t> m_indice;
    InicioEstoques m_inicios;
    EstoqueDoPeriodo m_estoqueDoPeriodo = EstoqueDoPeriodo::Nenhum;
};

// Where the stock's spans (each place's start to the stock date) cover the
// whole period, every document of the period counts in the stock, and the
// sums need no date test per item (Todo); otherwise they test each item's
// date (Parte). Without a place there is no stock to sum (Nenhum).
CalculoMovimentacao::EstoqueDoPeriodo CalculoMovimentacao::estoqueDoPeriodo() const
{
    if (m_inicios.empty())
        return EstoqueDoPeriodo::Nenhum;
    const QDate inicio = dataOuVazia(m_filtro.inicio);
    const QDate fim = dataOuVazia(m_filtro.fim);
    const bool todo = m_filtro.dataEstoque.isValid() && m_filtro.dataEstoque >= fim
        && std::all_of(m_inicios.cbegin(), m_inicios.cend(),
                       [&](const InicioEstoque &lugar) { return lugar.dia <= inicio; });
    return todo ? EstoqueDoPeriodo::Todo : EstoqueDoPeriodo::Parte;
}

void CalculoMovimentacao::pontos(ConsultaRelatorio &sql, const QString &coluna) const
{
    if (m_filtro.estoques)
        sql.UmDe(coluna, *m_filtro.estoques);
}


void CalculoMovimentacao::produtos()
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_PRODUTOS.ID_PRODUTO, OVN_PRODUTOS.CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO,"
        " OVN_PRODUTOS.TX_UNIDADE_ESTOQUE, OVN_PRODUTOS.VL_CUSTO, OVN_PRODUTOS.VL_VENDA_A, OVN_PRODUTOS.VL_VENDA_B,"
        " OVN_PRODUTOS.VL_VENDA_C, OVN_PRODUTOS.VL_VENDA_D, OVN_PRODUTOS.VL_VENDA_E, OVN_PRODUTOS.VL_VENDA_F,"
        " OVN_CLASSES.ID_CLASSE, OVN_CLASSES.TX_DESCRICAO AS TX_CLASSE FROM OVN_PRODUTOS"
        " LEFT OUTER JOIN OVN_CLASSES ON (OVN_PRODUTOS.ID_CLASSE = OVN_CLASSES.ID_CLASSE) WHERE 1=1 "));
    if (m_filtro.somenteAtivos)
        sql.Texto(QStringLiteral(" AND OVN_PRODUTOS.TP_SITUACAO = 'A' "));
    if (m_filtro.classes)
        sql.EmLista(QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), *m_filtro.classes);
    if (m_filtro.grupos)
        sql.EmLista(QStringLiteral("OVN_PRODUTOS.ID_GRUPO"), *m_filtro.grupos);
    sql.Texto(m_filtro.porDescricao ? QStringLiteral(" ORDER BY OVN_CLASSES.TX_DESCRICAO, OVN_PRODUTOS.TX_DESCRICAO ")
                                    : QStringLiteral(" ORDER BY OVN_CLASSES.TX_DESCRICAO, OVN_PRODUTOS.CD_PRODUTO "));
    sql.Aplicar(m_consulta);
    m_consulta.Open();
    struct Produto {
        LinhaMovimentoProduto linha;
        std::array<Currency, LinhaMovimentoProduto::Tabelas> precos;
    };
    // Read whole first: the stock statements run on the same query object.
    std::vector<Produto> lidos;
    for (; !m_consulta.Eof(); m_consulta.Next()) {
        Produto produto;
        LinhaMovimentoProduto &linha = produto.linha;
        linha.idProduto = m_consulta.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger();
        linha.codigo = m_consulta.FieldByName(QStringLiteral("CD_PRODUTO")).AsString();
        linha.descricao = m_consulta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
        linha.unidade = m_consulta.FieldByName(QStringLiteral("TX_UNIDADE_ESTOQUE")).AsString();
        linha.custo = m_consulta.FieldByName(QStringLiteral("VL_CUSTO")).AsCurrency();
        linha.idClasse = m_consulta.FieldByName(QStringLiteral("ID_CLASSE")).Value();
        linha.classe = m_consulta.FieldByName(QStringLiteral("TX_CLASSE")).AsString();
        for (int tabela = 0; tabela < LinhaMovimentoProduto::Tabelas; ++tabela)
            produto.precos[tabela] =
                m_consulta.FieldByName(QStringLiteral("VL_VENDA_") + QChar(u'A' + tabela)).AsCurrency();
        lidos.push_back(produto);
    }
    m_consulta.Close();
    // Every product's stock at once: one pass over each place's movements
    // since its inventory, whatever the number of products, but for the
    // documents of the period, which the sums add.
    if (m_filtro.calcularEstoque) {
        m_inicios = IniciosEstoquesNaData(m_consulta.connection(), m_filtro.dataEstoque, m_filtro.estoques);
        m_estoqueDoPeriodo = estoqueDoPeriodo();
    }
    const EstoquesProdutos estoques = m_filtro.calcularEstoque
        ? EstoquesNaData(m_consulta.connection(), m_filtro.dataEstoque, m_inicios,
                         [this] { m_passo(QStringLiteral("Calculando o estoque dos produtos...")); },
                         PeriodoDocumentos{dataOuVazia(m_filtro.inicio), dataOuVazia(m_filtro.fim)})
        : EstoquesProdutos();
    const int tabela = m_filtro.tabela.unicode() - u'A';
    for (std::size_t i = 0; i < lidos.size(); ++i) {
        LinhaMovimentoProduto &linha = lidos[i].linha;
        linha.estoque = estoques.value(linha.idProduto);
        if (tabela >= 0 && tabela < LinhaMovimentoProduto::Tabelas)
            linha.unitario = lidos[i].precos[tabela];
        m_indice.insert(linha.idProduto, m_linhas.size());
        m_linhas.push_back(linha);
        m_passo(QStringLiteral("Calculando Movimentação: %1%")
                    .arg(QString::number(double(i + 1) / double(lidos.size()) * 100.0, 'f', 2)));
    }
}

template <class Aplicar> void CalculoMovimentacao::somar(const ConsultaRelatorio &sql, Aplicar aplicar)
{
    sql.Aplicar(m_consulta);
    for (m_consulta.Open(); !m_consulta.Eof(); m_consulta.Next()) {
        const auto achado = m_indice.constFind(m_consulta.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger());
        if (achado == m_indice.cend())
            continue;
        LinhaMovimentoProduto &linha = m_linhas[*achado];
        linha.estoque += m_consulta.FieldByName(QStringLiteral("NR_ESTOQUE")).AsFloat();
        aplicar(linha, m_consulta.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency(),
                m_consulta.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat(), m_consulta);
    }
    m_consulta.Close();
}

ConsultaRelatorio CalculoMovimentacao::vendas() const
{
    ConsultaRelatorio sql;
    sql.Texto(
        QStringLiteral(" SELECT OVN_VENDAS_PRODUTOS.ID_PRODUTO,"
                       " SUM(CASE WHEN OVN_VENDAS_PRODUTOS.VL_TOTAL > 0 THEN OVN_VENDAS_PRODUTOS.VL_TOTAL END) AS VL_TOTAL,"
                       " SUM(CASE WHEN OVN_VENDAS_PRODUTOS.VL_TOTAL > 0 THEN OVN_VENDAS_PRODUTOS.VL_VENDA END) AS VL_LIQUIDO,"
                       " SUM(CASE WHEN OVN_VENDAS_PRODUTOS.VL_TOTAL > 0 THEN OVN_VENDAS_PRODUTOS.NR_QUANTIDADE END)"
                       " AS NR_QUANTIDADE, OVN_VENDAS.TP_TABELA, SUM(OVN_VENDAS_PRODUTOS.VL_VENDA) AS VL_TABELA,"
                       " SUM(OVN_VENDAS_PRODUTOS.NR_QUANTIDADE) AS NR_TABELA,"
                       " SUM(CASE WHEN OVN_VENDAS_PRODUTOS.NR_QUANTIDADE < 0 AND OVN_VENDAS.TP_SITUACAO = 'E'"
                       " THEN OVN_VENDAS_PRODUTOS.VL_TOTAL END) AS VL_DEVOLUCOES,"
                       " SUM(CASE WHEN OVN_VENDAS_PRODUTOS.NR_QUANTIDADE < 0 AND OVN_VENDAS.TP_SITUACAO = 'E'"
                       " THEN OVN_VENDAS_PRODUTOS.NR_QUANTIDADE END) AS NR_DEVOLUCOES"));
    sql.Texto(colunaEstoque(sql, QStringLiteral("OVN_VENDAS.DT_VENDA"), QStringLiteral("OVN_VENDAS.ID_ESTOQUE"),
                            QuantidadeEstoqueVenda(QStringLiteral("OVN_VENDAS_PRODUTOS")), true));
    sql.Texto(QStringLiteral(" FROM OVN_VENDAS LEFT JOIN OVN_VENDAS_PRODUTOS"
                             " ON OVN_VENDAS_PRODUTOS.ID_VENDA = OVN_VENDAS.ID_VENDA WHERE OVN_VENDAS.TP_SITUACAO <> 'X' "));
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), m_filtro.inicio, m_filtro.fim);
    pontos(sql, QStringLiteral("OVN_VENDAS.ID_ESTOQUE"));
    sql.Texto(QStringLiteral(" GROUP BY OVN_VENDAS_PRODUTOS.ID_PRODUTO, OVN_VENDAS.TP_TABELA "));
    return sql;
}

std::array<Currency, 2> CalculoMovimentacao::valesDescontos()
{
    ConsultaRelatorio sql(QStringLiteral(" SELECT SUM(OVN_VENDAS.VL_VALE), SUM(OVN_VENDAS.VL_DESCONTO) FROM OVN_VENDAS"
                                         " WHERE OVN_VENDAS.TP_SITUACAO = 'E' "));
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), m_filtro.inicio, m_filtro.fim);
    pontos(sql, QStringLiteral("OVN_VENDAS.ID_ESTOQUE"));
    sql.Aplicar(m_consulta);
    m_consulta.Open();
    std::array<Currency, 2> somas;
    for (std::size_t coluna = 0; !m_consulta.Eof() && coluna < somas.size(); ++coluna)
        somas[coluna] = m_consulta.Fields().at(coluna)->AsCurrency();
    m_consulta.Close();
    return somas;
}

QString CalculoMovimentacao::colunaEstoque(ConsultaRelatorio &sql, const QString &data, const QString &lugar,
                                           const QString &quantidade, bool venda) const
{
    if (!m_filtro.calcularEstoque || m_estoqueDoPeriodo == EstoqueDoPeriodo::Nenhum)
        return QStringLiteral(", CAST(NULL AS DOUBLE PRECISION) AS NR_ESTOQUE");
    if (m_estoqueDoPeriodo == EstoqueDoPeriodo::Todo)
        return venda ? QStringLiteral(", SUM(CASE WHEN %1 THEN %2 END) AS NR_ESTOQUE")
                           .arg(CondicaoVendaNoEstoque(QStringLiteral("OVN_VENDAS"), sql.Parametro(m_filtro.dataEstoque)),
                                quantidade)
                     : QStringLiteral(", SUM(%1) AS NR_ESTOQUE").arg(quantidade);
    QString inicios;
    for (const InicioEstoque &inicio : m_inicios)
        inicios += QStringLiteral(" WHEN %1 THEN CAST(%2 AS DATE)")
                       .arg(sql.Parametro(inicio.estoque), sql.Parametro(inicio.dia));
    const QString dataEstoque = sql.Parametro(m_filtro.dataEstoque);
    const QString contaVenda =
        venda ? QStringLiteral(" AND ") + CondicaoVendaNoEstoque(QStringLiteral("OVN_VENDAS"), dataEstoque) : QString();
    return QStringLiteral(", SUM(CASE WHEN %1 <= %2 AND %1 >= CASE %3%4 END%5 THEN %6 END) AS NR_ESTOQUE")
        .arg(data, dataEstoque, lugar, inicios, contaVenda, quantidade);
}

ConsultaRelatorio CalculoMovimentacao::documentos(const QString &documento, const QString &itens, const QString &chave,
                                                  const QString &data, const QString &colunaLugar,
                                                  const QString &quantidade, const QString &juncao) const
{
    ConsultaRelatorio sql;
    sql.Texto(QStringLiteral(" SELECT %1.ID_PRODUTO, SUM(%1.VL_TOTAL) AS VL_TOTAL, SUM(%1.NR_QUANTIDADE) AS NR_QUANTIDADE")
                  .arg(itens));
    sql.Texto(colunaEstoque(sql, documento + u'.' + data, documento + u'.' + colunaLugar, quantidade));
    sql.Texto(QStringLiteral(" FROM %1 LEFT JOIN %2 ON %2.%3 = %1.%3%4 WHERE %1.TP_SITUACAO <> 'X' ")
                  .arg(documento, itens, chave, juncao));
    sql.Periodo(documento + u'.' + data, m_filtro.inicio, m_filtro.fim);
    pontos(sql, documento + u'.' + colunaLugar);
    sql.Texto(QStringLiteral(" GROUP BY %1.ID_PRODUTO ").arg(itens));
    return sql;
}

void CalculoMovimentacao::excluirSemMovimento()
{
    Linhas mantidas;
    for (LinhaMovimentoProduto &linha : m_linhas) {
        const bool parado = linha.estoque == 0 && linha.vendas == 0 && linha.entradas == 0 && linha.saidas == 0
            && linha.devolucoes == 0 && linha.transfEntradas == 0 && linha.transfSaidas == 0
            && linha.valorDevolucoes.isZero();
        if (!parado || !m_filtro.somenteVendidos)
            mantidas.push_back(linha);
    }
    m_linhas = std::move(mantidas);
}

Linhas CalculoMovimentacao::calcular()
{
    produtos();
    m_passo(QStringLiteral("Pesquisando os produtos vendidos no período..."));
    const bool tabelas = !m_filtro.lucratividade;
    // One row per product and price table: the product's figures are their sums.
    somar(vendas(), [tabelas](LinhaMovimentoProduto &linha, Currency valor, double quantidade, const Query &consulta) {
        linha.valorVendas += valor;
        linha.vendas += quantidade;
        linha.valorLiquido += consulta.FieldByName(QStringLiteral("VL_LIQUIDO")).AsCurrency();
        linha.valorDevolucoes -= consulta.FieldByName(QStringLiteral("VL_DEVOLUCOES")).AsCurrency();
        linha.devolucoes -= consulta.FieldByName(QStringLiteral("NR_DEVOLUCOES")).AsFloat();
        // The table as the database compares it: trailing blanks do not count.
        QString letra = consulta.FieldByName(QStringLiteral("TP_TABELA")).AsString();
        while (letra.endsWith(u' '))
            letra.chop(1);
        const int tabela = letra.size() == 1 ? letra.front().unicode() - u'A' : -1;
        if (tabelas && tabela >= 0 && tabela < LinhaMovimentoProduto::Tabelas) {
            linha.valorTabela[tabela] += consulta.FieldByName(QStringLiteral("VL_TABELA")).AsCurrency();
            linha.vendasTabela[tabela] += consulta.FieldByName(QStringLiteral("NR_TABELA")).AsFloat();
        }
    });
    m_passo(QStringLiteral("Montando o relatório na memória..."));
    if (m_filtro.lucratividade) {
        m_passo(QStringLiteral("Calculando a lucratividade das vendas no período..."));
        for (LinhaMovimentoProduto &linha : m_linhas) {
            linha.totalCusto = linha.custo * linha.vendas;
            linha.totalLucro = linha.valorVendas - linha.totalCusto;
        }
    }
    const struct {
        const char *status;
        const QString *descricao;
    } avulsos[] = {{"Pesquisando os descontos em vales no período...", &ProdutoValesRecebidos},
                   {"Pesquisando os descontos concedidos no período...", &ProdutoDescontosConcedidos}};
    std::array<Currency, 2> somas;
    for (std::size_t avulso = 0; avulso < somas.size(); ++avulso) {
        const auto &[status, descricao] = avulsos[avulso];
        m_passo(QString::fromUtf8(status));
        if (avulso == 0)
            somas = valesDescontos();
        const Currency soma = somas[avulso];
        if (soma > Currency()) {
            LinhaMovimentoProduto linha;
            linha.descricao = *descricao;
            linha.valorDevolucoes = soma;
            m_linhas.push_back(linha);
        }
    }
    // The stock quantity of an item: its quantity in or out, or a
    // purchase's converted by the product's purchase factor.
    const QString entra = QStringLiteral("CAST(%1.NR_QUANTIDADE AS DOUBLE PRECISION)");
    const QString sai = QStringLiteral("CAST(-%1.NR_QUANTIDADE AS DOUBLE PRECISION)");
    const QString comprado = QuantidadeEstoqueCompra(QStringLiteral("%1"), QStringLiteral("PRODUTO_COMPRADO"));
    const QString produtoComprado = QStringLiteral(" LEFT JOIN OVN_PRODUTOS PRODUTO_COMPRADO"
                                                   " ON PRODUTO_COMPRADO.ID_PRODUTO = OVN_COMPRAS_PRODUTOS.ID_PRODUTO");
    struct Documento {
        const char *status, *documento, *itens, *chave, *data, *estoque;
        double LinhaMovimentoProduto::*quantidade;
        Currency LinhaMovimentoProduto::*valor;
        const QString &quantidadeEstoque;
        QString juncao;
    };
    const Documento movimentos[] = {
        {"Pesquisando as entradas de produtos no período...", "OVN_ENTRADAS", "OVN_ENTRADAS_PRODUTOS", "ID_ENTRADA",
         "DT_ENTRADA", "ID_ESTOQUE", &LinhaMovimentoProduto::entradas, &LinhaMovimentoProduto::valorEntradas, entra, {}},
        {"Pesquisando as compras de produtos no período...", "OVN_COMPRAS", "OVN_COMPRAS_PRODUTOS", "ID_COMPRA",
         "DT_LANCAMENTO", "ID_ESTOQUE", &LinhaMovimentoProduto::compras, &LinhaMovimentoProduto::valorCompras, comprado,
         produtoComprado},
        {"Pesquisando as saídas de produtos no período...", "OVN_SAIDAS", "OVN_SAIDAS_PRODUTOS", "ID_SAIDA", "DT_SAIDA",
         "ID_ESTOQUE", &LinhaMovimentoProduto::saidas, &LinhaMovimentoProduto::valorSaidas, sai, {}},
        {"Pesquisando as transferências de saída de produtos no período...", "OVN_TRANSFERENCIAS",
         "OVN_TRANSFERENCIAS_PRODUTOS", "ID_TRANSFERENCIA", "DT_TRANSFERENCIA", "ID_ESTOQUE_SAIDA",
         &LinhaMovimentoProduto::transfSaidas, &LinhaMovimentoProduto::valorTransfSaidas, sai, {}},
        {"Pesquisando as transferências de entrada de produtos no período...", "OVN_TRANSFERENCIAS",
         "OVN_TRANSFERENCIAS_PRODUTOS", "ID_TRANSFERENCIA", "DT_ENTRADA", "ID_ESTOQUE_ENTRADA",
         &LinhaMovimentoProduto::transfEntradas, &LinhaMovimentoProduto::valorTransfEntradas, entra, {}},
    };
    for (const Documento &movimento : movimentos) {
        m_passo(QString::fromUtf8(movimento.status));
        somar(documentos(QString::fromLatin1(movimento.documento), QString::fromLatin1(movimento.itens),
                         QString::fromLatin1(movimento.chave), QString::fromLatin1(movimento.data),
                         QString::fromLatin1(movimento.estoque),
                         movimento.quantidadeEstoque.arg(QString::fromLatin1(movimento.itens)), movimento.juncao),
              [&movimento](LinhaMovimentoProduto &linha, Currency valor, double quantidade, const Query &) {
                  linha.*movimento.valor = valor;
                  linha.*movimento.quantidade = quantidade;
              });
    }
    for (LinhaMovimentoProduto &linha : m_linhas)
        linha.valorEstoque = linha.unitario * linha.estoque;
    m_passo(QStringLiteral("Verificando os produtos sem movimentação..."));
    excluirSemMovimento();
    for (LinhaMovimentoProduto &linha : m_linhas) {
        linha.valorVendasLiquido = linha.valorVendas - linha.valorDevolucoes;
        linha.vendasLiquido = linha.vendas - linha.devolucoes;
    }
    return std::move(m_linhas);
}

}  // namespace

std::vector<LinhaMovimentoProduto> CalcularMovimentacaoProdutos(Connection &conexao,
                                                                const FiltroMovimentacaoProdutos &filtro,
                                                                const PassoMovimentacao &passo)
{
    return CalculoMovimentacao(conexao, filtro, passo).calcular();
}
