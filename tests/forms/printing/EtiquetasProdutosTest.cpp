/*
 * Tests the product label window. SetUp inserts two products marked for printing with two labels
 * each, plus one unmarked product. It also adds a marked batch with three serial numbers and an
 * unmarked batch. The window asks for a starting position, fills its label table pplEtiquetas and
 * prints sheets of three labels. The tests read that table column by column and decode the
 * barcodes from the resulting PDF. A second test clears all marks and checks the message shown
 * when nothing is left to print.
 */
#include "forms/reports/RelatoriosTestSupport.h"

#include "data/comercial/udtmOvani.h"
#include "forms/printing/uimpEtiquetasProdutos.h"

#include <QCheckBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

class EtiquetasProdutosTest : public RelatoriosTest {
protected:
    void SetUp() override
    {
        RelatoriosTest::SetUp();
        produto(101, u"7001"_s, u"PARAFUSO SEXTAVADO"_s, u"PARAF SEXT"_s, u"2"_s, u"S"_s);
        // An empty reduced description, so this product's labels are expected to carry the full
        // description instead.
        produto(102, u"7002"_s, u"ARRUELA LISA"_s, u""_s, u"2"_s, u"S"_s);
        // Product 103 is unmarked ('N'), so none of its five labels ever reaches the table.
        produto(103, u"7003"_s, u"PORCA"_s, u""_s, u"5"_s, u"N"_s);
        executar(u"INSERT INTO OVN_PRODUTOS_LOTES (ID_LOTE, ID_PRODUTO, CD_LOTE, TP_IMPRIMIR, TX_VALIDADE) "
                 "VALUES (301, 101, '77', 'S', '12/2026')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS_LOTES (ID_LOTE, ID_PRODUTO, CD_LOTE, TP_IMPRIMIR) "
                 "VALUES (302, 102, '45', 'N')"_s);
        for (int i = 1; i <= 3; ++i)
            executar(u"INSERT INTO OVN_PRODUTOS_SERIES (ID_SERIE, ID_PRODUTO, ID_LOTE, CD_SERIE) "
                     "VALUES (%1, 101, 301, 'S000%1')"_s.arg(i));
        dtmOvani()->tblProdutos.Close();
    }
    void produto(int id, const QString &codigo, const QString &descricao, const QString &reduzida,
                 const QString &etiquetas, const QString &marca)
    {
        // The id is filled by its own arg call and the five strings by one multi-argument arg,
        // filling %2 to %6. Every product gets the same prices, 12.34 for A and 15 for B.
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_DESCRICAO_REDUZIDA, NR_ETIQUETAS, "
                 "TP_IMPRIMIR, TP_SITUACAO, VL_VENDA_A, VL_VENDA_B) VALUES (%1, '%2', '%3', '%4', %5, '%6', 'A', 12.34, 15)"_s
                     .arg(id)
                     .arg(codigo, descricao, reduzida, etiquetas, marca));
    }
    // The label records: the field's value of each row.
    static QStringList coluna(ReportTablePipeline &etiquetas, const QString &campo)
    {
        QStringList valores;
        // Walks from first to eof, so each call rewinds the table and leaves its cursor at the
        // end.
        for (etiquetas.first(); !etiquetas.eof(); etiquetas.next())
            valores << etiquetas.value(campo).toString();
        return valores;
    }
};

TEST_F(EtiquetasProdutosTest, PositionThreeTwoCopiesAndConsecutiveSerialNumbers)
{
    auto &janela = abrir<TimpEtiquetasProdutos>();
    // Answering 3 starts printing at position 3, so two blank rows come first.
    dialogs->AnswerInput(u"3"_s);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Etiquetas de Produtos"_s);
    ReportTablePipeline &etiquetas = janela.pplEtiquetas;
    // Six rows: two blank positions, then two labels for 7002 and two for 7001.
    ASSERT_EQ(etiquetas.rowCount(), 6);
    EXPECT_EQ(coluna(etiquetas, u"CD_PRODUTO"_s), (QStringList{{}, {}, u"7002"_s, u"7002"_s, u"7001"_s, u"7001"_s}));
    // Only two of the three serial numbers are used, one per label of 7001, taken in order.
    EXPECT_EQ(coluna(etiquetas, u"CD_SERIE"_s), (QStringList{{}, {}, {}, {}, u"S0001"_s, u"S0002"_s}));
    EXPECT_EQ(coluna(etiquetas, u"CD_LOTE"_s), (QStringList{{}, {}, {}, {}, u"77"_s, u"77"_s}));
    EXPECT_EQ(coluna(etiquetas, u"TX_VALIDADE"_s), (QStringList{{}, {}, {}, {}, u"12/2026"_s, u"12/2026"_s}));
    EXPECT_EQ(coluna(etiquetas, u"TX_DESCRICAO_REDUZIDA"_s),
              (QStringList{{}, {}, u"ARRUELA LISA"_s, u"ARRUELA LISA"_s, u"PARAF SEXT"_s, u"PARAF SEXT"_s}));
    // Prices are carried as digits without a separator: 12.34 becomes 1234, and 15 becomes 1500.
    EXPECT_EQ(coluna(etiquetas, u"TX_VENDA"_s).last(), u"1234"_s);
    EXPECT_EQ(coluna(etiquetas, u"TX_VENDA_B"_s).last(), u"1500"_s);
    EXPECT_EQ(coluna(etiquetas, u"TX_CODIGO_03"_s).last(), u"9800101"_s);
    EXPECT_EQ(coluna(etiquetas, u"TX_CODIGO_04"_s).last(), u"990010100077"_s);
    EXPECT_EQ(coluna(etiquetas, u"TX_CODIGO_05"_s).last(), u"7001-1234"_s);
    EXPECT_EQ(coluna(etiquetas, u"TX_CODIGO_06"_s).last(), u"7001000077"_s);
    // An unmarked batch still gives the codes, not the batch's data.
    EXPECT_EQ(coluna(etiquetas, u"TX_CODIGO_04"_s)[2], u"990010200045"_s);

    // Three labels a sheet: the first sheet holds one, the second three.
    ASSERT_EQ(paginas(), 2);
    // The first sheet holds positions 1 to 3, which are two blanks and one 7002. The second sheet
    // holds the remaining three labels, so duplicates are removed before comparing.
    EXPECT_EQ(decodeBarcodes(pdfs.last(), 1), QStringList{u"CODE-39:7002"_s});
    QStringList segunda = decodeBarcodes(pdfs.last(), 2);
    segunda.removeDuplicates();
    EXPECT_EQ(segunda, (QStringList{u"CODE-39:7001"_s, u"CODE-39:7002"_s}));
    const QString texto = ultimoTexto();
    // The printed text shows the price with a comma decimal.
    EXPECT_TRUE(texto.contains(u"12,34"_s)) << texto.toStdString();

    // Without price the chosen table stays empty, the six prices do not.
    janela.chkSemPreco->setChecked(true);
    // A non-numeric answer gives four rows and no blank positions, so printing starts at the first
    // position.
    dialogs->AnswerInput(u"não sei"_s);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(etiquetas.rowCount(), 4);
    EXPECT_EQ(coluna(etiquetas, u"VL_VENDA"_s).first(), QString());
    EXPECT_EQ(coluna(etiquetas, u"TX_VENDA_A"_s).first(), u"1234"_s);
}

TEST_F(EtiquetasProdutosTest, UnmarkingAllAndNoProductMarked)
{
    auto &janela = abrir<TimpEtiquetasProdutos>();
    // Clearing all marks resets the products' print flags, their label counts and the mark of
    // batch 301.
    janela.btnDesmarcarTodos->click();
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE TP_IMPRIMIR = 'S'"_s).value(0), u"0"_s);
    EXPECT_EQ(valores(u"SELECT COUNT(*) FROM OVN_PRODUTOS WHERE NR_ETIQUETAS IS NOT NULL AND ID_PRODUTO < 103"_s).value(0),
              u"0"_s);
    EXPECT_EQ(valores(u"SELECT TP_IMPRIMIR FROM OVN_PRODUTOS_LOTES WHERE ID_LOTE = 301"_s).value(0), u"N"_s);
    dialogs->AnswerInput(u"1"_s);
    // Ok dismisses the warning raised because nothing is marked.
    dialogs->Answer(DialogService::Ok);
    janela.Executar();
    EXPECT_EQ(dialogs->lastText(), u"Não existem produtos selecionados para impressão."_s);
    // No PDF is produced when there is nothing to print.
    EXPECT_TRUE(pdfs.isEmpty());
    janela.close();
    FreeClosedWindows();
    // Freeing the window leaves the shared products dataset unfiltered.
    EXPECT_FALSE(dtmOvani()->tblProdutos.Filtered());
}
