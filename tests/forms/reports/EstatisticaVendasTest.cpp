// The sales statistics by payment form: shares, two forms of one sale in
// one row, a day without sales, the cost-centre filter, the built-in layout,
// and more than ten payment forms.

#include "FixturasRelatorios.h"

#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelEstatisticaVendas.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>

namespace {

using namespace Qt::StringLiterals;

class EstatisticaVendasTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        centroCusto(101, u"LOJA CENTRO"_s);
        centroCusto(102, u"LOJA NORTE"_s);
        formaRecebimento(101, u"DINHEIRO"_s);
        formaRecebimento(102, u"CARTAO DE CREDITO VISA"_s);
        // One sale paid with two forms, one sale of the other shop, a cancelled one.
        venda(101, {2024, 3, 1}, 100, u"E"_s, {u"ID_CENTROCUSTO=101"_s, u"NR_ITENS=3"_s});
        recebimento(101, 101, 101, 101, 60);
        recebimento(102, 101, 102, 101, 40);
        venda(102, {2024, 3, 3}, 50, u"E"_s, {u"ID_CENTROCUSTO=102"_s, u"NR_ITENS=2"_s});
        recebimento(103, 102, 101, 102, 50);
        venda(103, {2024, 3, 2}, 70, u"X"_s, {u"ID_CENTROCUSTO=101"_s, u"NR_ITENS=9"_s});
        recebimento(104, 103, 101, 101, 70);
        dtmQuistavell()->tblCentrosCusto.Close();
    }

    TrelEstatisticaVendas &abrirMarco()
    {
        auto &janela = abrir<TrelEstatisticaVendas>();
        janela.periodo->Definir({2024, 3, 1}, {2024, 3, 3});
        return janela;
    }
};

TEST_F(EstatisticaVendasTest, TotalSpreadsEachShopsReceivablesOverTheFormsWithTheirShares)
{
    auto &janela = abrirMarco();
    ASSERT_TRUE(janela.Executar());
    ASSERT_EQ(mostrados, QStringList{u"Estatística de Vendas Total"_s});
    const QString texto = ultimoTexto();
    // Forms in the order of their descriptions, cut to 12 characters.
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Estatísticas de Vendas", "Período: 01/03/2024 a 03/03/2024",
                                        "Centro de Custo: TODOS", "PONTO VENDA", "CARTAO DE CR", "DINHEIRO", "TOTAL",
                                        "PEÇAS", "CLIENTES",
                                        "LOJA CENTRO", "40,00", "40,0%", "60,00", "60,0%", "100,00", "3", "1",
                                        "LOJA NORTE", "50,00", "100,0%", "50,00", "2", "1",
                                        "Total", "40,00", "110,00", "150,00", "5", "2"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"CARTAO DE CRE"_s));
    EXPECT_FALSE(texto.contains(u"70,00"_s)) << "the cancelled sale";
    EXPECT_FALSE(layoutGuardado(u"Estatística de Vendas Total"_s)) << "the built-in layout prints";
}

TEST_F(EstatisticaVendasTest, DailyPrintsEveryDayOfThePeriodAlsoWithoutSales)
{
    auto &janela = abrirMarco();
    janela.rdgTipo->SetItemIndex(1);
    ASSERT_TRUE(janela.Executar());
    ASSERT_EQ(mostrados, QStringList{u"Estatística de Vendas Diário"_s});
    const QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Data da Venda", "Total", "Peças", "Clientes", "01/03/2024", "40,00", "60,00",
                                        "100,00", "02/03/2024", "03/03/2024", "50,00", "100,0%", "50,00"}))
        << texto.toStdString();
    // The empty day has its date and nothing else on its line.
    const QString dia2 = texto.section(u"02/03/2024"_s, 1).section(u"03/03/2024"_s, 0, 0);
    EXPECT_EQ(dia2.simplified(), QString()) << dia2.toStdString();
}

TEST_F(EstatisticaVendasTest, ACostCentreSumsReceivablesByTheirsAndCountsSalesByTheSales)
{
    // A receivable of the north shop's sale booked to the centre shop.
    recebimento(105, 102, 102, 101, 5);
    auto &janela = abrirMarco();
    janela.centroCusto->Definir(false, 101);
    ASSERT_TRUE(janela.Executar());
    const QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Centro de Custo: LOJA CENTRO", "LOJA CENTRO", "45,00", "60,00", "105,00",
                                        "3", "1"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"LOJA NORTE"_s));
}

TEST_F(EstatisticaVendasTest, FormsFromTheTenthOnAreSummedAsOutrasAndAnyNumberRuns)
{
    // Sixteen forms in one sale: 10,00 each, the last 40,00.
    venda(110, {2024, 3, 2}, 190, u"E"_s, {u"ID_CENTROCUSTO=102"_s, u"NR_ITENS=16"_s});
    for (int forma = 1; forma <= 16; ++forma) {
        formaRecebimento(200 + forma, u"FORMA %1"_s.arg(forma, 2, 10, QChar(u'0')));
        recebimento(200 + forma, 110, 200 + forma, 102, forma == 16 ? 40 : 10);
    }
    auto &janela = abrir<TrelEstatisticaVendas>();
    janela.periodo->Definir({2024, 3, 2}, {2024, 3, 2});
    dialogs->Answer(DialogService::Ok);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(),
              u"O período tem 16 formas de recebimento: da 10ª em diante, os valores estão somados na coluna OUTRAS."_s);
    const QString texto = ultimoTexto();
    // The ten printed columns add up to the total: 9 × 10,00 + 100,00.
    EXPECT_TRUE(containsInOrder(texto, {"FORMA 01", "FORMA 09", "OUTRAS", "TOTAL", "LOJA NORTE", "10,00", "5,3%",
                                        "100,00", "52,6%", "190,00", "16", "1"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"FORMA 10"_s));
}

}  // namespace

namespace {

TEST_F(EstatisticaVendasTest, TheLastThreeCaptionsStandApartInsideThePage)
{
    auto &janela = abrirMarco();
    struct Caso {
        int tipo;
        QStringList legendas;
    };
    for (const Caso &caso : {Caso{0, {u"TOTAL"_s, u"PEÇAS"_s, u"CLIENTES"_s}},
                             Caso{1, {u"Total"_s, u"Peças"_s, u"Clientes"_s}}}) {
        SCOPED_TRACE(caso.tipo);
        janela.rdgTipo->SetItemIndex(caso.tipo);
        ASSERT_TRUE(janela.Executar());
        // Each caption a word of its own (two captions printed touching read
        // as one word), left to right with at least a millimetre between
        // them, the last inside the 6 mm margin of the landscape page.
        const double milimetro = 72 / 25.4;
        QRectF anterior;
        for (const QString &legenda : caso.legendas) {
            const QRectF caixa = pdfWordBox(pdfs.last(), legenda);
            ASSERT_FALSE(caixa.isNull()) << legenda.toStdString();
            if (!anterior.isNull())
                EXPECT_GE(caixa.left() - anterior.right(), milimetro) << legenda.toStdString();
            anterior = caixa;
        }
        EXPECT_LE(anterior.right(), (297 - 6) * milimetro);
    }
}

}  // namespace
