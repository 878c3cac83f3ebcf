/*
 * Joins the trimmed, non-empty pieces with the separator; for example {" A ", "", "B"} with two
 * blanks gives "A  B".
 */
#include "data/relatorios/TextosRelatorio.h"

QString JuntarPecas(const QStringList &pecas, const QString &separador)
{
    QStringList presentes;
    for (const QString &peca : pecas) {
        if (!peca.trimmed().isEmpty())
            presentes << peca.trimmed();
    }
    return presentes.join(separador).trimmed();
}
