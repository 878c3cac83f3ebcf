// The movement summary spreadsheet, read back from the file written.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelResumoMovimentacao.h"
#include "platform/ui/CheckListBox.h"

#include <QMap>
#include <QRegularExpression>

namespace {

using namespace Qt::StringLiterals;

// The cells of the workbook's first sheet by reference ("C5"), strings resolved.
QMap<QString, QString> celulasPlanilha(const QString &arquivo)
{
    // unzip -p writes the archive entry to standard output, so the shared strings are read without
    // extracting anything into the folder.
    const QString compartilhadas =
        runTool(u"unzip"_s, {u"-p"_s, arquivo, u"xl/sharedStrings.xml"_s});
    QStringList textos;
    // Shared strings are collected in document order, so a cell holding index N maps to textos[N];
    // only &amp; is turned back into &.
    static const QRegularExpression texto(u"<si>\\s*<t[^>]*>([^<]*)</t>"_s);
    for (auto achado = texto.globalMatch(compartilhadas); achado.hasNext();)
        textos << achado.next().captured(1).replace(u"&amp;"_s, u"&"_s);
    const QString folha = runTool(u"unzip"_s, {u"-p"_s, arquivo, u"xl/worksheets/sheet1.xml"_s});
    // A cell is read only when its body is empty or a single <v> element; group 1 is the
    // reference, group 2 its other attributes, group 3 the value.
    static const QRegularExpression celula(u"<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>"_s);
    QMap<QString, QString> celulas;
    for (auto achado = celula.globalMatch(folha); achado.hasNext();) {
        const auto c = achado.next();
        const QString valor = c.captured(3);
        // t="s" marks a shared-string index, e.g. <c r="A3" t="s"><v>0</v></c> gives A3 the first
        // shared string; other cells keep their raw value text, and an index past the list yields
        // an empty string.
        celulas.insert(c.captured(1), c.captured(2).contains(u"t=\"s\""_s) ? textos.value(valor.toInt()) : valor);
    }
    return celulas;
}

class ResumoMovimentacaoTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (101, 'BEBIDAS')"_s);
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (102, 'LIMPEZA')"_s);
        executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (101, 'ESTOQUE A')"_s);
        executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (102, 'ESTOQUE B')"_s);
        // Each point uses its own id as stock and cost centre, so LOJA A works stock 101 and
        // centre 101, and LOJA B stock 102 and centre 102.
        ponto(101, u"LOJA A"_s);
        ponto(102, u"LOJA B"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE) "
                 "VALUES (101, '0101', 'REFRIGERANTE', 101)"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE) "
                 "VALUES (102, '0102', 'AGUA', 101)"_s);
        // Stock A gets 10 in, 3 out and 2 sent to stock B, all of product 101, leaving 10−3−2 = 5
        // at A and 2 at B.
        documento(u"OVN_ENTRADAS"_s, u"ID_ENTRADA"_s, u"DT_ENTRADA"_s, u"ID_ESTOQUE=101"_s, 10);
        documento(u"OVN_SAIDAS"_s, u"ID_SAIDA"_s, u"DT_SAIDA"_s, u"ID_ESTOQUE=101"_s, 3);
        documento(u"OVN_TRANSFERENCIAS"_s, u"ID_TRANSFERENCIA"_s, u"DT_TRANSFERENCIA"_s,
                  u"ID_ESTOQUE_SAIDA=101, ID_ESTOQUE_ENTRADA=102"_s, 2);
        // Sale 101 in situation E and sale 102 in situation X both go through centre 101; each
        // gets one item of 4 units of product 101 worth 20, so only 4 and 20 should reach the
        // sheet.
        venda(101, {2025, 1, 10}, 20, u"E"_s, {u"ID_CENTROCUSTO=101"_s});
        venda(102, {2025, 1, 11}, 90, u"X"_s, {u"ID_CENTROCUSTO=101"_s});
        // The item id is the sale id, so the two item rows never collide.
        for (int v : {101, 102})
            executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_TOTAL) "
                     "VALUES (%1, %1, 101, 4, 20)"_s.arg(v));
        // Closed after the inserts; the window's check lists of points and classes are expected to
        // show the rows added here.
        dtmOvani()->tblPontosVenda.Close();
        dtmOvani()->tblClasses.Close();
    }
    void ponto(int id, const QString &nome)
    {
        executar(u"INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_ESTOQUE, ID_CENTROCUSTO, TP_SITUACAO) "
                 "VALUES (%1, '%2', %1, %1, 'A')"_s.arg(id).arg(nome));
    }
    // A document of one item of product 101 on 15/01/2025.
    void documento(const QString &tabela, const QString &chave, const QString &data, const QString &lugares,
                   double quantidade)
    {
        // lugares holds "COLUMN=value" pairs joined by ", "; section splits each at its first '=',
        // e.g. "ID_ESTOQUE_SAIDA=101, ID_ESTOQUE_ENTRADA=102" gives two columns and the values 101
        // and 102.
        const QStringList pares = lugares.split(u", "_s);
        QStringList colunas, valores;
        for (const QString &par : pares) {
            colunas << par.section(u'=', 0, 0);
            valores << par.section(u'=', 1);
        }
        // The date literal is month/day/year. The item table is the parent's name plus _PRODUTOS,
        // e.g. OVN_ENTRADAS_PRODUTOS, linked through the same key column and id 101.
        executar(u"INSERT INTO %1 (%2, %3, TP_SITUACAO, %4) VALUES (101, '01/15/2025', 'E', %5)"_s.arg(
            tabela, chave, data, colunas.join(u", "_s), valores.join(u", "_s)));
        executar(u"INSERT INTO %1_PRODUTOS (ID_ITEM, %2, ID_PRODUTO, NR_QUANTIDADE) VALUES (101, 101, 101, %3)"_s
                     .arg(tabela, chave)
                     .arg(quantidade));
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(ResumoMovimentacaoTest, TheSheetPerPointOfSaleAndClass)
{
    auto &janela = abrir<TrelResumoMovimentacao>();
    QString aberta;
    // The hook records the path instead of opening the file, so the test can check that the sheet
    // handed over is the one written.
    janela.AbrirPlanilha = [&](const QString &arquivo) { aberta = arquivo; };
    janela.periodo->Definir({2025, 1, 1}, {2025, 1, 31});
    for (int i = 0; i < janela.chkPontosVenda->Count(); ++i)
        janela.chkPontosVenda->SetChecked(i, janela.chkPontosVenda->ItemText(i).startsWith(u"LOJA"_s));
    for (int i = 0; i < janela.chkClasses->Count(); ++i)
        janela.chkClasses->SetChecked(i, true);
    const QString arquivo = pasta.file(u"movimento.xlsx"_s);
    // The queued path answers the save dialog that Executar opens.
    dialogs->AnswerPath(arquivo);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(aberta, arquivo);
    const QMap<QString, QString> celulas = celulasPlanilha(arquivo);
    // Stock at A: 10 in, 3 out, 2 moved to B; 4 sold for 20 through A's cost
    // centre (the cancelled sale never); the class without products has no row.
    const std::pair<const char *, const char *> esperadas[] = {
        {"A1", "01/01/2025 - 31/01/2025"}, {"C1", "LOJA A"}, {"F1", "LOJA B"}, {"I1", "Total Estoque"},
        {"J1", "Valor Total"}, {"K1", "Total Vendas"}, {"C2", "ESTOQUE"}, {"D2", "VALOR"}, {"E2", "VENDA"},
        {"A3", "BEBIDAS"}, {"A4", "AGUA"}, {"B4", "0102"}, {"C4", "0"}, {"I4", "0"},
        {"A5", "REFRIGERANTE"}, {"B5", "0101"}, {"C5", "5"}, {"D5", "20"}, {"E5", "4"}, {"F5", "2"}, {"G5", "0"},
        {"H5", "0"}, {"I5", "7"}, {"J5", "20"}, {"K5", "4"}, {"C6", "5"}, {"F6", "2"}, {"I6", "7"}, {"J6", "20"},
        {"K6", "4"}};
    // I5 is 5 at A plus 2 at B = 7; J5 and K5 repeat the 20 and 4 sold; row 6 is the class total
    // and equals row 5, since AGUA's row is all zeros.
    for (const auto &[referencia, valor] : esperadas)
        EXPECT_EQ(celulas.value(QString::fromLatin1(referencia)), QString::fromUtf8(valor)) << referencia;
    EXPECT_FALSE(celulas.contains(u"A7"_s)) << "LIMPEZA has no product";
}

TEST_F(ResumoMovimentacaoTest, SixteenPointsOfSaleAndTheRefusals)
{
    // Fourteen more points, 103 to 116, make sixteen with LOJA A and B; the list is closed again
    // so the window shows them.
    for (int id = 103; id <= 116; ++id)
        ponto(id, u"PONTO %1"_s.arg(id));
    dtmOvani()->tblPontosVenda.Close();
    auto &janela = abrir<TrelResumoMovimentacao>();
    janela.AbrirPlanilha = [](const QString &) {};
    // Each date left empty in turn is refused with its own message, and the queued Ok closes it.
    janela.periodo->Definir({}, {2025, 1, 31});
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Preencha a data inicial"_s);
    janela.periodo->Definir({2025, 1, 1}, {});
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Preencha a data final"_s);

    janela.periodo->Definir({2025, 1, 1}, {2025, 1, 31});
    int marcados = 0;
    for (int i = 0; i < janela.chkPontosVenda->Count(); ++i) {
        const bool loja = janela.chkPontosVenda->ItemText(i).contains(u"LOJA"_s)
            || janela.chkPontosVenda->ItemText(i).contains(u"PONTO"_s);
        janela.chkPontosVenda->SetChecked(i, loja);
        // The bool adds 1 per ticked point; the assert guarantees all sixteen are ticked before
        // the column arithmetic below is trusted.
        marcados += loja;
    }
    ASSERT_EQ(marcados, 16);
    for (int i = 0; i < janela.chkClasses->Count(); ++i)
        janela.chkClasses->SetChecked(i, true);
    // Cancelled file choice: nothing written.
    dialogs->AnswerPath(QString());
    // Executar still reports success when the save dialog returns an empty path.
    ASSERT_TRUE(janela.Executar());
    const QString arquivo = pasta.file(u"dezesseis.xlsx"_s);
    dialogs->AnswerPath(arquivo);
    ASSERT_TRUE(janela.Executar());
    const QMap<QString, QString> celulas = celulasPlanilha(arquivo);
    // The 16th point's three columns are AV to AX; the totals follow at AY.
    EXPECT_FALSE(celulas.value(u"AV1"_s).isEmpty());
    EXPECT_EQ(celulas.value(u"AX2"_s), u"VENDA"_s);
    EXPECT_EQ(celulas.value(u"AY1"_s), u"Total Estoque"_s);
    // AY5 is REFRIGERANTE's stock total, still 5 + 2 = 7, because the new points hold none.
    EXPECT_EQ(celulas.value(u"AY5"_s), u"7"_s);
}

}  // namespace
