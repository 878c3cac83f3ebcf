/*
 * Checks both spreadsheet exports of a MemTable. The CSV writer's output is compared byte for
 * byte. The XLSX workbook is opened with libzip, and the test looks for texts in its shared
 * strings part and numbers in its first sheet. Both tests fill the same two-row table through
 * preencher, write into a TempDir and read the result back from disk.
 */
#include "support/TempDir.h"

#include "data/comum/ExportarPlanilha.h"
#include "platform/base/Currency.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <zip.h>

namespace {

using namespace Qt::StringLiterals;

// Two rows with text to quote, a decimal, money, a whole number and a date.
void preencher(MemTable &tabela)
{
    // Fields must be added before Open; the order here is the column order the CSV header is
    // expected to follow.
    tabela.AddField(u"NOME"_s, FieldType::String, 60);
    tabela.AddField(u"PESO"_s, FieldType::Float);
    tabela.AddField(u"VL_LIMITE"_s, FieldType::Numeric);
    tabela.AddField(u"NUMERO"_s, FieldType::Integer);
    tabela.AddField(u"DATA"_s, FieldType::DateTime);
    tabela.Open();
    tabela.Append();
    tabela.FieldByName(u"NOME"_s).SetAsString(u"Açúcar \"União\"; filial"_s);
    tabela.FieldByName(u"PESO"_s).SetAsFloat(1234.5);
    tabela.FieldByName(u"VL_LIMITE"_s).SetAsCurrency(Currency::fromDouble(2500));
    tabela.FieldByName(u"NUMERO"_s).SetAsInteger(1234);
    tabela.FieldByName(u"DATA"_s).SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    tabela.Post();
    tabela.Append();
    // The second row sets only the name, so its other four fields stay empty and export as empty
    // cells.
    tabela.FieldByName(u"NOME"_s).SetAsString(u"Linha\r\nDupla"_s);
    tabela.Post();
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    // EXPECT rather than ASSERT, so a file that failed to open only yields an empty array and the
    // comparison that follows fails with the path in the message.
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return arquivo.readAll();
}

// A part of the workbook, read with libzip.
QByteArray parteXlsx(const QString &caminho, const char *parte)
{
    // On any failure, to open the archive or to find the named member, the function returns an
    // empty array, so the callers' contains checks fail instead of crashing.
    int erro = 0;
    zip_t *arquivo = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    if (!arquivo)
        return {};
    QByteArray conteudo;
    if (zip_file_t *membro = zip_fopen(arquivo, parte, 0)) {
        char bloco[4096];
        zip_int64_t lidos = 0;
        // zip_fread returns 0 at the end of the member and -1 on error; either one ends the loop
        // with what was read so far.
        while ((lidos = zip_fread(membro, bloco, sizeof bloco)) > 0)
            conteudo.append(bloco, qsizetype(lidos));
        zip_fclose(membro);
    }
    zip_close(arquivo);
    return conteudo;
}

TEST(ExportarPlanilhaTest, TheCsvIsWin1252WithCrLfBrazilianNumbersAndQuotedFields)
{
    TempDir pasta;
    MemTable tabela;
    preencher(tabela);
    const QString caminho = pasta.path() + u"/clientes.csv"_s;
    // Semicolon as separator: the name holds a semicolon and double quotes, so it is quoted and
    // its inner quotes are doubled.
    ExportarCsv(tabela, caminho, u';');
    // The literal is split after the hex escapes because a hex escape takes in every hex digit
    // that follows, and "ca" would otherwise be read into it. The accented letters are expected as
    // single bytes, not multibyte sequences. Numbers use a dot for thousands and a comma for
    // decimals, the float gets two decimals, money gets the R$ prefix, the integer has no
    // grouping, and the date keeps only day, month and year.
    QByteArray esperado = "NOME;PESO;VL_LIMITE;NUMERO;DATA\r\n"
                          "\"A\xE7\xFA" "car \"\"Uni\xE3o\"\"; filial\";1.234,50;R$ 2.500,00;1234;05/03/2024\r\n"
                          "\"Linha\r\nDupla\";;;;\r\n";
    EXPECT_EQ(lerArquivo(caminho), esperado);

    // With "," a text holding ";" needs no quotes, a decimal does.
    ExportarCsv(tabela, caminho, u',');
    // The integer and the date stay unquoted under either separator.
    EXPECT_TRUE(lerArquivo(caminho).contains(",\"1.234,50\",\"R$ 2.500,00\",1234,05/03/2024\r\n"));
}

TEST(ExportarPlanilhaTest, TheWorkbookHoldsTheNamesTextsAndNumbers)
{
    TempDir pasta;
    MemTable tabela;
    preencher(tabela);
    const QString caminho = pasta.path() + u"/clientes.xlsx"_s;
    ExportarXlsx(tabela, caminho);
    // The name is checked in two pieces around its quotes, so the check holds however the quotes
    // are escaped in the XML. The date is written as a shared text, not as a number.
    const QString textos = QString::fromUtf8(parteXlsx(caminho, "xl/sharedStrings.xml"));
    for (const QString &texto : {u"NOME"_s, u"VL_LIMITE"_s, u"Açúcar "_s, u"União"_s, u"05/03/2024"_s})
        EXPECT_TRUE(textos.contains(texto)) << texto.toStdString();
    const QString folha = QString::fromUtf8(parteXlsx(caminho, "xl/worksheets/sheet1.xml"));
    // Numeric cells carry plain values with a dot decimal and no grouping: 1234.5 for the float,
    // 2500 for the money field, 1234 for the integer.
    EXPECT_TRUE(folha.contains(u"<v>1234.5</v>"_s)) << folha.toStdString();
    EXPECT_TRUE(folha.contains(u"<v>2500</v>"_s));
    EXPECT_TRUE(folha.contains(u"<v>1234</v>"_s));
}

} // namespace
