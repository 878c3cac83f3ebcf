#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Field;

// The conventions of the files exchanged with the point-of-sale
// installations: one file per table, a title row of column names first, the
// values as texts (dates "dd/mm/yyyy", "," before decimals, "." between
// thousands, amounts with "R$ ", booleans "True"/"False"), as TAB-separated
// text or as a binary spreadsheet, each file scrambled with the fixed key.
namespace IntercambioPdv {

inline constexpr quint16 ChaveArquivos = 9518;

enum class Formato { Texto, Planilha };

// The text of a field's value in the files. Null reads as an empty text
// (a null QString, an empty cell in a spreadsheet), and so does zero when
// `zeroVazio`.
QString TextoDoValor(const Field &campo, bool zeroVazio = false);

// The value of a text of the files for a column of the type of `campo`
// (a field of the target table); an empty text gives null. Raises
// EConvertError naming the column when the text is no such value.
QVariant ValorDoTexto(const Field &campo, const QString &texto);

// Writes `linhas` as the file `nome` in `pasta`: first readable as "_" +
// nome, then scrambled into `nome`; the "_" file never stays behind.
void GravarArquivo(const QString &pasta, const QString &nome, Formato formato, const QList<QStringList> &linhas);

// The rows of the scrambled file `nome` in `pasta`, unscrambled through
// "_" + nome, which is deleted afterwards.
QList<QStringList> LerArquivo(const QString &pasta, const QString &nome, Formato formato);

// Unscrambles `nome` into "_" + nome beside it.
void AbrirArquivo(const QString &pasta, const QString &nome);

} // namespace IntercambioPdv
