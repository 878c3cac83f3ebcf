// The commission management window: the issued sales of the period with
// their count and sum, a seller filled in in the grid and kept, the point
// of sale asked for when "Todos" is unticked without one, and the
// commission report of the same period rendered.

#include "forms/reports/FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "forms/movements/ufrmComissoes.h"
#include "core/FiltrosRelatorio.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

// Three issued sales. Sales 1 and 3 belong to JOSE at cost centre 7, and sale 3 falls in April.
// Sale 2 has only a manager (ID_GERENTE=2) and stands at cost centre 8. Point of sale 1 stands on
// centre 7 and point 2 on centre 8. The sellers' last arguments, 10 and 5, are the percents the
// report prints for them.
class ComissoesJanelaTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        centroCusto(7, u"LOJA"_s);
        centroCusto(8, u"FILIAL"_s);
        pontoVenda(1, u"LOJA"_s, 7);
        pontoVenda(2, u"FILIAL"_s, 8);
        vendedor(1, u"JOSE"_s, 10);
        vendedor(2, u"MARIA"_s, 5);
        venda(1, {2024, 3, 1}, 1000, u"E"_s, {u"ID_VENDEDOR=1"_s, u"ID_CENTROCUSTO=7"_s});
        venda(2, {2024, 3, 2}, 234.5, u"E"_s, {u"ID_GERENTE=2"_s, u"ID_CENTROCUSTO=8"_s});
        venda(3, {2024, 4, 2}, 99, u"E"_s, {u"ID_VENDEDOR=1"_s, u"ID_CENTROCUSTO=7"_s}); // outside the period
    }
    TfrmComissoes &abrirMarco()
    {
        auto &comissoes = abrir<TfrmComissoes>();
        // March only, so sale 3 of April 2 is left out of every selection below.
        comissoes.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
        return comissoes;
    }
};

TEST_F(ComissoesJanelaTest, TheSalesOfThePeriodAreCountedAndASellerChangedInTheGridIsKept)
{
    auto &comissoes = abrirMarco();
    EXPECT_TRUE(comissoes.pontoVenda->chkTodos->isChecked());
    clicar(u"btnSelecionar"_s);
    // Sales 1 and 2 only: 1000 + 234.50 gives the Brazilian-formatted 1.234,50.
    EXPECT_EQ(comissoes.stbStatus->SimpleText(), u"No Vendas: 2 - Valor Total: 1.234,50"_s);
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"ID_CENTROCUSTO"_s), u"LOJA"_s);
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"ID_VENDEDOR"_s), u"JOSE"_s);

    // Sale 2 is the only one with no ID_VENDEDOR, since it carries just a manager, so this box
    // narrows the list to it: 1 sale, 234,50.
    comissoes.chkSemVendedor->setChecked(true);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(comissoes.stbStatus->SimpleText(), u"No Vendas: 1 - Valor Total: 234,50"_s);
    // The seller is set straight on the window's query, as the grid would set it; the grid then
    // shows the name looked up from id 2.
    comissoes.qryComissoes.Edit();
    comissoes.qryComissoes.FieldByName("ID_VENDEDOR").SetAsInteger(2);
    comissoes.qryComissoes.Post();
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"ID_VENDEDOR"_s), u"MARIA"_s);
    // COALESCE turns a missing seller into 0. Only sale 2 changed, so the post reached OVN_VENDAS
    // for that row alone.
    EXPECT_EQ(valores("SELECT ID_VENDA || '/' || COALESCE(ID_VENDEDOR, 0) FROM OVN_VENDAS ORDER BY ID_VENDA"),
              (QStringList{u"1/1"_s, u"2/2"_s, u"3/1"_s}));
}

TEST_F(ComissoesJanelaTest, AnUntickedTodosFiltersByThePointOfSaleChosenAndAsksForOneWhenNone)
{
    auto &comissoes = abrirMarco();
    comissoes.pontoVenda->chkTodos->setChecked(false);
    // The answer is queued before the click so the message box raised by the selection is
    // dismissed.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Selecione o Ponto de Venda."_s);
    // Refused before any query runs, so the list stays closed.
    EXPECT_FALSE(comissoes.qryComissoes.Active());

    // The list standing on another row than the one chosen changes nothing.
    comissoes.pontoVenda->edtCombo->SetKeyValue(2);
    dtmOvani()->tblPontosVenda.First();
    clicar(u"btnSelecionar"_s);
    // Point 2 stands on cost centre 8, so only sale 2 is found even though the point-of-sale table
    // was moved to another row.
    EXPECT_EQ(comissoes.stbStatus->SimpleText(), u"No Vendas: 1 - Valor Total: 234,50"_s);
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"CD_VENDA"_s), u"000002"_s);
}

TEST_F(ComissoesJanelaTest, TheCommissionReportOfThePeriodIsRendered)
{
    abrirMarco();
    clicar(u"btnRelatorio"_s);
    // One preview is expected, and it has the report's title.
    ASSERT_EQ(mostrados, QStringList{u"Comissões de Vendedores"_s});
    const QString texto = ultimoTexto();
    // JOSE's 1.000,00 at 10 % gives 100,00 of commission.
    EXPECT_TRUE(containsInOrder(texto, {"Período: 01/03/2024 a 31/03/2024", "Ponto de Venda: TODOS", "JOSE",
                                        "1.000,00", "10 %", "100,00"}))
        << texto.toStdString();

    // janela holds the window abrirMarco opened.
    auto &comissoes = *qobject_cast<TfrmComissoes *>(janela.data());
    comissoes.pontoVenda->chkTodos->setChecked(false);
    comissoes.pontoVenda->edtCombo->SetKeyValue(2);
    clicar(u"btnRelatorio"_s);
    // MARIA now owns sale 2: 234,50 at 5% is 11,725, printed 11,73. JOSE's sale at centre 7 is
    // outside point 2.
    EXPECT_TRUE(containsInOrder(ultimoTexto(), {"Ponto de Venda: FILIAL", "MARIA", "234,50", "5%", "11,73"}))
        << ultimoTexto().toStdString();
    EXPECT_FALSE(ultimoTexto().contains(u"JOSE"_s));
}
