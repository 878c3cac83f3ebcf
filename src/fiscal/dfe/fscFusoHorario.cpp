/*
 * Gives the UTC offset text of fiscal date-times. ObterFusoHorario reads the global configuration
 * on each call and returns the computer's offset, the fixed text or the state rule. The state rule
 * asks EhHorarioDeVerao, which maps the date to a season. The season's start and end come from
 * Sunday arithmetic and, for the end, from Easter.
 */
#include "fiscal/dfe/fscFusoHorario.h"

#include "fiscal/dfe/uTimeZoneConf.h"

#include <QDateTime>

#include <cstdlib>

namespace {

// The first season without summer time: the one that would have begun in
// November 2019.
constexpr int primeiraTemporadaSemVerao = 2019;

QString TextoDoDeslocamento(int segundos)
{
    // Whole minutes of the absolute value, so the sign is written once: -10800 gives "-03:00",
    // 19800 gives "+05:30".
    const int minutos = std::abs(segundos) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ObterFusoHorario(const QString &UF, const QDateTime &DataHora)
{
    const TTimeZoneConf &conf = TimeZoneConfGlobal();
    switch (conf.ModoDeteccao()) {
    case TTimeZoneModoDeteccao::tzSistema:
        return FusoHorarioDoSistema();
    case TTimeZoneModoDeteccao::tzManual:
        return conf.TimeZoneStr();
    case TTimeZoneModoDeteccao::tzUF:
        break;
    }
    return FusoHorarioPorUF(UF, DataHora);
}

QString FusoHorarioPorUF(const QString &UF, const QDateTime &DataHora)
{
    QString uf = UF;
    if (uf.isEmpty() || uf == QLatin1String("90") || uf == QLatin1String("91"))
        uf = QStringLiteral("DF");
    static const QStringList menosQuatro = {"AM", "RR", "RO", "MT", "MS"};
    const bool verao = EhHorarioDeVerao(uf, DataHora);
    if (uf == QLatin1String("AC"))
        return QStringLiteral("-05:00");
    if (menosQuatro.contains(uf))
        return verao ? QStringLiteral("-03:00") : QStringLiteral("-04:00");
    return verao ? QStringLiteral("-02:00") : QStringLiteral("-03:00");
}

QString FusoHorarioDoSistema()
{
    return TextoDoDeslocamento(QDateTime::currentDateTime().offsetFromUtc());
}

bool EhHorarioDeVerao(const QString &UF, const QDateTime &DataHora)
{
    if (UF.isEmpty() || !QStringLiteral(".MT.MS.GO.MG.ES.RJ.SP.PR.SC.RS.DF.").contains(QLatin1Char('.') + UF + QLatin1Char('.')))
        return false;
    const QDate data = DataHora.date();
    // January to September belong to the season that began the year before: 15 Feb 2019 is season
    // 2018, while 15 Nov 2019 is season 2019, which has no summer time.
    const int temporada = data.month() <= 9 ? data.year() - 1 : data.year();
    if (temporada >= primeiraTemporadaSemVerao)
        return false;
    // Date and time are taken as written, whatever the zone of DataHora, and compared with
    // midnights, so the end day itself already falls outside.
    const QDateTime instante(data, DataHora.time(), Qt::UTC);
    const QDateTime inicio(InicioHorarioDeVerao(temporada), QTime(0, 0), Qt::UTC);
    const QDateTime fim(FimHorarioDeVerao(temporada + 1), QTime(0, 0), Qt::UTC);
    return instante >= inicio && instante < fim;
}

QDate InicioHorarioDeVerao(int Ano)
{
    return Ano < 2018 ? TerceiroDomingo(Ano, 10) : PrimeiroDomingo(Ano, 11);
}

QDate FimHorarioDeVerao(int Ano)
{
    const QDate terceiro = TerceiroDomingo(Ano, 2);
    const QDate domingoDeCarnaval = DataDoCarnaval(Ano).addDays(-2);
    // Easter minus 47 days is Carnival Tuesday, and two days earlier is its Sunday. In 2012 that
    // Sunday was 19 February, which was also the third Sunday, so the season ended on 26 February.
    return terceiro == domingoDeCarnaval ? terceiro.addDays(7) : terceiro;
}

QDate DataDoCarnaval(int Ano)
{
    return DataDaPascoa(Ano).addDays(-47);
}

QDate DataDaPascoa(int Ano)
{
    // For 2019: a = 119 % 30 = 29, b = 197 % 7 = 1, a + b = 30, giving 21 April.
    const int a = (19 * (Ano % 19) + 24) % 30;
    const int b = (2 * (Ano % 4) + 4 * (Ano % 7) + 6 * a + 5) % 7;
    if (a + b < 10)
        return QDate(Ano, 3, a + b + 22);
    return QDate(Ano, 4, a + b - 9);
}

QDate PrimeiroDomingo(int Ano, int Mes)
{
    const QDate primeiro(Ano, Mes, 1);
    // dayOfWeek runs from 1, Monday, to 7, Sunday, so a month that begins on a Sunday keeps day 1.
    // 1 Nov 2018 was a Thursday, which gives 4 November.
    return primeiro.addDays((7 - primeiro.dayOfWeek()) % 7);
}

QDate TerceiroDomingo(int Ano, int Mes)
{
    return PrimeiroDomingo(Ano, Mes).addDays(14);
}
