// The product movement sheet: the product rows, the sales of the period in
// one statement (totals, price tables, returns), then one summing statement
// per other kind of movement. The stock of every product at its date comes
// from the stock routine for all but the period's documents, and from those
// same summing statements for the period's documents (a column of their
// own): each document of the period is read once, for both. These
// statements do not depend on each other: they run at the same time, each
// on an attachment of its own (ParallelReads), while the product rows are
// read; their rows are added up here in a fixed order, so the figures do
// not depend on which ends first.

#include "data/relatorios/MovimentacaoProdutos.h"

#include "data/estoque/VendasNoEstoque.h"
#include "data/relatorios/ConsultaRelatorio.h"
#include "data/relatorios/EstoquesData.h"
#include "platform/db/Field.h"
#include "platform/db/ParallelReads.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Linhas = std::vector<LinhaMovimentoProduto>;

QDate dataOuVazia(const QDate &data)
{
    return data.isValid() ? data : ConsultaRelatorio::DataVazia();
}

// One row of a summing statement: the product, its stock share, value and
// quantity, and for the sales their own columns.
struct LinhaSoma {
    int idProduto = 0;
    double estoque = 0;
    Currency valor;
    double quantidade = 0;
    Currency liquido;
    Currency valorDevolucoes;
    double devolucoes = 0;
    QString tabela;
    Currency valorTabela;
    double quantidadeTabela = 0;
};

// A summing statement begun on the reads and the rows it read.
struct Soma {
    ConsultaRelatorio sql;
    bool venda = false;
    int leitura = 0;
    std::vector<LinhaSoma> linhas;
};

void lerSoma(Connection &conexao, Soma &soma)
{
    Query consulta(conexao);
    soma.sql.Aplicar(consulta);
    consulta.Open();
    const auto campo = [&consulta](const char *nome) -> Field & {
        return consulta.FieldByName(QLatin1String(nome));
    };
    Field &produto = campo("ID_PRODUTO"), &estoque = campo("NR_ESTOQUE"), &valor = campo("VL_TOTAL"),
          &quantidade = campo("NR_QUANTIDADE");
    for (; !consulta.Eof(); consulta.Next()) {
        LinhaSoma linha;
        linha.idProduto = produto.AsInteger();
        linha.estoque = estoque.AsFloat();
        linha.valor = valor.AsCurrency();
        linha.quantidade = quantidade.AsFloat();
        if (soma.venda) {
            linha.liquido = campo("VL_LIQUIDO").AsCurrency();
            linha.valorDevolucoes = campo("VL_DEVOLUCOES").AsCurrency();
            linha.devolucoes = campo("NR_DEVOLUCOES").AsFloat();
            linha.tabela = campo("TP_TABELA").AsString();
            linha.valorTabela = campo("VL_TABELA").AsCurrency();
            linha.quantidadeTabela = campo("NR_TABELA").AsFloat();
        }
        soma.linhas.push_back(std::move(linha));
    }
    consulta.Close();
}

class CalculoMovimentacao {
public:
    CalculoMovimentacao(Connection &conexao, const FiltroMovimentacaoProdutos &filtro, const PassoMovimentacao &passo)
        : m_consulta(conexao), m_filtro(filtro), m_passo(passo)
    {
    }

    Linhas calcular();

private:
    // The product rows, and their stock from `estoques` when computed.
    void produtos(EstoquesEmLeitura *estoqueEmLeitura);
    // A summing statement begun on the reads. Every summing statement reads
    // the documents of the period first and then their items (an outer join
    // fixes that order: grouped by product, an inner join lets the server
    // walk all the items of the table in product order instead).
    std::shared_ptr<Soma> iniciar(ParallelReads &leituras, ConsultaRelatorio sql, bool venda = false) const;
    // The statement summed per product, once read: every row found updates
    // the product's row (products outside the product list are dropped).
    template <class Aplicar> void somar(ParallelReads &leituras, const Soma &soma, Aplicar aplicar);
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
    ConsultaRelatorio valesDescontos() const;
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


void CalculoMovimentacao::produtos(EstoquesEmLeitura *estoqueEmLeitura)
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
    // Read whole first: the stock is summed once they are in.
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
    // Every product's stock at once (begun with the sums): one pass over
    // each place's movements since its inventory, whatever the number of
    // products, but for the documents of the period, which the sums add.
    const auto passoEstoque = [this] { m_passo(QStringLiteral("Calculando o estoque dos produtos...")); };
    const EstoquesProdutos estoques = estoqueEmLeitura ? estoqueEmLeitura->Somar(passoEstoque) : EstoquesProdutos();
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

std::shared_ptr<Soma> CalculoMovimentacao::iniciar(ParallelReads &leituras, ConsultaRelatorio sql, bool venda) const
{
    auto soma = std::make_shared<Soma>();
    soma->sql = std::move(sql);
    soma->venda = venda;
    // The read keeps what it fills alive while it runs, past a stop.
    soma->leitura = leituras.Start([soma](Connection &conexao) { lerSoma(conexao, *soma); });
    return soma;
}

template <class Aplicar>
void CalculoMovimentacao::somar(ParallelReads &leituras, const Soma &soma, Aplicar aplicar)
{
    leituras.Wait(soma.leitura);
    for (const LinhaSoma &lida : soma.linhas) {
        const auto achado = m_indice.constFind(lida.idProduto);
        if (achado == m_indice.cend())
            continue;
        LinhaMovimentoProduto &linha = m_linhas[*achado];
        linha.estoque += lida.estoque;
        aplicar(linha, lida);
    }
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

ConsultaRelatorio CalculoMovimentacao::valesDescontos() const
{
    ConsultaRelatorio sql(QStringLiteral(" SELECT SUM(OVN_VENDAS.VL_VALE), SUM(OVN_VENDAS.VL_DESCONTO) FROM OVN_VENDAS"
                                         " WHERE OVN_VENDAS.TP_SITUACAO = 'E' "));
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), m_filtro.inicio, m_filtro.fim);
    pontos(sql, QStringLiteral("OVN_VENDAS.ID_ESTOQUE"));
    return sql;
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
    // The places' starts first: the sums' stock column depends on them.
    if (m_filtro.calcularEstoque) {
        m_inicios = IniciosEstoquesNaData(m_consulta.connection(), m_filtro.dataEstoque, m_filtro.estoques);
        m_estoqueDoPeriodo = estoqueDoPeriodo();
    }
    // Every statement below begun now, the longest first; each is added up
    // at its own step, in the order of the steps. The reads end (or are
    // waited for, after a failure or a stop) before what they fill goes.
    ParallelReads leituras(m_consulta.connection());
    std::optional<EstoquesEmLeitura> estoques;
    if (m_filtro.calcularEstoque)
        estoques.emplace(leituras, m_filtro.dataEstoque, m_inicios,
                         PeriodoDocumentos{dataOuVazia(m_filtro.inicio), dataOuVazia(m_filtro.fim)});
    const std::shared_ptr<Soma> somaVendas = iniciar(leituras, vendas(), true);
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
    std::vector<std::shared_ptr<Soma>> somasMovimentos;
    for (const Documento &movimento : movimentos)
        somasMovimentos.push_back(
            iniciar(leituras, documentos(QString::fromLatin1(movimento.documento), QString::fromLatin1(movimento.itens),
                                         QString::fromLatin1(movimento.chave), QString::fromLatin1(movimento.data),
                                         QString::fromLatin1(movimento.estoque),
                                         movimento.quantidadeEstoque.arg(QString::fromLatin1(movimento.itens)),
                                         movimento.juncao)));
    const auto somas = std::make_shared<std::array<Currency, 2>>();
    const int leituraVales = leituras.Start([somas, sql = valesDescontos()](Connection &conexao) {
        Query consulta(conexao);
        sql.Aplicar(consulta);
        consulta.Open();
        for (std::size_t coluna = 0; !consulta.Eof() && coluna < somas->size(); ++coluna)
            (*somas)[coluna] = consulta.Fields().at(coluna)->AsCurrency();
        consulta.Close();
    });

    produtos(estoques ? &*estoques : nullptr);
    m_passo(QStringLiteral("Pesquisando os produtos vendidos no período..."));
    const bool tabelas = !m_filtro.lucratividade;
    // One row per product and price table: the product's figures are their sums.
    somar(leituras, *somaVendas, [tabelas](LinhaMovimentoProduto &linha, const LinhaSoma &lida) {
        linha.valorVendas += lida.valor;
        linha.vendas += lida.quantidade;
        linha.valorLiquido += lida.liquido;
        linha.valorDevolucoes -= lida.valorDevolucoes;
        linha.devolucoes -= lida.devolucoes;
        // The table as the database compares it: trailing blanks do not count.
        QString letra = lida.tabela;
        while (letra.endsWith(u' '))
            letra.chop(1);
        const int tabela = letra.size() == 1 ? letra.front().unicode() - u'A' : -1;
        if (tabelas && tabela >= 0 && tabela < LinhaMovimentoProduto::Tabelas) {
            linha.valorTabela[tabela] += lida.valorTabela;
            linha.vendasTabela[tabela] += lida.quantidadeTabela;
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
    for (std::size_t avulso = 0; avulso < somas->size(); ++avulso) {
        const auto &[status, descricao] = avulsos[avulso];
        m_passo(QString::fromUtf8(status));
        if (avulso == 0)
            leituras.Wait(leituraVales);
        const Currency soma = (*somas)[avulso];
        if (soma > Currency()) {
            LinhaMovimentoProduto linha;
            linha.descricao = *descricao;
            linha.valorDevolucoes = soma;
            m_linhas.push_back(linha);
        }
    }
    for (std::size_t i = 0; i < somasMovimentos.size(); ++i) {
        const Documento &movimento = movimentos[i];
        m_passo(QString::fromUtf8(movimento.status));
        somar(leituras, *somasMovimentos[i], [&movimento](LinhaMovimentoProduto &linha, const LinhaSoma &lida) {
            linha.*movimento.valor = lida.valor;
            linha.*movimento.quantidade = lida.quantidade;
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
