/*
 * Lazily creates one temporary folder per process, under a mutex, and writes named files into it.
 * The folder is held in a function-local static, so it is removed when the process exits.
 */
#include "fiscal/dfe/DFePastaTemporaria.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/SystemInfo.h"

#include <QTemporaryDir>

#include <memory>
#include <mutex>

QString PastaTemporariaDoProcesso()
{
    static std::mutex trava;
    static std::unique_ptr<QTemporaryDir> pasta;
    std::lock_guard<std::mutex> bloqueio(trava);
    if (!pasta) {
        auto nova = std::make_unique<QTemporaryDir>(UserTempFolder() + QStringLiteral("fiscal-XXXXXX"));
        // A failed creation is not kept: the next call tries again.
        if (!nova->isValid())
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária: ") + nova->errorString());
        pasta = std::move(nova);
    }
    return pasta->path() + u'/';
}

QString GravarArquivoTemporario(const QString &Nome, const QByteArray &Conteudo)
{
    const QString caminho = PastaTemporariaDoProcesso() + Nome;
    writeFileAtomically(caminho, Conteudo, true);
    return caminho;
}
