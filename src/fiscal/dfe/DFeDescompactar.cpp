/*
 * Unpacks gzip, zlib or raw-deflate data into bytes with a hard bound on the output, and every
 * failure raises Exception through Falhar. DescompactarDocZip strips blanks from the text, decodes
 * it as strict base64 and passes the bytes to DescompactarDados. That function sends data starting
 * with a zip local header to PrimeiraEntradaZip and lets zlib detect the header of anything else.
 * Inflar checks the running output size against the limit before each append.
 */
#include "fiscal/dfe/DFeDescompactar.h"

#include "platform/base/Exception.h"

#include <zlib.h>

#include <algorithm>

namespace {

// zlib window sizes: 15 bits, +32 detects a gzip or zlib header, negative
// for raw deflate data (zip entries).
constexpr int janelaAutomatica = 15 + 32;
constexpr int janelaBruta = -15;

[[noreturn]] void Falhar(const QString &Motivo)
{
    throw Exception(QStringLiteral("Erro ao descompactar documento: ") + Motivo);
}

// Input goes to zlib in parts of at most 2^30 bytes, because avail_in is a 32-bit uInt; output
// comes through a 64 KiB block. Z_BUF_ERROR is not fatal: it only means zlib could make no
// progress with what it has.
QByteArray Inflar(const char *Dados, qsizetype Tamanho, int Janela, qsizetype Limite)
{
    z_stream z{};
    if (inflateInit2(&z, Janela) != Z_OK)
        Falhar(QStringLiteral("falha ao iniciar a descompactação"));
    QByteArray saida;
    char bloco[64 * 1024];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Dados));
    qsizetype restante = Tamanho;
    int estado = Z_OK;
    while (estado != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (restante == 0)
                break;
            // For example, a 3 GiB input would be passed as three parts of 1 GiB.
            const uInt parte = uInt(std::min<qsizetype>(restante, 1 << 30));
            z.avail_in = parte;
            restante -= parte;
        }
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof(bloco);
        estado = inflate(&z, Z_NO_FLUSH);
        if (estado != Z_OK && estado != Z_STREAM_END && estado != Z_BUF_ERROR) {
            const QString motivo = z.msg ? QString::fromUtf8(z.msg) : QStringLiteral("dados corrompidos");
            inflateEnd(&z);
            Falhar(motivo);
        }
        const qsizetype produzidos = qsizetype(sizeof(bloco) - z.avail_out);
        // Checked before appending, so the output never passes Limite: with 32 MiB allowed and
        // 31.98 MiB already produced, a full 64 KiB block throws.
        if (saida.size() + produzidos > Limite) {
            inflateEnd(&z);
            Falhar(QStringLiteral("o documento passa do tamanho máximo de %1 bytes").arg(Limite));
        }
        saida.append(bloco, produzidos);
        // All input is used and zlib still cannot finish, so the data is truncated; leaving here
        // lets the check below report it instead of looping forever.
        if (estado == Z_BUF_ERROR && z.avail_in == 0 && restante == 0)
            break;
    }
    inflateEnd(&z);
    if (estado != Z_STREAM_END)
        Falhar(QStringLiteral("dados incompletos"));
    return saida;
}

// Zip header fields are little-endian; the caller keeps p + 1 inside the data.
quint32 Ler16(const QByteArray &d, qsizetype p)
{
    return quint32(quint8(d[p])) | (quint32(quint8(d[p + 1])) << 8);
}

quint32 Ler32(const QByteArray &d, qsizetype p)
{
    return Ler16(d, p) | (Ler16(d, p + 2) << 16);
}

// The first entry of a zip archive, from its local file header.
QByteArray PrimeiraEntradaZip(const QByteArray &Dados, qsizetype Limite)
{
    constexpr qsizetype cabecalho = 30;
    if (Dados.size() < cabecalho)
        Falhar(QStringLiteral("arquivo zip incompleto"));
    const quint32 metodo = Ler16(Dados, 8);
    // The method is at offset 8, the stored size at 18, and the name and extra lengths at 26 and
    // 28. Data starts after the 30-byte header plus both, e.g. 30 + 9 + 0 = 39.
    const qsizetype inicio = cabecalho + qsizetype(Ler16(Dados, 26)) + qsizetype(Ler16(Dados, 28));
    if (inicio > Dados.size())
        Falhar(QStringLiteral("arquivo zip incompleto"));
    const qsizetype disponivel = Dados.size() - inicio;
    // Method 8 is deflate without a zlib header, hence the negative window.
    if (metodo == 8)
        return Inflar(Dados.constData() + inicio, disponivel, janelaBruta, Limite);
    if (metodo == 0) {
        // Stored: the sizes are in the header unless a data descriptor follows.
        const qsizetype tamanho = qsizetype(Ler32(Dados, 18));
        if (tamanho > disponivel)
            Falhar(QStringLiteral("arquivo zip incompleto"));
        if (tamanho > Limite)
            Falhar(QStringLiteral("o documento passa do tamanho máximo de %1 bytes").arg(Limite));
        return Dados.mid(inicio, tamanho);
    }
    Falhar(QStringLiteral("método de compressão %1 do arquivo zip não suportado").arg(metodo));
}

} // namespace

QByteArray DescompactarDados(const QByteArray &Dados, qsizetype LimiteBytes)
{
    if (Dados.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return PrimeiraEntradaZip(Dados, LimiteBytes);
    if (Dados.isEmpty())
        Falhar(QStringLiteral("nenhum dado"));
    return Inflar(Dados.constData(), Dados.size(), janelaAutomatica, LimiteBytes);
}

QString DescompactarDocZip(const QString &Base64, qsizetype LimiteBytes)
{
    QByteArray texto = Base64.toLatin1();
    // Whitespace is removed first because AbortOnBase64DecodingErrors would otherwise reject the
    // line breaks of wrapped base64.
    texto.erase(std::remove_if(texto.begin(), texto.end(),
                               [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }),
                texto.end());
    const auto decodificado =
        QByteArray::fromBase64Encoding(texto, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        Falhar(QStringLiteral("o conteúdo não é base64 válido"));
    return QString::fromUtf8(DescompactarDados(*decodificado, LimiteBytes));
}
