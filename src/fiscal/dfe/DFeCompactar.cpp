/*
 * Compresses bytes into one gzip stream with a single deflate call, and offers that stream as
 * base64 text.
 */
#include "fiscal/dfe/DFeCompactar.h"

#include "platform/base/Exception.h"

#include <zlib.h>

QByteArray CompactarGZip(const QByteArray &Dados)
{
    z_stream fluxo{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&fluxo, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception(QStringLiteral("Falha ao compactar os dados."));
    // deflateBound gives the worst-case output size, so one Z_FINISH call fits the whole stream
    // and must end with Z_STREAM_END. The buffer is then cut to total_out, which is read before
    // deflateEnd frees the state.
    QByteArray saida(int(deflateBound(&fluxo, uLong(Dados.size()))), Qt::Uninitialized);
    fluxo.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Dados.constData()));
    fluxo.avail_in = uInt(Dados.size());
    fluxo.next_out = reinterpret_cast<Bytef *>(saida.data());
    fluxo.avail_out = uInt(saida.size());
    const int resultado = deflate(&fluxo, Z_FINISH);
    const uLong escritos = fluxo.total_out;
    deflateEnd(&fluxo);
    if (resultado != Z_STREAM_END)
        throw Exception(QStringLiteral("Falha ao compactar os dados."));
    saida.truncate(qsizetype(escritos));
    return saida;
}

QString CompactarGZipBase64(const QString &Texto)
{
    return QString::fromLatin1(CompactarGZip(Texto.toUtf8()).toBase64());
}
