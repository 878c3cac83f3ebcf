#pragma once

#include <QByteArray>
#include <QtGlobal>

class QFile;

// Bounds of the files the fiscal layer reads whole: a real A1 certificate
// (PFX) has a few kilobytes, the endpoint tables some tens.
constexpr qint64 kTamanhoMaximoPFX = 1024 * 1024;
constexpr qint64 kTamanhoMaximoTabelaServicos = 4 * 1024 * 1024;

// The bytes of an open file, refused with EFiscalDFeException "O arquivo
// <nome> tem mais de <limite> bytes e não foi lido." when it is larger than
// the limit: the size is checked before anything is read, and no more than
// the limit (and one byte) is ever read, whatever the file is.
QByteArray LerArquivoLimitado(QFile &Arquivo, qint64 Limite);
