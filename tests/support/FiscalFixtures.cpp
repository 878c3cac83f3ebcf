#include "support/FiscalFixtures.h"

#include <zlib.h>

#include <stdexcept>

namespace FiscalFixtures {

QByteArray Compactar(const QByteArray &Dados, int Janela)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, Janela, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    QByteArray saida(qsizetype(deflateBound(&z, uLong(Dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Dados.constData()));
    z.avail_in = uInt(Dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int resultado = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (resultado != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return saida;
}

QString DocZip(const QString &Nsu, const QString &Schema, const QString &Documento)
{
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(Nsu, Schema, QString::fromLatin1(Compactar(Documento.toUtf8()).toBase64()));
}

QString Distribuicao(const QString &Documentos, int cStat)
{
    return QStringLiteral("<retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>1</tpAmb>"
                          "<verAplic>1.4.0</verAplic><cStat>%1</cStat><xMotivo>Documento(s) localizado(s)</xMotivo>"
                          "<dhResp>2024-03-05T10:00:00-03:00</dhResp><ultNSU>000000000000201</ultNSU>"
                          "<maxNSU>000000000000250</maxNSU><loteDistDFeInt>%2</loteDistDFeInt></retDistDFeInt>")
        .arg(cStat)
        .arg(Documentos);
}

} // namespace FiscalFixtures
