/*
 * Tests text-file import and export on a real database. ImportarArquivoTexto reads a file into the
 * in-memory table tabela and, for each row, calls a callback under the progress window frmGauge;
 * ExportarArquivoTexto writes a table out to a chosen file. The fixture's callback copies tabela's
 * current TX_DESCRICAO into a new PLK_SEGMENTOS row through an open query, with ids counting up
 * from 1. The tests check the gauge's title, maximum and messages, that a throw partway through
 * leaves no rows, and that encoding, NUL bytes, file type and size are all checked before any row
 * is imported.
 */
#include "SistemaTestSupport.h"

#include "support/TempDir.h"
#include "support/WindowTesting.h"

#include "core/ArquivoTexto.h"
#include "core/ufrmGauge.h"
#include "platform/base/Exception.h"
#include "platform/db/MemTable.h"

#include <QLabel>

#include <sys/stat.h>

namespace {

class ArquivoTextoTest : public SistemaTest {
protected:
    // tabela gets a single 60-character string column. consulta is created only after the base
    // SetUp, because it needs the connection.
    void SetUp() override
    {
        SistemaTest::SetUp();
        tabela.AddField(QStringLiteral("TX_DESCRICAO"), FieldType::String, 60);
        consulta.emplace(database().connection());
        consulta->SetSQL(QStringLiteral("SELECT * FROM PLK_SEGMENTOS ORDER BY ID_SEGMENTO"));
        consulta->Open();
    }

    // A file in the encoding of the text files (Windows-1252).
    QString arquivo(const QString &conteudo)
    {
        // Always the same file name in the temporary folder, so each call overwrites the file.
        const QString caminho = pasta.file(QStringLiteral("segmentos.txt"));
        QFile saida(caminho);
        EXPECT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(Win1252::encode(conteudo));
        return caminho;
    }

    // Appends the row's description with the next id; what the gauge shows.
    QString importarLinha()
    {
        Query &segmentos = *consulta;
        segmentos.Append();
        // Ids start at 1 and go up by one for each imported row; ultimoId is never reset within a
        // test.
        segmentos.FieldByName(QStringLiteral("ID_SEGMENTO")).SetAsInteger(++ultimoId);
        segmentos.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(tabela.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString());
        segmentos.Post();
        // The description returned here is what the gauge shows before the next row.
        return tabela.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
    }

    TempDir pasta;
    MemTable tabela;
    // Held in an optional because the Query can only be built once the connection exists, in
    // SetUp.
    std::optional<Query> consulta;
    int ultimoId = 0;
};

TEST_F(ArquivoTextoTest, ImportsEveryRowUnderTheProgressWindow)
{
    // The first line is a header naming the columns; CD_IGNORADA is not a column of tabela. Three
    // data rows follow.
    const QString caminho = arquivo(QStringLiteral("CD_IGNORADA\tTX_DESCRICAO\r\n1\tAutopeças\r\n2\tFarmácia\r\n3\tPadaria\r\n"));
    QStringList vistos;
    ImportarArquivoTexto(tabela, caminho, database().connection(), QStringLiteral("Importação de Segmentos"),
                         QStringLiteral("Importando Segmentos"), [&] {
                             EXPECT_EQ(frmGauge->windowTitle(), QStringLiteral("Importação de Segmentos"));
                             // The maximum equals the three data rows, not counting the header.
                             EXPECT_EQ(frmGauge->Gauge->MaxValue(), 3);
                             vistos << frmGauge->txtMensagem->text();
                             return importarLinha();
                         });
    // The message before each row is the starting message, then the description returned for the
    // row before. So "Padaria", the last row, is never seen.
    EXPECT_EQ(vistos, QStringList({QStringLiteral("Importando Segmentos"), QStringLiteral("Autopeças"),
                                   QStringLiteral("Farmácia")}));
    // Frees the closed gauge window, so frmGauge is null afterwards.
    FreeClosedWindows();
    EXPECT_TRUE(frmGauge.isNull());
    EXPECT_EQ(valores(QStringLiteral("SELECT TX_DESCRICAO FROM PLK_SEGMENTOS ORDER BY ID_SEGMENTO")),
              QStringList({QStringLiteral("Autopeças"), QStringLiteral("Farmácia"), QStringLiteral("Padaria")}));
}

TEST_F(ArquivoTextoTest, AFailureHalfwayLeavesNothingOfTheImport)
{
    const QString caminho = arquivo(QStringLiteral("TX_DESCRICAO\r\nAutopeças\r\nFarmácia\r\n"));
    int linhas = 0;
    EXPECT_THROW(ImportarArquivoTexto(tabela, caminho, database().connection(), QStringLiteral("Importação"),
                                      QStringLiteral("Importando"),
                                      [&]() -> QString {
                                          // The second row throws after the first row has been
                                          // posted, and that first row must not survive.
                                          if (++linhas == 2)
                                              throw Exception(QStringLiteral("recusado"));
                                          return importarLinha();
                                      }),
                 Exception);
    FreeClosedWindows();
    EXPECT_TRUE(frmGauge.isNull());
    EXPECT_EQ(contar(QStringLiteral("PLK_SEGMENTOS")), 0);
    // The query is empty as well, so the appended row is gone from it too.
    EXPECT_TRUE(consulta->IsEmpty());

    // A missing file also throws, and leaves no gauge window open.
    EXPECT_THROW(ImportarArquivoTexto(tabela, pasta.file(QStringLiteral("nao-existe.txt")), database().connection(),
                                      QStringLiteral("Importação"), QStringLiteral("Importando"),
                                      [&] { return importarLinha(); }),
                 Exception);
    FreeClosedWindows();
    EXPECT_TRUE(frmGauge.isNull());
}

TEST_F(ArquivoTextoTest, ExportsToTheChosenFile)
{
    tabela.Open();
    tabela.Append();
    tabela.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(QStringLiteral("Açougue"));
    tabela.Post();
    const QString caminho = pasta.file(QStringLiteral("saida.txt"));
    // An empty path acts as a cancelled save dialog: the export returns false and writes no file.
    dialogs->AnswerPath(QString());
    EXPECT_FALSE(ExportarArquivoTexto(tabela, QStringLiteral("Exportar")));
    EXPECT_FALSE(QFile::exists(caminho));
    dialogs->AnswerPath(caminho);
    EXPECT_TRUE(ExportarArquivoTexto(tabela, QStringLiteral("Exportar")));
    QFile lido(caminho);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // The export is in Windows-1252 with CRLF line ends: the header line, then the value, with ç
    // as the single byte E7.
    EXPECT_EQ(lido.readAll(), QByteArray("TX_DESCRICAO\r\nA\xe7ougue\r\n"));
}

// What a file holds is checked whole before anything is imported: a file
// with a UTF-8 byte-order mark is read as UTF-8, a NUL byte, a character
// Windows-1252 lacks, anything but a regular file and a file past the size
// bound are refused with a message that says why, and nothing is imported.
TEST_F(ArquivoTextoTest, AFileIsCheckedWholeBeforeAnyRowIsImported)
{
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        QStringList importados;
        QString mensagem;  // a part of the refusal; empty when it imports
    };
    // The UTF-8 byte-order mark that starts the UTF-8 cases.
    const QByteArray bom("\xEF\xBB\xBF");
    // The 80 x's are cut to the column's 60. In both refused UTF-8 cases the earlier row is sound,
    // yet nothing is imported, because the whole file is checked first.
    const Caso casos[] = {
        {"UTF-8 with its mark", bom + "TX_DESCRICAO\r\nCaf\xC3\xA9\r\nA\xC3\xA7ougue\r\n",
         {QStringLiteral("Café"), QStringLiteral("Açougue")}, QString()},
        {"Windows-1252", "TX_DESCRICAO\r\nCaf\xE9\r\n", {QStringLiteral("Café")}, QString()},
        {"a value past its column, cut", "TX_DESCRICAO\r\n" + QByteArray(80, 'x') + "\r\n",
         {QString(60, u'x')}, QString()},
        {"UTF-8 with a character Windows-1252 lacks",
         bom + "TX_DESCRICAO\r\nCaf\xC3\xA9\r\nLoja \xE4\xB8\xAD\r\n", {},
         QStringLiteral("A linha 3 do arquivo")},
        {"UTF-8 that is not", bom + "TX_DESCRICAO\r\nCaf\xE9\r\n", {}, QStringLiteral("UTF-8 válido")},
        {"a NUL byte on the third row", "TX_DESCRICAO\r\nPadaria\r\nFar" + QByteArray(1, '\0') + "m\r\n", {},
         QStringLiteral("A linha 3 do arquivo")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = pasta.file(QStringLiteral("importar.txt"));
        QFile saida(caminho);
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saida.write(caso.conteudo);
        saida.close();
        // The table is cleared and the query refreshed so that each case starts with no rows.
        executar(QStringLiteral("DELETE FROM PLK_SEGMENTOS"));
        consulta->Refresh();
        QString mensagem;
        // The exception is caught so one case cannot stop the loop; the message stays empty when
        // nothing is thrown.
        try {
            ImportarArquivoTexto(tabela, caminho, database().connection(), QStringLiteral("Importação"),
                                 QStringLiteral("Importando"), [&] { return importarLinha(); });
        } catch (const Exception &erro) {
            mensagem = erro.message();
        }
        EXPECT_EQ(valores(QStringLiteral("SELECT TX_DESCRICAO FROM PLK_SEGMENTOS ORDER BY ID_SEGMENTO")),
                  caso.importados);
        if (caso.mensagem.isEmpty())
            EXPECT_EQ(mensagem, QString());
        else
            EXPECT_TRUE(mensagem.contains(caso.mensagem)) << mensagem.toStdString();
    }
}

TEST_F(ArquivoTextoTest, OnlyARegularFileUpToTheBoundIsRead)
{
    const QString fila = pasta.file(QStringLiteral("fila.txt"));
    // A FIFO, so that reading is refused because of the file's type.
    ASSERT_EQ(mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString grande = pasta.file(QStringLiteral("grande.txt"));
    QFile saida(grande);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write("TX_DESCRICAO\r\n");
    // Pads the file to one byte past TamanhoMaximoArquivoTexto.
    ASSERT_TRUE(saida.resize(TamanhoMaximoArquivoTexto + 1));
    saida.close();
    struct Caso {
        QString arquivo;
        QString mensagem;
    };
    // The folder itself is refused in the same way as the FIFO.
    const Caso casos[] = {
        {fila, QStringLiteral("não é um arquivo que possa ser importado")},
        {pasta.path(), QStringLiteral("não é um arquivo que possa ser importado")},
        {grande, QStringLiteral("passa do tamanho máximo de 20 MB")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.arquivo.toStdString());
        try {
            LerArquivoTexto(caso.arquivo);
            // Reached only if LerArquivoTexto returns instead of throwing.
            ADD_FAILURE() << "read";
        } catch (const Exception &erro) {
            EXPECT_TRUE(erro.message().contains(caso.mensagem)) << erro.message().toStdString();
        }
    }
}

} // namespace
