/*
 * Builds and unpacks ZIP archives with libzip, holding each archive handle in a unique_ptr that
 * discards it on any early exit. compactar reads each file fully into memory and adds it under its
 * base name. extrair works in two passes. It first maps every entry name through the expected
 * list, refusing the archive on the first unknown name. Only then does it write the entries one by
 * one with writeFileAtomically, so a refused name stops everything before any file is touched.
 */
#include "platform/files/ArquivoZip.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

// zip_discard frees an archive without writing it, so an exception thrown before zip_close leaves
// nothing saved by libzip.
struct ZipCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

QString zipError(zip_t *archive)
{
    // Gives an empty text when there is no archive handle to ask.
    return archive ? QString::fromUtf8(zip_strerror(archive)) : QString();
}

// The plain name an entry is written under, or an empty text when the entry
// must be refused.
QString nomeSeguroEntrada(const QString &entrada, const QStringList &esperados)
{
    // Backslashes count as folder separators, so "\x" and "C:\x" are refused like "/x"; the drive
    // test looks only at the second character. Example: the entry "dados\Vendas.TXT" with
    // "vendas.txt" expected becomes "dados/Vendas.TXT", splits into "dados" and "Vendas.TXT", and
    // yields "vendas.txt", the spelling from the list. An empty list refuses every name.
    QString nome = entrada;
    nome.replace(u'\\', u'/');
    if (nome.startsWith(u'/') || (nome.size() >= 2 && nome.at(1) == u':'))
        return QString();
    const QStringList partes = nome.split(u'/', Qt::SkipEmptyParts);
    if (partes.isEmpty() || partes.contains(QStringLiteral("..")))
        return QString();
    const QString base = partes.last();
    for (const QString &esperado : esperados) {
        if (esperado.compare(base, Qt::CaseInsensitive) == 0)
            return esperado;
    }
    return QString();
}

} // namespace

namespace ArquivoZip {

void compactar(const QString &arquivo, const QStringList &arquivos)
{
    // Any previous archive at this path is removed before the new one is opened.
    QFile::remove(arquivo);
    int erro = 0;
    ZipHandle zip(zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro));
    if (!zip)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo compactado %1.").arg(arquivo));
    // libzip reads the files when the archive is closed: keep their bytes
    // until then.
    std::vector<QByteArray> conteudos;
    // Reserved to the list size so the vector does not regrow while libzip holds pointers into the
    // buffers.
    conteudos.reserve(arquivos.size());
    for (const QString &caminho : arquivos) {
        QFile origem(caminho);
        if (!origem.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, origem.errorString()));
        conteudos.push_back(origem.readAll());
        // The final 0 tells libzip not to free the buffer, so the bytes stay owned by conteudos.
        zip_source_t *fonte = zip_source_buffer(zip.get(), conteudos.back().constData(),
                                                static_cast<zip_uint64_t>(conteudos.back().size()), 0);
        const QByteArray nome = QFileInfo(caminho).fileName().toUtf8();
        // ZIP_FL_OVERWRITE makes two files with the same base name end up as one entry holding the
        // later file. A null source skips the add and falls into the error branch.
        const zip_int64_t indice = fonte ? zip_file_add(zip.get(), nome.constData(), fonte, ZIP_FL_OVERWRITE) : -1;
        if (indice < 0) {
            zip_source_free(fonte);
            throw Exception(QStringLiteral("Não foi possível compactar %1: %2").arg(caminho, zipError(zip.get())));
        }
        // Level 9 is the strongest deflate level; the result of this call is not checked.
        zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 9);
    }
    // zip_close writes the archive and frees the handle only on success. On failure the handle
    // stays open, so zip_strerror can still describe the error, and ZipHandle then discards it.
    if (zip_close(zip.get()) != 0) {
        const QString motivo = zipError(zip.get());
        QFile::remove(arquivo);
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo compactado %1: %2").arg(arquivo, motivo));
    }
    // After a successful close the handle is already freed, so it is released to keep ZipCloser
    // from discarding it again.
    zip.release();
}

QStringList extrair(const QString &arquivo, const QString &pasta, const QStringList &esperados)
{
    int erro = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency on open, so a damaged file
    // fails here.
    ZipHandle zip(zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro));
    if (!zip)
        throw Exception(QStringLiteral("O arquivo %1 não é um arquivo compactado válido.").arg(QFileInfo(arquivo).fileName()));
    const zip_int64_t quantidade = zip_get_num_entries(zip.get(), 0);
    QStringList nomes;
    for (zip_int64_t i = 0; i < quantidade; ++i) {
        const QString entrada = QString::fromUtf8(zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0));
        // Folder entries write nothing but keep an empty slot, so nomes stays indexed like the
        // archive's entries.
        if (entrada.endsWith(u'/')) {
            nomes.append(QString());
            continue;
        }
        const QString nome = nomeSeguroEntrada(entrada, esperados);
        if (nome.isEmpty())
            throw Exception(QStringLiteral("O arquivo compactado contém um arquivo não esperado: \"%1\".").arg(entrada));
        nomes.append(nome);
    }
    QStringList gravados;
    for (zip_int64_t i = 0; i < quantidade; ++i) {
        if (nomes.at(i).isEmpty())
            continue;
        // zip_fclose is the deleter, so the entry is closed even when an exception leaves this
        // iteration.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> entrada(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0),
                                                                   zip_fclose);
        if (!entrada)
            throw Exception(QStringLiteral("Não foi possível descompactar \"%1\": %2").arg(nomes.at(i), zipError(zip.get())));
        QByteArray conteudo;
        char bloco[65536];
        // zip_fread returns the number of bytes read, 0 at the end of the entry and a negative
        // number on error. Entries are read in 64 KiB blocks.
        for (zip_int64_t lidos; (lidos = zip_fread(entrada.get(), bloco, sizeof bloco)) != 0;) {
            if (lidos < 0)
                throw Exception(QStringLiteral("Não foi possível descompactar \"%1\".").arg(nomes.at(i)));
            conteudo.append(bloco, static_cast<qsizetype>(lidos));
        }
        // Two entries that map to the same name are both written, the later over the earlier, and
        // that name appears twice in the result.
        writeFileAtomically(QDir(pasta).filePath(nomes.at(i)), conteudo);
        gravados.append(nomes.at(i));
    }
    return gravados;
}

} // namespace ArquivoZip
