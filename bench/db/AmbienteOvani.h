#pragma once

// The program's surroundings for a benchmark data set: its folders,
// sistema.ini and a database with the program's schema, filled by the
// benchmark's loader, then the system, financial and commercial data
// modules over it.

#include "AmbienteProgramaBench.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/db/Connection.h"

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
        const QString arquivo = PrepararPastasPrograma(pasta);
        Connection conexao;
        CriarBancoPrograma(arquivo, pastaEsquema, conexao);
        carregar(conexao);
        conexao.Disconnect();
        EscreverSistemaIni(pasta, arquivo);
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
