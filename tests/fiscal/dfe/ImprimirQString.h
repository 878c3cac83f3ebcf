#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in the messages of failed checks.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList &lista, std::ostream *saida)
{
    *saida << '[';
    for (const QString &texto : lista)
        *saida << '"' << texto.toStdString() << "\" ";
    *saida << ']';
}
