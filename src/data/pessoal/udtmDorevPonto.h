#pragma once

#include <QString>

#include <array>
#include <vector>

// The time clock's arithmetic, apart from the datasets: the hours of one day
// from its punches, and the totals of a period from its days. Everything is
// in whole minutes; times of day are "hh:mm" texts.

// "hh:mm" as minutes since midnight; an empty text is 0. A text that is not
// a time raises EConvertError.
int MinutosDoHorario(const QString &horario);
// Minutes as a time of day "hh:mm"; an amount of a day or more keeps only
// its part beyond whole days.
QString HorarioDosMinutos(int minutos);

// A period total as text of 6 characters ("  8:30" style, hours right-aligned);
// a negative balance shows its sign before the hours ("-01:15").
QString TotalDosMinutos(int minutos);
// The text of a period total back to minutes (the sign included); empty is 0.
int MinutosDoTotal(const QString &total);

// The eight punches of a day in the order entry 1, exit 1, entry 2 ... exit 4.
using BatidasDia = std::array<QString, 8>;
// A day worker's punches in ascending order, equal punches once, the slots
// after the last punch empty.
BatidasDia OrdenarBatidas(const BatidasDia &batidas);

struct RegrasDia {
    QString tipo = QStringLiteral("NR");  // TP_APONTAMENTO
    int devidos = 0;                       // minutes due that day
    bool extras100NoDia = false;           // the weekday's TP_EXTRA_ flag
    bool extras100NoFeriado = false;       // TP_EXTRA_FERIADOS
    bool semExtras = false;                // the employee's TP_EXTRAS "N"
    std::array<bool, 4> parFora{};         // TP_HORAS_n "D": time outside work
};

struct HorasDia {
    int trabalhadas = 0;
    int noturnas = 0;
    int fora = 0;
    int extras50 = 0;
    int extras100 = 0;
    int devidas = 0;
};

// Night minutes of one pair of punches (minutes since midnight; an exit
// earlier than the entry is on the next day): the part of the pair inside
// 22:00 to 05:00.
int MinutosNoturnos(int entrada, int saida);

// The hours of a day from its punches (empty punches are missing).
HorasDia CalcularHorasDia(const BatidasDia &batidas, const RegrasDia &regras);

// One day of a period, as the totals read it.
struct DiaPeriodo {
    QString tipo;
    int trabalhadas = 0;
    int fora = 0;
    int extras50 = 0;
    int extras100 = 0;
    int noturnas = 0;
    int devidas = 0;   // the day's HR_DEVIDAS
    int devidos = 0;   // the minutes due by the employee's schedule that day
};

struct RegrasPeriodo {
    bool acumula = false;      // TP_ACUMULADAS "S"
    bool compensa = false;     // TP_COMPENSACAO "S"
    bool compensaExtras = false; // TP_EXTRAS "S": overtime offsets owed time, else time outside does
    int acumuladas = 0;        // the balance carried from the earlier period
    int pagas = 0;             // HR_PAGAS of the period
};

struct TotaisPeriodo {
    int trabalhadas = 0;
    int extras50 = 0;
    int extras100 = 0;
    int noturnas = 0;
    int fora = 0;
    int devidas = 0;
    int faltas = 0;        // absent days
    int horasFaltas = 0;   // minutes due on the absent days
    int horasFeriados = 0;
    int horasSuspensao = 0;
    int saldo = 0;
};

TotaisPeriodo CalcularTotaisPeriodo(const std::vector<DiaPeriodo> &dias, const RegrasPeriodo &regras);
