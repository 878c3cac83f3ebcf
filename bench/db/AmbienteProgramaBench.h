#pragma once

// The folders and the sistema.ini of a run of the program over a benchmark
// database: the program's folder, the home folder and the user settings in
// a temporary folder, and the database file named in the program's
// sistema.ini.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Headless unless the environment names a display platform; before the
// application is made.
inline void PlataformaSemTelaBench()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Points the program's folders into `pasta`; the database file's path.
inline QString PrepararPastasPrograma(const QTemporaryDir &pasta)
{
    for (const char *sub : {"programa", "home", "config"})
        QDir(pasta.path()).mkpath(QLatin1String(sub));
    qputenv("OVANI_PROGRAM_DIR", pasta.filePath("programa").toUtf8());
    qputenv("HOME", pasta.filePath("home").toUtf8());
    qputenv("OVANI_CONFIG_HOME", pasta.filePath("config").toUtf8());
    return pasta.filePath("ovani.fdb");
}

// The program's sistema.ini naming the database, without the clock check.
inline void EscreverSistemaIni(const QTemporaryDir &pasta, const QString &arquivo)
{
    QFile ini(pasta.filePath("programa/sistema.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(arquivo).toLocal8Bit());
}

// Creates the database file (forced writes off, as in the other
// benchmarks: the work is measured, not the disk) and connects `conexao`
// to it with the program's schema installed from `esquema`.
inline void CriarBancoPrograma(const QString &arquivo, const QString &esquema, Connection &conexao)
{
    {
        RawDatabase banco;
        banco.create(arquivo);
        banco.detach();
    }
    conexao.SetDatabaseName(arquivo);
    conexao.Connect();
    SchemaInstaller::apply(conexao, esquema);
}
