#pragma once

#include "core/SistemaTestSupport.h"

#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"

#include <memory>

// The financial data module over a fresh database, as the program creates
// it after the system data module, with a clock the test sets and a logged
// user for the stamps.
class QuistavellTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        sistema().IdUsuario = 3;
        dtm = std::make_unique<TdtmQuistavell>();
        dtm->Relogio = [this] { return m_agora; };
    }

    void TearDown() override
    {
        dtm.reset();
        SistemaTest::TearDown();
    }

    // "Today" of the module's rules (10:30 of that day).
    void hoje(int ano, int mes, int dia) { m_agora = EncodeDate(ano, mes, dia) + 10.5 / 24; }

    // Changes the settings row and lets the module read it again.
    void configurar(const QString &atribuicoes)
    {
        executar(QStringLiteral("UPDATE QSV_CONFIGURACAO SET %1 WHERE ID_CONFIGURACAO = 1").arg(atribuicoes));
        dtm->tblConfiguracao.Refresh();
    }

    // A value of the first row a query returns: as text, money, a date.
    QString valor(const QString &sql) { return valores(sql).value(0); }
    Currency moeda(const QString &sql)
    {
        Query consulta(database().connection());
        consulta.SetSQL(sql);
        consulta.Open();
        return consulta.Fields().front()->AsCurrency();
    }
    QDate data(const QString &sql)
    {
        Query consulta(database().connection());
        consulta.SetSQL(sql);
        consulta.Open();
        return consulta.Fields().front()->IsNull() ? QDate() : consulta.Fields().front()->AsDateTime().date();
    }

    // Every row of a table, every column as text, in key order: what the
    // database holds, to compare before and after.
    std::vector<QStringList> linhas(const QString &tabela)
    {
        Query consulta(database().connection());
        consulta.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabela));
        consulta.Open();
        std::vector<QStringList> resultado;
        for (consulta.First(); !consulta.Eof(); consulta.Next()) {
            QStringList linha;
            for (Field *campo : consulta.Fields())
                linha << (campo->IsNull() ? QStringLiteral("<null>") : campo->AsString());
            resultado.push_back(linha);
        }
        return resultado;
    }

    // An analytic account of the chart, for the instalments to point to.
    int conta(const QString &titulo, const QString &classificacao = QStringLiteral("1.1"))
    {
        const int id = ++m_ultimaConta;
        executar(QStringLiteral("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO, TP_CONTA, "
                                "TP_SITUACAO) VALUES (%1, '%2', '%3', 'A', 'A')")
                     .arg(id)
                     .arg(titulo, classificacao));
        return id;
    }

    static Currency reais(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), u'.'); }
    static QDateTime em(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }

    std::unique_ptr<TdtmQuistavell> dtm;

private:
    int m_ultimaConta = 9000;
    TDateTime m_agora = EncodeDate(2024, 6, 3) + 10.5 / 24;
};
