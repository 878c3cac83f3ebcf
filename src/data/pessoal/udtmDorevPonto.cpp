// The time clock's arithmetic: a day's hours from its punches and a period's
// totals from its days, in whole minutes.

#include "data/pessoal/udtmDorevPonto.h"

#include "core/FuncoesData.h"
#include "platform/base/DateTimeParsing.h"
#include "platform/base/NumberFormatting.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Minutes in a day (1440), used to wrap times past midnight.
constexpr int MinutosDia = 24 * 60;
// The night: 22:00 to 05:00 of the next day.
constexpr int InicioNoite = 22 * 60;
// 05:00 as minutes (300); the night runs from InicioNoite (1320) across midnight to this.
constexpr int FimNoite = 5 * 60;

// Kinds of day whose pairs count as work; any other kind's punches are time
// outside work.
bool diaDeTrabalho(const QString &tipo)
{
    // "NR", "AJ" and "FD" days count their pairs as worked; "FA", "FR", "RC", "SU" and any other
    // type put them in fora.
    return tipo == u"NR" || tipo == u"AJ" || tipo == u"FD";
}

} // namespace

int MinutosDoHorario(const QString &horario)
{
    if (horario.trimmed().isEmpty())
        return 0;
    const TDateTime hora = StrToTime(horario.trimmed());
    // The time's fraction of a day is scaled to minutes and rounded, e.g. "08:30" is 0.3541… of a
    // day, giving 510.
    return int(std::lround(TimeOf(hora).value() * MinutosDia)) % MinutosDia;
}

QString HorarioDosMinutos(int minutos)
{
    // The double modulo brings negatives into range too: -30 gives 1410 ("23:30") and 1500 gives
    // 60 ("01:00").
    const int doDia = ((minutos % MinutosDia) + MinutosDia) % MinutosDia;
    return FormatFloat(QStringLiteral("00"), doDia / 60) + u':' + FormatFloat(QStringLiteral("00"), doDia % 60);
}

QString TotalDosMinutos(int minutos)
{
    if (minutos >= 0)
        return MinutosParaHoras(minutos);
    // A negative total is formatted from its absolute value, with the padding trimmed so the sign
    // sits next to the hours.
    return u'-' + MinutosParaHoras(-minutos).trimmed();
}

int MinutosDoTotal(const QString &total)
{
    const QString texto = total.trimmed();
    if (texto.startsWith(u'-'))
        return -HorasParaMinutos(texto.mid(1).trimmed());
    return HorasParaMinutos(texto);
}

BatidasDia OrdenarBatidas(const BatidasDia &batidas)
{
    QStringList valores;
    for (const QString &batida : batidas)
        if (!batida.isEmpty() && !valores.contains(batida))
            valores << batida;
    valores.sort();
    // Slots past the last punch are emptied: a punch left behind there would
    // pair with an earlier one and count as a shift across midnight.
    BatidasDia ordenadas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        ordenadas[size_t(i)] = valores[i];
    return ordenadas;
}

int MinutosNoturnos(int entrada, int saida)
{
    // Times after midnight are moved past 1440 so the window can be checked on one line.
    if (saida < entrada)
        saida += MinutosDia;
    // An entry in the small hours belongs to the night that began yesterday.
    const bool madrugada = entrada >= 0 && entrada <= FimNoite;
    // The window is 22:00 to 05:00, placed either on yesterday's evening (-120 to 300) or on
    // today's (1320 to 1740), depending on where the entry falls.
    const int inicio = madrugada ? InicioNoite - MinutosDia : InicioNoite;
    const int fim = madrugada ? FimNoite : FimNoite + MinutosDia;
    const auto dentro = [&](int instante) { return instante >= inicio && instante <= fim; };

    // The cases are tried in order and a later match overwrites an earlier one. For example, 23:00
    // to 02:00 (1380 to 1560) gives 180, 21:00 to 23:00 gives 60, and 03:00 to 08:00 gives 120. A
    // pair wholly outside gives 0.
    int noturnos = 0;
    if (dentro(entrada) && saida >= fim)
        noturnos = fim - entrada;
    if (entrada <= inicio && dentro(saida))
        noturnos = saida - inicio;
    if (entrada <= inicio && saida >= fim)
        noturnos = fim - inicio;
    if (dentro(entrada) && dentro(saida))
        noturnos = saida - entrada;
    return noturnos;
}

HorasDia CalcularHorasDia(const BatidasDia &batidas, const RegrasDia &regras)
{
    HorasDia horas;
    for (size_t par = 0; par < 4; ++par) {
        const QString &entradaTexto = batidas[2 * par];
        const QString &saidaTexto = batidas[2 * par + 1];
        // A pair with either punch missing adds nothing.
        if (entradaTexto.isEmpty() || saidaTexto.isEmpty())
            continue;
        const int entrada = MinutosDoHorario(entradaTexto);
        int saida = MinutosDoHorario(saidaTexto);
        if (saida < entrada)
            saida += MinutosDia;
        const int duracao = saida - entrada;
        if (!diaDeTrabalho(regras.tipo) || regras.parFora[par]) {
            horas.fora += duracao;
        } else {
            horas.trabalhadas += duracao;
            // Night minutes are counted only for pairs that count as worked.
            horas.noturnas += MinutosNoturnos(entrada, saida);
        }
    }

    const bool feriado = regras.tipo == u"FD";
    // The extras are chosen once the worked time is known. With 480 due and 540 worked on a
    // weekday without the 100% flag, 60 goes to extras50. On a holiday, the full worked time goes
    // to extras100 unless TP_EXTRA_FERIADOS limits it to the excess.
    if (horas.trabalhadas > regras.devidos || feriado) {
        // A holiday worked for less than the hours due has no hours beyond them.
        const int excedente = std::max(horas.trabalhadas - regras.devidos, 0);
        horas.extras50 = 0;
        horas.extras100 = 0;
        if (regras.extras100NoDia)
            horas.extras100 = excedente;
        if (feriado)
            horas.extras100 = regras.extras100NoFeriado ? excedente : horas.trabalhadas;
        if (horas.extras100 == 0 && horas.trabalhadas > 0)
            horas.extras50 = excedente;
    }

    // A shortfall is owed only when some time was worked. A day with no work owes nothing unless
    // it is "FA", which adds the full amount due.
    if (horas.trabalhadas > 0 && horas.trabalhadas < regras.devidos)
        horas.devidas = regras.devidos - horas.trabalhadas;
    if (regras.tipo == u"AJ")
        horas.devidas = 0;
    else if (regras.tipo == u"FA")
        horas.devidas += regras.devidos;
    else if (regras.tipo == u"FR" && horas.fora > regras.devidos)
        horas.extras50 = horas.fora - regras.devidos;

    // Without overtime, extras are moved into fora, so the time still shows but no longer counts
    // as overtime.
    if (regras.semExtras) {
        horas.fora += horas.extras50 + horas.extras100;
        horas.extras50 = 0;
        horas.extras100 = 0;
    }
    return horas;
}

TotaisPeriodo CalcularTotaisPeriodo(const std::vector<DiaPeriodo> &dias, const RegrasPeriodo &regras)
{
    TotaisPeriodo totais;
    for (const DiaPeriodo &dia : dias) {
        totais.trabalhadas += dia.trabalhadas;
        totais.fora += dia.fora;
        totais.extras50 += dia.extras50;
        totais.extras100 += dia.extras100;
        totais.noturnas += dia.noturnas;
        // Each day weighs with its own hours due.
        if (dia.tipo == u"NR") {
            totais.devidas += dia.devidas;
        } else if (dia.tipo == u"FA") {
            ++totais.faltas;
            totais.devidas += dia.devidos;
            totais.horasFaltas += dia.devidos;
        } else if (dia.tipo == u"FD") {
            totais.horasFeriados += dia.devidos;
        } else if (dia.tipo == u"FX") {
            // An "FX" day takes its scheduled minutes out of the 50% overtime.
            totais.extras50 -= dia.devidos;
        } else if (dia.tipo == u"SU") {
            totais.horasSuspensao += dia.devidos;
        }
    }

    // Without compensation the saldo stays 0 and the sums are returned unchanged.
    if (!regras.compensa)
        return totais;
    if (regras.acumula) {
        // For example, carried 120, extras50 60, fora 30, devidas 90 and pagas 30 give a saldo of
        // 90.
        totais.saldo = regras.acumuladas + totais.extras50 + totais.extras100 + totais.fora - totais.devidas
            - totais.horasFaltas - regras.pagas;
        return totais;
    }
    // The offset comes from extras50 when TP_EXTRAS is "S", otherwise from fora. With fora 100 and
    // devidas 60 the result is fora 40 and devidas 0.
    int &compensacao = regras.compensaExtras ? totais.extras50 : totais.fora;
    if (compensacao > 0) {
        const int abatido = std::min(compensacao, totais.devidas);
        compensacao -= abatido;
        totais.devidas -= abatido;
    }
    return totais;
}
