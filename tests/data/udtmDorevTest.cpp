// The people module over a real database: days of the time clock posted
// through their dataset, the period totals that follow, and the copy of a
// schedule model to its employees.

#include "ModulosIrmaosTestSupport.h"

#include "platform/base/DateTime.h"

class DorevTest : public ModulosIrmaosTest {
protected:
    void SetUp() override
    {
        ModulosIrmaosTest::SetUp();
        iniciarModulos();
        executar("INSERT INTO DRK_CONFIGURACAO (ID_CONFIGURACAO, TP_EXTRA_TERCA) VALUES (1, 'N')");
        executar("INSERT INTO DRK_PERIODOS (ID_PERIODO, TX_REFERENCIA, DT_INICIAL, DT_FINAL) "
                 "VALUES (1, '01/2024', '01/01/2024', '01/31/2024')");
        executar("INSERT INTO DRK_PERIODOS (ID_PERIODO, TX_REFERENCIA, DT_INICIAL, DT_FINAL) "
                 "VALUES (2, '02/2024', '02/01/2024', '02/29/2024')");
        executar("INSERT INTO DRK_PERIODOS (ID_PERIODO, TX_REFERENCIA, DT_INICIAL, DT_FINAL) "
                 "VALUES (3, '03/2024', '03/01/2024', '03/31/2024')");
        executar("INSERT INTO DRK_FUNCIONARIOS (ID_FUNCIONARIO, TX_NOME, TP_SITUACAO, TP_NOTURNO) "
                 "VALUES (10, 'ANA', 'A', 'N')");
        // Tuesdays (3) owe 8 hours, Saturdays (7) 4.
        executar(
            "INSERT INTO DRK_FUNCIONARIOS_HORARIOS (ID_FUNCIONARIO, TP_DIA, HR_JORNADA) VALUES (10, '3', '08:00')");
        executar(
            "INSERT INTO DRK_FUNCIONARIOS_HORARIOS (ID_FUNCIONARIO, TP_DIA, HR_JORNADA) VALUES (10, '7', '04:00')");
    }

    TdtmDorev &dorev() { return *dtmDorev(); }

    // Posts a day of the employee in the period with its punches in slot order.
    void lancarDia(int idFuncionario, int idPeriodo, const QDate &data, const QStringList &punches,
                   const QString &tipo = QString())
    {
        Query &funcionarios = dorev().tblFuncionarios;
        if (!funcionarios.Active())
            funcionarios.Open();
        ASSERT_TRUE(funcionarios.Locate("ID_FUNCIONARIO", idFuncionario));
        Query &dias = dorev().tblApontamentos;
        dias.Close();
        dias.ParamByName("ID_PERIODO").SetAsInteger(idPeriodo);
        dias.Open();
        dias.Append();
        dias.FieldByName("ID_PERIODO").SetAsInteger(idPeriodo);
        dias.FieldByName("DT_APONTAMENTO").SetAsDateTime(data.startOfDay());
        if (!tipo.isEmpty())
            dias.FieldByName("TP_APONTAMENTO").SetAsString(tipo);
        const char *const campos[] = {"HR_ENTRADA_1", "HR_SAIDA_1", "HR_ENTRADA_2", "HR_SAIDA_2"};
        for (int i = 0; i < punches.size(); ++i)
            dias.FieldByName(campos[i]).SetAsString(punches[i]);
        dias.Post();
    }

    QStringList dia(const QDate &data)
    {
        return linhas(QString("SELECT HR_ENTRADA_1, HR_SAIDA_1, HR_ENTRADA_2, HR_SAIDA_2, TP_APONTAMENTO, "
                              "HR_TRABALHADAS, HR_EXTRAS_50, HR_EXTRAS_100, HR_DEVIDAS, HR_NOTURNO "
                              "FROM DRK_APONTAMENTOS WHERE DT_APONTAMENTO = '%1'")
                          .arg(data.toString("MM/dd/yyyy")));
    }

    const QDate terca {2024, 3, 5};
};

TEST_F(DorevTest, ATuesdaysPunchesAreSortedAndGiveWorkedAndOvertimeHoursAndThePeriodTotals)
{
    lancarDia(10, 3, terca, {"13:00", "08:00", "18:00", "12:00"});
    EXPECT_EQ(dia(terca), QStringList {"08:00|12:00|13:00|18:00|NR|09:00|01:00|00:00|00:00|00:00"});
    EXPECT_EQ(linhas("SELECT HR_TRABALHADAS, HR_EXTRAS_50, HR_DEVIDAS, NR_FALTAS, ID_USUARIO IS NOT NULL "
                     "FROM DRK_FUNCIONARIOS_TOTAIS WHERE ID_FUNCIONARIO = 10 AND ID_PERIODO = 3"),
              QStringList {" 09:00| 01:00| 00:00|0|True"});

    // Tuesdays paid at a hundred.
    executar("UPDATE DRK_CONFIGURACAO SET TP_EXTRA_TERCA = 'S'");
    const QDate outraTerca(2024, 3, 12);
    lancarDia(10, 3, outraTerca, {"08:00", "12:00", "13:00", "18:00"});
    EXPECT_EQ(dia(outraTerca), QStringList {"08:00|12:00|13:00|18:00|NR|09:00|00:00|01:00|00:00|00:00"});
    EXPECT_EQ(linhas("SELECT HR_TRABALHADAS, HR_EXTRAS_50, HR_EXTRAS_100 FROM DRK_FUNCIONARIOS_TOTAIS "
                     "WHERE ID_FUNCIONARIO = 10 AND ID_PERIODO = 3"),
              QStringList {" 18:00| 01:00| 01:00"});

    // Deleting a day takes it out of the totals.
    Query &dias = dorev().tblApontamentos;
    ASSERT_TRUE(dias.Locate("DT_APONTAMENTO", outraTerca.startOfDay()));
    dias.Delete();
    EXPECT_EQ(linhas("SELECT HR_TRABALHADAS, HR_EXTRAS_100 FROM DRK_FUNCIONARIOS_TOTAIS "
                     "WHERE ID_FUNCIONARIO = 10 AND ID_PERIODO = 3"),
              QStringList {" 09:00| 00:00"});
}

TEST_F(DorevTest, ANightWorkersPunchesStayAsTypedAndCountTheirNightHours)
{
    executar("UPDATE DRK_FUNCIONARIOS SET TP_NOTURNO = 'S' WHERE ID_FUNCIONARIO = 10");
    lancarDia(10, 3, terca, {"22:00", "06:00"});
    EXPECT_EQ(dia(terca), QStringList {"22:00|06:00|||NR|08:00|00:00|00:00|00:00|07:00"});
}

TEST_F(DorevTest, AHolidayListedInTheCalendarIsMarkedAndPaidAtAHundred)
{
    executar("INSERT INTO DRK_FERIADOS (DT_FERIADO, TX_DESCRICAO) VALUES ('03/05/2024', 'FERIADO')");
    lancarDia(10, 3, terca, {"08:00", "12:00"});
    // Four hours worked of eight due: all at a hundred, four still owed.
    EXPECT_EQ(dia(terca), QStringList {"08:00|12:00|||FD|04:00|00:00|04:00|04:00|00:00"});
    EXPECT_EQ(linhas("SELECT HR_FERIADOS FROM DRK_FUNCIONARIOS_TOTAIS WHERE ID_FUNCIONARIO = 10 AND ID_PERIODO = 3"),
              QStringList {" 08:00"});
}

// The balance of an employee who accumulates hours carries from the period
// that began just before the current one, not from a later one; absences
// weigh with their own day's hours due.
TEST_F(DorevTest, TheBalanceCarriesFromTheEarlierPeriodAndAbsencesWeighTheirOwnHoursDue)
{
    executar("UPDATE DRK_FUNCIONARIOS SET TP_ACUMULADAS = 'S', TP_COMPENSACAO = 'S' WHERE ID_FUNCIONARIO = 10");
    executar("INSERT INTO DRK_FUNCIONARIOS_TOTAIS (ID_FUNCIONARIO, ID_PERIODO, HR_SALDO) VALUES (10, 1, ' 02:00')");
    executar("INSERT INTO DRK_FUNCIONARIOS_TOTAIS (ID_FUNCIONARIO, ID_PERIODO, HR_SALDO) VALUES (10, 3, ' 50:00')");
    // In February: a Tuesday missed (8 hours due) and a Saturday missed (4 hours due) read last.
    lancarDia(10, 2, QDate(2024, 2, 6), {}, "FA");
    lancarDia(10, 2, QDate(2024, 2, 10), {}, "FA");
    // Carried 2:00; owed 12:00 by the two absences, taken once more as absence hours.
    EXPECT_EQ(linhas("SELECT HR_ACUMULADAS, HR_DEVIDAS, HR_FALTAS, NR_FALTAS, HR_SALDO FROM DRK_FUNCIONARIOS_TOTAIS "
                     "WHERE ID_FUNCIONARIO = 10 AND ID_PERIODO = 2"),
              QStringList {" 02:00| 12:00| 12:00|2|-22:00"});
}

TEST_F(DorevTest, SavingAScheduleModelReplacesTheDaysOfEachOfItsEmployees)
{
    executar(
        "INSERT INTO DRK_FUNCIONARIOS (ID_FUNCIONARIO, TX_NOME, TP_SITUACAO, ID_HORARIO) VALUES (11, 'BIA', 'A', 5)");
    executar(
        "INSERT INTO DRK_FUNCIONARIOS (ID_FUNCIONARIO, TX_NOME, TP_SITUACAO, ID_HORARIO) VALUES (12, 'CAIO', 'I', 5)");
    executar("INSERT INTO DRK_FUNCIONARIOS_HORARIOS (ID_FUNCIONARIO, TP_DIA, HR_JORNADA) VALUES (11, '1', '02:00')");
    executar("INSERT INTO DRK_HORARIOS (ID_HORARIO, TX_DESCRICAO) VALUES (5, 'COMERCIAL')");
    executar("CREATE EXCEPTION E_TESTE_HORARIO 'recusado'");
    executar("CREATE TRIGGER T_TESTE_HORARIO FOR DRK_FUNCIONARIOS_HORARIOS BEFORE INSERT AS BEGIN "
             "IF (NEW.ID_FUNCIONARIO = 12 AND NEW.TP_DIA = '4') THEN EXCEPTION E_TESTE_HORARIO; END");

    Query &modelos = dorev().tblHorarios;
    modelos.Open();
    ASSERT_TRUE(modelos.Locate("ID_HORARIO", 5));
    Query &dias = dorev().tblHorariosDias;
    dias.Open();
    for (const char *diaSemana : {"2", "3"}) {
        dias.Append();
        dias.FieldByName("TP_DIA").SetAsString(diaSemana);
        dias.FieldByName("HR_ENTRADA_1").SetAsString("08:00");
        dias.FieldByName("HR_SAIDA_1").SetAsString("17:00");
        dias.FieldByName("HR_JORNADA").SetAsString("08:00");
        dias.Post();
    }
    // Posting a day puts the model back into edit: the user's post copies it.
    ASSERT_EQ(modelos.State(), DatasetState::Edit);
    modelos.Post();

    const QString horariosSql = "SELECT ID_FUNCIONARIO, TP_DIA, HR_ENTRADA_1, HR_SAIDA_1, HR_JORNADA "
                                "FROM DRK_FUNCIONARIOS_HORARIOS WHERE ID_FUNCIONARIO IN (11, 12) "
                                "ORDER BY ID_FUNCIONARIO, TP_DIA";
    const QStringList copiados {"11|2|08:00|17:00|08:00", "11|3|08:00|17:00|08:00", "12|2|08:00|17:00|08:00",
                                "12|3|08:00|17:00|08:00"};
    EXPECT_EQ(linhas(horariosSql), copiados);
    EXPECT_EQ(linhas("SELECT ID_FUNCIONARIO FROM DRK_FUNCIONARIOS_HORARIOS WHERE ID_FUNCIONARIO = 10 AND TP_DIA = '3'"),
              QStringList {"10"});

    // A copy refused for one employee (a Wednesday for CAIO) changes no employee's days.
    dias.Append();
    dias.FieldByName("TP_DIA").SetAsString("4");
    dias.FieldByName("HR_JORNADA").SetAsString("06:00");
    dias.Post();
    dialogs->Answer(DialogService::Ok);
    EXPECT_ANY_THROW(modelos.Post());
    EXPECT_EQ(linhas(horariosSql), copiados);
}
