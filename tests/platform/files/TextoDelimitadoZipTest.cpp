/*
 * Tests two file helpers. TextoDelimitado writes one record as tab-separated, double-quoted values
 * in Windows-1252 ended by CRLF, and reads such files back. ArquivoZip compresses files into an
 * archive and extracts only the names it is told to expect. zipCom builds archives with arbitrary
 * entry names through libzip, so that extrair can be fed names it must refuse.
 */
#include "platform/files/ArquivoZip.h"
#include "platform/files/TextoDelimitado.h"

#include "platform/base/Exception.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

TEST(TextoDelimitado, RegistroEmWin1252ComAspasTabECrLf)
{
    // Each value is quoted and its inner quotes are doubled. A null QString becomes an empty pair
    // of quotes, and the accented letter comes out as one byte.
    EXPECT_EQ(TextoDelimitado::registro({QStringLiteral("ID"), QStringLiteral("Pão \"bom\""), QString()}),
              QByteArray("\"ID\"\t\"P\xe3o \"\"bom\"\"\"\t\"\"\r\n"));
    // Characters the code page cannot hold throw EConvertError; they are not replaced.
    EXPECT_THROW(TextoDelimitado::registro({QStringLiteral("日本")}), EConvertError);
}

TEST(TextoDelimitado, LerVoltaOsValoresComQuebrasDentroDasAspas)
{
    const QList<QStringList> registros{{QStringLiteral("A"), QStringLiteral("B")},
                                       {QStringLiteral("linha 1\r\nlinha 2"), QStringLiteral("tab\taqui \"x\"")},
                                       {QString(), QStringLiteral("ç")}};
    QByteArray arquivo;
    for (const QStringList &r : registros)
        arquivo += TextoDelimitado::registro(r);
    // Round trip: CRLF and tabs inside quotes stay part of the value, and the null QString reads
    // back equal.
    EXPECT_EQ(TextoDelimitado::ler(arquivo), registros);
    // Bare values and LF-only ends, as another program may write them.
    EXPECT_EQ(TextoDelimitado::ler("1\tdois\n\n3\t\"quatro\"\n"),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("dois")}, {QStringLiteral("3"), QStringLiteral("quatro")}}));
}

void zipCom(const QString &caminho, const QList<QByteArray> &nomes)
{
    int erro = 0;
    // ZIP_TRUNCATE empties any existing file, so each archive holds only the entries listed for
    // it.
    zip_t *zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(zip, nullptr);
    for (const QByteArray &nome : nomes) {
        // Static so the buffer outlives zip_close, which is when libzip reads it;
        // zip_source_buffer with freep 0 neither copies nor frees it.
        static const char conteudo[] = "dados";
        zip_source_t *fonte = zip_source_buffer(zip, conteudo, 5, 0);
        // Names are added exactly as listed, including ones that point outside the folder.
        ASSERT_GE(zip_file_add(zip, nome.constData(), fonte, ZIP_FL_ENC_UTF_8), 0) << nome.constData();
    }
    ASSERT_EQ(zip_close(zip), 0);
}

TEST(ArquivoZip, CompactaEDescompactaOsArquivosEsperados)
{
    TempDir pasta;
    for (const char *nome : {"vendas.dat", "clientes.dat"}) {
        QFile arquivo(pasta.file(QString::fromLatin1(nome)));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        // 20000 repeats of the name's first letter, so deflate shrinks both files together below
        // the 2000-byte bound.
        arquivo.write(QByteArray(20000, nome[0]));
    }
    const QString zip = pasta.file(QStringLiteral("dados.zip"));
    ArquivoZip::compactar(zip, {pasta.file(QStringLiteral("vendas.dat")), pasta.file(QStringLiteral("clientes.dat"))});
    EXPECT_LT(QFileInfo(zip).size(), 2000); // deflated
    TempDir destino;
    const QStringList gravados =
        ArquivoZip::extrair(zip, destino.path(), {QStringLiteral("clientes.dat"), QStringLiteral("vendas.dat")});
    EXPECT_EQ(gravados, (QStringList{QStringLiteral("vendas.dat"), QStringLiteral("clientes.dat")}));
    QFile vendas(destino.file(QStringLiteral("vendas.dat")));
    ASSERT_TRUE(vendas.open(QIODevice::ReadOnly));
    EXPECT_EQ(vendas.readAll(), QByteArray(20000, 'v'));
}

// Each archive is refused whole: nothing of it is written, not even its
// good entries.
TEST(ArquivoZip, NomesForaDaPastaOuNaoEsperadosRecusamOArquivoInteiro)
{
    // Each case pairs one good entry with one bad name. The bad names are a parent escape, an
    // absolute Unix path, a drive path, a climb out of a subfolder, and a name that is not
    // expected.
    const QList<QList<QByteArray>> casos{{"vendas.dat", "../x"},
                                         {"vendas.dat", "/tmp/vendas.dat"},
                                         {"vendas.dat", "C:\\vendas.dat"},
                                         {"vendas.dat", "pasta/../../vendas.dat"},
                                         {"vendas.dat", "programa.exe"}};
    for (const QList<QByteArray> &nomes : casos) {
        TempDir pasta;
        const QString zip = pasta.file(QStringLiteral("r.zip"));
        zipCom(zip, nomes);
        TempDir destino;
        EXPECT_THROW(ArquivoZip::extrair(zip, destino.path(), {QStringLiteral("vendas.dat")}), Exception) << nomes.last().constData();
        // An empty destination shows that the good entry, listed first, was not written either.
        EXPECT_TRUE(QDir(destino.path()).isEmpty()) << nomes.last().constData();
    }
    // A folder part of a relative name is dropped.
    TempDir pasta;
    // "pdv/VENDAS.DAT" matches the expected "vendas.dat" ignoring case, and it is written under
    // its bare lowercase name.
    zipCom(pasta.file(QStringLiteral("r.zip")), {"pdv/VENDAS.DAT"});
    EXPECT_EQ(ArquivoZip::extrair(pasta.file(QStringLiteral("r.zip")), pasta.path(), {QStringLiteral("vendas.dat")}),
              QStringList{QStringLiteral("vendas.dat")});
    // A missing archive throws even when the list of expected names is empty.
    EXPECT_THROW(ArquivoZip::extrair(pasta.file(QStringLiteral("nao-existe.zip")), pasta.path(), {}), Exception);
}

} // namespace
