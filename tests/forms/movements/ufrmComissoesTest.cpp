// The commission management window: the issued sales of the period with
// their count and sum, a seller filled in in the grid and kept, the point
// of sale asked for when "Todos" is unticked without one, and the
// commission report of the same period rendered.

#include "forms/reports/RelatoriosTestSupport.h"

#include "data/udtmOvani.h"
#include "forms/movements/ufrmComissoes.h"
#include "forms/reports/FiltrosRelatorio.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

class ComissoesJanelaTest : public RelatoriosTest {
protected:
    void SetUp() override
    {
        RelatoriosTest::SetUp();
        executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (7, 'LOJA', 'A')");
        executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (8, 'FILIAL', 'A')");
        executar("INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_CENTROCUSTO) VALUES (1, 'LOJA', 7)");
        executar("INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_CENTROCUSTO) VALUES (2, 'FILIAL', 8)");
        executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (1, 'JOSE', 10)");
        executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO) VALUES (2, 'MARIA', 5)");
        venda(1, "2024-03-01", "1000", "1", "7");
        venda(2, "2024-03-02", "234.5", "NULL", "8");
        venda(3, "2024-04-02", "99", "1", "7"); // outside the period
    }
    void venda(int id, const char *data, const char *total, const char *vendedor, const char *centro)
    {
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, DT_VENDA, TP_SITUACAO, VL_TOTAL, VL_VENDA, "
                 "ID_VENDEDOR, ID_CENTROCUSTO) VALUES (%1, '%1', '%2', 'E', %3, %3, %4, %5)"_s.arg(id)
                     .arg(data, total, vendedor, centro));
    }
    TfrmComissoes &abrirMarco()
    {
        auto &comissoes = abrir<TfrmComissoes>();
        comissoes.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
        return comissoes;
    }
};

TEST_F(ComissoesJanelaTest, TheSalesOfThePeriodAreCountedAndASellerChangedInTheGridIsKept)
{
    auto &comissoes = abrirMarco();
    EXPECT_TRUE(comissoes.pontoVenda->chkTodos->isChecked());
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(comissoes.stbStatus->SimpleText(), u"No Vendas: 2 - Valor Total: 1.234,50"_s);
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"TX_CENTROCUSTO"_s), u"LOJA"_s);
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"TX_VENDEDOR"_s), u"JOSE"_s);

    comissoes.chkSemVendedor->setChecked(true);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(comissoes.stbStatus->SimpleText(), u"No Vendas: 1 - Valor Total: 234,50"_s);
    comissoes.qryComissoes.Edit();
    comissoes.qryComissoes.FieldByName("ID_VENDEDOR").SetAsInteger(2);
    comissoes.qryComissoes.Post();
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"TX_VENDEDOR"_s), u"MARIA"_s);
    EXPECT_EQ(valores("SELECT ID_VENDA || '/' || COALESCE(ID_VENDEDOR, 0) FROM OVN_VENDAS ORDER BY ID_VENDA"),
              (QStringList{u"1/1"_s, u"2/2"_s, u"3/1"_s}));
}

TEST_F(ComissoesJanelaTest, AnUntickedTodosFiltersByThePointOfSaleChosenAndAsksForOneWhenNone)
{
    auto &comissoes = abrirMarco();
    comissoes.pontoVenda->chkTodos->setChecked(false);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Selecione o Ponto de Venda."_s);
    EXPECT_FALSE(comissoes.qryComissoes.Active());

    // The list standing on another row than the one chosen changes nothing.
    comissoes.pontoVenda->edtCombo->SetKeyValue(2);
    dtmOvani()->tblPontosVenda.First();
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(comissoes.stbStatus->SimpleText(), u"No Vendas: 1 - Valor Total: 234,50"_s);
    EXPECT_EQ(celula(comissoes.grdComissoes, 0, u"CD_VENDA"_s), u"2"_s);
}

TEST_F(ComissoesJanelaTest, TheCommissionReportOfThePeriodIsRendered)
{
    abrirMarco();
    clicar(u"btnRelatorio"_s);
    ASSERT_EQ(mostrados, QStringList{u"Comissões de Vendedores"_s});
    const QString texto = ultimoTexto();
    EXPECT_TRUE(texto.contains(u"Ponto de Venda: TODOS"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"JOSE 1.000,00 10 % 100,00"_s)) << texto.toStdString();

    auto &comissoes = *qobject_cast<TfrmComissoes *>(janela.data());
    comissoes.pontoVenda->chkTodos->setChecked(false);
    comissoes.pontoVenda->edtCombo->SetKeyValue(2);
    clicar(u"btnRelatorio"_s);
    EXPECT_TRUE(ultimoTexto().contains(u"Ponto de Venda: FILIAL"_s)) << ultimoTexto().toStdString();
    EXPECT_FALSE(ultimoTexto().contains(u"JOSE"_s));
}
