/*
 * Tests the two dispatch print windows against fixture sales. The label window prints the sales
 * marked with TP_IMPRESSAO_ETIQUETA, and the minute window prints those marked with
 * TP_IMPRESSAO_MINUTA. Each window's unmark actions touch only its own mark. SetUp builds four
 * sales with different volume counts and marks, then closes the shared sales dataset before each
 * window opens it. The tests check the rendered text, the page count and the marks written to
 * OVN_VENDAS, and that freeing the label window hands the shared dataset back unchanged.
 */
#include "forms/reports/FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "forms/printing/uimpDespacho.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

// Sale 401 of three volumes with a carrier, 402 of one without, 403 without
// volumes, 404 marked for nothing.
class DespachoTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        cliente(101, u"MERCADO SOL"_s, u"LONDRINA"_s, u"PR"_s, u"CENTRO"_s);
        cliente(102, u"PADARIA LUA"_s, u"MARINGA"_s, u"PR"_s, u"ZONA 7"_s);
        // This address, number and CEP on client 101 are what the first label prints as one street
        // line, followed by the neighbourhood and the CEP.
        executar(u"UPDATE QSV_CLIENTES SET TX_ENDERECO = 'RUA DAS PALMEIRAS', NR_NUMERO = 15, TX_CEP = '86000-000' "
                 "WHERE ID_CLIENTE = 101"_s);
        executar(u"INSERT INTO OVN_TRANSPORTADORAS (ID_TRANSPORTADORA, TX_NOME) VALUES (101, 'RAPIDO NORTE')"_s);
        venda(401, {2024, 4, 2}, 100, u"E"_s,
              {u"ID_CLIENTE=101"_s, u"ID_TRANSPORTADORA=101"_s, u"NR_VOLUMES=3"_s, u"TP_IMPRESSAO_ETIQUETA='S'"_s,
               u"TP_IMPRESSAO_MINUTA='S'"_s});
        venda(402, {2024, 4, 3}, 50, u"E"_s,
              {u"ID_CLIENTE=102"_s, u"NR_VOLUMES=1"_s, u"TP_IMPRESSAO_ETIQUETA='S'"_s, u"TP_IMPRESSAO_MINUTA='S'"_s});
        venda(403, {2024, 4, 4}, 10, u"E"_s, {u"ID_CLIENTE=102"_s, u"NR_VOLUMES=0"_s, u"TP_IMPRESSAO_ETIQUETA='S'"_s});
        venda(404, {2024, 4, 5}, 10, u"E"_s, {u"ID_CLIENTE=101"_s, u"NR_VOLUMES=2"_s});
        // The dataset is closed after the inserts, so the window under test opens it itself and
        // reads the rows inserted above.
        dtmOvani()->tblVendas.Close();
    }
    QString marca(int venda, const QString &campo)
    {
        // Reads one column straight from the table rather than from the dataset, so the test sees
        // what was actually written. The column name is spliced into the SQL, so only literal
        // column names are passed.
        return valores(u"SELECT %1 FROM OVN_VENDAS WHERE ID_VENDA = %2"_s.arg(campo).arg(venda)).value(0);
    }
};

TEST_F(DespachoTest, OneLabelPerVolumeFromTheFirstMarkedSaleEveryRun)
{
    Query &vendas = dtmOvani()->tblVendas;
    const QString sqlAntes = vendas.SQL();
    auto &janela = abrir<TimpEtiquetasDespacho>();
    EXPECT_EQ(janela.windowTitle(), u"Impressão de Etiquetas para Despacho"_s);
    // Three rows, because sales 401, 402 and 403 carry the label mark and 404 does not.
    EXPECT_EQ(vendas.RecordCount(), 3);
    // The grid on the last row: the labels still start at the first sale.
    vendas.Last();
    // Two runs with the cursor left on the last row give the same text and a single page both
    // times, so each run starts again from the first marked sale.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(janela.Executar());
        const QString texto = ultimoTexto();
        EXPECT_TRUE(containsInOrder(texto, {u"MERCADO SOL"_s, u"RUA DAS PALMEIRAS, 15"_s, u"CENTRO"_s,
                                            u"86000-000"_s, u"LONDRINA"_s, u"PR"_s, u"101"_s, u"000401"_s,
                                            u"RAPIDO NORTE"_s, u"Volume 1 de 3"_s, u"Volume 2 de 3"_s,
                                            u"Volume 3 de 3"_s, u"PADARIA LUA"_s, u"Volume 1 de 1"_s}))
            << texto.toStdString();
        // The four volumes are the three of 401 plus the one of 402. Sale 403 is in the dataset
        // but has NR_VOLUMES=0, so it yields no label.
        EXPECT_EQ(texto.count(u"Volume "_s), 4) << "sale 403 has no volume";
        EXPECT_FALSE(texto.contains(u"000404"_s));
        EXPECT_EQ(paginas(), 1);
    }
    EXPECT_EQ(mostrados.last(), u"Etiquetas para Despacho"_s);
    EXPECT_EQ(janela.pplEtiquetas.rowCount(), 0) << "the label table is emptied after the preview";

    // Unmarking all here leaves the minute's marks alone.
    janela.btnDesmarcarTodos->click();
    // The button clears the label mark on every sale, including 403. With no marked sale left, the
    // window's dataset shows zero rows.
    EXPECT_EQ(marca(401, u"TP_IMPRESSAO_ETIQUETA"_s), u"N"_s);
    EXPECT_EQ(marca(403, u"TP_IMPRESSAO_ETIQUETA"_s), u"N"_s);
    EXPECT_EQ(marca(401, u"TP_IMPRESSAO_MINUTA"_s), u"S"_s);
    EXPECT_EQ(vendas.RecordCount(), 0);
    janela.close();
    FreeClosedWindows();
    // The shared sales dataset gets its own statement and every row back.
    EXPECT_EQ(vendas.SQL(), sqlAntes);
    EXPECT_FALSE(vendas.Filtered());
    EXPECT_EQ(vendas.RecordCount(), 4);
}

TEST_F(DespachoTest, MinuteOfEachMarkedSaleWithItsClientAndCarrier)
{
    auto &janela = abrir<TimpMinutaDespacho>();
    EXPECT_EQ(janela.btnVisualizar->text(), u"&Visualizar"_s);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Minuta para Despacho"_s);
    const QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {u"MINUTA DE DESPACHO"_s, u"Remetente"_s, u"Destinatário"_s, u"MERCADO SOL"_s,
                                        u"RUA DAS PALMEIRAS"_s, u"Transportadora"_s, u"RAPIDO NORTE"_s,
                                        u"Nota Fiscal:"_s, u"000401"_s, u"Volumes:"_s, u"3"_s,
                                        u"Retirado em ____/____/____"_s, u"MINUTA DE DESPACHO"_s, u"PADARIA LUA"_s,
                                        u"Transportadora"_s, u"Nota Fiscal:"_s, u"000402"_s}))
        << texto.toStdString();
    // Sale 403 was created without the minute mark, so it never appears here.
    EXPECT_FALSE(texto.contains(u"000403"_s));

    // A double click unmarks the current sale, and only it.
    Query &vendas = dtmOvani()->tblVendas;
    // Locate moves the shared cursor to 402, which is the row AlternarMarca acts on.
    ASSERT_TRUE(vendas.Locate(u"ID_VENDA"_s, 402));
    janela.AlternarMarca();
    EXPECT_EQ(marca(402, u"TP_IMPRESSAO_MINUTA"_s), u"N"_s);
    // The label mark of 402 stays 'S', so the toggle changes only the minute's column.
    EXPECT_EQ(marca(402, u"TP_IMPRESSAO_ETIQUETA"_s), u"S"_s);
    EXPECT_EQ(marca(401, u"TP_IMPRESSAO_MINUTA"_s), u"S"_s);
    ASSERT_TRUE(janela.Executar());
    EXPECT_FALSE(ultimoTexto().contains(u"PADARIA LUA"_s));
}
