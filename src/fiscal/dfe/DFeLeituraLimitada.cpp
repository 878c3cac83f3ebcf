#include "fiscal/dfe/DFeLeituraLimitada.h"

#include "fiscal/dfe/EFiscalDFeException.h"

#include <QFile>

namespace {

[[noreturn]] void recusarArquivoGrande(const QFile &Arquivo, qint64 Limite)
{
    throw EFiscalDFeException(QStringLiteral("O arquivo %1 tem mais de %2 bytes e não foi lido.")
                                  .arg(Arquivo.fileName())
                                  .arg(Limite));
}

}  // namespace

QByteArray LerArquivoLimitado(QFile &Arquivo, qint64 Limite)
{
    if (Arquivo.size() > Limite)
        recusarArquivoGrande(Arquivo, Limite);
    // A device or a pipe tells no size: the read itself is bounded.
    QByteArray dados = Arquivo.read(Limite + 1);
    if (dados.size() > Limite)
        recusarArquivoGrande(Arquivo, Limite);
    return dados;
}
