#pragma once

// The program's surroundings for a benchmark data set: its folders,
// sistema.ini and a database with the program's schema, filled by the
// benchmark's loader, then the system, financial and commercial data
// modules over it.

#include "BenchDatabase.h"

#include "core/udtmSistema.h"
#include "data/udtmOvani.h"
#include "data/udtmQuistavell.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct AmbienteOvani {
    QTemporaryDir pasta;
    std::unique_ptr<TdtmSistema> sistema;
    std::unique_ptr<TdtmQuistavell> quistavell;
    std::unique_ptr<TdtmOvani> ovani;

    AmbienteOvani(const QString &pastaEsquema, const std::function<void(Connection &)> &carregar)
    {
        for (const char *sub : {"programa", "home", "config"})
            QDir(pasta.path()).mkpath(QLatin1String(sub));
        qputenv("OVANI_PROGRAM_DIR", pasta.filePath("programa").toUtf8());
        qputenv("HOME", pasta.filePath("home").toUtf8());
        qputenv("OVANI_CONFIG_HOME", pasta.filePath("config").toUtf8());
        const QString arquivo = pasta.filePath("ovani.fdb");
        {
            // Forced writes off, as in the other benchmarks: the reading is
            // measured, not the disk.
            RawDatabase banco;
            banco.create(arquivo);
            banco.detach();
        }
        Connection conexao;
        conexao.SetDatabaseName(arquivo);
        conexao.Connect();
        SchemaInstaller::apply(conexao, pastaEsquema);
        carregar(conexao);
        conexao.Disconnect();
        QFile ini(pasta.filePath("programa/sistema.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(arquivo).toLocal8Bit());
        ini.close();
        sistema = std::make_unique<TdtmSistema>(QStringList{QStringLiteral("ovani")});
        sistema->Modulo = QStringLiteral("OVANI");
        quistavell = std::make_unique<TdtmQuistavell>();
        ovani = std::make_unique<TdtmOvani>();
    }
    ~AmbienteOvani()
    {
        ovani.reset();
        quistavell.reset();
        sistema.reset();
    }
};
