/*
 * Builds the fixed list of delete steps once and runs them in one transaction. Helpers make each
 * step's SQL from table and date-column names over a half-open period. Executar resets its
 * counters, opens the transaction scope and calls apagar, which reads the user tables from the
 * server's catalogue, skips steps naming a missing table and adds each delete's row count to
 * m_total. The total then chooses between rollback with nothing found, rollback on refusal and
 * commit; any exception but program shutdown rolls back through falhou.
 */
#include "data/comum/LimpezaBanco.h"

#include "core/EncerrarPrograma.h"
#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <QSet>

namespace {

// E.g. DT_VENDA >= :INICIO AND DT_VENDA < :FIM: a row at 23:59 of the last day is inside, one at
// the following midnight is not.
QString noPeriodo(const QString &coluna)
{
    return QStringLiteral("%1 >= :INICIO AND %1 < :FIM").arg(coluna);
}

QString rotulo(const char *texto)
{
    // The indent sets step lines under their group heading.
    return QStringLiteral("    - ") + QString::fromUtf8(texto);
}

// The rows of a table dated in the period.
PassoLimpeza datados(const char *texto, const QString &tabela, const QString &coluna)
{
    // The step lists only its own table, so it is skipped just when that table is missing.
    return {rotulo(texto), {tabela}, QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, noPeriodo(coluna))};
}

// The rows of a detail table whose parent (by `chave`) is dated in the period.
PassoLimpeza detalhes(const char *texto, const QString &tabela, const QString &chave, const QString &mestre,
                      const QString &coluna)
{
    // Both detail and parent are listed because the subquery reads the parent; e.g.
    // OVN_INVENTARIO_PRODUTOS rows go by the ID_INVENTARIO of inventories dated in the period. It
    // must run before the parent's own delete, which would leave the subquery nothing to find.
    return {rotulo(texto), {tabela, mestre},
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4)")
                .arg(tabela, chave, mestre, noPeriodo(coluna))};
}

// The components of the items of documents dated in the period.
PassoLimpeza componentes(const QString &tabela, const QString &itens, const QString &chave, const QString &mestre,
                         const QString &coluna)
{
    // Two levels down: components by ID_ITEM of items whose document is in the period, so this
    // must come before the items' delete.
    return {rotulo("Componentes"), {tabela, itens, mestre},
            QStringLiteral("DELETE FROM %1 WHERE ID_ITEM IN (SELECT ID_ITEM FROM %2 WHERE %3 IN "
                           "(SELECT %3 FROM %4 WHERE %5))")
                .arg(tabela, itens, chave, mestre, noPeriodo(coluna))};
}

// The receivables of documents dated in the period: those with the
// documents' origin code and id, never another origin's with the same id.
PassoLimpeza recebimentos(const QString &origem, const QString &chave, const QString &mestre, const QString &coluna)
{
    // The origin code goes into the SQL text, not a parameter; only the fixed codes of criarGrupos
    // reach it. Receivables must go before the documents they point to.
    return {rotulo("Recebimentos"), {QStringLiteral("QSV_RECEBIMENTOS"), mestre},
            QStringLiteral("DELETE FROM QSV_RECEBIMENTOS WHERE TP_LANCAMENTO = '%1' AND ID_LANCAMENTO IN "
                           "(SELECT %2 FROM %3 WHERE %4)")
                .arg(origem, chave, mestre, noPeriodo(coluna))};
}

std::vector<GrupoLimpeza> criarGrupos()
{
    // Converts the headings' UTF-8 literals, which carry accents.
    const auto t = [](const char *texto) { return QString::fromUtf8(texto); };
    const QString inventario = QStringLiteral("OVN_INVENTARIO");
    const QString transferencias = QStringLiteral("OVN_TRANSFERENCIAS");
    const QString entradas = QStringLiteral("OVN_ENTRADAS");
    const QString saidas = QStringLiteral("OVN_SAIDAS");
    const QString pedidos = QStringLiteral("OVN_PEDIDOS");
    const QString devolucoes = QStringLiteral("OVN_DEVOLUCOES");
    const QString vendas = QStringLiteral("OVN_VENDAS");
    const QString cotacoes = QStringLiteral("OVN_COTACOES");
    const QString ordensCompra = QStringLiteral("OVN_ORDENSCOMPRA");
    const QString compras = QStringLiteral("OVN_COMPRAS");
    const QString ordens = QStringLiteral("GRV_ORDENS");
    const QString pagamentos = QStringLiteral("QSV_PAGAMENTOS");
    const QString periodos = QStringLiteral("DRK_PERIODOS");
    // Steps run in the order listed, children first: a sale's receivables, components and items go
    // before OVN_VENDAS. Manufacturing orders are dated by their closing date, DT_ENCERRAMENTO;
    // two groups share the heading "Apagando Transferências...".
    return {
        {t("Apagando Inventários..."),
         {detalhes("Produtos", inventario + "_PRODUTOS", "ID_INVENTARIO", inventario, "DT_INVENTARIO"),
          datados("Inventários", inventario, "DT_INVENTARIO")}},
        {t("Apagando Transferências..."),
         {detalhes("Produtos", transferencias + "_PRODUTOS", "ID_TRANSFERENCIA", transferencias, "DT_TRANSFERENCIA"),
          datados("Transferências", transferencias, "DT_TRANSFERENCIA")}},
        {t("Apagando Entradas..."),
         {detalhes("Produtos", entradas + "_PRODUTOS", "ID_ENTRADA", entradas, "DT_ENTRADA"),
          datados("Entradas", entradas, "DT_ENTRADA")}},
        {t("Apagando Saídas..."),
         {detalhes("Produtos", saidas + "_PRODUTOS", "ID_SAIDA", saidas, "DT_SAIDA"),
          datados("Saídas", saidas, "DT_SAIDA")}},
        {t("Apagando Pedidos..."),
         {recebimentos("SPD", "ID_PEDIDO", pedidos, "DT_PEDIDO"),
          componentes(pedidos + "_COMPONENTES", pedidos + "_PRODUTOS", "ID_PEDIDO", pedidos, "DT_PEDIDO"),
          detalhes("Produtos", pedidos + "_PRODUTOS", "ID_PEDIDO", pedidos, "DT_PEDIDO"),
          datados("Pedidos", pedidos, "DT_PEDIDO")}},
        {t("Apagando Devoluções..."),
         {detalhes("Produtos", devolucoes + "_PRODUTOS", "ID_DEVOLUCAO", devolucoes, "DT_DEVOLUCAO"),
          datados("Devoluções", devolucoes, "DT_DEVOLUCAO")}},
        {t("Apagando Vendas..."),
         {recebimentos("OVN", "ID_VENDA", vendas, "DT_VENDA"),
          componentes(vendas + "_COMPONENTES", vendas + "_PRODUTOS", "ID_VENDA", vendas, "DT_VENDA"),
          detalhes("Produtos", vendas + "_PRODUTOS", "ID_VENDA", vendas, "DT_VENDA"),
          datados("Vendas", vendas, "DT_VENDA")}},
        {t("Apagando Recebimentos..."), {datados("Recebimentos", "QSV_RECEBIMENTOS", "DT_RECEBIMENTO")}},
        {t("Apagando Cotações..."),
         {detalhes("Produtos", cotacoes + "_PRODUTOS", "ID_COTACAO", cotacoes, "DT_COTACAO"),
          datados("Cotações", cotacoes, "DT_COTACAO")}},
        {t("Apagando Ordens Compra..."),
         {detalhes("Produtos", ordensCompra + "_PRODUTOS", "ID_ORDEMCOMPRA", ordensCompra, "DT_ORDEMCOMPRA"),
          datados("Ordens Compra", ordensCompra, "DT_ORDEMCOMPRA")}},
        {t("Apagando Compras..."),
         {detalhes("Produtos", compras + "_PRODUTOS", "ID_COMPRA", compras, "DT_COMPRA"),
          datados("Compras", compras, "DT_COMPRA")}},
        {t("Apagando Ordens de Fabricação..."),
         {detalhes("Processos", ordens + "_PROCESSOS", "ID_ORDEM", ordens, "DT_ENCERRAMENTO"),
          detalhes("Componentes", ordens + "_COMPOSICAO", "ID_ORDEM", ordens, "DT_ENCERRAMENTO"),
          datados("Ordens de Fabricação", ordens, "DT_ENCERRAMENTO")}},
        {t("Apagando Pagamentos..."),
         {detalhes("Custos", pagamentos + "_CUSTOS", "ID_PAGAMENTO", pagamentos, "DT_PAGAMENTO"),
          datados("Pagamentos", pagamentos, "DT_PAGAMENTO")}},
        {t("Apagando Movimento de Caixa..."), {datados("Movimento de Caixa", "QSV_CAIXA", "DT_MOVIMENTO")}},
        {t("Apagando Movimento Bancário..."), {datados("Movimento Bancário", "QSV_BANCARIO", "DT_MOVIMENTO")}},
        {t("Apagando Transferências..."), {datados("Transferencias", "QSV_TRANSFERENCIAS", "DT_TRANSFERENCIA")}},
        {t("Apagando Cheques..."), {datados("Cheques", "QSV_CHEQUES", "DT_EMISSAO")}},
        {t("Apagando Totais de Funcionarios..."),
         {detalhes("Totais de Funcionarios", "DRK_FUNCIONARIOS_TOTAIS", "ID_PERIODO", periodos, "DT_INICIAL")}},
        {t("Apagando Apontamentos..."), {datados("Apontamentos", "DRK_APONTAMENTOS", "DT_APONTAMENTO")}},
        {t("Apagando Períodos..."), {datados("Períodos", periodos, "DT_INICIAL")}},
    };
}

// Midnight at the start of the day, used for both bounds.
QDateTime inicioDoDia(const QDate &dia)
{
    return QDateTime(dia, QTime(0, 0));
}

} // namespace

const std::vector<GrupoLimpeza> &GruposLimpeza()
{
    // Built on the first call and kept for the program's life; a function-local static is
    // initialised once.
    static const std::vector<GrupoLimpeza> grupos = criarGrupos();
    return grupos;
}

LimpezaBanco::LimpezaBanco(Connection &conexao)
    : m_conexao(conexao)
{
}

void LimpezaBanco::saida(const QString &linha) const
{
    // Without a receiver the progress lines are dropped.
    if (OnSaida)
        OnSaida(linha);
}

QStringList LimpezaBanco::tabelasExistentes() const
{
    Query tabelas(m_conexao);
    // User tables only: a null RDB$SYSTEM_FLAG counts as 0.
    tabelas.SetSQL(QStringLiteral("SELECT RDB$RELATION_NAME AS NOME FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    tabelas.Open();
    QStringList nomes;
    for (tabelas.First(); !tabelas.Eof(); tabelas.Next())
        nomes << tabelas.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    return nomes;
}

void LimpezaBanco::apagar(const QDate &inicio, const QDate &fim)
{
    // Read once per run, before any delete.
    const QStringList lista = tabelasExistentes();
    const QSet<QString> existentes(lista.cbegin(), lista.cend());
    for (const GrupoLimpeza &grupo : GruposLimpeza()) {
        saida(grupo.titulo);
        for (const PassoLimpeza &passo : grupo.passos) {
            // The first missing table is the one named in the message.
            const auto falta = std::find_if(passo.tabelas.cbegin(), passo.tabelas.cend(),
                                            [&](const QString &tabela) { return !existentes.contains(tabela); });
            if (falta != passo.tabelas.cend()) {
                saida(QStringLiteral("%1: a tabela %2 não existe neste banco de dados").arg(passo.rotulo, *falta));
                continue;
            }
            Query comando(m_conexao);
            comando.SetSQL(passo.sql);
            comando.ParamByName(QStringLiteral("INICIO")).SetAsDateTime(inicioDoDia(inicio));
            // The day after the last makes FIM exclusive: 1 to 31 March gives INICIO 1 March 00:00
            // and FIM 1 April 00:00.
            comando.ParamByName(QStringLiteral("FIM")).SetAsDateTime(inicioDoDia(fim.addDays(1)));
            comando.ExecSQL();
            // Counted inside the open transaction, before anything is committed.
            m_total += comando.RowsAffected();
            saida(QStringLiteral("%1: %2 registro(s)").arg(passo.rotulo).arg(comando.RowsAffected()));
        }
        // An empty line closes each group's block.
        saida(QString());
    }
}

LimpezaBanco::Resultado LimpezaBanco::Executar(const QDate &inicio, const QDate &fim)
{
    // Reset first so Total and Erro describe only this run.
    m_total = 0;
    m_erro.clear();
    TransactionScope escopo(m_conexao);
    try {
        apagar(inicio, fim);
        saida(QString());
        saida(QString());
        // With nothing deleted the transaction is rolled back and the user is not asked.
        if (m_total == 0) {
            escopo.Rollback();
            saida(QStringLiteral("Nenhum registro a apagar no período."));
            saida(QStringLiteral("Fim da Rotina"));
            return Resultado::NadaEncontrado;
        }
        // A missing OnConfirmar counts as no, so nothing is committed without an answer.
        if (!OnConfirmar || !OnConfirmar(m_total)) {
            escopo.Rollback();
            saida(QStringLiteral("Rotina cancelada: nenhum registro foi apagado."));
            saida(QStringLiteral("Fim da Rotina"));
            return Resultado::Desistiu;
        }
        escopo.Commit();
    } catch (const EProgramaEncerrado &) {
        // Program shutdown is rethrown as is, without falhou's messages.
        throw;
    } catch (const EAbort &) {
        // The database's error handler has told the user why.
        return falhou(escopo, QString());
    } catch (const std::exception &e) {
        // Any other error keeps its text in m_erro for Erro().
        return falhou(escopo, QString::fromUtf8(e.what()));
    }
    // Reached only after Commit.
    saida(QStringLiteral("%1 registro(s) apagado(s).").arg(m_total));
    saida(QStringLiteral("Fim da Rotina"));
    return Resultado::Apagado;
}

LimpezaBanco::Resultado LimpezaBanco::falhou(TransactionScope &escopo, const QString &erro)
{
    try {
        // The rollback's own failure is swallowed, so falhou always returns Falhou.
        escopo.Rollback();
    } catch (...) {
        // A failing rollback has reached the error handler; the server drops
        // the transaction with the connection.
    }
    m_erro = erro;
    saida(QString());
    saida(QStringLiteral("A rotina foi interrompida por um erro e desfeita: nenhum registro foi apagado."));
    // An empty error, as after EAbort, prints no line of its own.
    if (!erro.isEmpty())
        saida(erro);
    return Resultado::Falhou;
}
