#pragma once

#include <QDir>
#include <QString>

// Root of the source tree: from CTest's environment, or compiled in for a
// test binary run by hand.
inline QString RaizFontes()
{
    QString raiz = qEnvironmentVariable("OVANI_SOURCE_DIR");
    return raiz.isEmpty() ? QStringLiteral(OVANI_SOURCE_DIR_COMPILADO) : raiz;
}

// An official XSD schema, as shipped in the program's "Schemas" folder.
inline QString EsquemaFiscal(const QString &relativo)
{
    return QDir(RaizFontes()).filePath(QStringLiteral("resources/Schemas/") + relativo);
}

// A real fiscal document or answer.
inline QString AmostraFiscal(const QString &relativo)
{
    return QDir(RaizFontes()).filePath(QStringLiteral("tests/data/fiscal/samples/") + relativo);
}
