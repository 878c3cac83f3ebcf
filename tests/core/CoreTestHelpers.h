#pragma once

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

// Text written in the source (UTF-8).
inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An amount written as a person writes it: money("-1,004").
inline Currency money(const char *text)
{
    return Currency::parse(QString::fromUtf8(text), u',').value();
}

inline TDateTime day(int year, int month, int dayOfMonth)
{
    return EncodeDate(year, month, dayOfMonth);
}

// Readable values in failure messages.
inline void PrintTo(const Currency &value, std::ostream *out)
{
    *out << value.toString(u',').toStdString();
}

inline void PrintTo(const TDateTime &value, std::ostream *out)
{
    *out << value.toQDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString();
}
