/*
 * Report test fixtures are written by building INSERT statements as text and handing them to the
 * base class's executar. data turns a date into a quoted month-first literal. venda accepts extra
 * columns as raw SQL pairs, so each test can set only the keys it needs. Several helpers reuse the
 * id for codes and references, such as the client's account and the group's class.
 */
#pragma once

#include "RelatoriosTestSupport.h"

#include <QDate>

// Rows for the report tests, written straight into the database (ids from
// 101, so they never meet the rows the data modules create at start).
class FixturasRelatoriosTest : public RelatoriosTest {
protected:
    // The doubled quotes in the Qt format emit a literal quote, so 5 March 2024 becomes
    // '03/05/2024', quotes included, ready to drop into SQL.
    static QString data(const QDate &dia) { return dia.toString(QStringLiteral("''MM/dd/yyyy''")); }

    void centroCusto(int id, const QString &titulo)
    {
        // %1 occurs twice, so the id fills both ID_CENTROCUSTO and CD_CLASSIFICACAO.
        executar(QStringLiteral("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO, CD_CLASSIFICACAO) "
                                "VALUES (%1, '%2', 'A', '%1')")
                     .arg(id)
                     .arg(titulo));
    }
    void formaRecebimento(int id, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, CD_FORMARECEBIMENTO, "
                                "TX_DESCRICAO, TP_SITUACAO) VALUES (%1, '%1', '%2', 'A')")
                     .arg(id)
                     .arg(descricao));
    }
    void cliente(int id, const QString &nome, const QString &cidade = QStringLiteral("CURITIBA"),
                 const QString &estado = QStringLiteral("PR"), const QString &bairro = QStringLiteral("CENTRO"))
    {
        // The id fills ID_CLIENTE, CD_CLIENTE and ID_PLANOCONTA, so the client's account id equals
        // the client id.
        executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TX_CIDADE, "
                                "TX_ESTADO, TX_BAIRRO, TP_SITUACAO) VALUES (%1, '%1', '%2', %1, '%3', '%4', '%5', 'A')")
                     .arg(id)
                     .arg(nome, cidade, estado, bairro));
    }
    void vendedor(int id, const QString &nome, double comissao)
    {
        // arg(double) prints 5 as "5" and 2.5 as "2.5", a plain number literal in the SQL.
        executar(QStringLiteral("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO, TP_SITUACAO) "
                                "VALUES (%1, '%2', %3, 'A')")
                     .arg(id)
                     .arg(nome)
                     .arg(comissao));
    }
    void pontoVenda(int id, const QString &nome, int centroCusto)
    {
        executar(QStringLiteral("INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_CENTROCUSTO, TP_SITUACAO) "
                                "VALUES (%1, '%2', %3, 'A')")
                     .arg(id)
                     .arg(nome)
                     .arg(centroCusto));
    }
    // A sale: `colunas` are further "COLUMN=value" pairs as SQL text.
    void venda(int id, const QDate &dia, double total, const QString &situacao = QStringLiteral("E"),
               const QStringList &colunas = {})
    {
        QStringList nomes{QStringLiteral("ID_VENDA"), QStringLiteral("CD_VENDA"), QStringLiteral("DT_VENDA"),
                          QStringLiteral("VL_VENDA"), QStringLiteral("VL_TOTAL"), QStringLiteral("TP_SITUACAO")};
        // CD_VENDA is the id padded to six digits (101 becomes '000101', the number the reports
        // print). The total fills both VL_VENDA and VL_TOTAL.
        QStringList valores{QString::number(id), QStringLiteral("'%1'").arg(id, 6, 10, QChar(u'0')), data(dia),
                            QString::number(total), QString::number(total), QStringLiteral("'%1'").arg(situacao)};
        for (const QString &coluna : colunas) {
            // Each pair is split at its first '=': the name comes before it and the rest is the
            // value text, inserted unquoted, so string values must carry their own quotes.
            nomes << coluna.section(u'=', 0, 0);
            valores << coluna.section(u'=', 1);
        }
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (%1) VALUES (%2)").arg(nomes.join(u','), valores.join(u',')));
    }
    // What the item reports' tests share: clients MERCADO SOL (101,
    // CURITIBA) and PADARIA LUA (102, LONDRINA), seller ANA (101), classes
    // BEBIDAS (101) and LIMPEZA (102) with one group each, REFRIGERANTES and
    // SABOES (same ids).
    void clientesClassesItens()
    {
        cliente(101, QStringLiteral("MERCADO SOL"), QStringLiteral("CURITIBA"));
        cliente(102, QStringLiteral("PADARIA LUA"), QStringLiteral("LONDRINA"));
        vendedor(101, QStringLiteral("ANA"), 5);
        // Class and group share one id, 101 and then 102, and each group points to its class by
        // that id.
        const std::pair<const char *, const char *> classes[] = {{"BEBIDAS", "REFRIGERANTES"}, {"LIMPEZA", "SABOES"}};
        int id = 101;
        for (const auto &[classe, grupo] : classes) {
            executar(QStringLiteral("INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (%1, '%2')")
                         .arg(id)
                         .arg(QLatin1String(classe)));
            executar(QStringLiteral("INSERT INTO OVN_GRUPOS (ID_GRUPO, ID_CLASSE, TX_DESCRICAO) VALUES (%1, %1, '%2')")
                         .arg(id)
                         .arg(QLatin1String(grupo)));
            ++id;
        }
    }
    void recebimento(int id, int venda, int forma, int centroCusto, double valor)
    {
        // The receivable is tied to a sale through ID_LANCAMENTO with TP_LANCAMENTO 'OVN'. The
        // form goes into ID_FORMA_DEBITO, and the cost centre is given separately, so it can
        // differ from the sale's.
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, "
                                "TP_RECEBIMENTO, ID_FORMA_DEBITO, ID_CENTROCUSTO, VL_DOCUMENTO) "
                                "VALUES (%1, %2, 'OVN', 'R', %3, %4, %5)")
                     .arg(id)
                     .arg(venda)
                     .arg(forma)
                     .arg(centroCusto)
                     .arg(valor));
    }
};
