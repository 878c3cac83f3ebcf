#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class Connection;
class MemTable;
class QWidget;

// The text files of the imports and exports of tables: a first line with
// the column names, one line per row, values separated by TAB, lines ended
// by CR LF, in Windows-1252 (MemTable's text format).

// The file dialogs for "Arquivo Texto (*.txt)" (extension txt by default);
// an empty text when the user cancels.
QString EscolherArquivoTexto(const QString &titulo);
QString EscolherArquivoTextoGravar(const QString &titulo);

// The largest text file an import reads.
constexpr qint64 TamanhoMaximoArquivoTexto = 20 * 1024 * 1024;

// The text of a file to import, checked whole before anything is imported:
// a regular file up to TamanhoMaximoArquivoTexto, without NUL bytes, in
// Windows-1252, or in UTF-8 when it starts with the UTF-8 byte-order mark
// (then only with characters Windows-1252 has). Raises an Exception that
// says what is wrong (and on which row).
QString LerArquivoTexto(const QString &arquivo);

// Imports a text file: reads it (LerArquivoTexto) into `tabela` (columns the
// table lacks are ignored, values longer than a column cut), then runs `importarLinha` for each of its rows, from the first,
// with the table on that row, all in one transaction of `conexao`. The
// progress window shows meanwhile, captioned `titulo` with the message
// `mensagem` and the row count as maximum; after each row the bar moves on
// and shows the text `importarLinha` returned. A failure (a file that
// cannot be read, a row the database refuses) leaves nothing of the import
// and goes up; the progress window closes either way.
void ImportarArquivoTexto(MemTable &tabela, const QString &arquivo, Connection &conexao, const QString &titulo,
                          const QString &mensagem, const std::function<QString()> &importarLinha,
                          QWidget *dono = nullptr);

// Writes the table's rows to the file chosen in the save dialog `titulo`;
// false when the user cancelled.
bool ExportarArquivoTexto(MemTable &tabela, const QString &titulo);
