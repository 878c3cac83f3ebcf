#pragma once

#include <QString>
#include <QStringList>

// The title text of a run: the pieces of the active filters ("Cliente: ANA")
// in the window's fixed order, empty ones dropped, joined with `separador`
// (two blanks; three in the product list) and trimmed.
QString JuntarPecas(const QStringList &pecas, const QString &separador = QStringLiteral("  "));
