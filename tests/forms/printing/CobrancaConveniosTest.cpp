/*
 * Checks the agreement billing window: it is opened through the report fixture, given a period of
 * emission dates and run, and then its shown layout title and extracted text are compared in
 * order. Instalments are rows of QSV_RECEBIMENTOS whose debit account is chart account 101 or 102,
 * one per client, so each client's total can be traced by hand. One test walks the synthetic and
 * the detailed formats of the statement. The other covers the label type, which turns the format
 * choice off and back on.
 */
#include "forms/reports/FixturasRelatorios.h"

#include "forms/printing/uimpCobrancaConvenios.h"
#include "core/FiltrosRelatorio.h"
#include "platform/ui/DBRadioGroup.h"

using namespace Qt::StringLiterals;

// Two clients of the agreement: Ana with two open instalments and one
// received, Bruno in another city with one.
class CobrancaConveniosTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        // The chart accounts come first, since each client and each instalment below refers to one
        // of these ids.
        for (int conta : {101, 102})
            executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_SITUACAO) "
                     "VALUES (%1, '1.1.%1', 'CLIENTE %1', 'A', 'A')"_s.arg(conta));
        cliente(101, u"ANA PAULA"_s, u"CURITIBA"_s, u"PR"_s, u"CENTRO"_s);
        cliente(102, u"BRUNO LIMA"_s, u"JOINVILLE"_s, u"SC"_s, u"AMERICA"_s);
        parcela(201, 101, u"000501-A"_s, {2024, 3, 5}, {2024, 4, 5}, u"150.00"_s);
        parcela(202, 101, u"000501-B"_s, {2024, 3, 5}, {2024, 5, 5}, u"50.00"_s);
        // recebimento is pasted into the SQL unchanged, so a date has to arrive already quoted, as
        // here. The default puts a bare NULL in the row, which leaves the instalment open.
        parcela(203, 101, u"000499-A"_s, {2024, 3, 1}, {2024, 4, 1}, u"70.00"_s, u"'04/02/2024'"_s);
        parcela(204, 102, u"000502-A"_s, {2024, 3, 20}, {2024, 4, 20}, u"80.00"_s);
        // Bruno's 205 is issued on 10/02/2024, which is outside a March period but inside the
        // whole year used for labels.
        parcela(205, 102, u"000400-A"_s, {2024, 2, 10}, {2024, 3, 10}, u"999.00"_s);
    }
    void parcela(int id, int cliente, const QString &documento, const QDate &emissao, const QDate &vencimento,
                 const QString &valor, const QString &recebimento = u"NULL"_s)
    {
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_CONTA_DEBITO, CD_DEBITO, DT_EMISSAO, DT_VENCIMENTO, "
                 "VL_DOCUMENTO, DT_RECEBIMENTO, TP_RECEBIMENTO, TP_SITUACAO) VALUES (%1, %2, '%3', %4, %5, %6, %7, 'R', 'A')"_s
                     .arg(id)
                     .arg(cliente)
                     .arg(documento, data(emissao), data(vencimento), valor, recebimento));
    }
};

TEST_F(CobrancaConveniosTest, StatementPerClientByEmissionDateWithoutReceivedInstalments)
{
    auto &janela = abrir<TimpCobrancaConvenios>();
    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Relação de Cobrança Sintético"_s);
    QString texto = ultimoTexto();
    // Expected sums are Ana's 150,00 + 50,00 = 200,00 and Bruno's 80,00. 203 is left out as
    // received and 205 as issued before the period.
    EXPECT_TRUE(containsInOrder(texto, {u"Relação de Cobrança"_s, u"Período: 01/03/2024 a 31/03/2024"_s,
                                        u"ANA PAULA"_s, u"CENTRO"_s, u"CURITIBA"_s, u"000501-A"_s, u"05/03/2024"_s,
                                        u"05/04/2024"_s, u"150,00"_s, u"000501-B"_s, u"50,00"_s, u"Valor Total"_s,
                                        u"200,00"_s, u"MANTENHA SEUS PAGAMENTOS EM DIA"_s,
                                        u"APÓS O VENCIMENTO JUROS DE 5% a.m."_s, u"BRUNO LIMA"_s, u"000502-A"_s,
                                        u"80,00"_s, u"Valor Total"_s, u"80,00"_s}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000499-A"_s)) << "received";
    EXPECT_FALSE(texto.contains(u"000400-A"_s)) << "emitted before the period";

    // The detailed statement by state and city, with its totals.
    janela.rdgFormato->SetItemIndex(1);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Relação de Cobrança Analítico"_s);
    texto = ultimoTexto();
    // Total Geral is 280,00, that is Curitiba's 200,00 plus Joinville's 80,00. Each state here has
    // a single city with a single client, so the client, city and state totals repeat the same
    // figure.
    EXPECT_TRUE(containsInOrder(texto, {u"Estado: PR"_s, u"Cidade: CURITIBA"_s, u"Cliente: ANA PAULA"_s,
                                        u"000501-A"_s, u"Total do Cliente"_s, u"200,00"_s, u"Total da Cidade"_s,
                                        u"200,00"_s, u"Total do Estado"_s, u"200,00"_s, u"Estado: SC"_s,
                                        u"JOINVILLE"_s, u"BRUNO LIMA"_s, u"80,00"_s, u"Total Geral"_s, u"280,00"_s}))
        << texto.toStdString();
}

TEST_F(CobrancaConveniosTest, OneLabelPerClientConcerned)
{
    auto &janela = abrir<TimpCobrancaConvenios>();
    janela.periodo->Definir({2024, 1, 1}, {2024, 12, 31});
    janela.rdgTipo->SetItemIndex(1);
    janela.rdgTipo->OnClick();
    EXPECT_FALSE(janela.rdgFormato->isEnabled());
    EXPECT_EQ(janela.rdgFormato->ItemIndex(), -1);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Etiqueta de Cobrança"_s);
    const QString texto = ultimoTexto();
    // Over 2024, Ana has two open instalments and Bruno has two as well, yet each name must appear
    // once: one label per client, not one per instalment.
    EXPECT_EQ(texto.count(u"ANA PAULA"_s), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(u"BRUNO LIMA"_s), 1);
    EXPECT_TRUE(containsInOrder(texto, {u"ANA PAULA"_s, u"CENTRO"_s, u"CURITIBA"_s, u"PR"_s}));

    // Back on the statement type, the format group comes on again at its first choice rather than
    // at the -1 left by the labels.
    janela.rdgTipo->SetItemIndex(0);
    janela.rdgTipo->OnClick();
    EXPECT_TRUE(janela.rdgFormato->isEnabled());
    EXPECT_EQ(janela.rdgFormato->ItemIndex(), 0);
}
