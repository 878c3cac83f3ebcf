// The income statement.

#include "FixturasRelatorios.h"

#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/DemonstrativoResultados.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelDemonstrativoResultados.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>

#include <future>

namespace {

using namespace Qt::StringLiterals;

// Fixture: a revenue group 3 and an expense group 4, January and February sales for one cost
// centre, one rent payment, and a commission account calculated from the rent.
class DemonstrativoResultadosTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        centroCusto(101, u"LOJA"_s);
        conta(1, u"3"_s, u"RECEITAS"_s, u"R"_s, u"S"_s, u"NULL"_s, u"NULL"_s);
        conta(2, u"3.1"_s, u"VENDAS"_s, u"R"_s, u"A"_s, u"'C'"_s, u"'D'"_s);
        // Cost of goods comes from the products sold. Sale 101 has 10 units of ARROZ at cost 3, so
        // the week of 2 January shows -30.
        conta(3, u"3.2"_s, u"CUSTO DAS MERCADORIAS"_s, u"R"_s, u"A"_s, u"'D'"_s, u"'D'"_s);
        conta(4, u"3.3"_s, u"OUTRAS RECEITAS"_s, u"R"_s, u"A"_s, u"'O'"_s, u"'D'"_s);
        conta(5, u"4"_s, u"DESPESAS"_s, u"D"_s, u"S"_s, u"NULL"_s, u"NULL"_s);
        conta(6, u"4.1"_s, u"ALUGUEL"_s, u"D"_s, u"A"_s, u"NULL"_s, u"'D'"_s);
        conta(7, u"4.2"_s, u"COMISSOES"_s, u"D"_s, u"A"_s, u"NULL"_s, u"'C'"_s);
        // COMISSOES is calculated as 10% of ALUGUEL, so the 300 rent payment yields 30 in the same
        // week.
        executar(u"UPDATE QSV_PLANOCONTAS SET ID_CONTA_CALCULO = 6, PR_CALCULO = 10 WHERE ID_PLANOCONTA = 7"_s);
        // These settings tell the report which classifications head the revenues and the expenses.
        executar(u"UPDATE QSV_CONFIGURACAO SET CD_CONTA_RECEITAS = '3', CD_CONTA_DESPESAS = '4'"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_CUSTO) "
                 "VALUES (101, '0101', 'ARROZ', 3)"_s);
        const QStringList vendida{u"ID_CENTROCUSTO=101"_s, u"ID_CONTA_RECEITA=2"_s};
        venda(101, {2025, 1, 2}, 100, u"E"_s, vendida);
        executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_VENDA) "
                 "VALUES (101, 101, 101, 10, 100)"_s);
        venda(102, {2025, 1, 10}, 220, u"E"_s, vendida);
        venda(103, {2025, 1, 31}, 50, u"E"_s, vendida);
        venda(104, {2025, 2, 3}, 400, u"E"_s, vendida);
        venda(105, {2025, 2, 20}, 70, u"E"_s, vendida);
        // Without a cost centre, the 999 stays out even when all centres are selected, as the
        // January sales total of 370 shows.
        venda(106, {2025, 1, 5}, 999, u"E"_s, {u"ID_CONTA_RECEITA=2"_s});  // no cost centre
        venda(107, {2025, 1, 6}, 500, u"X"_s, vendida);
        executar(u"INSERT INTO QSV_PAGAMENTOS (ID_PAGAMENTO, ID_CONTA_DESPESA, ID_CENTROCUSTO, DT_PAGAMENTO, "
                 "VL_DOCUMENTO, VL_PAGAMENTO, TP_PAGAMENTO, TP_SITUACAO) "
                 "VALUES (101, 6, 101, '01/15/2025', 300, 300, 'R', 'P')"_s);
        // The dataset is closed so it rereads the new LOJA centre when it is next opened.
        dtmQuistavell()->tblCentrosCusto.Close();
    }
    // origem and apropriacao are spliced in unquoted, so callers pass NULL or a quoted letter such
    // as 'C'.
    void conta(int id, const QString &classificacao, const QString &titulo, const QString &grupo, const QString &tipo,
               const QString &origem, const QString &apropriacao)
    {
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_GRUPO, TP_CONTA, "
                 "TP_ORIGEM, TP_APROPRIACAO, TP_SITUACAO) VALUES (%1, '%2', '%3', '%4', '%5', %6, %7, 'A')"_s.arg(id)
                     .arg(classificacao, titulo, grupo, tipo, origem, apropriacao));
    }
    // Runs the open window with a period, a format index (0 total, 1 monthly, 2 weekly, 3 daily,
    // judging by the report names the tests expect) and 0 synthetic or 1 analytic, then returns
    // the text of the last preview.
    QString executar(TrelDemonstrativoResultados &janela, const QDate &inicio, const QDate &fim, int formato,
                     int demonstrativo)
    {
        janela.periodo->Definir(inicio, fim);
        janela.rdgFormato->SetItemIndex(formato);
        janela.rdgDemonstrativo->SetItemIndex(demonstrativo);
        EXPECT_TRUE(janela.Executar());
        return ultimoTexto();
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(DemonstrativoResultadosTest, TheWeeksOfJanuary)
{
    auto &janela = abrir<TrelDemonstrativoResultados>();
    // 1 January 2025 is a Wednesday: the first week ends on Sunday the 5th.
    QString texto = executar(janela, {2025, 1, 1}, {2025, 1, 31}, 2, 1);
    EXPECT_EQ(mostrados.last(), u"Relatório de Custos Semanal"_s);
    EXPECT_TRUE(containsInOrder(
        texto, {"Demonstrativo de Resultados", "Período: 01/01/2025 a 31/01/2025", "Centro de Custo: Todos",
                "Título da Conta", "01 a 05/01/25", "06 a 12/01/25", "13 a 19/01/25", "20 a 26/01/25", "27 a 31/01/25",
                "Total Período", "Média Semanal", "Distribuição (%)",
                "RESULTADO 70,00 220,00 -330,00 0,00 50,00 10,00 2,00",
                "RECEITAS 70,00 220,00 0,00 0,00 50,00 340,00 68,00 100,00",
                "VENDAS 100,00 220,00 0,00 0,00 50,00 370,00 74,00 108,82",
                "CUSTO DAS MERCADORIAS -30,00 0,00 0,00 0,00 0,00 -30,00 -6,00 -8,82",
                "DESPESAS 0,00 0,00 330,00 0,00 0,00 330,00 66,00 100,00",
                "ALUGUEL 0,00 0,00 300,00 0,00 0,00 300,00 60,00 90,91",
                "COMISSOES 0,00 0,00 30,00 0,00 0,00 30,00 6,00 9,09"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"OUTRAS RECEITAS"_s)) << "no movement, no row";

    // Synthetic only; a period starting on a Sunday has a first week of eight days.
    texto = executar(janela, {2025, 1, 5}, {2025, 1, 31}, 2, 0);
    // Only sale 102 (10 January) falls in the eight-day first week, so revenues are 220. The
    // synthetic statement shows only group rows, so ALUGUEL is absent.
    EXPECT_TRUE(containsInOrder(texto, {"05 a 12/01/25", "13 a 19/01/25", "RESULTADO", "RECEITAS 220,00", "DESPESAS"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ALUGUEL"_s));

    // Every row, the revenue account of another origin at 0.
    janela.chkMovimento->setChecked(false);
    texto = executar(janela, {2025, 1, 1}, {2025, 1, 31}, 0, 1);
    EXPECT_EQ(mostrados.last(), u"Relatório de Custos Total"_s);
    EXPECT_TRUE(containsInOrder(texto, {"Total", "VENDAS 370,00 370,00 370,00 108,82", "OUTRAS RECEITAS 0,00 0,00 0,00"}))
        << texto.toStdString();
}

TEST_F(DemonstrativoResultadosTest, MonthsStayWholeAndCostCentresRestrict)
{
    auto &janela = abrir<TrelDemonstrativoResultados>();
    // February counts to its last day.
    QString texto = executar(janela, {2025, 1, 1}, {2025, 2, 15}, 1, 1);
    EXPECT_EQ(mostrados.last(), u"Relatório de Custos Mensal"_s);
    EXPECT_TRUE(containsInOrder(texto, {"JAN/25", "FEV/25", "Média Mensal", "VENDAS 370,00 470,00 840,00 420,00"}))
        << texto.toStdString();

    ASSERT_TRUE(dtmQuistavell()->tblCentrosCusto.Locate(u"ID_CENTROCUSTO"_s, 101));
    janela.centroCusto->chkTodos->setChecked(false);
    texto = executar(janela, {2025, 1, 1}, {2025, 1, 31}, 3, 1);
    EXPECT_EQ(mostrados.last(), u"Relatório de Custos Diário"_s);
    EXPECT_TRUE(containsInOrder(texto, {"Centro de Custo: LOJA", "01/01", "02/01", "31/01", "VENDAS"}))
        << texto.toStdString();
}

TEST_F(DemonstrativoResultadosTest, TwoWorkstationsRunItAtOnce)
{
    FiltroDemonstrativo filtro;
    filtro.inicio = {2025, 1, 1};
    filtro.fim = {2025, 1, 31};
    filtro.formato = FiltroDemonstrativo::Semanal;
    filtro.analitico = true;
    auto calcular = [&](Connection &conexao) { return CalcularDemonstrativo(conexao, filtro); };
    // A second connection to the same database file is used by the other thread, so the two
    // calculations do not share one connection.
    Connection outra;
    outra.SetDatabaseName(database().path());
    outra.Connect();
    auto emParalelo = std::async(std::launch::async, [&] { return calcular(outra); });
    const Demonstrativo aqui = calcular(dtmSistema()->IBODatabase);
    const Demonstrativo ali = emParalelo.get();
    ASSERT_EQ(aqui.linhas.size(), ali.linhas.size());
    for (std::size_t i = 0; i < aqui.linhas.size(); ++i) {
        EXPECT_EQ(aqui.linhas[i].titulo, ali.linhas[i].titulo);
        EXPECT_EQ(aqui.linhas[i].total, ali.linhas[i].total);
    }
    ASSERT_FALSE(aqui.linhas.empty());
    EXPECT_EQ(aqui.linhas.front().titulo, u"RESULTADO"_s);
    // 10 is the January result worked out in TheWeeksOfJanuary, and the catalogue count then shows
    // that no QSV_DEMRES_ table is left behind.
    EXPECT_EQ(aqui.linhas.front().total, Currency(10));
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'QSV_DEMRES_'"_s)
                  .value(0)
                  .toInt(),
              0)
        << "no working table is created";
}

}  // namespace
