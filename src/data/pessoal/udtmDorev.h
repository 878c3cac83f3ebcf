#pragma once

#include "core/InstanciaGlobal.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"

#include <QObject>

// The people module's data module (DRK_ tables): employees with their
// documents, schedules and details, the time clock with the hours of each day
// and the totals of each period, schedule models copied to their employees,
// vacancies and candidates, courses and classes, labour charges. Created once
// at start; reached through dtmDorev().
class TdtmDorev : public QObject {
    Q_OBJECT

public:
    explicit TdtmDorev(QObject *owner = nullptr);

    // Time clock.
    Query tblConfiguracao{dtmSistema()->IBODatabase};
    // Periods, the latest first.
    Query tblPeriodos{dtmSistema()->IBODatabase};
    // Employees; opening shows the active ones (TP_SITUACAO 'A').
    Query tblFuncionarios{dtmSistema()->IBODatabase};
    Query tblFuncionariosHorarios{dtmSistema()->IBODatabase};
    // The employee's totals of the period in the parameter ID_PERIODO.
    Query tblFuncionariosTotais{dtmSistema()->IBODatabase};
    // The employee's days of the period in the parameter ID_PERIODO.
    Query tblApontamentos{dtmSistema()->IBODatabase};
    Query tblFuncionariosDependentes{dtmSistema()->IBODatabase};
    Query tblFuncionariosUniformes{dtmSistema()->IBODatabase};
    Query tblFuncionariosAtestados{dtmSistema()->IBODatabase};
    Query tblFuncionariosAfastamentos{dtmSistema()->IBODatabase};
    Query tblFuncionariosHabilidades{dtmSistema()->IBODatabase};
    Query tblFuncionariosTurmas{dtmSistema()->IBODatabase};
    Query tblHorarios{dtmSistema()->IBODatabase};
    Query tblHorariosDias{dtmSistema()->IBODatabase};
    Query tblFeriados{dtmSistema()->IBODatabase};
    Query tblRecessos{dtmSistema()->IBODatabase};
    Query tblJustificativas{dtmSistema()->IBODatabase};
    Query tblEventos{dtmSistema()->IBODatabase};
    Query tblOcorrencias{dtmSistema()->IBODatabase};
    Query tblSetores{dtmSistema()->IBODatabase};
    Query tblFuncoes{dtmSistema()->IBODatabase};
    Query tblFuncoesRemuneracoes{dtmSistema()->IBODatabase};
    Query tblFuncoesEncargos{dtmSistema()->IBODatabase};
    Query tblFuncoesBeneficios{dtmSistema()->IBODatabase};

    // Recruitment.
    Query tblCandidatos{dtmSistema()->IBODatabase};
    Query tblCandidatosTestes{dtmSistema()->IBODatabase};
    Query tblTestes{dtmSistema()->IBODatabase};
    Query tblVagas{dtmSistema()->IBODatabase};
    Query tblVagasCandidatos{dtmSistema()->IBODatabase};

    // Code tables, courses and classes.
    Query tblFormacao{dtmSistema()->IBODatabase};
    Query tblEscolaridade{dtmSistema()->IBODatabase};
    Query tblEstadoCivil{dtmSistema()->IBODatabase};
    Query tblHabilidades{dtmSistema()->IBODatabase};
    Query tblCursos{dtmSistema()->IBODatabase};
    Query tblTurmas{dtmSistema()->IBODatabase};
    Query tblTurmasFuncionarios{dtmSistema()->IBODatabase};

    // Labour charges.
    Query tblEncargos{dtmSistema()->IBODatabase};
    Query tblEncargosSociais{dtmSistema()->IBODatabase};
    Query tblEncargosTrabalhistas{dtmSistema()->IBODatabase};
    Query tblEncargosDemissionais{dtmSistema()->IBODatabase};

    // Bells.
    Query tblAgendamento{dtmSistema()->IBODatabase};
    Query tblSirenes{dtmSistema()->IBODatabase};

    // Recomputes the employee's totals of the period from its days and
    // writes them into its row of DRK_FUNCIONARIOS_TOTAIS (made when
    // missing). Runs after a day is posted or deleted.
    void CalcularTotais(int idFuncionario, int idPeriodo);

    // Dataset events with a decision of their own.
    void tblApontamentosBeforePost(Dataset &dataset);
    void tblHorariosAfterPost(Dataset &dataset);

private:
    void prepararPonto();
    void prepararFuncionarios();
    void prepararRecrutamento();
    void prepararCadastros();
    // Copies the model's days to every employee of the model, all or nothing.
    void copiarHorario(int idHorario);
    // Minutes due by the employee's schedule on the day of the week (1 Sunday).
    int minutosDevidos(int idFuncionario, int diaSemana);

    // The employee and period of a day being deleted, for its totals.
    int m_funcionarioExcluido = 0;
    int m_periodoExcluido = 0;

    InstanciaGlobal<TdtmDorev> m_instancia{this};
};

TdtmDorev *dtmDorev();
