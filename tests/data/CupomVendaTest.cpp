// The receipt of a sale: its bytes as the receipt printer takes them, the
// copies written, and the sale marked issued only once printed.
#include "OvaniTestSupport.h"

#include "data/vendas/CupomVenda.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Tests the sale receipt. LinhasCupomVenda builds the text lines of the current sale for a given
// moment, BytesCupomVenda turns them into printer bytes with or without the cut, and
// ImprimirCupomVenda writes copies to the configured printer path before updating the sale's
// state. The fixture locates one sale whose return outweighs its purchase. It also points the
// Impressora40 settings at a file in a temporary folder, so what was printed can be read back.
class CupomVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, NR_VALIDADE_VALE) VALUES (1, 'CAIXA', 30)");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_ENDERECO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, "
                 "TX_CNPJ) VALUES (30, 'ANA', 'RUA DAS FLORES', 'CENTRO', 'SÃO PAULO', 'SP', '12.345.678/0001-95')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) "
                 "VALUES (10, '10', 'PARAFUSO SEXTAVADO 10MM')");
        // Bought 10.00, returned 25.00: the client leaves with a voucher of 15.00.
        executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO, DT_VENDA, TP_TABELA, ID_CLIENTE, "
                 "VL_SUBTOTAL, VL_DEVOLUCAO, VL_TOTAL, VL_RECEBIDO, VL_TROCO, NR_ITENS, NR_DEVOLUCOES) "
                 "VALUES (1, '42', 7, 'A', '2024-03-01', 'A', 30, 10, 25, -15, 0, 0, 1, 1)");
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
                 "PR_DESCONTO, VL_TOTAL) VALUES (1, 1, 10, 1, 10, 0, 10)");
        TdtmOvani &o = ovani();
        // The sale's TP_TABELA is 'A', the table this setting names.
        configurar(u"TX_TABELA_A = 'VAREJO'"_s);
        o.tblSeries.Open();
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblPontosVenda.Open();
        ASSERT_TRUE(o.tblPontosVenda.Locate("ID_PONTOVENDA", 1));
        o.tblVendas.Open();
        ASSERT_TRUE(o.tblVendas.Locate("ID_VENDA", 1));
        // Two feed lines and the cut switched on; the printer is a plain file inside pasta.
        sistema().Impressora40Avanco = 2;
        sistema().Impressora40Cortar = u"S"_s;
        sistema().Impressora40Nome = pasta.filePath(u"lp0"_s);
    }

    // Returns an empty array when nothing was written, because the file is never created.
    QByteArray impresso()
    {
        QFile arquivo(pasta.filePath(u"lp0"_s));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    QString situacao() { return valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s).value(0); }

    QTemporaryDir pasta;
};

TEST_F(CupomVendaTest, ASaleWithAVoucherPrintsTheExpectedBytes)
{
    // A stored reference file, compared byte for byte.
    QFile esperado(QStringLiteral(OVANI_SOURCE_DIR_PATH "/tests/data/impressao/cupom_venda_vale.prn"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    // A fixed moment keeps the output repeatable, and 5 March differs from the sale's date of 1
    // March.
    const QByteArray bytes =
        BytesCupomVenda(LinhasCupomVenda(QDateTime(QDate(2024, 3, 5), QTime(10, 30))), true);
    EXPECT_EQ(bytes, esperado.readAll());
    EXPECT_TRUE(bytes.startsWith("\x1b\x40\x0f"));
    EXPECT_TRUE(bytes.endsWith("\x1b\x69\r\n"));
    // The client's 'SÃO PAULO' must reach the bytes without the UTF-8 or the Latin-1 form of the
    // accent.
    EXPECT_FALSE(bytes.contains("\xc3")) << "no UTF-8 accent";
    EXPECT_FALSE(bytes.contains("\xe3")) << "no Latin-1 accent";
}

TEST_F(CupomVendaTest, ASaleOfTodayShowsTheTimeAndNoClosingDateLine)
{
    // The same day as the sale's DT_VENDA.
    const QDateTime agora(QDate(2024, 3, 1), QTime(9, 5));
    const QStringList linhas = LinhasCupomVenda(agora);
    // The second line is the 16-character date and time, then 22 spaces, then CD_VENDA '42' padded
    // to "00042".
    EXPECT_EQ(linhas.value(1), u"01/03/2024 09:05"_s + QString(22, u' ') + u"00042"_s);
    EXPECT_FALSE(linhas.contains(QString(27, u' ') + u"01/03/2024 09:05"_s));
    // Without the cut, the bytes end with the feed lines.
    EXPECT_TRUE(BytesCupomVenda(linhas, false).endsWith(".\r\n.\r\n"));
}

TEST_F(CupomVendaTest, CopiesAreWrittenBeforeTheSaleIsMarkedIssued)
{
    EXPECT_EQ(ImprimirCupomVenda(2), QString());
    // One copy is rebuilt at the server's time, and the file must hold exactly two of them.
    const QByteArray copia = BytesCupomVenda(LinhasCupomVenda(sistema().DataHoraServidor().toQDateTime()), true);
    EXPECT_EQ(impresso().size(), copia.size() * 2);
    // Printing succeeded, so the sale in state 'A' is marked 'E'.
    EXPECT_EQ(situacao(), u"E"_s);

    // A printer that cannot be written leaves the sale as it was.
    executar("UPDATE OVN_VENDAS SET TP_SITUACAO = 'A'");
    ovani().tblVendas.Refresh();
    // The folder does not exist, so the printer file cannot be opened.
    sistema().Impressora40Nome = pasta.filePath(u"sem/pasta/lp0"_s);
    EXPECT_TRUE(ImprimirCupomVenda(1).startsWith(u"Não foi possível imprimir em "_s));
    // The failed write leaves the state as it was.
    EXPECT_EQ(situacao(), u"A"_s);

    // Cancelled and consigned sales print but stay as they are.
    sistema().Impressora40Nome = pasta.filePath(u"lp0"_s);
    // A cancelled sale ('X') or a consigned one ('C') prints without error, and its state is not
    // changed to 'E'.
    for (const char *estado : {"X", "C"}) {
        executar(QStringLiteral("UPDATE OVN_VENDAS SET TP_SITUACAO = '%1'").arg(QLatin1String(estado)));
        ovani().tblVendas.Refresh();
        EXPECT_EQ(ImprimirCupomVenda(1), QString());
        EXPECT_EQ(situacao(), QString::fromLatin1(estado));
    }
}
