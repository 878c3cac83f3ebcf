// The people module's datasets: their statements, links, lookups, defaults
// and stamps. The time clock's events are in udtmDorevApontamentos.cpp.

#include "data/pessoal/udtmDorev.h"

#include "core/RegrasDataset.h"
#include "data/comum/ModulosIrmaos.h"
#include "platform/base/DateTime.h"

#include <cmath>

using namespace Qt::StringLiterals;

TdtmDorev *dtmDorev()
{
    return InstanciaGlobal<TdtmDorev>::atual();
}

namespace {

// "DOM" to "SAB" for days 1 (Sunday) to 7; nothing for any other.
QString nomeDiaSemana(int dia)
{
    static const char *const nomes[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    // Day numbers outside 1 to 7, including 0 and negatives, give an empty text instead of
    // indexing past the table.
    return dia >= 1 && dia <= 7 ? QString::fromLatin1(nomes[dia - 1]) : QString();
}

} // namespace

// Prepares every dataset in one pass. Later steps link to datasets declared in earlier ones: the
// employees' lookups on tblFuncoes and tblEstadoCivil, the time records' master tblFuncionarios,
// and the candidates' lookups on the registers.
TdtmDorev::TdtmDorev(QObject *owner)
    : QObject(owner)
{
    setObjectName(u"dtmDorev"_s);
    prepararCadastros();
    prepararFuncionarios();
    prepararPonto();
    prepararRecrutamento();
}

void TdtmDorev::prepararCadastros()
{
    // Declares a plain register: the whole table, ordered by one column when ordem is given (every
    // call here gives one). It gets an id rule on its key column and table, plus stamps.
    const auto cadastro = [](Query &query, const QString &nome, const QString &tabela, const QString &chave,
                             const QString &ordem) {
        Declarar(
            query, nome, u"SELECT * FROM %1%2"_s.arg(tabela, ordem.isEmpty() ? QString() : u" ORDER BY "_s + ordem));
        RegrasDataset(query).Id(chave, tabela).Carimbo();
    };
    // Fourteen registers, each with its own key column. Justifications sort by code, occurrences
    // by date, schedules and sirens by time, and the rest by description.
    cadastro(tblJustificativas, u"tblJustificativas"_s, u"DRK_JUSTIFICATIVAS"_s, u"ID_JUSTIFICATIVA"_s,
             u"CD_JUSTIFICATIVA"_s);
    cadastro(tblEventos, u"tblEventos"_s, u"DRK_EVENTOS"_s, u"ID_EVENTO"_s, u"TX_DESCRICAO"_s);
    cadastro(tblOcorrencias, u"tblOcorrencias"_s, u"DRK_OCORRENCIAS"_s, u"ID_OCORRENCIA"_s, u"DT_OCORRENCIA"_s);
    cadastro(tblSetores, u"tblSetores"_s, u"DRK_SETORES"_s, u"ID_SETOR"_s, u"TX_DESCRICAO"_s);
    cadastro(tblFuncoes, u"tblFuncoes"_s, u"DRK_FUNCOES"_s, u"ID_FUNCAO"_s, u"TX_DESCRICAO"_s);
    cadastro(tblTestes, u"tblTestes"_s, u"DRK_TESTES"_s, u"ID_TESTE"_s, u"TX_DESCRICAO"_s);
    cadastro(tblFormacao, u"tblFormacao"_s, u"DRK_FORMACAO"_s, u"ID_FORMACAO"_s, u"TX_DESCRICAO"_s);
    cadastro(tblEscolaridade, u"tblEscolaridade"_s, u"DRK_ESCOLARIDADE"_s, u"ID_ESCOLARIDADE"_s, u"TX_DESCRICAO"_s);
    cadastro(tblEstadoCivil, u"tblEstadoCivil"_s, u"DRK_ESTADOCIVIL"_s, u"ID_ESTADOCIVIL"_s, u"TX_DESCRICAO"_s);
    cadastro(tblHabilidades, u"tblHabilidades"_s, u"DRK_HABILIDADES"_s, u"ID_HABILIDADE"_s, u"TX_DESCRICAO"_s);
    cadastro(tblCursos, u"tblCursos"_s, u"DRK_CURSOS"_s, u"ID_CURSO"_s, u"TX_DESCRICAO"_s);
    cadastro(tblEncargos, u"tblEncargos"_s, u"DRK_ENCARGOS"_s, u"ID_ENCARGO"_s, u"TX_DESCRICAO"_s);
    cadastro(tblAgendamento, u"tblAgendamento"_s, u"DRK_AGENDAMENTO"_s, u"ID_AGENDAMENTO"_s, u"HR_INICIO"_s);
    cadastro(tblSirenes, u"tblSirenes"_s, u"DRK_SIRENES"_s, u"ID_SIRENE"_s, u"HR_TOQUE"_s);

    // The functions' remunerations, charges and benefits: rows of the
    // function, with ids of their own.
    const auto daFuncao = [this](Query &query, const QString &nome, const QString &tabela) {
        // Items follow the current function through the ID_FUNCAO parameter, and MestreAntes posts
        // a new function before its first item. Unlike the charges' items, these carry no stamps
        // and no order.
        Declarar(query, nome, u"SELECT * FROM %1 WHERE ID_FUNCAO = :ID_FUNCAO"_s.arg(tabela));
        query.SetMasterSource(&tblFuncoes, u"ID_FUNCAO"_s);
        RegrasDataset(query).Id(u"ID_ITEM"_s, tabela).MestreAntes(tblFuncoes);
    };
    daFuncao(tblFuncoesRemuneracoes, u"tblFuncoesRemuneracoes"_s, u"DRK_FUNCOES_REMUNERACOES"_s);
    daFuncao(tblFuncoesEncargos, u"tblFuncoesEncargos"_s, u"DRK_FUNCOES_ENCARGOS"_s);
    daFuncao(tblFuncoesBeneficios, u"tblFuncoesBeneficios"_s, u"DRK_FUNCOES_BENEFICIOS"_s);

    const auto doEncargo = [this](Query &query, const QString &nome, const QString &tabela) {
        Declarar(
            query, nome, u"SELECT * FROM %1 WHERE ID_ENCARGO = :ID_ENCARGO ORDER BY TX_DESCRICAO"_s.arg(tabela));
        query.SetMasterSource(&tblEncargos, u"ID_ENCARGO"_s);
        RegrasDataset(query).Id(u"ID_ITEM"_s, tabela).MestreAntes(tblEncargos).Carimbo();
    };
    doEncargo(tblEncargosSociais, u"tblEncargosSociais"_s, u"DRK_ENCARGOS_SOCIAIS"_s);
    doEncargo(tblEncargosTrabalhistas, u"tblEncargosTrabalhistas"_s, u"DRK_ENCARGOS_TRABALHISTAS"_s);
    doEncargo(tblEncargosDemissionais, u"tblEncargosDemissionais"_s, u"DRK_ENCARGOS_DEMISSIONAIS"_s);

    // Classes, in the order of their courses, with their employees.
    Declarar(tblTurmas, u"tblTurmas"_s,
                                    u"SELECT T.* FROM DRK_TURMAS T LEFT JOIN DRK_CURSOS C ON C.ID_CURSO = T.ID_CURSO "
                                    "ORDER BY C.TX_DESCRICAO, T.CD_TURMA"_s);
    // The select joins DRK_CURSOS only for sorting, so the key link names DRK_TURMAS.ID_TURMA as
    // the row key. The LEFT JOIN keeps classes without a course, which sort by a null description.
    tblTurmas.SetKeyLinks(u"DRK_TURMAS.ID_TURMA"_s);
    // The course name shown on a class comes from tblCursos through a lookup of up to 100
    // characters, apart from the join used for ordering.
    tblTurmas.AddLookupField(u"TX_CURSO"_s, u"ID_CURSO"_s, tblCursos, u"ID_CURSO"_s, u"TX_DESCRICAO"_s, 100);
    RegrasDataset(tblTurmas).Id(u"ID_TURMA"_s, u"DRK_TURMAS"_s).Carimbo();

    // Each class's employees, with names read through the join and listed alphabetically. No
    // MestreAntes or stamps are set on this dataset.
    Declarar(tblTurmasFuncionarios, u"tblTurmasFuncionarios"_s,
                                    u"SELECT T.*, F.TX_NOME AS TX_FUNCIONARIO FROM DRK_TURMAS_FUNCIONARIOS T "
                                    "LEFT JOIN DRK_FUNCIONARIOS F ON F.ID_FUNCIONARIO = T.ID_FUNCIONARIO "
                                    "WHERE T.ID_TURMA = :ID_TURMA ORDER BY F.TX_NOME"_s);
    tblTurmasFuncionarios.SetKeyLinks(u"DRK_TURMAS_FUNCIONARIOS.ID_ITEM"_s);
    tblTurmasFuncionarios.SetMasterSource(&tblTurmas, u"ID_TURMA"_s);
    // Ids are drawn from the DRK_FUNCIONARIOS_TURMAS counter, the same one tblFuncionariosTurmas
    // uses for rows of the same table. Items added from either side therefore share one sequence.
    RegrasDataset(tblTurmasFuncionarios).Id(u"ID_ITEM"_s, u"DRK_FUNCIONARIOS_TURMAS"_s);

    // Schedule models: posting one copies it to its employees; posting one
    // of its days puts the model back into edit, so the next post copies it.
    Declarar(tblHorarios, u"tblHorarios"_s,
                                    u"SELECT * FROM DRK_HORARIOS ORDER BY TX_DESCRICAO"_s);
    RegrasDataset(tblHorarios).Id(u"ID_HORARIO"_s, u"DRK_HORARIOS"_s).Carimbo();
    // The copy of a posted model to its employees is done in tblHorariosAfterPost.
    tblHorarios.AfterPost = [this](Dataset &dataset) { tblHorariosAfterPost(dataset); };

    Declarar(
        tblHorariosDias, u"tblHorariosDias"_s,
        u"SELECT * FROM DRK_HORARIOS_DIAS WHERE ID_HORARIO = :ID_HORARIO ORDER BY TP_DIA"_s);
    tblHorariosDias.SetMasterSource(&tblHorarios, u"ID_HORARIO"_s);
    // Days have no id rule of their own; MestreAntes posts a new model before its first day.
    RegrasDataset(tblHorariosDias).MestreAntes(tblHorarios).Carimbo();
    tblHorariosDias.AfterPost = [this](Dataset &) {
        // Only a model at rest with a current row is put back into edit. One already in edit or
        // insert is left as it is, and an empty table has no row to edit.
        if (tblHorarios.State() == DatasetState::Browse && !tblHorarios.IsEmpty())
            tblHorarios.Edit();
    };
}

void TdtmDorev::prepararFuncionarios()
{
    Declarar(tblFuncionarios, u"tblFuncionarios"_s,
                                    u"SELECT * FROM DRK_FUNCIONARIOS ORDER BY TX_NOME"_s);
    // Function and marital-status names are lookups on the registers, 40 and 60 characters wide.
    tblFuncionarios.AddLookupField(u"TX_FUNCAO"_s, u"ID_FUNCAO"_s, tblFuncoes, u"ID_FUNCAO"_s, u"TX_DESCRICAO"_s, 40);
    tblFuncionarios.AddLookupField(u"TX_ESTADOCIVIL"_s, u"ID_ESTADOCIVIL"_s, tblEstadoCivil, u"ID_ESTADOCIVIL"_s,
                                   u"TX_DESCRICAO"_s, 60);
    Field &idade = tblFuncionarios.AddCalculatedField(u"NR_IDADE"_s, FieldType::Integer);
    Field &sexo = tblFuncionarios.AddCalculatedField(u"TX_SEXO"_s, FieldType::String, 10);
    // Age and sex are computed for each row. A null birth date leaves NR_IDADE unset, and a
    // TP_SEXO other than M or F leaves TX_SEXO unset.
    tblFuncionarios.OnCalcFields = [&idade, &sexo](Dataset &dataset) {
        const Field &nascimento = dataset.FieldByName(u"DT_NASCIMENTO"_s);
        if (!nascimento.IsNull()) {
            // Whole years are the days elapsed minus one, divided by 365.25. For example, 4000
            // days elapsed give 3999 / 365.25 = 10.95, truncated to 10.
            const double dias = Date() - TDateTime::fromQDateTime(nascimento.AsDateTime()) - 1;
            idade.SetAsInteger(qint64(std::trunc(dias / 365.25)));
        }
        const QString letra = dataset.FieldByName(u"TP_SEXO"_s).AsString();
        if (letra == u"M")
            sexo.SetAsString(u"Masculino"_s);
        else if (letra == u"F")
            sexo.SetAsString(u"Feminino"_s);
    };
    // New employees start active (A), matching the filter the list opens with.
    RegrasDataset(tblFuncionarios)
        .Id(u"ID_FUNCIONARIO"_s, u"DRK_FUNCIONARIOS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_CADASTRO"_s, ModulosIrmaos::Hoje())
        .Carimbo();
    // The list opens on the active employees; the schedule copy lifts that.
    tblFuncionarios.BeforeOpen = [](Dataset &dataset) {
        // The filter is set again on every open, so lifting it lasts only until the dataset is
        // reopened.
        dataset.SetFilter(u"TP_SITUACAO = 'A'"_s);
        dataset.SetFiltered(true);
    };

    Declarar(
        tblFuncionariosHorarios, u"tblFuncionariosHorarios"_s,
        u"SELECT * FROM DRK_FUNCIONARIOS_HORARIOS WHERE ID_FUNCIONARIO = :ID_FUNCIONARIO ORDER BY TP_DIA"_s);
    tblFuncionariosHorarios.SetMasterSource(&tblFuncionarios, u"ID_FUNCIONARIO"_s);
    Field &diaHorario = tblFuncionariosHorarios.AddCalculatedField(u"TX_DIA"_s, FieldType::String, 3);
    // TP_DIA is read as text and converted. A non-numeric day leaves TX_DIA unset, and a number
    // outside 1 to 7 gives an empty text.
    tblFuncionariosHorarios.OnCalcFields = [&diaHorario](Dataset &dataset) {
        bool numero = false;
        const int dia = dataset.FieldByName(u"TP_DIA"_s).AsString().toInt(&numero);
        if (numero)
            diaHorario.SetAsString(nomeDiaSemana(dia));
    };
    // Schedule days have no id rule; MestreAntes posts a new employee before the first day is
    // saved.
    RegrasDataset(tblFuncionariosHorarios).MestreAntes(tblFuncionarios).Carimbo();

    // The employee's details, each posting a new employee first.
    const auto detalhe = [this](Query &query, const QString &nome, const QString &tabela, const QString &chave,
                                const QString &ordem) {
        // Each detail follows the current employee through ID_FUNCIONARIO. It is ordered by the
        // column given (a name or a date) and draws ids from its own table's counter.
        Declarar(
            query, nome, u"SELECT * FROM %1 WHERE ID_FUNCIONARIO = :ID_FUNCIONARIO ORDER BY %2"_s.arg(tabela, ordem));
        query.SetMasterSource(&tblFuncionarios, u"ID_FUNCIONARIO"_s);
        RegrasDataset(query).Id(chave, tabela).MestreAntes(tblFuncionarios).Carimbo();
    };
    detalhe(tblFuncionariosDependentes, u"tblFuncionariosDependentes"_s, u"DRK_FUNCIONARIOS_DEPENDENTES"_s,
            u"ID_DEPENDENTE"_s, u"TX_NOME"_s);
    detalhe(tblFuncionariosUniformes, u"tblFuncionariosUniformes"_s, u"DRK_FUNCIONARIOS_UNIFORMES"_s, u"ID_UNIFORME"_s,
            u"DT_EMISSAO"_s);
    detalhe(tblFuncionariosAtestados, u"tblFuncionariosAtestados"_s, u"DRK_FUNCIONARIOS_ATESTADOS"_s, u"ID_ATESTADO"_s,
            u"DT_EMISSAO"_s);
    detalhe(tblFuncionariosAfastamentos, u"tblFuncionariosAfastamentos"_s, u"DRK_FUNCIONARIOS_AFASTAMENTOS"_s,
            u"ID_AFASTAMENTO"_s, u"DT_INICIAL"_s);

    // Skills and classes of the employee carry no stamps.
    Declarar(
        tblFuncionariosHabilidades, u"tblFuncionariosHabilidades"_s,
        u"SELECT * FROM DRK_FUNCIONARIOS_HABILIDADES WHERE ID_FUNCIONARIO = :ID_FUNCIONARIO"_s);
    tblFuncionariosHabilidades.SetMasterSource(&tblFuncionarios, u"ID_FUNCIONARIO"_s);
    // Skills show their description through a 60-character lookup on tblHabilidades.
    tblFuncionariosHabilidades.AddLookupField(u"TX_HABILIDADE"_s, u"ID_HABILIDADE"_s, tblHabilidades,
                                              u"ID_HABILIDADE"_s, u"TX_DESCRICAO"_s, 60);
    RegrasDataset(tblFuncionariosHabilidades)
        .Id(u"ID_ITEM"_s, u"DRK_FUNCIONARIOS_HABILIDADES"_s)
        .MestreAntes(tblFuncionarios);

    // The employee's classes, read from the same table as tblTurmasFuncionarios, with class and
    // course details joined in and ordered by class start.
    Declarar(tblFuncionariosTurmas, u"tblFuncionariosTurmas"_s,
                                    u"SELECT F.*, T.CD_TURMA, T.DT_INICIO, T.DT_TERMINO, C.TX_DESCRICAO AS TX_CURSO "
                                    "FROM DRK_TURMAS_FUNCIONARIOS F LEFT JOIN DRK_TURMAS T ON T.ID_TURMA = F.ID_TURMA "
                                    "LEFT JOIN DRK_CURSOS C ON C.ID_CURSO = T.ID_CURSO "
                                    "WHERE F.ID_FUNCIONARIO = :ID_FUNCIONARIO ORDER BY T.DT_INICIO"_s);
    // Updates are keyed by DRK_TURMAS_FUNCIONARIOS.ID_ITEM, since the join brings in columns of
    // two other tables.
    tblFuncionariosTurmas.SetKeyLinks(u"DRK_TURMAS_FUNCIONARIOS.ID_ITEM"_s);
    tblFuncionariosTurmas.SetMasterSource(&tblFuncionarios, u"ID_FUNCIONARIO"_s);
    RegrasDataset(tblFuncionariosTurmas).Id(u"ID_ITEM"_s, u"DRK_FUNCIONARIOS_TURMAS"_s).MestreAntes(tblFuncionarios);
}

void TdtmDorev::prepararPonto()
{
    Declarar(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM DRK_CONFIGURACAO"_s);
    // New configuration rows default TP_PONTO to T.
    RegrasDataset(tblConfiguracao)
        .Id(u"ID_CONFIGURACAO"_s, u"DRK_CONFIGURACAO"_s)
        .Padrao(u"TP_PONTO"_s, u"T"_s)
        .Carimbo();

    Declarar(tblPeriodos, u"tblPeriodos"_s,
                                    u"SELECT * FROM DRK_PERIODOS ORDER BY DT_INICIAL DESC"_s);
    // Periods are listed with the newest start first.
    RegrasDataset(tblPeriodos).Id(u"ID_PERIODO"_s, u"DRK_PERIODOS"_s).Carimbo();
    // Gives the period row that is current in tblPeriodos, which is the one selected and not
    // necessarily the latest. It gives null when that dataset is closed or empty.
    const auto periodoAtual = [this] {
        return tblPeriodos.Active() && !tblPeriodos.IsEmpty() ? tblPeriodos.FieldByName(u"ID_PERIODO"_s).Value()
                                                              : QVariant();
    };

    Declarar(tblFeriados, u"tblFeriados"_s, u"SELECT * FROM DRK_FERIADOS ORDER BY DT_FERIADO"_s);
    // Holidays and recesses carry stamps only, with no id rule.
    RegrasDataset(tblFeriados).Carimbo();
    Declarar(tblRecessos, u"tblRecessos"_s, u"SELECT * FROM DRK_RECESSOS ORDER BY DT_RECESSO"_s);
    RegrasDataset(tblRecessos).Carimbo();

    Declarar(tblFuncionariosTotais, u"tblFuncionariosTotais"_s,
                                    u"SELECT * FROM DRK_FUNCIONARIOS_TOTAIS WHERE ID_FUNCIONARIO = :ID_FUNCIONARIO "
                                    "AND ID_PERIODO = :ID_PERIODO"_s);
    // ID_FUNCIONARIO is filled from the master; the master link does not fill the ID_PERIODO
    // parameter.
    tblFuncionariosTotais.SetMasterSource(&tblFuncionarios, u"ID_FUNCIONARIO"_s);
    // Padrao receives periodoAtual itself rather than its value now. The period is read whenever
    // the default is applied, not when this dataset is prepared.
    RegrasDataset(tblFuncionariosTotais).MestreAntes(tblFuncionarios).Padrao(u"ID_PERIODO"_s, periodoAtual).Carimbo();

    Declarar(tblApontamentos, u"tblApontamentos"_s,
                                    u"SELECT * FROM DRK_APONTAMENTOS WHERE ID_FUNCIONARIO = :ID_FUNCIONARIO "
                                    "AND ID_PERIODO = :ID_PERIODO ORDER BY DT_APONTAMENTO"_s);
    tblApontamentos.SetMasterSource(&tblFuncionarios, u"ID_FUNCIONARIO"_s);
    // The justification shows its code, up to 5 characters.
    tblApontamentos.AddLookupField(u"TX_JUSTIFICATIVA"_s, u"ID_JUSTIFICATIVA"_s, tblJustificativas,
                                   u"ID_JUSTIFICATIVA"_s, u"CD_JUSTIFICATIVA"_s, 5);
    Field &diaApontamento = tblApontamentos.AddCalculatedField(u"TX_DIA"_s, FieldType::String, 3);
    // TX_DIA names the weekday of DT_APONTAMENTO through nomeDiaSemana; a null date leaves it
    // unset.
    tblApontamentos.OnCalcFields = [&diaApontamento](Dataset &dataset) {
        const Field &data = dataset.FieldByName(u"DT_APONTAMENTO"_s);
        if (!data.IsNull())
            diaApontamento.SetAsString(nomeDiaSemana(DayOfWeek(TDateTime::fromQDateTime(data.AsDateTime()))));
    };
    // New time records default to the selected period and to type NR.
    RegrasDataset(tblApontamentos)
        .MestreAntes(tblFuncionarios)
        .Padrao(u"ID_PERIODO"_s, periodoAtual)
        .Padrao(u"TP_APONTAMENTO"_s, u"NR"_s)
        .Carimbo();
    tblApontamentos.BeforePost = [this](Dataset &dataset) { tblApontamentosBeforePost(dataset); };
    // Every post recalculates the totals for the row's employee and period.
    tblApontamentos.AfterPost = [this](Dataset &dataset) {
        CalcularTotais(dataset.FieldByName(u"ID_FUNCIONARIO"_s).AsInteger(),
                       dataset.FieldByName(u"ID_PERIODO"_s).AsInteger());
    };
    tblApontamentos.BeforeDelete = [this](Dataset &dataset) {
        // The ids are saved before the delete, because afterwards the current row is another one
        // or none. AfterDelete recalculates the totals with them.
        m_funcionarioExcluido = dataset.FieldByName(u"ID_FUNCIONARIO"_s).AsInteger();
        m_periodoExcluido = dataset.FieldByName(u"ID_PERIODO"_s).AsInteger();
    };
    tblApontamentos.AfterDelete = [this](Dataset &) { CalcularTotais(m_funcionarioExcluido, m_periodoExcluido); };
}

void TdtmDorev::prepararRecrutamento()
{
    Declarar(tblCandidatos, u"tblCandidatos"_s,
                                    u"SELECT * FROM DRK_CANDIDATOS ORDER BY TX_NOME"_s);
    // Every lookup of a candidate shows TX_DESCRICAO in 60 characters.
    const auto pesquisa
        = [this](const QString &campo, const QString &chave, Query &tabela, const QString &chaveTabela) {
              tblCandidatos.AddLookupField(campo, chave, tabela, chaveTabela, u"TX_DESCRICAO"_s, 60);
          };
    pesquisa(u"TX_ESTADOCIVIL"_s, u"ID_ESTADOCIVIL"_s, tblEstadoCivil, u"ID_ESTADOCIVIL"_s);
    pesquisa(u"TX_ESCOLARIDADE"_s, u"ID_ESCOLARIDADE"_s, tblEscolaridade, u"ID_ESCOLARIDADE"_s);
    pesquisa(u"TX_FORMACAO"_s, u"ID_FORMACAO"_s, tblFormacao, u"ID_FORMACAO"_s);
    // Five function columns, each ID_ column shown as its TX_ counterpart from tblFuncoes. For
    // example, ID_FUNCAO_1 is shown as TX_FUNCAO_1, and ID_E1_FUNCAO as TX_E1_FUNCAO.
    for (const QString &funcao : {u"FUNCAO_1"_s, u"FUNCAO_2"_s, u"E1_FUNCAO"_s, u"E2_FUNCAO"_s, u"E3_FUNCAO"_s})
        pesquisa(u"TX_"_s + funcao, u"ID_"_s + funcao, tblFuncoes, u"ID_FUNCAO"_s);
    // New candidates start with situation D.
    RegrasDataset(tblCandidatos)
        .Id(u"ID_CANDIDATO"_s, u"DRK_CANDIDATOS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"D"_s)
        .Padrao(u"DT_CADASTRO"_s, ModulosIrmaos::Hoje())
        .Carimbo();

    Declarar(tblCandidatosTestes, u"tblCandidatosTestes"_s,
                                    u"SELECT * FROM DRK_CANDIDATOS_TESTES WHERE ID_CANDIDATO = :ID_CANDIDATO"_s);
    tblCandidatosTestes.SetMasterSource(&tblCandidatos, u"ID_CANDIDATO"_s);
    // Tests follow the current candidate and carry stamps only: no id rule and no MestreAntes.
    RegrasDataset(tblCandidatosTestes).Carimbo();

    // Vacancies are listed with the newest publication first.
    Declarar(tblVagas, u"tblVagas"_s, u"SELECT * FROM DRK_VAGAS ORDER BY DT_PUBLICACAO DESC"_s);
    tblVagas.AddLookupField(u"TX_FUNCAO"_s, u"ID_FUNCAO"_s, tblFuncoes, u"ID_FUNCAO"_s, u"TX_DESCRICAO"_s, 40);
    RegrasDataset(tblVagas).Id(u"ID_VAGA"_s, u"DRK_VAGAS"_s).Carimbo();

    Declarar(tblVagasCandidatos, u"tblVagasCandidatos"_s,
                                    u"SELECT V.*, C.TX_NOME FROM DRK_VAGAS_CANDIDATOS V "
                                    "LEFT JOIN DRK_CANDIDATOS C ON C.ID_CANDIDATO = V.ID_CANDIDATO "
                                    "WHERE V.ID_VAGA = :ID_VAGA ORDER BY C.TX_NOME"_s);
    // Rows have no id of their own: the vacancy and candidate pair identifies each one, and the
    // join only adds the candidate's name.
    tblVagasCandidatos.SetKeyLinks(u"DRK_VAGAS_CANDIDATOS.ID_VAGA;DRK_VAGAS_CANDIDATOS.ID_CANDIDATO"_s);
    tblVagasCandidatos.SetMasterSource(&tblVagas, u"ID_VAGA"_s);
    RegrasDataset(tblVagasCandidatos).Carimbo();
}
