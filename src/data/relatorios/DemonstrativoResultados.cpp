// The income statement: per-day sums of the period read once per kind of
// figure, spread over the columns in memory.

#include "data/relatorios/DemonstrativoResultados.h"

#include "data/relatorios/ConsultaRelatorio.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>

#include <algorithm>

namespace {

// Month abbreviations indexed by month() - 1 to title the Mensal columns; month 3 of 2024 gives
// "MAR/24".
const char *const MesesDemonstrativo[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                          "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// The most columns a format may produce; the Diario limit equals the size of each Somas array, so
// every column index fits in it.
int limiteColunas(FiltroDemonstrativo::Formato formato)
{
    switch (formato) {
    case FiltroDemonstrativo::Total: return 1;
    case FiltroDemonstrativo::Mensal: return 12;
    case FiltroDemonstrativo::Semanal: return 5;
    case FiltroDemonstrativo::Diario: return LinhaDemonstrativo::Colunas;
    }
    // Reached only for a value outside the enum, which then gets a single column.
    return 1;
}

// One row of the chart of accounts as contas() reads it; each letter field holds the first
// character of its column, or a null QChar when that column is empty.
struct Conta {
    int id = 0;
    QChar grupo, tipo, origem, apropriacao;
    QString classificacao, titulo;
    QVariant contaRateio, contaCalculo;
    double percentualCalculo = 0;
};

// Sums per account and day, spread over the columns: [account][column].
using Somas = QHash<int, std::array<Currency, LinhaDemonstrativo::Colunas>>;

// Runs one calculation. calcular() fills m_colunas before any query, and every summing method
// depends on those columns for its period and its column indexes. The filter and the step callback
// are held by reference, so they must outlive the object.
class CalculoDemonstrativo {
public:
    CalculoDemonstrativo(Connection &conexao, const FiltroDemonstrativo &filtro, const PassoDemonstrativo &passo)
        : m_consulta(conexao), m_filtro(filtro), m_passo(passo)
    {
    }
    Demonstrativo calcular();

private:
    // Linear search over the columns; it returns -1 for a day outside every column, and such rows
    // are dropped.
    int coluna(const QDate &dia) const;
    // Reads "SELECT account, day, value ... GROUP BY 1, 2" into per-column sums.
    Somas somar(ConsultaRelatorio sql, const QString &colunaData);
    // Restricts the SQL to the first column's start through the last column's end, so it needs at
    // least one column.
    void periodo(ConsultaRelatorio &sql, const QString &colunaData) const;
    void condicoesPagamentos(ConsultaRelatorio &sql, bool comFiltros) const;
    void centroCusto(ConsultaRelatorio &sql, const QString &coluna) const;
    Somas vendas(bool custo);
    Somas pagamentos(const QString &valor, bool juntarCentros, bool comFiltros, const QVariant &centro);
    Somas recebimentos(const QVariant &conta, const QVariant &centro);
    std::vector<Conta> contas();
    void ratear(const std::vector<Conta> &lista, QHash<int, LinhaDemonstrativo *> &porConta);
    QString configuracao(const QString &campo);

    // One query object is reused by every read, so each method closes it before the next one sets
    // new SQL.
    Query m_consulta;
    const FiltroDemonstrativo &m_filtro;
    const PassoDemonstrativo &m_passo;
    // Filled by calcular() from ColunasDemonstrativo, which always yields at least one column.
    std::vector<ColunaDemonstrativo> m_colunas;
};

int CalculoDemonstrativo::coluna(const QDate &dia) const
{
    for (std::size_t i = 0; i < m_colunas.size(); ++i) {
        // Columns are contiguous and ascending, so the first match is the only one; with weekly
        // columns 01–07 and 08–14, day 10 returns 1.
        if (dia >= m_colunas[i].inicio && dia <= m_colunas[i].fim)
            return int(i);
    }
    return -1;
}

void CalculoDemonstrativo::periodo(ConsultaRelatorio &sql, const QString &colunaData) const
{
    // front() and back() are safe here only because m_colunas is filled before any query is built.
    sql.Periodo(colunaData, m_colunas.front().inicio, m_colunas.back().fim);
}

void CalculoDemonstrativo::centroCusto(ConsultaRelatorio &sql, const QString &coluna) const
{
    // An invalid QVariant means no cost centre was chosen, so no condition is added.
    if (m_filtro.centroCusto.isValid())
        sql.Igual(coluna, m_filtro.centroCusto);
}

void CalculoDemonstrativo::condicoesPagamentos(ConsultaRelatorio &sql, bool comFiltros) const
{
    // These situation and type conditions are always applied; comFiltros adds only the user's cost
    // and accounting filters, which the ratear() and calculated-account reads leave out.
    sql.Texto(QStringLiteral(" AND P.TP_SITUACAO <> 'S' AND P.TP_SITUACAO <> 'X' AND P.TP_PAGAMENTO = 'R' "));
    if (!comFiltros)
        return;
    // A null QChar in the filter means "any", so no condition is added.
    if (!m_filtro.custo.isNull())
        sql.Igual(QStringLiteral("P.TP_CUSTO"), QString(m_filtro.custo));
    if (!m_filtro.contabilizado.isNull())
        sql.Igual(QStringLiteral("P.TP_CONTABILIZAR"), QString(m_filtro.contabilizado));
}

// The SQL is taken by value, so adding the period and GROUP BY here leaves the caller's builder
// untouched. Field 0 is the account, field 1 the day and field 2 the summed value.
Somas CalculoDemonstrativo::somar(ConsultaRelatorio sql, const QString &colunaData)
{
    periodo(sql, colunaData);
    sql.Texto(QStringLiteral(" GROUP BY 1, 2 "));
    sql.Aplicar(m_consulta);
    Somas somas;
    for (m_consulta.Open(); !m_consulta.Eof(); m_consulta.Next()) {
        const int indice = coluna(m_consulta.Fields()[1]->AsDateTime().date());
        // Rows with a null account or a day outside the columns are skipped. QHash::operator[]
        // creates a zeroed array the first time an account is seen.
        if (indice >= 0 && !m_consulta.Fields()[0]->IsNull())
            somas[m_consulta.Fields()[0]->AsInteger()][indice] += m_consulta.Fields()[2]->AsCurrency();
    }
    m_consulta.Close();
    return somas;
}

// The sales (or their goods' cost) per revenue account, of sales with a cost centre.
Somas CalculoDemonstrativo::vendas(bool custo)
{
    // The cost variant values each sold item at product cost times quantity. The join to
    // QSV_CENTROSCUSTO keeps only sales whose cost centre exists.
    ConsultaRelatorio sql(
        custo ? QStringLiteral(" SELECT V.ID_CONTA_RECEITA, V.DT_VENDA, SUM(PR.VL_CUSTO * VP.NR_QUANTIDADE)"
                               " FROM OVN_VENDAS V JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA"
                               " JOIN OVN_PRODUTOS PR ON PR.ID_PRODUTO = VP.ID_PRODUTO"
                               " JOIN QSV_CENTROSCUSTO CC ON CC.ID_CENTROCUSTO = V.ID_CENTROCUSTO"
                               " WHERE VP.VL_VENDA > 0 AND V.TP_SITUACAO <> 'X' ")
              : QStringLiteral(" SELECT V.ID_CONTA_RECEITA, V.DT_VENDA, SUM(V.VL_VENDA) FROM OVN_VENDAS V"
                               " JOIN QSV_CENTROSCUSTO CC ON CC.ID_CENTROCUSTO = V.ID_CENTROCUSTO"
                               " WHERE V.VL_VENDA > 0 AND V.TP_SITUACAO <> 'X' "));
    // With no chosen centre, every centre's sales are counted.
    centroCusto(sql, QStringLiteral("V.ID_CENTROCUSTO"));
    return somar(sql, QStringLiteral("V.DT_VENDA"));
}

// The payables paid per expense account, direct and split: `valor` is the
// payable's column (the split always gives its VL_PAGAMENTO).
Somas CalculoDemonstrativo::pagamentos(const QString &valor, bool juntarCentros, bool comFiltros, const QVariant &centro)
{
    Somas total;
    // Two passes, each reading its own sums: direct payables by P.ID_CONTA_DESPESA, then split
    // rows by C.ID_CONTA_DESPESA. Both passes are added per account into one result.
    for (const bool rateado : {false, true}) {
        // The cost-centre column is the payable's own on the direct pass and the split row's on
        // the split pass.
        const QString tabelaCentro = rateado ? QStringLiteral("C") : QStringLiteral("P");
        ConsultaRelatorio sql(
            rateado ? QStringLiteral(" SELECT C.ID_CONTA_DESPESA, P.DT_PAGAMENTO, SUM(C.VL_PAGAMENTO) FROM QSV_PAGAMENTOS P"
                                     " JOIN QSV_PAGAMENTOS_CUSTOS C ON C.ID_PAGAMENTO = P.ID_PAGAMENTO ")
                    : QStringLiteral(" SELECT P.ID_CONTA_DESPESA, P.DT_PAGAMENTO, SUM(P.%1) FROM QSV_PAGAMENTOS P ")
                          .arg(valor));
        if (juntarCentros)
            sql.Texto(QStringLiteral(" JOIN QSV_CENTROSCUSTO CC ON CC.ID_CENTROCUSTO = %1.ID_CENTROCUSTO ").arg(tabelaCentro));
        // The "1=1" lets every later condition begin with AND.
        sql.Texto(QStringLiteral(" WHERE 1=1 "));
        condicoesPagamentos(sql, comFiltros);
        if (centro.isValid())
            sql.Igual(tabelaCentro + QStringLiteral(".ID_CENTROCUSTO"), centro);
        const Somas parte = somar(sql, QStringLiteral("P.DT_PAGAMENTO"));
        // Adds all Colunas entries; those beyond the real columns are zero in both operands.
        for (auto conta = parte.cbegin(); conta != parte.cend(); ++conta) {
            auto &destino = total[conta.key()];
            for (int i = 0; i < LinhaDemonstrativo::Colunas; ++i)
                destino[i] += conta.value()[i];
        }
    }
    return total;
}

// The revenue received on an account, direct and split, of one cost centre or all.
Somas CalculoDemonstrativo::recebimentos(const QVariant &conta, const QVariant &centro)
{
    // Both SELECTs put the constant 0 as the account, so every row lands under key 0 and the
    // result is read back with value(0).
    Somas total;
    for (const bool rateado : {false, true}) {
        ConsultaRelatorio sql(
            rateado ? QStringLiteral(" SELECT 0, R.DT_RECEBIMENTO, SUM(C.VL_RECEBIMENTO) FROM QSV_RECEBIMENTOS R"
                                     " JOIN QSV_RECEBIMENTOS_CUSTOS C ON C.ID_RECEBIMENTO = R.ID_RECEBIMENTO WHERE 1=1 ")
                    : QStringLiteral(" SELECT 0, R.DT_RECEBIMENTO, SUM(R.VL_RECEBIMENTO) FROM QSV_RECEBIMENTOS R"
                                     " WHERE 1=1 "));
        const QString tabela = rateado ? QStringLiteral("C") : QStringLiteral("R");
        sql.Igual(tabela + QStringLiteral(".ID_CONTA_RECEITA"), conta);
        if (centro.isValid())
            sql.Igual(tabela + QStringLiteral(".ID_CENTROCUSTO"), centro);
        const Somas parte = somar(sql, QStringLiteral("R.DT_RECEBIMENTO"));
        for (int i = 0; i < LinhaDemonstrativo::Colunas; ++i)
            total[0][i] += parte.value(0)[i];
    }
    return total;
}

// Only active revenue (R) and expense (D) accounts are read. Sorting by classification puts
// parents before children, and calcular() relies on this order to look up a line by the same index
// as its account and to pair cost lines with the sales account above them.
std::vector<Conta> CalculoDemonstrativo::contas()
{
    m_consulta.SetSQL(QStringLiteral(
        "SELECT ID_PLANOCONTA, TP_GRUPO, TP_CONTA, TP_ORIGEM, TP_APROPRIACAO, CD_CLASSIFICACAO, TX_TITULO,"
        " ID_CONTA_RATEIO, ID_CONTA_CALCULO, PR_CALCULO FROM QSV_PLANOCONTAS"
        " WHERE TP_GRUPO IN ('R', 'D') AND TP_SITUACAO = 'A' ORDER BY CD_CLASSIFICACAO, TX_TITULO"));
    std::vector<Conta> lista;
    // Yields the first character of a text column, or a null QChar when the column is empty, so
    // comparisons against letters simply fail.
    auto letra = [this](const char *campo) {
        const QString texto = m_consulta.FieldByName(QString::fromLatin1(campo)).AsString();
        return texto.isEmpty() ? QChar() : texto.front();
    };
    for (m_consulta.Open(); !m_consulta.Eof(); m_consulta.Next()) {
        Conta conta;
        conta.id = m_consulta.FieldByName(QStringLiteral("ID_PLANOCONTA")).AsInteger();
        conta.grupo = letra("TP_GRUPO");
        conta.tipo = letra("TP_CONTA");
        conta.origem = letra("TP_ORIGEM");
        conta.apropriacao = letra("TP_APROPRIACAO");
        conta.classificacao = m_consulta.FieldByName(QStringLiteral("CD_CLASSIFICACAO")).AsString();
        conta.titulo = m_consulta.FieldByName(QStringLiteral("TX_TITULO")).AsString();
        conta.contaRateio = m_consulta.FieldByName(QStringLiteral("ID_CONTA_RATEIO")).Value();
        conta.contaCalculo = m_consulta.FieldByName(QStringLiteral("ID_CONTA_CALCULO")).Value();
        conta.percentualCalculo = m_consulta.FieldByName(QStringLiteral("PR_CALCULO")).AsFloat();
        lista.push_back(conta);
    }
    m_consulta.Close();
    return lista;
}

// With a chosen cost centre, each expense account takes from every
// apportioning cost centre the share of its payables that the chosen
// centre's revenue on that centre's apportionment account bears to all of
// that revenue.
void CalculoDemonstrativo::ratear(const std::vector<Conta> &lista, QHash<int, LinhaDemonstrativo *> &porConta)
{
    // The apportioning centres are read fully and the query is closed before the loop, because
    // recebimentos() and pagamentos() reuse m_consulta.
    m_consulta.SetSQL(QStringLiteral(
        "SELECT ID_CENTROCUSTO, ID_CONTA_RATEIO FROM QSV_CENTROSCUSTO WHERE TP_APROPRIACAO = 'R' ORDER BY ID_CENTROCUSTO"));
    std::vector<std::pair<QVariant, QVariant>> centros;
    for (m_consulta.Open(); !m_consulta.Eof(); m_consulta.Next())
        centros.emplace_back(m_consulta.Fields()[0]->Value(), m_consulta.Fields()[1]->Value());
    m_consulta.Close();
    for (const auto &[centro, contaRateio] : centros) {
        // A centre with no apportionment account has no revenue to split by and is skipped.
        if (contaRateio.isNull())
            continue;
        const auto doCentro = recebimentos(contaRateio, m_filtro.centroCusto).value(0);
        const auto deTodos = recebimentos(contaRateio, QVariant()).value(0);
        // The centre's payables by VL_DOCUMENTO on the direct pass, without the user's cost and
        // accounting filters and without the cost-centre join.
        const Somas despesas = pagamentos(QStringLiteral("VL_DOCUMENTO"), false, false, centro);
        for (const Conta &conta : lista) {
            // Only analytic expense accounts with apportionment D or R share in the split. An R
            // account credits its ID_CONTA_RATEIO line instead of its own.
            if (conta.grupo != u'D' || conta.tipo != u'A' || (conta.apropriacao != u'D' && conta.apropriacao != u'R'))
                continue;
            const int destino = conta.apropriacao == u'R' ? conta.contaRateio.toInt() : conta.id;
            LinhaDemonstrativo *linha = porConta.value(destino);
            // Skipped when the destination has no line, for example an account left out of the
            // chart read, or when the account had no payables at this centre.
            if (!linha || !despesas.contains(conta.id))
                continue;
            for (std::size_t i = 0; i < m_colunas.size(); ++i) {
                // Columns where nobody received anything on the account are skipped, which also
                // avoids dividing by zero.
                if (deTodos[i].isZero())
                    continue;
                // Example: the chosen centre received 300 of 1200 in a column, so the share is
                // 25%, and payables of 800 add 200 to the line.
                const double percentual = double(doCentro[i].raw()) / double(deTodos[i].raw()) * 100.0;
                linha->valores[i] += despesas.value(conta.id)[i] * (percentual / 100.0);
            }
        }
    }
}

// Returns the trimmed first value of a configuration column, or an empty string when the table has
// no rows. The field name is formatted straight into the SQL.
QString CalculoDemonstrativo::configuracao(const QString &campo)
{
    m_consulta.SetSQL(QStringLiteral("SELECT FIRST 1 %1 FROM QSV_CONFIGURACAO").arg(campo));
    m_consulta.Open();
    const QString valor = m_consulta.Eof() ? QString() : m_consulta.Fields().front()->AsString().trimmed();
    m_consulta.Close();
    return valor;
}

// Builds the columns, then the lines, reads the four sums once, and fills the analytic lines. It
// then apportions, rolls up the synthetic lines, adds the result line, and computes the totals and
// percentages.
Demonstrativo CalculoDemonstrativo::calcular()
{
    m_colunas = ColunasDemonstrativo(m_filtro.inicio, m_filtro.fim, m_filtro.formato);
    const int n = int(m_colunas.size());
    const std::vector<Conta> lista = contas();
    std::vector<LinhaDemonstrativo> linhas;
    // The reserve keeps the push_backs from reallocating. The pointers in porConta are taken
    // afterwards and used only by ratear(), before the erase and insert below move the elements.
    linhas.reserve(lista.size() + 1);
    for (const Conta &conta : lista) {
        if (m_passo)
            m_passo(QStringLiteral("Montando o plano de contas..."), 0, int(lista.size()));
        LinhaDemonstrativo linha;
        linha.idPlanoConta = conta.id;
        linha.grupo = conta.grupo;
        linha.conta = conta.tipo;
        linha.classificacao = conta.classificacao;
        // Indents the title by one less than the classification's length; "3.1.02" gets 5 spaces.
        linha.titulo = QString(std::max<qsizetype>(0, conta.classificacao.size() - 1), u' ') + conta.titulo;
        linhas.push_back(linha);
    }
    QHash<int, LinhaDemonstrativo *> porConta;
    for (LinhaDemonstrativo &linha : linhas)
        porConta.insert(linha.idPlanoConta, &linha);

    const Somas vendido = vendas(false);
    const Somas custoVendido = vendas(true);
    const Somas pago = pagamentos(QStringLiteral("VL_DOCUMENTO"), true, true, m_filtro.centroCusto);
    const Somas calculado = pagamentos(QStringLiteral("VL_PAGAMENTO"), false, true, QVariant());
    // Holds the id of the last origin-C revenue account met. An origin-D revenue account after it
    // shows that account's goods cost, negated; before any such account it stays 0.
    int contaVendas = 0;
    for (std::size_t c = 0; c < lista.size(); ++c) {
        const Conta &conta = lista[c];
        if (conta.tipo != u'A')
            continue;
        if (m_passo)
            m_passo(QStringLiteral("Analisando a conta %1...").arg(conta.titulo), int(c + 1), int(lista.size()));
        LinhaDemonstrativo &linha = linhas[c];
        if (conta.apropriacao == u'D' || conta.apropriacao == u'R') {
            std::array<Currency, LinhaDemonstrativo::Colunas> valores{};
            if (conta.grupo == u'R' && conta.origem == u'C') {
                valores = vendido.value(conta.id);
                contaVendas = conta.id;
            } else if (conta.grupo == u'R' && conta.origem == u'D') {
                const auto custos = custoVendido.value(contaVendas);
                for (int i = 0; i < n; ++i)
                    valores[i] = -custos[i];
            } else if (conta.grupo == u'D') {
                valores = pago.value(conta.id);
            }
            // A revenue account of another origin adds nothing.
            for (int i = 0; i < n; ++i)
                linha.valores[i] += valores[i];
        } else if (conta.apropriacao == u'C' && conta.contaCalculo.isValid() && !conta.contaCalculo.isNull()) {
            const auto base = calculado.value(conta.contaCalculo.toInt());
            for (int i = 0; i < n; ++i)
                linha.valores[i] = base[i] * (conta.percentualCalculo / 100.0);
        }
    }
    // Apportionment only has meaning when a single cost centre is reported.
    if (m_filtro.centroCusto.isValid())
        ratear(lista, porConta);

    LinhaDemonstrativo resultado;
    resultado.idPlanoConta = LinhaDemonstrativo::Resultado;
    resultado.grupo = u'T';
    resultado.titulo = QStringLiteral("RESULTADO");
    // This classification is removed before the roll-up, so it neither shows nor adds to its
    // parents.
    linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                [](const LinhaDemonstrativo &l) { return l.classificacao == u"4.4.1.01"; }),
                 linhas.end());
    // Each synthetic line sums every analytic line whose classification starts with its own. Only
    // analytic lines are added, so nested synthetic levels are not counted twice.
    for (LinhaDemonstrativo &sintetica : linhas) {
        if (sintetica.conta != u'S')
            continue;
        const QString prefixo = sintetica.classificacao.trimmed();
        for (const LinhaDemonstrativo &analitica : linhas) {
            if (analitica.conta == u'A' && analitica.classificacao.startsWith(prefixo)) {
                for (int i = 0; i < n; ++i)
                    sintetica.valores[i] += analitica.valores[i];
            }
        }
    }
    // These configured classifications name the total revenue and total expense lines; when a
    // setting is empty or matches no line, its side stays zero.
    const QString receitas = configuracao(QStringLiteral("CD_CONTA_RECEITAS"));
    const QString despesas = configuracao(QStringLiteral("CD_CONTA_DESPESAS"));
    std::array<Currency, LinhaDemonstrativo::Colunas> colunasReceita{}, colunasDespesa{};
    for (const LinhaDemonstrativo &linha : linhas) {
        if (!receitas.isEmpty() && linha.classificacao.trimmed() == receitas)
            colunasReceita = linha.valores;
        if (!despesas.isEmpty() && linha.classificacao.trimmed() == despesas)
            colunasDespesa = linha.valores;
    }
    for (int i = 0; i < n; ++i)
        resultado.valores[i] = colunasReceita[i] - colunasDespesa[i];
    // The result line goes first in the output.
    linhas.insert(linhas.begin(), resultado);

    if (m_passo)
        m_passo(QStringLiteral("Finalizando o relatório..."), int(lista.size()), int(lista.size()));
    // These grand totals are the bases for each line's distribution percentage.
    Currency totalReceitas, totalDespesas;
    for (int i = 0; i < n; ++i) {
        totalReceitas += colunasReceita[i];
        totalDespesas += colunasDespesa[i];
    }
    Demonstrativo demonstrativo;
    for (LinhaDemonstrativo &linha : linhas) {
        for (int i = 0; i < n; ++i)
            linha.total += linha.valores[i];
        // n is at least 1, since ColunasDemonstrativo always gives a column.
        linha.medio = linha.total / n;
        // The result line, of group T, has no base, so its distribution is left unset.
        const Currency base = linha.grupo == u'R' ? totalReceitas : linha.grupo == u'D' ? totalDespesas : Currency();
        if (base > Currency())
            linha.distribuicao = double(linha.total.raw()) / double(base.raw()) * 100.0;
        // The filters act only on output. Hidden lines have already been added into their parents
        // and into the result.
        const bool analiticaOculta = !m_filtro.analitico && linha.conta == u'A';
        const bool semMovimento = m_filtro.somenteMovimento && linha.total.isZero();
        if (!analiticaOculta && !semMovimento)
            demonstrativo.linhas.push_back(linha);
    }
    demonstrativo.colunas = m_colunas;
    return demonstrativo;
}

}  // namespace

// Adds columns from inicio until the format's limit is reached or a column ends on or after fim.
// Mensal columns count whole months from inicio and are not clipped to fim; an inicio of 15/01
// gives 15/01–14/02 titled "JAN/..".
std::vector<ColunaDemonstrativo> ColunasDemonstrativo(const QDate &inicio, const QDate &fim,
                                                      FiltroDemonstrativo::Formato formato)
{
    std::vector<ColunaDemonstrativo> colunas;
    const int limite = limiteColunas(formato);
    QDate comeco = inicio;
    while (int(colunas.size()) < limite) {
        ColunaDemonstrativo coluna;
        coluna.inicio = comeco;
        switch (formato) {
        case FiltroDemonstrativo::Total:
            coluna.fim = fim;
            coluna.titulo = QStringLiteral("Total");
            break;
        case FiltroDemonstrativo::Mensal:
            coluna.inicio = inicio.addMonths(int(colunas.size()));
            coluna.fim = inicio.addMonths(int(colunas.size()) + 1).addDays(-1);
            coluna.titulo = QString::fromLatin1(MesesDemonstrativo[coluna.inicio.month() - 1]) + u'/'
                + coluna.inicio.toString(QStringLiteral("yy"));
            break;
        case FiltroDemonstrativo::Semanal: {
            // The first week ends on a Sunday. A Wednesday start gives 8 - 4 = 4 days, ending on
            // Sunday, and a Sunday start runs to the next Sunday, 8 days in all. Later weeks span
            // 7 days, and each is clipped to fim.
            if (colunas.empty()) {
                // Delphi's weekday: Sunday 1 to Saturday 7.
                const int diaSemana = comeco.dayOfWeek() % 7 + 1;
                coluna.fim = comeco.dayOfWeek() == Qt::Monday ? comeco.addDays(6) : comeco.addDays(8 - diaSemana);
            } else {
                coluna.fim = comeco.addDays(6);
            }
            coluna.fim = std::min(coluna.fim, fim);
            coluna.titulo = coluna.inicio.toString(QStringLiteral("dd")) + QStringLiteral(" a ")
                + coluna.fim.toString(QStringLiteral("dd/MM/yy"));
            break;
        }
        case FiltroDemonstrativo::Diario:
            coluna.fim = comeco;
            coluna.titulo = comeco.toString(QStringLiteral("dd/MM"));
            break;
        }
        colunas.push_back(coluna);
        // An invalid end date, as from an invalid inicio, stops the loop so it cannot run on with
        // bad dates.
        if (!coluna.fim.isValid() || coluna.fim >= fim)
            break;
        comeco = coluna.fim.addDays(1);
    }
    return colunas;
}

// The entry point: a temporary calculator runs once, and the filter and callback it references
// live for the whole call.
Demonstrativo CalcularDemonstrativo(Connection &conexao, const FiltroDemonstrativo &filtro,
                                    const PassoDemonstrativo &passo)
{
    return CalculoDemonstrativo(conexao, filtro, passo).calcular();
}
