/*
 * Tests GravarLogErro, which appends error entries to one file per day under log/ in the program
 * folder, encoded as Windows-1252 with CR LF line ends. It also tests ArquivoLogErros, which gives
 * that file's path. conteudo reads a file's raw bytes, so the tests compare encoded output byte
 * for byte against a fixed header.
 */
#include "CoreTestHelpers.h"

#include "support/TempDir.h"

#include "core/LogErros.h"
#include "platform/base/Win1252.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened gives an empty array, so a missing log makes the comparison fail
// instead of throwing.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const CabecalhoLog Cabecalho{"Ovani", "cadClientes", "2.80.255.0", "caixa-01", text("JOSÉ")};

} // namespace

TEST(LogErrosTest, EntryLayoutIsByteExact)
{
    TempDir programa;
    const TDateTime quando = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 4, 0).value();
    ASSERT_TRUE(GravarLogErro(programa.path(), Cabecalho, "deadlock\r\nupdate conflicts with concurrent update\r\n", quando));
    const QString arquivo = programa.path() + "/log/log_20240305.txt";
    // An entry is an empty line, then the header with day/month/year and the fields joined by " -
    // ", an empty line, the message, an empty line, and a line of 82 '=' characters, all ending in
    // CR LF.
    const QByteArray esperado = Win1252::encode(
        text("\r\n05/03/2024 09:07:04 - Módulo: Ovani - Formulário: cadClientes - Versão: 2.80.255.0 - "
             "Computador: caixa-01 - Usuário: JOSÉ\r\n"
             "\r\n"
             "deadlock\r\n"
             "update conflicts with concurrent update\r\n"
             "\r\n")
        + QString(82, u'=') + "\r\n");
    EXPECT_EQ(conteudo(arquivo), esperado);
    // A folder passed with a trailing slash still gives the same path that GravarLogErro wrote to.
    EXPECT_EQ(ArquivoLogErros(programa.path() + "/", quando), arquivo);
}

TEST(LogErrosTest, SameDayAppendsAndANewDayStartsANewFile)
{
    TempDir programa;
    const TDateTime dia = EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 0).value();
    ASSERT_TRUE(GravarLogErro(programa.path(), Cabecalho, "primeiro", dia));
    ASSERT_TRUE(GravarLogErro(programa.path(), Cabecalho, text("segundo\nem duas linhas €"), dia));
    // Two seconds, 2/86400 of a day, take the third entry past midnight, so it starts the next
    // day's file.
    ASSERT_TRUE(GravarLogErro(programa.path(), Cabecalho, "terceiro", dia + 2.0 / 86400));
    EXPECT_EQ(QDir(programa.path() + "/log").entryList(QDir::Files, QDir::Name),
              QStringList({"log_20241231.txt", "log_20250101.txt"}));
    const QString dezembro = Win1252::decode(conteudo(programa.path() + "/log/log_20241231.txt"));
    // Each entry starts with an empty line; line ends are CR LF; € is a WIN1252 character.
    EXPECT_TRUE(dezembro.startsWith("\r\n31/12/2024 23:59:59 - "));
    EXPECT_EQ(dezembro.count(QString(82, u'=') + "\r\n"), 2);
    EXPECT_TRUE(dezembro.contains(text("\r\n\r\nsegundo\r\nem duas linhas €\r\n=====")));
    // The bare LF inside the second message is written as CR LF, so no bare LF pair appears.
    EXPECT_FALSE(dezembro.contains("\n\n"));
    const QString janeiro = Win1252::decode(conteudo(programa.path() + "/log/log_20250101.txt"));
    EXPECT_TRUE(janeiro.startsWith("\r\n01/01/2025 00:00:01 - "));
}

TEST(LogErrosTest, CharactersOutsideTheCodePageAndAnUnwritableFolder)
{
    TempDir programa;
    const TDateTime quando = EncodeDate(2024, 1, 2);
    ASSERT_TRUE(GravarLogErro(programa.path(), Cabecalho, text("preço 中"), quando));
    // A character outside Windows-1252 is written as '?', and the call still returns true.
    EXPECT_TRUE(Win1252::decode(conteudo(programa.path() + "/log/log_20240102.txt")).contains(text("preço ?\r\n")));
    // A program folder where nothing can be written: no exception, false.
    QFile bloqueio(programa.path() + "/arquivo");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The program folder is a regular file, so log/ cannot be made inside it. The call returns
    // false instead of throwing.
    EXPECT_FALSE(GravarLogErro(programa.path() + "/arquivo", Cabecalho, "nada", quando));
}
