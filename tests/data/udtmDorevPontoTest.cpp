// The time clock's arithmetic: a day's hours from its punches and a period's
// totals from its days.

#include "data/pessoal/udtmDorevPonto.h"

#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace {

BatidasDia batidas(std::initializer_list<const char *> valores)
{
    BatidasDia resultado;
    size_t i = 0;
    for (const char *valor : valores)
        resultado[i++] = QString::fromLatin1(valor);
    return resultado;
}

RegrasDia diaNormal(int devidos)
{
    RegrasDia regras;
    regras.devidos = devidos;
    return regras;
}

constexpr int Hora = 60;

} // namespace

TEST(PontoDiaTest, ATuesdayBeyondItsHoursDueIsOvertimeAtFiftyUnlessTheWeekdayPaysAHundred)
{
    const BatidasDia terca = batidas({"08:00", "12:00", "13:00", "18:00"});
    HorasDia horas = CalcularHorasDia(terca, diaNormal(8 * Hora));
    EXPECT_EQ(horas.trabalhadas, 9 * Hora);
    EXPECT_EQ(horas.extras50, 1 * Hora);
    EXPECT_EQ(horas.extras100, 0);
    EXPECT_EQ(horas.devidas, 0);

    RegrasDia cemPorCento = diaNormal(8 * Hora);
    cemPorCento.extras100NoDia = true;
    horas = CalcularHorasDia(terca, cemPorCento);
    EXPECT_EQ(horas.extras100, 1 * Hora);
    EXPECT_EQ(horas.extras50, 0);
}

TEST(PontoDiaTest, NightHoursAreThePartOfAPairBetweenTenAtNightAndFiveInTheMorning)
{
    struct Caso {
        const char *entrada;
        const char *saida;
        int noturnos;
    };
    const Caso casos[] = {
        {"22:00", "06:00", 7 * Hora}, // across midnight: 22:00 to 05:00
        {"03:00", "07:00", 2 * Hora}, // in the small hours: the night that began yesterday
        {"20:00", "23:00", 1 * Hora}, {"23:00", "02:00", 3 * Hora}, {"08:00", "18:00", 0}, {"05:00", "09:00", 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.entrada) + "-" + caso.saida);
        const HorasDia horas = CalcularHorasDia(batidas({caso.entrada, caso.saida}), diaNormal(0));
        EXPECT_EQ(horas.noturnas, caso.noturnos);
    }
    const HorasDia virada = CalcularHorasDia(batidas({"22:00", "06:00"}), diaNormal(8 * Hora));
    EXPECT_EQ(virada.trabalhadas, 8 * Hora);
}

TEST(PontoDiaTest, AHolidayPaysItsHoursAtAHundredAndStillOwesTheHoursDue)
{
    RegrasDia feriado;
    feriado.tipo = QStringLiteral("FD");
    const BatidasDia quatroHoras = batidas({"08:00", "12:00"});
    HorasDia horas = CalcularHorasDia(quatroHoras, feriado);
    EXPECT_EQ(horas.extras100, 4 * Hora);
    EXPECT_EQ(horas.extras50, 0);
    EXPECT_EQ(horas.devidas, 0);

    feriado.devidos = 8 * Hora;
    horas = CalcularHorasDia(quatroHoras, feriado);
    EXPECT_EQ(horas.extras100, 4 * Hora);
    EXPECT_EQ(horas.devidas, 4 * Hora);

    // With holidays paid at a hundred beyond the hours due, a short holiday
    // has no overtime at all (never a negative amount).
    feriado.extras100NoFeriado = true;
    horas = CalcularHorasDia(quatroHoras, feriado);
    EXPECT_EQ(horas.extras100, 0);
    EXPECT_EQ(horas.extras50, 0);
}

TEST(PontoDiaTest, KindsOfDayDecideWhatTheHoursCountAs)
{
    RegrasDia falta = diaNormal(8 * Hora);
    falta.tipo = QStringLiteral("FA");
    EXPECT_EQ(CalcularHorasDia(BatidasDia {}, falta).devidas, 8 * Hora);

    RegrasDia ajustado = diaNormal(8 * Hora);
    ajustado.tipo = QStringLiteral("AJ");
    const HorasDia curto = CalcularHorasDia(batidas({"08:00", "12:00"}), ajustado);
    EXPECT_EQ(curto.trabalhadas, 4 * Hora);
    EXPECT_EQ(curto.devidas, 0);

    // A day of overtime: everything is time outside, beyond the hours due at 50 %.
    RegrasDia folga = diaNormal(8 * Hora);
    folga.tipo = QStringLiteral("FR");
    const HorasDia extra = CalcularHorasDia(batidas({"08:00", "12:00", "13:00", "19:00"}), folga);
    EXPECT_EQ(extra.trabalhadas, 0);
    EXPECT_EQ(extra.fora, 10 * Hora);
    EXPECT_EQ(extra.extras50, 2 * Hora);

    // A pair marked as time outside work.
    RegrasDia saida = diaNormal(8 * Hora);
    saida.parFora[1] = true;
    const HorasDia comSaida = CalcularHorasDia(batidas({"08:00", "12:00", "13:00", "14:00", "14:00", "18:00"}), saida);
    EXPECT_EQ(comSaida.trabalhadas, 8 * Hora);
    EXPECT_EQ(comSaida.fora, 1 * Hora);
}

TEST(PontoDiaTest, WithoutPaidOvertimeEveryExtraHourIsTimeOutside)
{
    RegrasDia regras = diaNormal(8 * Hora);
    regras.semExtras = true;
    const HorasDia horas = CalcularHorasDia(batidas({"07:00", "12:00", "13:00", "19:00"}), regras);
    EXPECT_EQ(horas.trabalhadas, 11 * Hora);
    EXPECT_EQ(horas.extras50, 0);
    EXPECT_EQ(horas.extras100, 0);
    EXPECT_EQ(horas.fora, 3 * Hora);
}

TEST(PontoDiaTest, PunchesAreSortedWithoutRepeatsAndTheSlotsAfterThemEmptied)
{
    EXPECT_EQ(OrdenarBatidas(batidas({"13:00", "08:00", "18:00", "12:00"})),
              batidas({"08:00", "12:00", "13:00", "18:00"}));
    // Three punches typed out of order: the fourth slot does not keep an old
    // value, which would pair 13:00 with 12:00 across midnight.
    EXPECT_EQ(OrdenarBatidas(batidas({"13:00", "", "08:00", "12:00"})), batidas({"08:00", "12:00", "13:00"}));
    EXPECT_EQ(OrdenarBatidas(batidas({"08:00", "12:00", "08:00", "18:00"})), batidas({"08:00", "12:00", "18:00"}));
}

TEST(PontoDiaTest, TimesAndTotalsConvertBothWays)
{
    EXPECT_EQ(MinutosDoHorario(QStringLiteral("08:30")), 510);
    EXPECT_EQ(MinutosDoHorario(QString()), 0);
    EXPECT_THROW(MinutosDoHorario(QStringLiteral("8h")), EConvertError);
    EXPECT_EQ(HorarioDosMinutos(9 * Hora), QStringLiteral("09:00"));
    // A day or more keeps only what is beyond the whole days.
    EXPECT_EQ(HorarioDosMinutos(25 * Hora + 5), QStringLiteral("01:05"));
    EXPECT_EQ(TotalDosMinutos(75), QStringLiteral(" 01:15"));
    EXPECT_EQ(TotalDosMinutos(-75), QStringLiteral("-01:15"));
    EXPECT_EQ(MinutosDoTotal(QStringLiteral("-01:15")), -75);
    EXPECT_EQ(MinutosDoTotal(QStringLiteral("100:00")), 6000);
    EXPECT_EQ(MinutosDoTotal(QString()), 0);
}

namespace {

DiaPeriodo dia(const char *tipo, int trabalhadas, int devidos, int devidas = 0, int extras50 = 0)
{
    DiaPeriodo resultado;
    resultado.tipo = QString::fromLatin1(tipo);
    resultado.trabalhadas = trabalhadas;
    resultado.devidos = devidos;
    resultado.devidas = devidas;
    resultado.extras50 = extras50;
    return resultado;
}

} // namespace

TEST(PontoPeriodoTest, EachDayWeighsWithItsOwnHoursDue)
{
    // A Friday of 8 hours due missed, a Saturday of 4 hours a holiday, a
    // Sunday of 2 hours a suspension: the last day read must not set them all.
    const std::vector<DiaPeriodo> dias = {dia("FA", 0, 8 * Hora), dia("FD", 0, 4 * Hora), dia("SU", 0, 2 * Hora),
                                          dia("NR", 7 * Hora, 8 * Hora, 1 * Hora)};
    const TotaisPeriodo totais = CalcularTotaisPeriodo(dias, RegrasPeriodo {});
    EXPECT_EQ(totais.faltas, 1);
    EXPECT_EQ(totais.horasFaltas, 8 * Hora);
    EXPECT_EQ(totais.horasFeriados, 4 * Hora);
    EXPECT_EQ(totais.horasSuspensao, 2 * Hora);
    EXPECT_EQ(totais.devidas, 9 * Hora);
    EXPECT_EQ(totais.trabalhadas, 7 * Hora);
    EXPECT_EQ(totais.saldo, 0);
}

TEST(PontoPeriodoTest, CompensationOffsetsOwedTimeOrKeepsABalance)
{
    const std::vector<DiaPeriodo> dias
        = {dia("NR", 10 * Hora, 8 * Hora, 0, 2 * Hora), dia("NR", 5 * Hora, 8 * Hora, 3 * Hora)};
    RegrasPeriodo regras;
    regras.compensa = true;
    regras.compensaExtras = true;
    TotaisPeriodo totais = CalcularTotaisPeriodo(dias, regras);
    EXPECT_EQ(totais.extras50, 0);
    EXPECT_EQ(totais.devidas, 1 * Hora);

    regras.acumula = true;
    regras.acumuladas = 30;
    regras.pagas = 15;
    totais = CalcularTotaisPeriodo(dias, regras);
    EXPECT_EQ(totais.extras50, 2 * Hora);
    EXPECT_EQ(totais.devidas, 3 * Hora);
    EXPECT_EQ(totais.saldo, 30 + 2 * Hora - 3 * Hora - 15);

    // A day off against overtime takes its hours due off the 50 %.
    const TotaisPeriodo comFolga = CalcularTotaisPeriodo(
        {dia("NR", 10 * Hora, 8 * Hora, 0, 2 * Hora), dia("FX", 0, 2 * Hora)}, RegrasPeriodo {});
    EXPECT_EQ(comFolga.extras50, 0);
}
