#pragma once

#include <QString>

// Where the UTC offset written into fiscal date-times comes from.
enum class TTimeZoneModoDeteccao {
    tzSistema, // the computer's time zone
    tzUF,      // the issuer's state, with the summer time of the years that had it
    tzManual,  // a fixed offset, TimeZoneStr
};

class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return m_modo; }
    // Any mode but tzManual empties TimeZoneStr; tzManual with an empty
    // TimeZoneStr takes the computer's offset.
    void setModoDeteccao(TTimeZoneModoDeteccao Modo);

    QString TimeZoneStr() const { return m_timeZoneStr; }
    // Outside tzManual the text is emptied. In tzManual a blank text takes
    // the computer's offset; any other must read like "-03:00" (hour -11 to
    // +14, minutes 0 to 59), or an Exception says what is wrong and the old
    // value stays.
    void setTimeZoneStr(const QString &TimeZone);

    // Copies both values as they are, without the checks.
    void Assign(const TTimeZoneConf &Origem);

private:
    TTimeZoneModoDeteccao m_modo = TTimeZoneModoDeteccao::tzSistema;
    QString m_timeZoneStr;
};

// The process-wide setting, created on first use with tzSistema; the web
// services copy the configured values into it before each call.
TTimeZoneConf &TimeZoneConfGlobal();
