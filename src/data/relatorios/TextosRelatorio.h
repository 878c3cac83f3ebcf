#pragma once

#include <QString>
#include <QStringList>

// Pieces of text joined with `separador`, empty ones dropped, each trimmed:
// a report run's title from its active filters ("Cliente: ANA"), in the
// window's fixed order (two blanks; three in the product list), and the
// address lines of the billing slips.
QString JuntarPecas(const QStringList &pecas, const QString &separador = QStringLiteral("  "));
