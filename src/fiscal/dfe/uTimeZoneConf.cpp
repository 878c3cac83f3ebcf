/*
 * Checks and keeps the UTC offset setting. The mode decides whether a manual offset is held at
 * all, and setTimeZoneStr runs the text through ConferirTimeZone before storing it.
 * TimeZoneConfGlobal hands out a single instance for the whole process.
 */
#include "fiscal/dfe/uTimeZoneConf.h"

#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "platform/base/Exception.h"

namespace {

// Characters `inicio` and `inicio + 1` (0-based) as a number; false when
// they are not two digits.
bool DoisDigitos(const QString &texto, int inicio, int &valor)
{
    // mid returns fewer than two characters when the text ends early, so a short text fails the
    // size test.
    const QString parte = texto.mid(inicio, 2);
    if (parte.size() != 2 || !EhNumerico(parte))
        return false;
    valor = parte.toInt();
    return true;
}

void ConferirTimeZone(const QString &tz)
{
    if (tz.size() != 6)
        throw Exception(QStringLiteral("Tamanho de TimeZone deve ser 6. Ex: -03:00"));
    if (tz.at(0) != QLatin1Char('+') && tz.at(0) != QLatin1Char('-'))
        throw Exception(QStringLiteral("Primeiro caractere deve ser \"+,-\". Ex: -03:00"));
    if (tz.at(3) != QLatin1Char(':'))
        throw Exception(QStringLiteral("Quarto caractere deve ser \":\". Ex: -03:00"));
    int hora = 0;
    const bool horaOk = DoisDigitos(tz, 1, hora);
    // The sign is applied before the range test, so "-12:00" fails (-12 is below -11) while
    // "+12:00" passes.
    if (tz.at(0) == QLatin1Char('-'))
        hora = -hora;
    if (!horaOk || hora < -11 || hora > 14)
        throw Exception(QStringLiteral("Hora deve estar entre -11 a +14. Ex: -03:00"));
    int minuto = 0;
    // There is no lower bound on the minutes because two digits cannot be negative.
    if (!DoisDigitos(tz, 4, minuto) || minuto > 59)
        throw Exception(QStringLiteral("Minuto deve estar entre 0 a 59. Ex: -03:00"));
}

} // namespace

void TTimeZoneConf::setModoDeteccao(TTimeZoneModoDeteccao Modo)
{
    if (Modo == m_modo)
        return;
    m_modo = Modo;
    if (m_modo != TTimeZoneModoDeteccao::tzManual)
        m_timeZoneStr.clear();
    else if (m_timeZoneStr.isEmpty())
        m_timeZoneStr = FusoHorarioDoSistema();
}

void TTimeZoneConf::setTimeZoneStr(const QString &TimeZone)
{
    if (TimeZone == m_timeZoneStr)
        return;
    // Outside tzManual any new text is dropped and the stored one cleared. This is why a reader
    // must set the mode before the text.
    if (m_modo != TTimeZoneModoDeteccao::tzManual) {
        m_timeZoneStr.clear();
        return;
    }
    if (Aparar(TimeZone).isEmpty()) {
        m_timeZoneStr = FusoHorarioDoSistema();
        return;
    }
    // The untrimmed text is checked, so " -03:00" with a leading space has length 7 and is
    // rejected.
    ConferirTimeZone(TimeZone);
    m_timeZoneStr = TimeZone;
}

void TTimeZoneConf::Assign(const TTimeZoneConf &Origem)
{
    m_modo = Origem.m_modo;
    m_timeZoneStr = Origem.m_timeZoneStr;
}

TTimeZoneConf &TimeZoneConfGlobal()
{
    // A function-local static, built on the first call; the language makes its initialization
    // thread-safe.
    static TTimeZoneConf global;
    return global;
}
