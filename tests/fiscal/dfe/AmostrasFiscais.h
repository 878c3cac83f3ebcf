#pragma once

#include <QDir>
#include <QString>

// Path of the shared fiscal reference data (shared/fiscal beside the sources).
inline QString DadosFiscais(const QString &relativo)
{
    QString raiz = qEnvironmentVariable("OVANI_SOURCE_DIR");
    if (raiz.isEmpty())
        raiz = QStringLiteral(OVANI_SOURCE_DIR_COMPILADO);
    return QDir(raiz).filePath(QStringLiteral("../shared/fiscal/") + relativo);
}

// A real fiscal document or answer.
inline QString AmostraFiscal(const QString &relativo)
{
    return DadosFiscais(QStringLiteral("samples/") + relativo);
}
