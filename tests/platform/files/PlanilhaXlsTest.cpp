/*
 * Checks that PlanilhaXls::escrever turns rows of texts into a spreadsheet that another reader
 * sees with the same cells, and that PlanilhaXls::ler reads the same rows back. It also checks
 * that input which is not such a spreadsheet throws Exception. CompoundFile, the container
 * underneath, is tested on its own: write puts one named stream into a container and readStream
 * gets it back by name.
 */
#include "platform/files/CompoundFile.h"
#include "platform/files/PlanilhaXls.h"

#include "platform/base/Exception.h"
#include "support/LeitorPlanilhaExterno.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanilhaXls, OutroLeitorLeOsTextosCelulasVaziasEAcentos)
{
    // Row 2 holds a null QString and an empty one. The other reader prints both as "_", and ler
    // returns both as empty strings.
    const QList<QStringList> linhas{{QStringLiteral("ID_CLIENTE"), QStringLiteral("TX_NOME"), QStringLiteral("VL_LIMITE")},
                                    {QStringLiteral("1"), QStringLiteral("José da Conceição \"Zé\""), QStringLiteral("R$ 1.234,50")},
                                    {QStringLiteral("2"), QString(), QStringLiteral("")}};
    const QByteArray planilha = PlanilhaXls::escrever(linhas);
    // The output must begin with the fixed eight bytes given here.
    EXPECT_TRUE(planilha.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
    // The other reader gives one line per row, with cells joined by "|"; the quotes, accents and
    // currency text pass through unchanged.
    EXPECT_EQ(LidoPorOutroLeitor(planilha),
              QStringLiteral("ID_CLIENTE|TX_NOME|VL_LIMITE\n1|José da Conceição \"Zé\"|R$ 1.234,50\n2|_|_\n"));
    const QList<QStringList> lidas = PlanilhaXls::ler(planilha);
    ASSERT_EQ(lidas.size(), 3);
    EXPECT_EQ(lidas.at(1), linhas.at(1));
    EXPECT_EQ(lidas.at(2), (QStringList{QStringLiteral("2"), QStringLiteral(""), QStringLiteral("")}));
}

// Large enough that the shared strings run over many CONTINUE records (a
// long text cut in the middle) and the stream over many FAT sectors.
TEST(PlanilhaXls, TabelaGrandeComTextosQuePassamDeUmRegistro)
{
    QList<QStringList> linhas{{QStringLiteral("A"), QStringLiteral("B")}};
    // A 9003-character text in the row where i is 7000. With the header at index 0, that row is
    // index 7001 of the reader's lines.
    const QString longo = QString(9000, u'ç') + QStringLiteral("fim");
    for (int i = 0; i < 20000; ++i)
        linhas.append({QString::number(i), i == 7000 ? longo : QStringLiteral("nome %1").arg(i)});
    const QByteArray planilha = PlanilhaXls::escrever(linhas);
    const QList<QStringList> lidas = PlanilhaXls::ler(planilha);
    ASSERT_EQ(lidas.size(), linhas.size());
    EXPECT_EQ(lidas, linhas);
    const QStringList vistas = LidoPorOutroLeitor(planilha).split(u'\n');
    EXPECT_EQ(vistas.value(7001), QStringLiteral("7000|") + longo);
    // Index 20000 is the last data row, i = 19999, because the header takes index 0.
    EXPECT_EQ(vistas.value(20000), QStringLiteral("19999|nome 19999"));
}

TEST(PlanilhaXls, ArquivoQueNaoEPlanilhaERecusado)
{
    const QByteArray planilha = PlanilhaXls::escrever({{QStringLiteral("x")}});
    // Each input is refused: delimited text, the first 600 bytes of a real spreadsheet, 4096 zero
    // bytes, and a valid container whose only stream is named "Outro".
    for (const QByteArray &ruim : {QByteArray("\"ID\"\t\"NOME\"\r\n"), planilha.left(600), QByteArray(4096, '\0'),
                                   CompoundFile::write(QStringLiteral("Outro"), QByteArray(10, 'x'))})
        EXPECT_THROW(PlanilhaXls::ler(ruim), Exception);
    // 65537 rows, one past 65536, make escrever throw.
    EXPECT_THROW(PlanilhaXls::escrever(QList<QStringList>(65537, QStringList{QStringLiteral("x")})), Exception);
}

TEST(CompoundFile, FluxoPequenoEGrandeVoltamIguais)
{
    const QByteArray pequeno("conteudo curto");
    // Written as "Workbook" and read back as "workbook", so the lookup by name ignores case. Only
    // the first pequeno.size() bytes are compared, so extra bytes after them would not fail the
    // check.
    QByteArray lido = CompoundFile::readStream(CompoundFile::write(QStringLiteral("Workbook"), pequeno), QStringLiteral("workbook"));
    EXPECT_EQ(lido.left(pequeno.size()), pequeno);
    // Past 109 FAT sectors the FAT is listed by DIFAT sectors too.
    QByteArray grande(8 * 1024 * 1024, '\0');
    // 8 MiB of bytes that do not repeat with a short period, so a sector read from the wrong place
    // shows up as a mismatch.
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 7 + i / 511);
    EXPECT_EQ(CompoundFile::readStream(CompoundFile::write(QStringLiteral("Workbook"), grande), QStringLiteral("Workbook")), grande);
}

} // namespace
