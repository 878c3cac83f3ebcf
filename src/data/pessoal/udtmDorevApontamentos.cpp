// The time clock's events: a day's hours computed before it is posted, the
// period's totals after a day is posted or deleted, and the copy of a
// schedule model to its employees.

#include "data/pessoal/udtmDorev.h"

#include "core/ComandosSql.h"
#include "data/pessoal/udtmDorevPonto.h"
#include "platform/base/DateTime.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

// Field names in the same order as the slots of BatidasDia, so index i of this array and
// batidas[i] name the same punch, and pair p is slots 2p and 2p+1.
const char *const CamposBatidas[] = {"HR_ENTRADA_1", "HR_SAIDA_1", "HR_ENTRADA_2", "HR_SAIDA_2",
                                     "HR_ENTRADA_3", "HR_SAIDA_3", "HR_ENTRADA_4", "HR_SAIDA_4"};
// TP_EXTRA_ flags of the configuration by day of the week, Sunday first.
const char *const CamposExtrasDia[] = {"TP_EXTRA_DOMINGO", "TP_EXTRA_SEGUNDA", "TP_EXTRA_TERCA", "TP_EXTRA_QUARTA",
                                       "TP_EXTRA_QUINTA",  "TP_EXTRA_SEXTA",   "TP_EXTRA_SABADO"};

// A query of the module's connection with its parameters, opened.
std::unique_ptr<Query> consultaPonto(const QString &sql, const QVariantMap &parametros)
{
    // The caller owns the returned query, which is already open on the module's connection with
    // every parameter in the map bound by name before Open.
    auto consulta = std::make_unique<Query>(dtmSistema()->IBODatabase);
    consulta->SetSQL(sql);
    VincularParametros(*consulta, parametros);
    consulta->Open();
    return consulta;
}

// Reads the named column of the query's current row as text, so callers compare flags and times as
// strings.
QString campoPonto(const Query &consulta, const char *campo)
{
    return consulta.FieldByName(QString::fromLatin1(campo)).AsString();
}

// The employee's rules of the time clock.
struct FuncionarioPonto {
    bool noturno = false;
    bool semExtras = false;
    bool compensaExtras = false;
    bool acumula = false;
    bool compensa = false;
};

// Runs one query per call, so each BeforePost and each CalcularTotais rereads the employee's flags
// from the database.
FuncionarioPonto lerFuncionarioPonto(int idFuncionario)
{
    const auto funcionario
        = consultaPonto(u"SELECT TP_NOTURNO, TP_EXTRAS, TP_ACUMULADAS, TP_COMPENSACAO FROM DRK_FUNCIONARIOS "
                        "WHERE ID_FUNCIONARIO = :ID"_s,
                        {{u"ID"_s, idFuncionario}});
    FuncionarioPonto regras;
    // A flag is set only by the exact text "S" (or "N" for semExtras); any other value, blank
    // included, leaves it false.
    regras.noturno = campoPonto(*funcionario, "TP_NOTURNO") == u"S";
    regras.semExtras = campoPonto(*funcionario, "TP_EXTRAS") == u"N";
    // TP_EXTRAS feeds two rules: "N" drops overtime and "S" lets overtime offset owed time, while
    // any other value leaves both false.
    regras.compensaExtras = campoPonto(*funcionario, "TP_EXTRAS") == u"S";
    regras.acumula = campoPonto(*funcionario, "TP_ACUMULADAS") == u"S";
    regras.compensa = campoPonto(*funcionario, "TP_COMPENSACAO") == u"S";
    return regras;
}

bool existeData(const QString &sql, const QDateTime &data)
{
    // True when at least one row has exactly this date; the SQL must use the parameter name DATA.
    return !consultaPonto(sql, {{u"DATA"_s, data}})->IsEmpty();
}

} // namespace

int TdtmDorev::minutosDevidos(int idFuncionario, int diaSemana)
{
    // TP_DIA is compared with the day number as text, e.g. "2" for Monday.
    const auto horario = consultaPonto(
        u"SELECT HR_JORNADA FROM DRK_FUNCIONARIOS_HORARIOS WHERE ID_FUNCIONARIO = :ID AND TP_DIA = :DIA"_s,
        {{u"ID"_s, idFuncionario}, {u"DIA"_s, QString::number(diaSemana)}});
    const QString jornada = campoPonto(*horario, "HR_JORNADA");
    // Only a five-character "hh:mm" is converted, e.g. "08:30" gives 510; a blank or missing
    // HR_JORNADA means no minutes are due that day.
    return jornada.size() == 5 ? MinutosDoHorario(jornada) : 0;
}

// The day is rebuilt in this order: employee rules, then punch cleanup, then day type, then hours.
// The hours depend on the cleaned punches and on the final type.
void TdtmDorev::tblApontamentosBeforePost(Dataset &dataset)
{
    const int idFuncionario = dataset.FieldByName(u"ID_FUNCIONARIO"_s).AsInteger();
    const FuncionarioPonto funcionario = lerFuncionarioPonto(idFuncionario);

    BatidasDia batidas;
    for (size_t i = 0; i < batidas.size(); ++i) {
        Field &campo = dataset.FieldByName(QString::fromLatin1(CamposBatidas[i]));
        // A blank or whitespace-only punch is cleared to null so it is stored empty, and its slot
        // holds an empty string that CalcularHorasDia skips.
        if (campo.AsString().trimmed().isEmpty())
            campo.Clear();
        batidas[i] = campo.AsString().trimmed();
    }
    // Night workers keep their punches as entered. A textual sort would put an after-midnight exit
    // such as "02:00" ahead of its "22:00" entry and break the pair.
    if (!funcionario.noturno) {
        batidas = OrdenarBatidas(batidas);
        // The sorted punches are written back so the stored fields match the pairs the hours are
        // computed from. Emptied trailing slots become null.
        for (size_t i = 0; i < batidas.size(); ++i) {
            Field &campo = dataset.FieldByName(QString::fromLatin1(CamposBatidas[i]));
            if (batidas[i].isEmpty())
                campo.Clear();
            else
                campo.SetAsString(batidas[i]);
        }
    }

    const QDateTime data = dataset.FieldByName(u"DT_APONTAMENTO"_s).AsDateTime();
    // The weekday runs 1 (Sunday) to 7. Both minutosDevidos and the Sunday-first CamposExtrasDia
    // index use it.
    const int diaSemana = DayOfWeek(TDateTime::fromQDateTime(data));
    Field &tipo = dataset.FieldByName(u"TP_APONTAMENTO"_s);
    // Whatever type the user chose is overridden by a holiday ("FD") or a recess ("RC"). A date in
    // both tables ends as "RC" because the recess check runs second. If neither matches, the type
    // stays as entered.
    if (existeData(u"SELECT DT_FERIADO FROM DRK_FERIADOS WHERE DT_FERIADO = :DATA"_s, data))
        tipo.SetAsString(u"FD"_s);
    if (existeData(u"SELECT DT_RECESSO FROM DRK_RECESSOS WHERE DT_RECESSO = :DATA"_s, data))
        tipo.SetAsString(u"RC"_s);

    // Only the current row after Open is read, which is the configuration with the lowest
    // ID_CONFIGURACAO.
    const auto configuracao = consultaPonto(u"SELECT * FROM DRK_CONFIGURACAO ORDER BY ID_CONFIGURACAO"_s, {});
    RegrasDia regras;
    regras.tipo = tipo.AsString();
    regras.devidos = minutosDevidos(idFuncionario, diaSemana);
    // diaSemana - 1 turns the 1-based weekday into the array index, e.g. Sunday 1 reads
    // TP_EXTRA_DOMINGO.
    regras.extras100NoDia = campoPonto(*configuracao, CamposExtrasDia[diaSemana - 1]) == u"S";
    regras.extras100NoFeriado = campoPonto(*configuracao, "TP_EXTRA_FERIADOS") == u"S";
    regras.semExtras = funcionario.semExtras;
    // TP_HORAS_1 to TP_HORAS_4 equal to "D" mark pair 1 to 4 as time outside work even on a
    // working day.
    for (int par = 0; par < 4; ++par)
        regras.parFora[size_t(par)] = dataset.FieldByName(u"TP_HORAS_%1"_s.arg(par + 1)).AsString() == u"D";

    // Each result is stored as "hh:mm" through HorarioDosMinutos, which keeps only the part beyond
    // whole days, so 1500 minutes is stored as "01:00".
    const HorasDia horas = CalcularHorasDia(batidas, regras);
    dataset.FieldByName(u"HR_TRABALHADAS"_s).SetAsString(HorarioDosMinutos(horas.trabalhadas));
    dataset.FieldByName(u"HR_FORA"_s).SetAsString(HorarioDosMinutos(horas.fora));
    dataset.FieldByName(u"HR_EXTRAS_50"_s).SetAsString(HorarioDosMinutos(horas.extras50));
    dataset.FieldByName(u"HR_EXTRAS_100"_s).SetAsString(HorarioDosMinutos(horas.extras100));
    dataset.FieldByName(u"HR_DEVIDAS"_s).SetAsString(HorarioDosMinutos(horas.devidas));
    dataset.FieldByName(u"HR_NOTURNO"_s).SetAsString(HorarioDosMinutos(horas.noturnas));
}

// Rebuilds the period row from every stored day of the employee. HR_PAGAS is the only value taken
// from the row as entered, and HR_ACUMULADAS is taken as entered too unless a previous balance
// replaces it.
void TdtmDorev::CalcularTotais(int idFuncionario, int idPeriodo)
{
    const FuncionarioPonto funcionario = lerFuncionarioPonto(idFuncionario);
    const QVariantMap chave {{u"FUNCIONARIO"_s, idFuncionario}, {u"PERIODO"_s, idPeriodo}};

    // This query stays open so the same row can be edited, or appended when missing, at the end.
    auto totais = std::make_unique<Query>(dtmSistema()->IBODatabase);
    totais->SetSQL(u"SELECT * FROM DRK_FUNCIONARIOS_TOTAIS WHERE ID_FUNCIONARIO = :FUNCIONARIO "
                   "AND ID_PERIODO = :PERIODO"_s);
    totais->ParamByName(u"FUNCIONARIO"_s).SetAsInteger(idFuncionario);
    totais->ParamByName(u"PERIODO"_s).SetAsInteger(idPeriodo);
    totais->Open();

    RegrasPeriodo regras;
    regras.acumula = funcionario.acumula;
    regras.compensa = funcionario.compensa;
    regras.compensaExtras = funcionario.compensaExtras;
    regras.pagas = MinutosDoTotal(totais->FieldByName(u"HR_PAGAS"_s).AsString());
    regras.acumuladas = MinutosDoTotal(totais->FieldByName(u"HR_ACUMULADAS"_s).AsString());
    // The balance carries over from the period that began just before this one.
    bool temAnterior = false;
    if (funcionario.acumula) {
        const auto anterior = consultaPonto(
            u"SELECT FIRST 1 T.HR_SALDO, P.ID_PERIODO FROM DRK_PERIODOS P "
            "LEFT JOIN DRK_FUNCIONARIOS_TOTAIS T ON T.ID_PERIODO = P.ID_PERIODO AND T.ID_FUNCIONARIO = :FUNCIONARIO "
            "WHERE P.DT_INICIAL < (SELECT DT_INICIAL FROM DRK_PERIODOS WHERE ID_PERIODO = :PERIODO) "
            "ORDER BY P.DT_INICIAL DESC"_s,
            chave);
        temAnterior = !anterior->IsEmpty();
        if (temAnterior)
            regras.acumuladas = MinutosDoTotal(campoPonto(*anterior, "HR_SALDO"));
    }

    // Days are read in date order. Each day's scheduled minutes come from the employee's current
    // schedule, not from the day row, so a schedule change alters the FA, FD, FX and SU amounts on
    // the next recompute.
    std::vector<DiaPeriodo> dias;
    const auto apontamentos
        = consultaPonto(u"SELECT * FROM DRK_APONTAMENTOS WHERE ID_FUNCIONARIO = :FUNCIONARIO AND ID_PERIODO = :PERIODO "
                        "ORDER BY DT_APONTAMENTO"_s,
                        chave);
    for (apontamentos->First(); !apontamentos->Eof(); apontamentos->Next()) {
        const TDateTime data = TDateTime::fromQDateTime(apontamentos->FieldByName(u"DT_APONTAMENTO"_s).AsDateTime());
        DiaPeriodo dia;
        dia.tipo = campoPonto(*apontamentos, "TP_APONTAMENTO");
        dia.trabalhadas = MinutosDoHorario(campoPonto(*apontamentos, "HR_TRABALHADAS"));
        dia.fora = MinutosDoHorario(campoPonto(*apontamentos, "HR_FORA"));
        dia.extras50 = MinutosDoHorario(campoPonto(*apontamentos, "HR_EXTRAS_50"));
        dia.extras100 = MinutosDoHorario(campoPonto(*apontamentos, "HR_EXTRAS_100"));
        dia.noturnas = MinutosDoHorario(campoPonto(*apontamentos, "HR_NOTURNO"));
        dia.devidas = MinutosDoHorario(campoPonto(*apontamentos, "HR_DEVIDAS"));
        dia.devidos = minutosDevidos(idFuncionario, DayOfWeek(data));
        dias.push_back(dia);
    }
    const TotaisPeriodo resultado = CalcularTotaisPeriodo(dias, regras);

    // A missing row is appended with the employee id. ID_PERIODO is set on both paths.
    if (totais->IsEmpty()) {
        totais->Append();
        totais->FieldByName(u"ID_FUNCIONARIO"_s).SetAsInteger(idFuncionario);
    } else {
        totais->Edit();
    }
    totais->FieldByName(u"ID_PERIODO"_s).SetAsInteger(idPeriodo);
    // HR_ACUMULADAS is rewritten only when a carried balance was found. Otherwise the stored value
    // stays and already fed the balance.
    if (temAnterior)
        totais->FieldByName(u"HR_ACUMULADAS"_s).SetAsString(TotalDosMinutos(regras.acumuladas));
    totais->FieldByName(u"HR_TRABALHADAS"_s).SetAsString(TotalDosMinutos(resultado.trabalhadas));
    totais->FieldByName(u"HR_EXTRAS_50"_s).SetAsString(TotalDosMinutos(resultado.extras50));
    totais->FieldByName(u"HR_EXTRAS_100"_s).SetAsString(TotalDosMinutos(resultado.extras100));
    totais->FieldByName(u"HR_NOTURNO"_s).SetAsString(TotalDosMinutos(resultado.noturnas));
    totais->FieldByName(u"HR_FORA"_s).SetAsString(TotalDosMinutos(resultado.fora));
    totais->FieldByName(u"HR_DEVIDAS"_s).SetAsString(TotalDosMinutos(resultado.devidas));
    totais->FieldByName(u"HR_SUSPENSAO"_s).SetAsString(TotalDosMinutos(resultado.horasSuspensao));
    totais->FieldByName(u"HR_FERIADOS"_s).SetAsString(TotalDosMinutos(resultado.horasFeriados));
    totais->FieldByName(u"HR_FALTAS"_s).SetAsString(TotalDosMinutos(resultado.horasFaltas));
    totais->FieldByName(u"NR_FALTAS"_s).SetAsInteger(resultado.faltas);
    totais->FieldByName(u"HR_SALDO"_s).SetAsString(TotalDosMinutos(resultado.saldo));
    dtmSistema()->CarimbarRegistro(*totais);
    totais->Post();

    // The open grid is refreshed only while browsing, so a pending edit or insert in it is left
    // alone.
    if (tblFuncionariosTotais.Active() && tblFuncionariosTotais.State() == DatasetState::Browse)
        tblFuncionariosTotais.Refresh();
}

void TdtmDorev::tblHorariosAfterPost(Dataset &dataset)
{
    // Every post of a schedule model recopies its days to all its employees, whether or not the
    // days changed.
    copiarHorario(dataset.FieldByName(u"ID_HORARIO"_s).AsInteger());
    // The employees list shows everyone again, from the first.
    if (tblFuncionarios.Active()) {
        // The filter is dropped before the refresh, and the cursor then moves to the first row.
        tblFuncionarios.SetFiltered(false);
        tblFuncionarios.Refresh();
        tblFuncionarios.First();
    }
}

void TdtmDorev::copiarHorario(int idHorario)
{
    Connection &conexao = dtmSistema()->IBODatabase;
    // Every employee's days are replaced by the model's, or nothing changes.
    TransactionScope transacao(conexao);
    // Deletes every schedule day of each employee tied to the model. The insert then creates one
    // row per employee and model day, so a model without days leaves its employees with no
    // schedule days.
    ExecutarComando(conexao,
                    u"DELETE FROM DRK_FUNCIONARIOS_HORARIOS WHERE ID_FUNCIONARIO IN "
                    "(SELECT ID_FUNCIONARIO FROM DRK_FUNCIONARIOS WHERE ID_HORARIO = :HORARIO)"_s,
                    {{u"HORARIO"_s, idHorario}});
    ExecutarComando(conexao,
                    u"INSERT INTO DRK_FUNCIONARIOS_HORARIOS (ID_FUNCIONARIO, TP_DIA, HR_ENTRADA_1, HR_SAIDA_1, "
                    "HR_ENTRADA_2, HR_SAIDA_2, HR_ENTRADA_3, HR_SAIDA_3, HR_ENTRADA_4, HR_SAIDA_4, HR_JORNADA, "
                    "ID_USUARIO, DT_ATUALIZACAO) SELECT F.ID_FUNCIONARIO, D.TP_DIA, D.HR_ENTRADA_1, D.HR_SAIDA_1, "
                    "D.HR_ENTRADA_2, D.HR_SAIDA_2, D.HR_ENTRADA_3, D.HR_SAIDA_3, D.HR_ENTRADA_4, D.HR_SAIDA_4, "
                    "D.HR_JORNADA, :USUARIO, :AGORA FROM DRK_FUNCIONARIOS F JOIN DRK_HORARIOS_DIAS D "
                    "ON D.ID_HORARIO = F.ID_HORARIO WHERE F.ID_HORARIO = :HORARIO"_s,
                    {{u"HORARIO"_s, idHorario},
                     {u"USUARIO"_s, dtmSistema()->IdUsuario},
                     {u"AGORA"_s, Now().toQDateTime()}});
    transacao.Commit();
    // Refreshed after the commit so the grid shows the copied days.
    if (tblFuncionariosHorarios.Active())
        tblFuncionariosHorarios.Refresh();
}
