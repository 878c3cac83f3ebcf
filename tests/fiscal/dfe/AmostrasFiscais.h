#pragma once

#include <QDir>
#include <QString>

// Path of a real fiscal document or answer under shared/fiscal/samples.
inline QString AmostraFiscal(const QString &relativo)
{
    QString raiz = qEnvironmentVariable("OVANI_SOURCE_DIR");
    if (raiz.isEmpty())
        raiz = QStringLiteral(OVANI_SOURCE_DIR_COMPILADO);
    return QDir(raiz).filePath(QStringLiteral("../shared/fiscal/samples/") + relativo);
}
