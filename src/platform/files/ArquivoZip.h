#pragma once

#include <QString>
#include <QStringList>

// ZIP archives of the point-of-sale exchange (libzip).

namespace ArquivoZip {

// Writes `arquivo` holding the files, each under its own name (no folder),
// deflate-compressed. Raises Exception when a file cannot be read or the
// archive cannot be written; a half-written archive is removed.
void compactar(const QString &arquivo, const QStringList &arquivos);

// Extracts every entry of `arquivo` into `pasta`. Every entry name must be a
// plain name that `esperados` lists (case ignored): an absolute path, a drive
// letter, a ".." part or a name not listed refuses the whole archive before
// anything is written, with Exception naming the entry; a folder part of a
// relative name is dropped. Returns the names written.
QStringList extrair(const QString &arquivo, const QString &pasta, const QStringList &esperados);

} // namespace ArquivoZip
