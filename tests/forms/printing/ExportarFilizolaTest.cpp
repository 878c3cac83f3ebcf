/*
 * Checks byte for byte the scale export in TfrmExportarFilizola. It writes the products flagged in
 * TP_BALANCA to the chosen products file and writes a sections file beside it. It echoes each
 * written record and each refused product into its output memo. The dialog service supplies the
 * save path, and an empty answer acts as a cancelled choice.
 */
#include "forms/reports/RelatoriosTestSupport.h"

#include "forms/printing/ufrmExportarFilizola.h"
#include "platform/base/Win1252.h"

#include <QFile>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

class ExportarFilizolaTest : public RelatoriosTest {
protected:
    void produto(int id, const QString &codigo, const QString &descricao, const QString &preco, const QString &atalho,
                 const QString &balanca = u"S"_s)
    {
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, CD_ATALHO, TP_BALANCA, "
                 "TP_SITUACAO) VALUES (%1, '%2', '%3', %4, '%5', '%6', 'A')"_s.arg(id)
                     .arg(codigo, descricao, preco, atalho, balanca));
    }
    static QByteArray ler(const QString &caminho)
    {
        QFile arquivo(caminho);
        // A missing file reads as a visible marker instead of empty bytes, so it cannot pass for
        // an expected empty file.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(ausente)");
    }
};

TEST_F(ExportarFilizolaTest, ProductsAndSectionsFilesByteForByte)
{
    produto(101, u"12"_s, u"QUEIJO MUSSARELA FATIADO KG"_s, u"12.34"_s, u"5"_s);
    produto(102, u"345"_s, u"PÃO FRANCÊS"_s, u"0.99"_s, u"12"_s);
    produto(103, u"1234567"_s, u"PRESUNTO"_s, u"20"_s, u"7"_s);
    produto(104, u"55"_s, u"PEÇA RARA"_s, u"100000"_s, u"8"_s);
    produto(105, u"66"_s, u"TOMATE"_s, u"5"_s, u"1234"_s);
    produto(106, u"77"_s, u"ARROZ"_s, u"3"_s, u"1"_s, u"N"_s);
    auto &janela = abrir<TfrmExportarFilizola>();
    const QString caminho = pasta.file(u"cadtxt.txt"_s);
    dialogs->AnswerPath(caminho);
    janela.btnExportar->click();

    // Windows-1252 with CRLF endings. Each record has the code zero-padded to six digits, then the
    // description padded or cut to 22 characters, then the price in cents in seven digits. For
    // example, 0.99 becomes 0000099 and 12.34 becomes 0001234.
    EXPECT_EQ(ler(caminho), Win1252::encode(u"000345PPÃO FRANCÊS           0000099\r\n"
                                            "000012PQUEIJO MUSSARELA FATIA0001234\r\n"_s));
    // Each section line ends in the shortcut as three digits, so 12 becomes 012 and 5 becomes 005.
    EXPECT_EQ(ler(pasta.file(u"setortxt.txt"_s)), QByteArray("GERAL       0003450001012\r\n"
                                                             "GERAL       0000120002005\r\n"));
    const QString memo = janela.memSaida->toPlainText();
    // The memo shows the same fields separated by '|' with plain newlines.
    EXPECT_TRUE(memo.startsWith(u"000345|PÃO FRANCÊS           |0000099\n000012|QUEIJO MUSSARELA FATIA|0001234\n"_s))
        << memo.toStdString();
    // Left out and named, never cut to another code, price or shortcut.
    EXPECT_TRUE(memo.contains(u"1234567 PRESUNTO: o código não cabe em 6 dígitos"_s)) << memo.toStdString();
    // A price of 100000 needs more than seven digits in cents, so the product is skipped and
    // named.
    EXPECT_TRUE(memo.contains(u"55 PEÇA RARA: o preço não cabe em 7 dígitos"_s));
    EXPECT_TRUE(memo.contains(u"66 TOMATE: o atalho não cabe em 3 dígitos"_s));
    // ARROZ has TP_BALANCA 'N', so it is neither written nor reported.
    EXPECT_FALSE(memo.contains(u"ARROZ"_s));
    EXPECT_TRUE(memo.endsWith(u"\n\nFim da Exportação"_s));
    // Only the single path answer was queued, and it was used.
    EXPECT_TRUE(dialogs->allAnswered());
}

TEST_F(ExportarFilizolaTest, NoFlaggedProductGivesEmptyFilesAndCancellingWritesNothing)
{
    produto(101, u"12"_s, u"ARROZ"_s, u"3"_s, u"1"_s, u"N"_s);
    auto &janela = abrir<TfrmExportarFilizola>();
    const QString caminho = pasta.file(u"cadtxt.txt"_s);
    // An empty path acts as a cancel: no file is written and the memo stays empty.
    dialogs->AnswerPath(QString());
    janela.btnExportar->click();
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_TRUE(janela.memSaida->toPlainText().isEmpty());

    dialogs->AnswerPath(caminho);
    janela.btnExportar->click();
    // With no flagged product, both files are still created, empty, and the memo holds only the
    // end line.
    EXPECT_EQ(ler(caminho), QByteArray());
    EXPECT_EQ(ler(pasta.file(u"setortxt.txt"_s)), QByteArray());
    EXPECT_EQ(janela.memSaida->toPlainText(), u"\nFim da Exportação"_s);

    // A folder that cannot be written: the error, and no end line.
    dialogs->AnswerPath(u"/proc/nao-existe/cadtxt.txt"_s);
    dialogs->Answer(DialogService::Ok);
    janela.btnExportar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(u"Não foi possível gravar o arquivo"_s)) << dialogs->lastText().toStdString();
}
