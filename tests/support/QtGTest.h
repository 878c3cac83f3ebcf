/*
 * Lets GoogleTest print QString, QByteArray and QStringList values in assertion failures as quoted
 * text.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt values in GoogleTest failure messages.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *saida)
{
    *saida << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList &lista, std::ostream *saida)
{
    *saida << '[';
    // A list {"a", "b"} prints as ["a" "b" ].
    for (const QString &texto : lista)
        *saida << '"' << texto.toStdString() << "\" ";
    *saida << ']';
}
