#pragma once

#include <QString>

// Pieces of a written document for byte-exact checks.

// The first element Tag (an opening "<Tag>" or "<Tag " through its first
// "</Tag>"), tags included; empty when absent.
inline QString ElementoXml(const QString &Xml, const QString &Tag, int Ocorrencia = 1)
{
    qsizetype inicio = -1;
    qsizetype de = 0;
    for (int i = 0; i < Ocorrencia; ++i) {
        inicio = -1;
        for (qsizetype p = Xml.indexOf(QLatin1Char('<') + Tag, de); p >= 0;
             p = Xml.indexOf(QLatin1Char('<') + Tag, p + 1)) {
            const QChar depois = p + 1 + Tag.size() < Xml.size() ? Xml.at(p + 1 + Tag.size()) : QChar();
            if (depois == QLatin1Char('>') || depois == QLatin1Char(' ') || depois == QLatin1Char('/')) {
                inicio = p;
                break;
            }
        }
        if (inicio < 0)
            return QString();
        de = inicio + 1;
    }
    if (Xml.at(inicio + 1 + Tag.size()) == QLatin1Char('/'))
        return Xml.mid(inicio, Tag.size() + 3);
    const QString fim = QStringLiteral("</") + Tag + QLatin1Char('>');
    const qsizetype f = Xml.indexOf(fim, inicio);
    return f < 0 ? QString() : Xml.mid(inicio, f + fim.size() - inicio);
}

// How many times the text occurs.
inline int Ocorrencias(const QString &Xml, const QString &Texto)
{
    return int(Xml.count(Texto));
}
