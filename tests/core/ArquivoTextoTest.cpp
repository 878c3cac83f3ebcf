#include "SistemaTestSupport.h"

#include "support/TempDir.h"
#include "support/WindowTesting.h"

#include "core/ArquivoTexto.h"
#include "core/ufrmGauge.h"
#include "platform/base/Exception.h"
#include "platform/db/MemTable.h"

#include <QLabel>

namespace {

class ArquivoTextoTest : public SistemaTest {
protected:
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
        segmentos.FieldByName(QStringLiteral("ID_SEGMENTO")).SetAsInteger(++ultimoId);
        segmentos.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(tabela.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString());
        segmentos.Post();
        return tabela.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
    }

    TempDir pasta;
    MemTable tabela;
    std::optional<Query> consulta;
    int ultimoId = 0;
};

TEST_F(ArquivoTextoTest, ImportsEveryRowUnderTheProgressWindow)
{
    const QString caminho = arquivo(QStringLiteral("CD_IGNORADA\tTX_DESCRICAO\r\n1\tAutopeças\r\n2\tFarmácia\r\n3\tPadaria\r\n"));
    QStringList vistos;
    ImportarArquivoTexto(tabela, caminho, database().connection(), QStringLiteral("Importação de Segmentos"),
                         QStringLiteral("Importando Segmentos"), [&] {
                             EXPECT_EQ(frmGauge->windowTitle(), QStringLiteral("Importação de Segmentos"));
                             EXPECT_EQ(frmGauge->Gauge->MaxValue(), 3);
                             vistos << frmGauge->txtMensagem->text();
                             return importarLinha();
                         });
    EXPECT_EQ(vistos, QStringList({QStringLiteral("Importando Segmentos"), QStringLiteral("Autopeças"),
                                   QStringLiteral("Farmácia")}));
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
                                          if (++linhas == 2)
                                              throw Exception(QStringLiteral("recusado"));
                                          return importarLinha();
                                      }),
                 Exception);
    FreeClosedWindows();
    EXPECT_TRUE(frmGauge.isNull());
    EXPECT_EQ(contar(QStringLiteral("PLK_SEGMENTOS")), 0);
    EXPECT_TRUE(consulta->IsEmpty());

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
    dialogs->AnswerPath(QString());
    EXPECT_FALSE(ExportarArquivoTexto(tabela, QStringLiteral("Exportar")));
    EXPECT_FALSE(QFile::exists(caminho));
    dialogs->AnswerPath(caminho);
    EXPECT_TRUE(ExportarArquivoTexto(tabela, QStringLiteral("Exportar")));
    QFile lido(caminho);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("TX_DESCRICAO\r\nA\xe7ougue\r\n"));
}

} // namespace
