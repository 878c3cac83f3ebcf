#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Fiscal date-times are wall-clock values: only date() and time() count, never
// the Qt::TimeSpec. Values the fiscal layer builds itself (what the reader reads,
// the empty date) are marked Qt::UTC so that no local daylight-saving rule can
// move them; values handed in by callers may be marked with any Qt::TimeSpec.

// Day 0 of the date-time scale, 30/12/1899: the empty date.
inline QDate DataZero()
{
    return QDate(1899, 12, 30);
}

// A wall-clock date-time as the fiscal layer builds it.
inline QDateTime DataHoraFiscal(const QDate &data, const QTime &hora = QTime(0, 0))
{
    return QDateTime(data, hora.isValid() ? hora : QTime(0, 0), Qt::UTC);
}

// The empty date-time (30/12/1899 00:00).
inline QDateTime DataHoraVazia()
{
    return DataHoraFiscal(DataZero());
}

// True for no date: an invalid value or a date on 30/12/1899.
inline bool DataVazia(const QDate &data)
{
    return !data.isValid() || data == DataZero();
}

inline bool DataVazia(const QDateTime &dataHora)
{
    return !dataHora.isValid() || DataVazia(dataHora.date());
}
