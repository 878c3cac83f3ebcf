#pragma once

#include <QString>

class QDate;
class QDateTime;

// UTC offsets of fiscal date-times ("-03:00") and the Brazilian summer time.

// The offset by the mode of TimeZoneConfGlobal: the computer's, the state's
// (FusoHorarioPorUF) or the fixed text.
QString ObterFusoHorario(const QString &UF, const QDateTime &DataHora);

// The state rule: AC "-05:00"; AM, RR, RO, MT, MS "-04:00"; every other
// state "-03:00"; one hour more in summer time. "90", "91" and an empty text
// count as DF.
QString FusoHorarioPorUF(const QString &UF, const QDateTime &DataHora);

// The computer's current offset ("+00:00" for UTC).
QString FusoHorarioDoSistema();

// True within a summer-time season (from the midnight of its first day up to
// the midnight of its last) in MT, MS, GO, MG, ES, RJ, SP, PR, SC, RS and DF.
// Brazil abolished summer time in 2019: the last season is the one that began
// in November 2018 and ended in February 2019.
bool EhHorarioDeVerao(const QString &UF, const QDateTime &DataHora);

// Calendar of the seasons: start on the third Sunday of October (before
// 2018) or the first Sunday of November (from 2018); end on the third Sunday
// of February, a week later when that is Carnival Sunday.
QDate InicioHorarioDeVerao(int Ano);
QDate FimHorarioDeVerao(int Ano);
QDate DataDoCarnaval(int Ano);
QDate DataDaPascoa(int Ano);
QDate PrimeiroDomingo(int Ano, int Mes);
QDate TerceiroDomingo(int Ano, int Mes);
