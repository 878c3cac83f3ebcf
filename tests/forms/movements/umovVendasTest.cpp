// The sales window over a fresh database: a sale made with items read by
// code and quantity, its totals, confirmed, listed, duplicated, cancelled,
// and the refusals on the way.
#include "VendasJanelaTestSupport.h"
#include "support/OrdemLeituraTestSupport.h"

#include "app/AbridoresJanelas.h"
#include "app/JanelaPrincipalTestSupport.h"
#include "app/RegistroJanelas.h"
#include "core/CaixaLeituraCodigo.h"
#include "core/JanelasCadastro.h"
#include "core/JanelasModaisTestSupport.h"
#include "core/SenhaTestSupport.h"
#include "core/UsuariosTestSupport.h"
#include "forms/movements/umovVendas.h"
#include "forms/movements/umovVendasCheque.h"
#include "forms/movements/umovVendasComponentes.h"
#include "forms/movements/umovVendasDetalhes.h"
#include "forms/movements/umovVendasImpostosNFe.h"
#include "forms/movements/umovVendasNFe.h"
#include "data/vendas/FaturamentoVenda.h"
#include "forms/movements/umovVendasPedidos.h"
#include "forms/registrations/ucadClientes.h"
#include "forms/registrations/ucadProdutos.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/producao/udtmGorvash.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "data/servicos/udtmZenthor.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EventErrors.h"

#include "support/WindowTesting.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The whole life of one sale, each step reading the result of the one before: it is made, given a
// line discount and an addition, confirmed, listed, duplicated, cancelled and then refused
// deletion. The product read by code 10 sells at 10 per unit in the fixture data.
TEST_F(VendasJanelaTeste, ASaleMadeByCodeAndQuantityIsConfirmedListedDuplicatedAndCancelled)
{
    TmovVendas janela;
    ShowActive(janela);
    // With no series chosen, the window opens on the series titled "2". Another test reaches the
    // same title from the main window's entry.
    EXPECT_EQ(janela.windowTitle(), u"Notas de Venda - Série: 2"_s);
    EXPECT_FALSE(janela.btnNFe->isVisible());
    EXPECT_TRUE(janela.btnImprimir->isVisible());
    EXPECT_TRUE(janela.edtPercDesconto->isVisible());
    // The sales table stays empty until the selection is run, so every listing check below starts
    // from an explicit filter click.
    EXPECT_TRUE(ovani().tblVendas.IsEmpty()) << "no sale listed before a selection";
    EXPECT_EQ(janela.edtTabela->count(), 2) << "only the named price tables";

    // From here the sale is in edit, and the item lines hang on it.
    novaVenda(janela);
    // The barcode and the short code 10 reach the same product. The second read therefore adds to
    // the first line: 2 + 1 gives a quantity of 3, and 3 × 10 gives the header total of 30.
    lancar(janela, u"7891234567895"_s, u"2"_s);
    lancar(janela, u"10"_s, u"1"_s);   // the same product: one line
    Query &itens = ovani().tblVendasProdutos;
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 3);
    EXPECT_EQ(itens.FieldByName("TX_UNIDADE").AsString(), u"UN"_s);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 30);

    // 5 % off the line, then a 10 % addition on the sale.
    itens.Edit();
    // The item must be in edit before the discount is set. CalcularProduto works the line out
    // again before the post, and the posted value then reaches the header.
    itens.FieldByName("PR_DESCONTO").SetAsFloat(5);
    janela.CalcularProduto();
    itens.Post();
    // 30 less 5 % is 28.5, on the line and on the header alike.
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_TOTAL").AsFloat(), 28.5);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 28.5);
    ovani().tblVendas.FieldByName("PR_ADICIONAL").SetAsFloat(10);
    // CalcularTotal is told which header field changed. The 3 expected is 10 % of 30, the items
    // before the line discount, and 28.5 + 3 gives the 31.50 that the confirm stores.
    ovani().CalcularTotal(u"PR_ADICIONAL"_s);
    EXPECT_DOUBLE_EQ(cabecalho("VL_ADICIONAL"), 3);

    janela.btnConfirmar->click();
    EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    // The stored row concatenates the code, the status and the total. 00001 is the first code of
    // the fresh database, 'A' is the status of a sale just confirmed, and 31.5000 is 28.5 + 3 at
    // four decimals.
    EXPECT_EQ(valores(u"SELECT CD_VENDA || '/' || TP_SITUACAO || '/' || VL_TOTAL FROM OVN_VENDAS"_s),
              QStringList{u"00001/A/31.5000"_s});

    // The selection lists the series' sales and their total.
    janela.btnFiltrar->click();
    EXPECT_EQ(ovani().tblVendas.RecordCount(), 1);
    // The selection label uses the Brazilian decimal comma.
    EXPECT_EQ(janela.lblTotalSelecao->text(), u"Valor Total: 31,50"_s);
    // A code that matches no sale empties the listing. The message this raises gets the Ok answer
    // queued first, and the label falls back to zero.
    janela.edtSelCodigo->setText(u"99999"_s);
    dialogs->Answer(DialogService::Ok);
    janela.btnFiltrar->click();
    EXPECT_EQ(dialogs->lastText(), u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s);
    EXPECT_EQ(janela.lblTotalSelecao->text(), u"Valor Total: 0,00"_s);
    // The code filter is cleared and the selection run again, so the duplication below works on
    // the listed sale 00001.
    janela.edtSelCodigo->clear();
    janela.btnFiltrar->click();

    // Duplicated: a new sale with a copy of the item.
    dialogs->Answer(DialogService::Ok);
    // The duplicate adds one sale and one item row, so both tables go from 1 to 2.
    janela.btnDuplicar->click();
    EXPECT_EQ(contar(u"OVN_VENDAS"_s), 2);
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 2);
    // If the duplicate is left in edit it is confirmed here, so the next filter works on two saved
    // sales.
    if (EmEdicao(ovani().tblVendas))
        janela.btnConfirmar->click();

    // Cancelled after the question; a cancelled sale is not deleted.
    janela.btnFiltrar->click();
    // After the filter the first row is sale 00001, the one that gets cancelled.
    ovani().tblVendas.First();
    // Answering No to the cancel question leaves the status at 'A'. Answering Yes afterwards turns
    // it to 'X'.
    dialogs->Answer(DialogService::No);
    janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS WHERE CD_VENDA = '00001'"_s), QStringList{u"A"_s});
    dialogs->Answer(DialogService::Yes);
    janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS WHERE CD_VENDA = '00001'"_s), QStringList{u"X"_s});
    dialogs->Answer(DialogService::Ok);
    // Deleting a cancelled sale is refused with a message, and both sales remain in the table.
    janela.btnApagar->click();
    EXPECT_EQ(dialogs->lastText(), u"Esta NOTA DE VENDA foi CANCELADA e não pode ser APAGADA"_s);
    EXPECT_EQ(contar(u"OVN_VENDAS"_s), 2);
    janela.close();
}

// A limit of one line per sale, with a refused code, a refused fraction and a refused second
// product. A line already on the sale can still grow its quantity.
TEST_F(VendasJanelaTeste, TheQuickEntryRefusesUnknownCodesBrokenQuantitiesAndLinesPastTheLimit)
{
    // The setting is written before the window is built, so the window is created with a one-line
    // limit.
    configurar("NR_LINHAS_VENDA = 1");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);

    dialogs->Answer(DialogService::Ok);
    // Code 999 matches no product, so the code box's own message is shown.
    lancar(janela, u"999"_s, u"1"_s);
    EXPECT_EQ(dialogs->lastText(), CaixaLeituraCodigo::TextoNaoCadastrado());

    dialogs->Answer(DialogService::Ok);
    // "2,5" is refused as a fraction, and no item is created.
    lancar(janela, u"10"_s, u"2,5"_s);
    EXPECT_EQ(dialogs->lastText(), u"A quantidade deve ser um número inteiro."_s);
    EXPECT_TRUE(ovani().tblVendasProdutos.IsEmpty());

    lancar(janela, u"10"_s, u"1"_s);
    dialogs->Answer(DialogService::Ok);
    // Product 11 would be a second line, beyond the limit of 1, so it is refused and the count
    // stays at 1.
    lancar(janela, u"11"_s, u"1"_s);
    EXPECT_EQ(dialogs->lastText(), u"A NOTA DE VENDA já tem o número máximo de linhas."_s);
    EXPECT_EQ(ovani().tblVendasProdutos.RecordCount(), 1);
    // Product 10 is already on the sale, so its line grows from 1 to 5 (1 + 4) despite the limit.
    lancar(janela, u"10"_s, u"4"_s);
    EXPECT_DOUBLE_EQ(ovani().tblVendasProdutos.FieldByName("NR_QUANTIDADE").AsFloat(), 5)
        << "a line already there still grows";

    // The Yes answers the question raised by "Cancelar". Afterwards neither the header nor the
    // items are left in edit.
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    EXPECT_FALSE(EmEdicao(ovani().tblVendasProdutos));
    janela.close();
}

// The quick entry holds the product read until a quantity is taken (the
// code box empties once it found it): a refused quantity stays, with the
// focus, in its box; one taken empties the boxes and the code box reads the
// next; with no product held nothing is launched.
TEST_F(VendasJanelaTeste, TheQuickEntryHoldsTheProductReadUntilAQuantityIsTaken)
{
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    Query &itens = ovani().tblVendasProdutos;

    janela.edtCodigoBarras->setText(u"10"_s);
    // Ler returns true when the code is a product's. The focus then moves on to the quantity box,
    // and the product stays held.
    ASSERT_TRUE(janela.edtCodigoBarras->Ler());
    EXPECT_TRUE(janela.edtQuantidadeRapida->hasFocus());
    janela.edtQuantidadeRapida->setText(u"2,5"_s);
    dialogs->Answer(DialogService::Ok);
    // A refused quantity keeps its text and the focus, so the user can correct it without reading
    // the code again.
    RunEvent([&janela] { janela.LancarQuantidade(); });
    EXPECT_EQ(dialogs->lastText(), u"A quantidade deve ser um número inteiro."_s);
    EXPECT_EQ(janela.edtQuantidadeRapida->text(), u"2,5"_s);
    EXPECT_TRUE(janela.edtQuantidadeRapida->hasFocus());
    EXPECT_TRUE(itens.IsEmpty());

    janela.edtQuantidadeRapida->setText(u"3"_s);
    // The held product 10 is launched with 3. Both boxes then empty, and the focus returns to the
    // code box.
    RunEvent([&janela] { janela.LancarQuantidade(); });
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName("ID_PRODUTO").AsInteger(), 10);
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 3);
    EXPECT_TRUE(janela.edtQuantidadeRapida->text().isEmpty());
    EXPECT_TRUE(janela.edtCodigoBarras->text().isEmpty());
    EXPECT_TRUE(janela.edtCodigoBarras->hasFocus());

    janela.edtQuantidadeRapida->setText(u"4"_s);
    // The product was released by the previous launch, so a quantity typed alone leaves the line
    // at 3.
    RunEvent([&janela] { janela.LancarQuantidade(); });
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 3) << "no product held: nothing launched";

    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
}

// The line limit in the items grid: below it Insert starts a row; at it
// neither Insert nor Down on the last row does, and the status bar counts.
TEST_F(VendasJanelaTeste, TheItemsGridTakesNoNewRowOnceTheSaleHasTheLineLimit)
{
    // With a limit of 2, one line leaves room for a grid row, and two lines leave none.
    configurar("NR_LINHAS_VENDA = 2");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    Query &itens = ovani().tblVendasProdutos;
    // The grid takes the focus before each key, so the key goes to the grid and not to whichever
    // box held the focus.
    const auto pressionar = [&janela](Qt::Key tecla) {
        janela.grdProdutos->setFocus();
        PressKey(tecla);
    };
    lancar(janela, u"10"_s, u"1"_s);
    ASSERT_EQ(itens.RecordCount(), 1);
    // Status bar panel 2 shows the count of item lines.
    EXPECT_EQ(janela.stbStatus->PanelText(2), u"Linhas: 1"_s);
    pressionar(Qt::Key_Insert);
    EXPECT_EQ(itens.State(), DatasetState::Insert) << "below the limit a row starts";
    // The grid's editor is closed before the row is cancelled, so the next quick entry starts from
    // a browsing grid.
    if (QWidget *editor = janela.grdProdutos->ActiveEditor())
        editor->close();
    itens.Cancel();

    lancar(janela, u"11"_s, u"1"_s);
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(janela.stbStatus->PanelText(2), u"Linhas: 2"_s);
    // Both keys are tried from the last row, because Down on the last row would also start an
    // insert.
    for (const Qt::Key tecla : {Qt::Key_Insert, Qt::Key_Down}) {
        SCOPED_TRACE(tecla);
        itens.Last();
        pressionar(tecla);
        EXPECT_NE(itens.State(), DatasetState::Insert);
        EXPECT_EQ(itens.RecordCount(), 2);
    }

    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

TEST_F(VendasJanelaTeste, AnNFeSeriesHidesThePrintoutAndTheDiscountRateAndOffersTheIssuingWindow)
{
    // Series 8 is given here as an NF-e series: the printout and the discount rate disappear, and
    // the NF-e button appears.
    serie(8);
    TmovVendas janela;
    ShowActive(janela);
    EXPECT_TRUE(janela.btnNFe->isVisible());
    EXPECT_FALSE(janela.btnImprimir->isVisible());
    EXPECT_FALSE(janela.edtPercDesconto->isVisible());
    // The discount value itself cannot be typed here.
    EXPECT_TRUE(janela.edtDesconto->isReadOnly());

    novaVenda(janela);
    lancar(janela, u"10"_s, u"1"_s);
    janela.btnConfirmar->click();
    janela.btnFiltrar->click();
    // The sale must be confirmed and listed first, because the NF-e button works on the listed
    // sale.
    ASSERT_EQ(ovani().tblVendas.RecordCount(), 1);
    // The entry checks first: a product whose CST ends in a code the NF-e
    // table does not have is refused, "090" passes.
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TP_VENDA) VALUES (1, '5102', 'N')");
    // The UPDATE covers a database that already has a company row, and the INSERT covers one that
    // has none.
    executar("UPDATE SIS_EMPRESA SET CD_CIDADE = '3550308'");
    if (contar(u"SIS_EMPRESA"_s) == 0)
        executar("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, CD_CIDADE) VALUES (1, 'LOJA', '3550308')");
    // The client gets a city, a number, a postal code and a person type before the NF-e entry is
    // tried.
    executar("UPDATE QSV_CLIENTES SET CD_CIDADE = '3550308', NR_NUMERO = 1, TX_CEP = '01001-000', TP_CLIENTE = 'F'");
    executar("UPDATE OVN_VENDAS SET ID_CFOP = 1");
    // The item's IPI, PIS and COFINS CSTs are set, so the product's CST ending is what the entry
    // refuses.
    executar("UPDATE OVN_VENDAS_PRODUTOS SET CD_IPI_CST = '53', CD_PIS_CST = '01', CD_COFINS_CST = '01'");
    executar("UPDATE OVN_PRODUTOS SET CD_SITUACAO_TRIBUTARIA = '095'");
    // Both tables are refreshed, so the window reads the rows the SQL just changed.
    ovani().tblVendas.Refresh();
    ovani().tblVendasProdutos.Refresh();
    dialogs->Answer(DialogService::Ok);
    janela.btnNFe->click();
    // The message names product code 10 as the product with the CST "095".
    EXPECT_EQ(dialogs->lastText(), u"Produto \"10\" com CST terminando com dois ultimos dígitos inválidos."_s);
    executar("UPDATE OVN_PRODUTOS SET CD_SITUACAO_TRIBUTARIA = '090'");

    // Then the issuing window of the program's own wiring opens on this
    // sale; closed at once, it changes nothing.
    AbridoresPrograma abridores;
    // The sale's id is read before the click, so the answer can compare it with the id the NF-e
    // window received.
    const int venda = ovani().tblVendasID_VENDA.AsInteger();
    // The single answer handles the NF-e window when it opens as a modal window. It checks the
    // type, the title and the sale, then closes it.
    RespostasModais emissao({[venda](QWidget *aberta) {
        auto *nfe = qobject_cast<TmovVendasNFe *>(aberta);
        ASSERT_NE(nfe, nullptr);
        EXPECT_EQ(nfe->windowTitle(), u"Emissão Nota Fiscal Eletrônica"_s);
        EXPECT_EQ(nfe->IdVenda(), venda);
        aberta->close();
    }});
    janela.btnNFe->click();
    // The NF-e window closed inside the answer is freed here, before the status check.
    FreeClosedWindows();
    EXPECT_TRUE(emissao.todasUsadas());
    // Closing the NF-e window without issuing leaves the sale at status 'A'.
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s), QStringList{u"A"_s});
    janela.close();
}

TEST_F(VendasJanelaTeste, TheMainWindowEntryOpensTheWindowOfTheCurrentSeries)
{
    // The registry is filled by the program's own registration function, so the menu name is
    // resolved as the program resolves it.
    RegistroJanelas registro;
    RegistrarJanelas(registro);
    ASSERT_TRUE(registro.Registrada(u"mnuMovVendas"_s));
    // Only series 7 stays active. The series table is closed so the window reads it again with
    // that state.
    executar("UPDATE OVN_SERIES SET TP_SITUACAO = 'I' WHERE ID_SERIE <> 7");
    ovani().tblSeries.Close();
    QWidget principal;
    QString titulo;
    // The timer fires once the modal loop of Abrir is running. It then finds the opened window as
    // the active modal widget, reads its title and closes it, which lets Abrir return.
    QTimer::singleShot(0, [&] {
        QWidget *janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr);
        titulo = janela->windowTitle();
        janela->close();
    });
    // The third argument asks Abrir for the modal opening that the timer depends on.
    EXPECT_TRUE(registro.Abrir(u"mnuMovVendas"_s, &principal, true));
    EXPECT_EQ(titulo, u"Notas de Venda - Série: 2"_s);
    FreeClosedWindows();
}

// The item dialogs, opened from the items page over the sale being made.
TEST_F(VendasJanelaTeste, TheItemDialogsEditTheCurrentItemInPlace)
{
    // Product 10 is made of two units of product 11, so the components dialog has one row to list.
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (1, 10, 11, 1, 2, 'UN')");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"3"_s);
    Query &itens = ovani().tblVendasProdutos;

    // The flags start at the opposite of what is expected, so a handler that never runs fails the
    // checks below.
    int linhasComponentes = -1;
    bool grupoST = false, grupoICMS = true, tipoIPI = true;
    // The three answers are used in the order the three buttons open their dialogs: details,
    // components, taxes.
    RespostasModais respostas({
        [](QWidget *dialogo) {
            auto *detalhes = qobject_cast<TmovVendasDetalhes *>(dialogo);
            ASSERT_NE(detalhes, nullptr);
            EXPECT_EQ(detalhes->windowTitle(), u"Notas de Venda - Detalhes"_s);
            Query &item = dtmOvani()->tblVendasProdutos;
            item.Edit();
            item.FieldByName("CD_LOTE").SetAsString(u"42"_s);
            // The column exit is what pads the lot to "000042", and the padded value is what the
            // confirm saves.
            detalhes->grdItens->SetSelectedField(u"CD_LOTE"_s);
            detalhes->grdItens->OnColExit();
            dialogo->close();
        },
        [&linhasComponentes](QWidget *dialogo) {
            auto *componentes = qobject_cast<TmovVendasComponentes *>(dialogo);
            ASSERT_NE(componentes, nullptr);
            EXPECT_EQ(componentes->windowTitle(), u"Vendas  - Componentes"_s);
            linhasComponentes = dtmOvani()->tblVendasComponentes.RecordCount();
            dialogo->close();
        },
        [&](QWidget *dialogo) {
            auto *impostos = qobject_cast<TmovVendasImpostosNFe *>(dialogo);
            ASSERT_NE(impostos, nullptr);
            // Every caption whole ("Modalid. de determ. da BC ICMS", ...).
            VerificarTextosInteiros(dialogo);
            Query &item = dtmOvani()->tblVendasProdutos;
            item.Edit();
            item.FieldByName("CD_CRT").SetAsString(u"3"_s);
            item.FieldByName("CD_CST").SetAsString(u"30"_s);
            item.FieldByName("CD_IPI_CST").SetAsString(u"52"_s);
            // These two calls apply the group and IPI rules after the fields change. Setting the
            // fields alone does not redraw the dialog.
            impostos->RegrasGrupos();
            impostos->RegraTipoIPI();
            VerificarTextosInteiros(dialogo);
            // CST 30 shows the ST group alone at 793 pixels wide, with the ICMS group hidden.
            grupoST = !impostos->grpICMSST->isHidden() && impostos->grpICMSST->width() == 793;
            grupoICMS = !impostos->grpICMS->isHidden();
            // IPI CST 52 must leave both the kind box and the base box disabled.
            tipoIPI = impostos->cmbIPITipo->isEnabled() || impostos->edtIPIBase->isEnabled();
            impostos->btnFechar->click();
        },
    });
    janela.btnDetalhes->click();
    EXPECT_EQ(valores(u"SELECT CD_LOTE FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"000042"_s});
    janela.btnComponentes->click();
    EXPECT_EQ(linhasComponentes, 1);
    janela.btnImpostos->click();
    EXPECT_TRUE(respostas.todasUsadas());
    EXPECT_TRUE(grupoST) << "CST 30: the ST group alone, full width";
    EXPECT_FALSE(grupoICMS);
    EXPECT_FALSE(tipoIPI) << "IPI CST 52: the kind and the value boxes disabled";

    // A product without composition says so.
    itens.Edit();
    // The item switches to product 11, which has no composition.
    itens.FieldByName("ID_PRODUTO").SetAsInteger(11);
    itens.Post();
    dtmOvani()->tblVendasComponentes.Refresh();
    // The components are deleted through SQL and the table refreshed, so the dialog finds none and
    // shows its message.
    executar("DELETE FROM OVN_VENDAS_COMPONENTES");
    dtmOvani()->tblVendasComponentes.Refresh();
    dialogs->Answer(DialogService::Ok);
    janela.btnComponentes->click();
    EXPECT_EQ(dialogs->lastText(), u"Este produto não é formado por componentes."_s);

    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

TEST_F(VendasJanelaTeste, TheChequeDialogConfirmsOrDropsWhatWasTyped)
{
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    Query &parcelas = ovani().tblVendasRecebimentos;
    // One instalment of 10 is posted, so the cheque dialog has a row to write to.
    parcelas.Append();
    parcelas.FieldByName("VL_DOCUMENTO").SetAsFloat(10);
    parcelas.Post();
    // Each answer types a number into the current instalment. It either confirms the dialog or
    // leaves it with Escape.
    const auto digitarCheque = [](const char *numero, bool confirmar) {
        return [numero, confirmar](QWidget *dialogo) {
            auto *cheque = qobject_cast<TmovVendasCheque *>(dialogo);
            ASSERT_NE(cheque, nullptr);
            EXPECT_EQ(cheque->windowTitle(), u"Informações do Cheque"_s);
            dtmOvani()->tblVendasRecebimentos.FieldByName("TX_CHEQUE").SetAsString(QString::fromLatin1(numero));
            if (confirmar)
                cheque->btnConfirmar->click();
            else
                PressKey(Qt::Key_Escape);
        };
    };
    // The first click gets "000321" confirmed. The second gets "999999" followed by Escape.
    RespostasModais respostas({digitarCheque("000321", true), digitarCheque("999999", false)});
    janela.btnDetalhesCheque->click();
    janela.btnDetalhesCheque->click();
    EXPECT_TRUE(respostas.todasUsadas());
    // Only the confirmed number is saved. The escaped one is dropped, and the instalment is not
    // left in edit.
    EXPECT_EQ(valores(u"SELECT TX_CHEQUE FROM QSV_RECEBIMENTOS"_s), QStringList{u"000321"_s});
    EXPECT_FALSE(EmEdicao(parcelas));
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

TEST_F(VendasJanelaTeste, AnOrderIsBilledByItsCodeAndServiceOrdersNeedAClient)
{
    // Order 5 belongs to client 30 and has one line of 2 × 10, so billing it makes a sale worth
    // 20.
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE) VALUES (5, '00005', 'A', 30)");
    executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
             "VL_UNITARIO, PR_DESCONTO) VALUES (51, 5, 10, 'UN', 2, 10, 0)");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);

    QString titulo;
    // Inside the dialog an unknown code gives the not-found message. Code 00005 then brings in the
    // order, and closing the dialog returns to the sale.
    RespostasModais respostas({[this, &titulo](QWidget *dialogo) {
        auto *pedidos = qobject_cast<TmovVendasPedidos *>(dialogo);
        ASSERT_NE(pedidos, nullptr);
        titulo = pedidos->windowTitle();
        dialogs->Answer(DialogService::Ok);
        pedidos->edtCodigo->setText(u"77777"_s);
        // The exit handler is called directly, because the lookup runs on leaving the code box.
        pedidos->edtCodigoExit();
        EXPECT_EQ(dialogs->lastText(), u"Pedido de Venda não encontrado."_s);
        pedidos->edtCodigo->setText(u"00005"_s);
        pedidos->edtCodigoExit();
        dialogo->close();
    }});
    // Ctrl+P, the menu's key.
    janela.findChild<QAction *>(u"mnuFaturarPedido"_s)->trigger();
    EXPECT_TRUE(respostas.todasUsadas());
    EXPECT_EQ(titulo, u"Notas de Vendas - Pedidos"_s);
    EXPECT_EQ(janela.findChild<QAction *>(u"mnuFaturarPedido"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(ovani().tblVendasProdutos.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 20);
    // The billed order appears once on the orders sub-page.
    EXPECT_EQ(janela.grdPedidos->DataSet()->RecordCount(), 1);

    // Nothing pending any more.
    dialogs->Answer(DialogService::Ok);
    // The only order is now billed, so nothing is pending for client 30.
    janela.btnFaturarPedido->click();
    EXPECT_EQ(dialogs->lastText(), u"Não existem PEDIDOS PENDENTES para esse cliente"_s);
    // Removed from the sub-page: the line is pending again.
    janela.btnRemoverPedido->click();
    EXPECT_TRUE(ovani().tblVendasProdutos.IsEmpty());
    EXPECT_EQ(valores(u"SELECT COALESCE(ID_VENDA, 0) FROM OVN_PEDIDOS_PRODUTOS"_s), QStringList{u"0"_s});

    // Without a client, both the service-order billing and the manufacturing-order billing refuse
    // before doing anything.
    ovani().tblVendas.FieldByName("ID_CLIENTE").Clear();
    dialogs->Answer(DialogService::Ok);
    janela.btnFaturarOrdem->click();
    EXPECT_EQ(dialogs->lastText(), u"Antes de FATURAR AS ORDENS DE SERVIÇO você deve SELECIONAR UM CLIENTE"_s);
    dialogs->Answer(DialogService::Ok);
    janela.btnFaturarFabricacao->click();
    EXPECT_EQ(dialogs->lastText(), u"Antes de FATURAR AS ORDENS DE FABRICAÇÃO você deve SELECIONAR UM CLIENTE"_s);

    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// The slip window lives in another library: the buttons reach it through
// the hook the program installs at start, for the sale's instalments and
// its credit account.
TEST_F(VendasJanelaTeste, TheSlipButtonsReachTheSlipWindowForTheSalesCreditAccount)
{
    // The store's cash account, where the sale's instalments are credited.
    executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_SITUACAO, "
             "TP_CONTACORRENTE) VALUES (700, '1.1.01', 'CAIXA', 'A', 'A', 'S')");
    // The cash-account classification points at account 700 through its code "1.1.01". Cash
    // account 1 hangs on that same account.
    executar("UPDATE QSV_CONFIGURACAO SET CD_CONTA_CONTASCAIXA = '1.1.01'");
    executar("INSERT INTO QSV_CONTASCAIXA (ID_CONTACAIXA, ID_PLANOCONTA, TX_DESCRICAO, TP_SITUACAO) "
             "VALUES (1, 700, 'CAIXA DA LOJA', 'A')");
    // Term 4 gives two instalments, at 30 and 60 days. Form 2 uses term 4 and credits account 700.
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1, "
             "NR_PRAZO_2, TP_SITUACAO) VALUES (4, '30/60', 'P', 2, 30, 60, 'A')");
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, ID_PRAZORECEBIMENTO, "
             "ID_CONTA_CORRENTE, TP_SITUACAO) VALUES (2, 'CARNE', 4, 700, 'A')");
    AbridoresPrograma abridores;
    // AbridoresPrograma installs the hook, so the slip buttons have a window to reach.
    ASSERT_TRUE(static_cast<bool>(TmovVendas::AbrirCobrancaImpressao));
    TmovVendas janela;
    ShowActive(janela);
    // The receivables page is in use while the sale is being made.
    novaVenda(janela);
    lancar(janela, u"10"_s, u"3"_s);
    QTemporaryDir pasta;
    QStringList textos;
    QStringList layouts;
    // The previews are written into the temporary folder, and their texts and layout names are
    // collected into the two lists.
    capturarPrevias(pasta, textos, layouts);

    dialogs->Answer(DialogService::Ok);
    // Without a credit account both buttons refuse, each with its own message, and nothing is
    // previewed.
    janela.btnImprimirCobranca->click();
    EXPECT_EQ(dialogs->lastText(), u"Você deve selecionar uma CONTA DE CRÉDITO antes de imprimir o boleto."_s);
    dialogs->Answer(DialogService::Ok);
    janela.btnImprimirDuplicata->click();
    EXPECT_EQ(dialogs->lastText(), u"Você deve selecionar uma CONTA DE CRÉDITO antes de imprimir a duplicata."_s);
    EXPECT_TRUE(layouts.isEmpty());

    Query &venda = ovani().tblVendas;
    // Setting the term, the form and the credit account, then pressing "Recebimentos", makes the
    // two instalments of term 4.
    venda.FieldByName("ID_PRAZORECEBIMENTO").SetAsInteger(4);
    venda.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(2);
    venda.FieldByName("ID_CONTA_CREDITO").SetAsInteger(700);
    janela.btnRecebimentos->click();
    ASSERT_EQ(ovani().tblVendasRecebimentos.RecordCount(), 2);

    // The duplicatas of the sale's instalments, named after its credit
    // account; its slips, of a cash account, are receipts of that cash.
    const std::size_t mostradas = dialogs->shown().size();
    janela.btnImprimirDuplicata->click();
    janela.btnImprimirCobranca->click();
    // The duplicata layout carries the title of account 700. The slip layout carries the name of
    // the cash account. The messages are joined into the failure text to explain a mismatch.
    EXPECT_EQ(layouts, (QStringList{u"Cobrança Duplicata CAIXA"_s, u"Cobrança Recibo CAIXA DA LOJA"_s}))
        << dialogs->texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs->shown().size(), mostradas);
    for (const QString &texto : textos)
        EXPECT_TRUE(texto.contains(u"ANA"_s)) << texto.toStdString();

    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// The sale note through the preview (here written to a PDF): the sale's
// data and items on it; the sale issued afterwards, a consigned one kept,
// a cancelled one refused.
TEST_F(VendasJanelaTeste, TheSaleNoteShowsTheSaleAndIssuesIt)
{
    QTemporaryDir pasta;
    QStringList textos, layouts;
    capturarPrevias(pasta, textos, layouts);
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"3"_s);
    dialogs->Answer(DialogService::Ok);
    janela.btnImprimir->click();
    // Printing refuses a sale still in edit, so the sale is confirmed and listed first.
    EXPECT_EQ(dialogs->lastText(), u"A NOTA DE VENDA deve ser confirmada antes da impressão"_s);
    janela.btnConfirmar->click();
    janela.btnFiltrar->click();

    janela.btnImprimir->click();
    ASSERT_EQ(textos.size(), 1);
    // The sale note is printed with the layout of that name.
    EXPECT_EQ(layouts.value(0), u"Nota de Venda 007"_s);
    const QString texto = textos.value(0).simplified();
    // The checks cover the unit price of 10,00, the total of 3 × 10 = 30,00, and the written-out
    // amount.
    for (const QString &esperado : {u"VENDA Nº 00001"_s, u"ANA"_s, u"PARAFUSO"_s, u"10,00"_s, u"30,00"_s,
                                    u"VALOR TOTAL:"_s, u"(trinta Reais"_s})
        EXPECT_TRUE(texto.contains(esperado, Qt::CaseInsensitive)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Printing an open sale issues it and moves its status from 'A' to 'E'.
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s), QStringList{u"E"_s});

    executar("UPDATE OVN_VENDAS SET TP_SITUACAO = 'C'");
    ovani().tblVendas.Refresh();
    // A consigned sale is printed again but stays 'C'. The cancelled sale that follows is refused,
    // so the preview count ends at 2.
    janela.btnImprimir->click();
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s), QStringList{u"C"_s});
    executar("UPDATE OVN_VENDAS SET TP_SITUACAO = 'X'");
    ovani().tblVendas.Refresh();
    dialogs->Answer(DialogService::Ok);
    janela.btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), u"ESTA NOTA DE VENDA FOI CANCELADA E NÃO PODE SER EMITIDA"_s);
    EXPECT_EQ(textos.size(), 2);
    // The preview window held by the system module is cleared before the sales window closes.
    sistema().JanelaVisualizacao = nullptr;
    janela.close();
}

// "Lançar Pedidos em Recebimentos" writes every listed sale's order codes
// into its instalments and leaves the current sale current.
TEST_F(VendasJanelaTeste, TheOrdersOfEveryListedSaleGoIntoItsInstalments)
{
    TmovVendas janela;
    ShowActive(janela);
    // Two sales of one unit of product 10 each are confirmed, becoming 00001 and 00002.
    for (int venda = 0; venda < 2; ++venda) {
        novaVenda(janela);
        lancar(janela, u"10"_s, u"1"_s);
        janela.btnConfirmar->click();
    }
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO) VALUES (50, '00005')");
    // Only the items of 00001 point at order 50 (code 00005).
    executar("UPDATE OVN_VENDAS_PRODUTOS SET ID_PEDIDO = 50 WHERE ID_VENDA = (SELECT ID_VENDA FROM OVN_VENDAS "
             "WHERE CD_VENDA = '00001')");
    // One receivable is made per sale, with its id and launch id equal to the sale's id, so the
    // join below pairs each one with its sale.
    executar("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, TP_RECEBIMENTO) "
             "SELECT ID_VENDA, ID_VENDA, 'OVN', 'R' FROM OVN_VENDAS");
    janela.btnFiltrar->click();
    ASSERT_EQ(ovani().tblVendas.RecordCount(), 2);
    // The last sale is made current, to check afterwards that the run puts it back.
    ovani().tblVendas.Last();
    const int atual = ovani().tblVendas.FieldByName("ID_VENDA").AsInteger();

    dialogs->Answer(DialogService::Ok);
    janela.findChild<QAction *>(u"mnuLancarPedidos"_s)->trigger();
    EXPECT_EQ(dialogs->lastText(), u">>>>> Fim da Atualização <<<<<"_s);
    EXPECT_EQ(valores(u"SELECT V.CD_VENDA || ':' || COALESCE(CAST(R.TL_OBSERVACAO AS VARCHAR(100)), '') FROM "
                      "QSV_RECEBIMENTOS R JOIN OVN_VENDAS V ON V.ID_VENDA = R.ID_LANCAMENTO ORDER BY V.CD_VENDA"_s),
              (QStringList{u"00001:00005"_s, u"00002:"_s}));
    EXPECT_EQ(ovani().tblVendas.FieldByName("ID_VENDA").AsInteger(), atual);
    janela.close();
}

// "NF Complementar" lets an item keep a zero quantity and its ICMS rate;
// unticked, its click and leaving the CFOP box give the item the rate of
// the client's state.
TEST_F(VendasJanelaTeste, TheComplementaryNoteAndTheCfopBoxDriveTheItemsIcmsRate)
{
    // Client 30's state SP has a rate of 18, and the settings give 17 for sales.
    executar("UPDATE QSV_CLIENTES SET TX_ESTADO = 'SP' WHERE ID_CLIENTE = 30");
    executar("INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS) VALUES (1, 'SP', 18)");
    configurar("TP_NFE_CRT = '3', PR_ICMS_VENDA = 17");
    TmovVendas janela;
    ShowActive(janela);
    EXPECT_EQ(janela.chkComplementar->text(), u"NF Complementar"_s);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"1"_s);
    Query &itens = ovani().tblVendasProdutos;
    // The helper keeps the item in edit and sets its quantity and rate together.
    const auto editarItem = [&itens](double quantidade, double icms) {
        if (!EmEdicao(itens))
            itens.Edit();
        itens.FieldByName("NR_QUANTIDADE").SetAsFloat(quantidade);
        itens.FieldByName("PR_ICMS").SetAsFloat(icms);
    };

    // Ticked: a zero quantity passes and the rate stays.
    janela.chkComplementar->click();
    ASSERT_TRUE(janela.chkComplementar->isChecked());
    editarItem(0, 5);
    const size_t mostrados = dialogs->shown().size();
    janela.grdProdutos->SetSelectedField(u"NR_QUANTIDADE"_s);
    // The column exit is where a zero quantity would be refused. With the box ticked, no message
    // is added.
    janela.grdProdutos->OnColExit();
    EXPECT_EQ(dialogs->shown().size(), mostrados) << "no zero-quantity refusal";
    // Leaving the CFOP box keeps the typed rate of 5 while the box is ticked.
    ControlEvents::Of(janela.edtCFOP).OnExit();
    EXPECT_DOUBLE_EQ(itens.FieldByName("PR_ICMS").AsFloat(), 5);

    // Unticked by a click: the state's rate; then refused again.
    editarItem(1, 5);
    // The click that unticks the box sets the state's 18 in place of the typed 5. Leaving the CFOP
    // box afterwards does the same.
    janela.chkComplementar->click();
    EXPECT_DOUBLE_EQ(itens.FieldByName("PR_ICMS").AsFloat(), 18);
    editarItem(1, 5);
    ControlEvents::Of(janela.edtCFOP).OnExit();
    EXPECT_DOUBLE_EQ(itens.FieldByName("PR_ICMS").AsFloat(), 18);
    editarItem(0, 18);
    dialogs->Answer(DialogService::Ok);
    janela.grdProdutos->SetSelectedField(u"NR_QUANTIDADE"_s);
    janela.grdProdutos->OnColExit();
    // Unticked, a zero quantity is refused on the column exit, and the edit is cancelled.
    EXPECT_EQ(dialogs->lastText(), u"A quantidade deve ser diferente de zero."_s);
    itens.Cancel();
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// The header's ICMS-ST base and value: read-only sums, typed on entry only
// while "NF Complementar" is ticked.
TEST_F(VendasJanelaTeste, TheIcmsStBoxesTakeTypingOnlyForAComplementaryNote)
{
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    // The ICMS-ST boxes are on the information page, which must be the active page.
    janela.pcClientes->SetActivePage(janela.tsInformacoes);
    // Another box on the page takes the focus in turn, so each ICMS-ST box is entered afresh and
    // its read-only state is set on that entry.
    auto *outra = janela.findChild<QWidget *>(u"edtPedidoCliente"_s);
    ASSERT_NE(outra, nullptr);
    struct Caso {
        bool complementar;
        bool editavel;
    };
    // The cases go unticked, ticked and unticked again, which checks that the boxes return to
    // read-only.
    for (const Caso caso : {Caso{false, false}, Caso{true, true}, Caso{false, false}}) {
        if (janela.chkComplementar->isChecked() != caso.complementar)
            janela.chkComplementar->click();
        for (DBEdit *caixa : {janela.edtBaseICMSST, janela.edtValorICMSST}) {
            SCOPED_TRACE(caixa->objectName().toStdString() + (caso.complementar ? " complementary" : " normal"));
            outra->setFocus();
            caixa->setFocus();
            // Pending events are processed, so the entry handler has run before the read-only
            // check.
            QApplication::processEvents();
            EXPECT_EQ(caixa->isReadOnly(), !caso.editavel);
            if (caso.editavel) {
                caixa->selectAll();
                TypeText(caixa, u"12,5"_s);
                EXPECT_EQ(caixa->text(), u"12,5"_s);
            }
        }
    }
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// The "Importação" page: the import declaration typed into the sale and
// the addition of an item typed into its grid, both saved on confirm.
TEST_F(VendasJanelaTeste, TheImportPageKeepsTheDeclarationAndTheItemsAddition)
{
    TmovVendas janela;
    ShowActive(janela);
    EXPECT_EQ(janela.pcClientes->tabText(janela.pcClientes->indexOf(janela.tsImportacao)), u"Importação"_s);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"2"_s);
    janela.pcClientes->setCurrentWidget(janela.tsImportacao);
    auto *di = janela.findChild<DBEdit *>(u"edtDI"_s);
    ASSERT_NE(di, nullptr);
    // The DI and the UF are typed through their boxes, as a user would type them.
    di->setFocus();
    TypeText(di, u"2401234567"_s);
    auto *uf = janela.findChild<DBEdit *>(u"edtUFDesembaraco"_s);
    ASSERT_NE(uf, nullptr);
    uf->setFocus();
    TypeText(uf, u"SP"_s);
    janela.grdImportacao->setFocus();
    // The addition is typed into row 0, the grid's single item, in the NR_ADICAO column.
    janela.grdImportacao->setCurrentIndex(
        janela.grdImportacao->model()->index(0, janela.grdImportacao->ColumnOf(u"NR_ADICAO"_s)));
    TypeText(janela.grdImportacao, u"3"_s);
    janela.btnConfirmar->click();
    // The confirm saves the header fields and the item's addition together.
    EXPECT_EQ(valores(u"SELECT TX_DI || '/' || TX_DES_UF FROM OVN_VENDAS"_s), QStringList{u"2401234567/SP"_s});
    EXPECT_EQ(valores(u"SELECT NR_ADICAO FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"3"_s});
    janela.close();
}

// "Notas de Venda Selecionadas": one preview with the note of every listed
// sale but the cancelled one; afterwards the open one is issued, the
// consigned one stays consigned, and the first sale is current.
TEST_F(VendasJanelaTeste, TheListedSalesNotesAreShownTogetherAndIssued)
{
    QTemporaryDir pasta;
    QStringList textos, layouts;
    capturarPrevias(pasta, textos, layouts);
    TmovVendas janela;
    ShowActive(janela);
    // Quantities 1, 2 and 4 of product 10 give totals of 10, 20 and 40 for sales 00001, 00002 and
    // 00003.
    for (const QString &quantidade : {u"1"_s, u"2"_s, u"4"_s}) {
        novaVenda(janela);
        lancar(janela, u"10"_s, quantidade);
        janela.btnConfirmar->click();
    }
    // 00002 becomes consigned and 00003 cancelled.
    executar("UPDATE OVN_VENDAS SET TP_SITUACAO = 'C' WHERE CD_VENDA = '00002'");
    executar("UPDATE OVN_VENDAS SET TP_SITUACAO = 'X' WHERE CD_VENDA = '00003'");
    janela.btnFiltrar->click();
    ASSERT_EQ(ovani().tblVendas.RecordCount(), 3);
    ovani().tblVendas.Last();

    janela.findChild<QAction *>(u"mnuNotasSelecionadas"_s)->trigger();
    ASSERT_EQ(textos.size(), 1) << "one preview";
    EXPECT_EQ(layouts.value(0), u"Nota de Venda 007"_s);
    const QString texto = textos.value(0).simplified();
    // Only 00001 and 00002 are printed, so the written amounts are those of 10 and 20.
    for (const QString &esperado : {u"VENDA Nº 00001"_s, u"VENDA Nº 00002"_s, u"(dez Reais"_s, u"(vinte Reais"_s})
        EXPECT_TRUE(texto.contains(esperado, Qt::CaseInsensitive)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"00003"_s)) << "the cancelled sale is not printed";
    // Two notes with one item each print PARAFUSO twice.
    EXPECT_EQ(texto.count(u"PARAFUSO"_s), 2) << "each sale's own items only";
    EXPECT_EQ(valores(u"SELECT CD_VENDA || '/' || TP_SITUACAO FROM OVN_VENDAS ORDER BY CD_VENDA"_s),
              (QStringList{u"00001/E"_s, u"00002/C"_s, u"00003/X"_s}));
    // The last sale was current before the run, and the first is current after it.
    EXPECT_EQ(ovani().tblVendas.FieldByName("CD_VENDA").AsString(), u"00001"_s);
    sistema().JanelaVisualizacao = nullptr;
    janela.close();
}

TEST_F(VendasJanelaTeste, TheSelectionFindsSalesByClientAndCostCentreWithTheClientsNameAndStatus)
{
    // Client 31 is inactive. Its sale 00002 is consigned, worth 20 and in cost centre 9.
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (31, '00013', 'BETO', 'I')");
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (9, 'LOJA CENTRO', 'A')");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, ID_CLIENTE, DT_VENDA, TP_SITUACAO, VL_TOTAL) "
             "VALUES (1, '00001', 7, 30, '2026-12-01', 'A', 10)");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, ID_CLIENTE, DT_VENDA, TP_SITUACAO, VL_TOTAL, "
             "ID_CENTROCUSTO) VALUES (2, '00002', 7, 31, '2026-12-02', 'C', 20, 9)");
    TmovVendas janela;
    ShowActive(janela);
    janela.pcClientes->SetActivePage(janela.tsSelecionar);
    // The selection lists open when the page is shown and close when it is left.
    ASSERT_TRUE(janela.tblSelecionarCliente->Active()) << "the page's lists are read when it is shown";

    // An inactive client's sales are found too, and listed by name.
    janela.cmbSelCliente->SetKeyValue(31);
    // The client filter finds sale 00002 even though client 31 is inactive.
    janela.btnFiltrar->click();
    Query &vendas = ovani().tblVendas;
    ASSERT_EQ(vendas.RecordCount(), 1);
    EXPECT_EQ(vendas.FieldByName("CD_VENDA").AsString(), u"00002"_s);
    QAbstractItemModel *linhas = janela.grdSelecionar->model();
    // Column 2 holds the client's name and column 4 the status as text.
    EXPECT_EQ(janela.grdSelecionar->CellText(linhas->index(0, 2)), u"BETO"_s);
    EXPECT_EQ(janela.grdSelecionar->CellText(linhas->index(0, 4)), u"Consignado"_s);
    EXPECT_EQ(janela.lblTotalSelecao->text(), u"Valor Total: 20,00"_s);

    janela.cmbSelCliente->SetKeyValue(QVariant());
    // Filtering by cost centre 9 finds the same sale, while the client filter is cleared.
    janela.cmbSelCentroCusto->SetKeyValue(9);
    janela.btnFiltrar->click();
    ASSERT_EQ(vendas.RecordCount(), 1);
    EXPECT_EQ(vendas.FieldByName("CD_VENDA").AsString(), u"00002"_s);
    janela.cmbSelCentroCusto->SetKeyValue(QVariant());
    janela.btnFiltrar->click();
    // With no filter both sales are listed. Row 0 is 00001, client ANA, status 'A' shown as
    // "Aguardando".
    ASSERT_EQ(vendas.RecordCount(), 2);
    EXPECT_EQ(janela.grdSelecionar->CellText(linhas->index(0, 2)), u"ANA"_s);
    EXPECT_EQ(janela.grdSelecionar->CellText(linhas->index(0, 4)), u"Aguardando"_s);

    janela.pcClientes->SetActivePage(janela.tsProdutos);
    EXPECT_FALSE(janela.tblSelecionarCliente->Active()) << "and closed when it is left";
    EXPECT_FALSE(janela.tblSelecionarCentroCusto->Active());
    janela.close();
}

TEST_F(VendasJanelaTeste, TheInformationPageKeepsTransportAndFiscalDataAndTheCreditRateSetsTheIcms)
{
    // Driver 3 and route 4 are looked up from the information page.
    executar("INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (3, 'CARLOS')");
    executar("INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO, TP_SITUACAO) VALUES (4, 'CENTRO', 'A')");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"1"_s);
    janela.pcClientes->SetActivePage(janela.tsInformacoes);
    Query &venda = ovani().tblVendas;
    venda.FieldByName("ID_MOTORISTA").SetAsInteger(3);
    venda.FieldByName("ID_ROTA").SetAsInteger(4);
    venda.FieldByName("NR_VOLUMES").SetAsInteger(2);
    // The minuta box is saved as 'S' in TP_IMPRESSAO_MINUTA.
    janela.findChild<QCheckBox *>(u"chkMinuta"_s)->click();
    EXPECT_EQ(janela.findChild<DBLookupCombo *>(u"edtRota"_s)->currentText(), u"CENTRO"_s);
    // The protocol, receipt, key and ICMS figures are shown but never typed.
    for (const char *somenteLeitura : {"edtProtocolo", "edtRecibo", "edtChave", "edtBaseCalculo", "edtValorICMS"})
        EXPECT_TRUE(janela.findChild<QLineEdit *>(QString::fromLatin1(somenteLeitura))->isReadOnly()) << somenteLeitura;

    // Leaving the credit rate works the ICMS value out of the base and rate.
    venda.FieldByName("VL_BASE_CALCULO").SetAsFloat(100);
    venda.FieldByName("PR_ICMS").SetAsFloat(12.5);
    ControlEvents::Of(janela.findChild<QWidget *>(u"edtPercCreditoICMS"_s)).OnExit();
    EXPECT_DOUBLE_EQ(cabecalho("VL_ICMS"), 12.5);

    janela.btnConfirmar->click();
    EXPECT_EQ(valores(u"SELECT ID_MOTORISTA || '/' || ID_ROTA || '/' || NR_VOLUMES || '/' || TP_IMPRESSAO_MINUTA "
                      "FROM OVN_VENDAS"_s),
              QStringList{u"3/4/2/S"_s});
    janela.close();
}

TEST_F(VendasJanelaTeste, TheClientButtonBringsTheClientChosenInTheRegistration)
{
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (31, '00013', 'BETO', 'A')");
    // The registrations also read the history, production and equipment modules.
    TdtmPalinkor palinkor;
    TdtmGorvash gorvash;
    TdtmZenthor zenthor;
    // "&Produtos" opens its registration through the openers the program installs at start.
    AbridoresPrograma abridores;
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    bool cadastroClientes = false, cadastroProdutos = false;
    RespostasModais respostas({
        [&cadastroClientes](QWidget *dialogo) {
            auto *cadastro = qobject_cast<TcadClientes *>(dialogo);
            // The client registration opens on its selection page. Moving its table to client 31
            // before closing is what hands that client to the sale.
            cadastroClientes = cadastro && cadastro->pcClientes->ActivePage() == cadastro->tsSelecionar;
            dtmQuistavell()->tblClientes.Locate("ID_CLIENTE", 31);
            dialogo->close();
        },
        [&cadastroProdutos](QWidget *dialogo) {
            cadastroProdutos = qobject_cast<TcadProdutos *>(dialogo) != nullptr;
            dialogo->close();
        },
    });
    janela.btnCliente->click();
    EXPECT_TRUE(cadastroClientes);
    // The sale takes client 31 from the registration.
    EXPECT_EQ(ovani().tblVendas.FieldByName("ID_CLIENTE").AsInteger(), 31);
    janela.btnProdutos->click();
    EXPECT_TRUE(cadastroProdutos);
    EXPECT_TRUE(respostas.todasUsadas());
    // Opening the two registrations leaves the sale in edit.
    EXPECT_TRUE(EmEdicao(ovani().tblVendas)) << "the sale is still being edited";
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    // Cancelling leaves no sale in the table.
    EXPECT_EQ(contar(u"OVN_VENDAS"_s), 0);
    janela.close();
}

TEST_F(VendasJanelaTeste, ThePaymentFormBringsItsTermAndAccountAndInstalmentsAreDeletedAfterAQuestion)
{
    // Term 4 gives two instalments. Form 2 brings term 4 and account 601, while form 3 brings
    // neither.
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1, "
             "NR_PRAZO_2, TP_SITUACAO) VALUES (4, '30/60', 'P', 2, 30, 60, 'A')");
    executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_SITUACAO, TP_CONTACORRENTE) "
             "VALUES (601, 'BANCO', 'A', 'A', 'S')");
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, ID_PRAZORECEBIMENTO, "
             "ID_CONTA_CORRENTE, TP_SITUACAO) VALUES (2, 'BOLETO', 4, 601, 'A')");
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_SITUACAO) "
             "VALUES (3, 'DINHEIRO', 'A')");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"3"_s);
    Query &venda = ovani().tblVendas;
    QWidget *forma = janela.findChild<QWidget *>(u"edtFormaRecebimento"_s);

    // A form without defaults leaves the sale's term and account alone.
    venda.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(3);
    ControlEvents::Of(forma).OnExit();
    EXPECT_TRUE(venda.FieldByName("ID_PRAZORECEBIMENTO").IsNull());
    venda.FieldByName("ID_FORMARECEBIMENTO").SetAsInteger(2);
    // On entry the forms list is filtered to the active forms, and on exit the filter is removed.
    ControlEvents::Of(forma).OnEnter();
    EXPECT_TRUE(dtmQuistavell()->tblFormasRecebimento.Filtered()) << "only active forms while choosing";
    ControlEvents::Of(forma).OnExit();
    EXPECT_FALSE(dtmQuistavell()->tblFormasRecebimento.Filtered());
    EXPECT_EQ(venda.FieldByName("ID_PRAZORECEBIMENTO").AsInteger(), 4);
    EXPECT_EQ(venda.FieldByName("ID_CONTA_CREDITO").AsInteger(), 601);

    // The button makes the two instalments of term 4.
    janela.btnRecebimentos->click();
    ASSERT_EQ(ovani().tblVendasRecebimentos.RecordCount(), 2);
    auto *apagar = janela.findChild<QPushButton *>(u"btnApagarRecebimento"_s);
    ASSERT_NE(apagar, nullptr);
    // Answering No keeps both instalments, and Yes deletes the current one.
    dialogs->Answer(DialogService::No);
    apagar->click();
    EXPECT_EQ(dialogs->lastText(), u"Deseja apagar este registro?"_s);
    EXPECT_EQ(ovani().tblVendasRecebimentos.RecordCount(), 2);
    dialogs->Answer(DialogService::Yes);
    apagar->click();
    EXPECT_EQ(ovani().tblVendasRecebimentos.RecordCount(), 1);
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

TEST_F(VendasJanelaTeste, TheItemsAreShownInTheOrderTheSettingsChoose)
{
    // Product 12 has code 05 and is named ZARCAO, to set against product 10, PARAFUSO.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
             "TP_SITUACAO) VALUES (12, '05', 'ZARCAO', 3, 'UN', 'A')");
    const struct {
        const char *ordem;
        QString primeiro;
    } casos[] = {{"I", u"10"_s}, {"C", u"05"_s}, {"D", u"10"_s}};
    for (const auto &caso : casos) {
        // Each case sets the order before its own window is built, then cancels and closes the
        // window.
        configurar(u"TP_ORDEM_PRODUTOS = '%1'"_s.arg(QString::fromLatin1(caso.ordem)));
        TmovVendas janela;
        ShowActive(janela);
        novaVenda(janela);
        lancar(janela, u"10"_s, u"1"_s);
        lancar(janela, u"05"_s, u"1"_s);
        Query &itens = ovani().tblVendasProdutos;
        itens.First();
        EXPECT_EQ(itens.FieldByName("CD_PRODUTO").AsString(), caso.primeiro) << caso.ordem;
        dialogs->Answer(DialogService::Yes);
        janela.btnCancelar->click();
        janela.close();
    }
    // Once every window is closed, no sort is left on the shared items table.
    EXPECT_TRUE(ovani().tblVendasProdutos.SortField().isEmpty()) << "the window gives the items back unsorted";
}


// A product typed in the grid: by code or by description, each editor
// listing the active products in its order; the item takes the product's
// price, unit and figures, and a product changed loses the components of
// the one before.
TEST_F(VendasJanelaTeste, AProductIsTypedInTheGridByCodeOrDescription)
{
    // Product 12 (09, ARRUELA, 3, unit PC) is active, and product 13 is inactive.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
             "TP_SITUACAO) VALUES (12, '09', 'ARRUELA', 3, 'PC', 'A')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TP_SITUACAO) "
             "VALUES (13, '08', 'ANTIGO', 1, 'I')");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    Query &itens = ovani().tblVendasProdutos;
    // The code editor's lookup list is the dataset checked for the active products and their
    // order.
    Dataset &produtos = *janela.edtProdutoCodigo->LookupDataSet();

    janela.grdProdutos->setFocus();
    PressKey(Qt::Key_Insert);
    ASSERT_EQ(itens.State(), DatasetState::Insert);
    // The helper returns the editor it typed into. After Enter the grid moves on to the
    // description column.
    QWidget *editor = digitarNaCelula(janela, u"CD_PRODUTO"_s, u"11"_s);
    EXPECT_EQ(editor, janela.edtProdutoCodigo);
    EXPECT_EQ(janela.grdProdutos->SelectedField(), u"TX_PRODUTO"_s) << "Enter moves on";
    EXPECT_EQ(itens.FieldByName("ID_PRODUTO").AsInteger(), 11);
    EXPECT_EQ(itens.FieldByName("CD_PRODUTO").AsString(), u"11"_s);
    EXPECT_EQ(itens.FieldByName("TX_PRODUTO").AsString(), u"PORCA"_s);
    EXPECT_EQ(itens.FieldByName("TX_UNIDADE").AsString(), u"UN"_s);
    // Product 11 gives a price of 2 and a quantity of 1, so the header total is 2.
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 2);
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 2);
    // Products 10, 11 and 12 are listed, while 13 is inactive. Ordered by code, 09 comes before 10
    // and 11.
    EXPECT_EQ(produtos.RecordCount(), 3) << "the active products only";
    produtos.First();
    EXPECT_EQ(produtos.FieldByName("CD_PRODUTO").AsString(), u"09"_s) << "by code";

    // The description editor: another product; ordered by description.
    itens.Post();
    // The helper inserts one component row, product 10 with a quantity of 2, on the current item
    // and refreshes the table.
    const auto umComponente = [this, &itens](int id) {
        executar(u"INSERT INTO OVN_VENDAS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_ITEM, "
                 "NR_QUANTIDADE) VALUES (%1, %2, 10, 1, 2)"_s.arg(id).arg(itens.FieldByName("ID_ITEM").AsInteger()));
        ovani().tblVendasComponentes.Refresh();
        ASSERT_EQ(ovani().tblVendasComponentes.RecordCount(), 1);
    };
    umComponente(900);
    editor = digitarNaCelula(janela, u"TX_PRODUTO"_s, u"ARRUELA"_s);
    EXPECT_EQ(editor, janela.edtProdutoDescricao);
    produtos.First();
    EXPECT_EQ(produtos.FieldByName("TX_DESCRICAO").AsString(), u"ARRUELA"_s) << "by description";
    EXPECT_EQ(itens.FieldByName("ID_PRODUTO").AsInteger(), 12);
    EXPECT_EQ(itens.FieldByName("TX_UNIDADE").AsString(), u"PC"_s);
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 3);

    // Leaving with the same product keeps what was typed on the line.
    itens.FieldByName("VL_UNITARIO").SetAsFloat(2.75);
    digitarNaCelula(janela, u"CD_PRODUTO"_s, u"09"_s);
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 2.75);
    // A code that is not a product's beeps and goes back to the item's.
    const int bipes = dialogs->beeps();
    // Code 777 is not a product's: one beep, and the item keeps product 12 with its typed price.
    digitarNaCelula(janela, u"CD_PRODUTO"_s, u"777"_s);
    EXPECT_EQ(dialogs->beeps(), bipes + 1);
    EXPECT_EQ(itens.FieldByName("ID_PRODUTO").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 2.75);

    // The former product's components go with the item's post.
    EXPECT_EQ(contar(u"OVN_VENDAS_COMPONENTES"_s), 1) << "kept while the item is being typed";
    itens.Post();
    EXPECT_EQ(contar(u"OVN_VENDAS_COMPONENTES"_s), 0);
    EXPECT_TRUE(ovani().tblVendasComponentes.IsEmpty());
    janela.btnConfirmar->click();
    ASSERT_FALSE(EmEdicao(ovani().tblVendas));

    // Another product typed and dropped by "Cancelar": the item keeps its
    // product and components, and nothing is left pending.
    janela.btnModificar->click();
    umComponente(901);
    janela.grdProdutos->setFocus();
    janela.grdProdutos->SetSelectedField(u"CD_PRODUTO"_s);
    // F2 opens the cell's editor, so the text is typed into it without leaving the cell.
    QTest::keyClick(janela.grdProdutos, Qt::Key_F2);
    TypeText(janela.grdProdutos->ActiveEditor(), u"11"_s);
    dialogs->Answer(DialogService::Yes);
    QTest::mouseClick(janela.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(EmEdicao(itens));
    EXPECT_EQ(janela.grdProdutos->ActiveEditor(), nullptr);
    // After the cancel, the item is still product 12, and the component made before remains.
    EXPECT_EQ(valores(u"SELECT ID_PRODUTO FROM OVN_VENDAS_PRODUTOS"_s), QStringList{u"12"_s});
    EXPECT_EQ(contar(u"OVN_VENDAS_COMPONENTES"_s), 1);
    janela.close();
}

// In representation mode the product editors list only the manufacturer's
// products sold by the shop.
TEST_F(VendasJanelaTeste, InRepresentationModeTheEditorsListTheManufacturersProducts)
{
    executar("INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME) VALUES (3, 'ACME')");
    // Only product 11 is both from manufacturer 3 and sold by the shop ('S').
    executar("UPDATE OVN_PRODUTOS SET ID_FABRICANTE = 3, TP_VENDAS = 'S' WHERE ID_PRODUTO = 11");
    executar("UPDATE OVN_PRODUTOS SET ID_FABRICANTE = 3, TP_VENDAS = 'N' WHERE ID_PRODUTO = 10");
    configurar("TP_APLICACAO = 'R'");
    TmovVendas janela;
    // The manufacturer is set before the window is shown, in representation mode.
    janela.IdFabricante = 3;
    ShowActive(janela);
    novaVenda(janela);
    janela.grdProdutos->setFocus();
    PressKey(Qt::Key_Insert);
    digitarNaCelula(janela, u"CD_PRODUTO"_s, u"11"_s);
    EXPECT_EQ(ovani().tblVendasProdutos.FieldByName("ID_PRODUTO").AsInteger(), 11);
    Dataset &produtos = *janela.edtProdutoCodigo->LookupDataSet();
    // The code editor's list holds product 11 alone.
    EXPECT_EQ(produtos.RecordCount(), 1);
    EXPECT_EQ(produtos.FieldByName("ID_PRODUTO").AsInteger(), 11);
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// The unit cell offers the product's units; the one chosen prices the item.
TEST_F(VendasJanelaTeste, TheUnitCellOffersTheProductsUnitsAndPricesTheChosenOne)
{
    // The pack CX holds 12. The purchase unit FD has a factor of 0 with '/'.
    executar("UPDATE OVN_PRODUTOS SET TX_UNIDADE_EMBALAGEM = 'CX', NR_QUANTIDADE_EMBALAGEM = 12, "
             "TX_UNIDADE_COMPRA = 'FD', NR_FATOR_COMPRA = 0, TP_FATOR_COMPRA = '/' WHERE ID_PRODUTO = 10");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"2"_s);
    Query &itens = ovani().tblVendasProdutos;
    // CX costs 12 × 10 = 120, and a quantity of 2 makes 240. FD at factor 0 and UN both cost 10,
    // and a quantity of 2 makes 20.
    for (const auto &[unidade, preco, total] : {std::tuple{"CX", 120.0, 240.0}, std::tuple{"FD", 10.0, 20.0},
                                                std::tuple{"UN", 10.0, 20.0}}) {
        SCOPED_TRACE(unidade);
        QWidget *editor = digitarNaCelula(janela, u"TX_UNIDADE"_s, QString::fromLatin1(unidade));
        ASSERT_EQ(editor, janela.edtUnidade);
        // The three units are listed with CX second.
        EXPECT_EQ(janela.edtUnidade->count(), 3);
        EXPECT_EQ(janela.edtUnidade->itemText(1), u"CX"_s);
        EXPECT_EQ(itens.FieldByName("TX_UNIDADE").AsString(), QString::fromLatin1(unidade));
        EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), preco);
        EXPECT_DOUBLE_EQ(itens.FieldByName("VL_TOTAL").AsFloat(), total) << "the item is calculated again";
    }
    // Passing through the cell with the same unit keeps a price typed.
    itens.FieldByName("VL_UNITARIO").SetAsFloat(9);
    digitarNaCelula(janela, u"TX_UNIDADE"_s, u"UN"_s);
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_UNITARIO").AsFloat(), 9);
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// An item billed from an order line of 10: raised to 12 it is refused and
// the focus stays in the cell; lowered to 6 the line splits into 6 billed
// and 4 pending.
TEST_F(VendasJanelaTeste, TheQuantityOfAnItemFromAnOrderCannotPassTheOrderLine)
{
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE) VALUES (5, '00005', 'A', 30)");
    executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
             "VL_UNITARIO, PR_DESCONTO, VL_TOTAL) VALUES (51, 5, 10, 'UN', 10, 10, 0, 100)");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    // FaturarPedidoVenda bills order 5 into the sale being made, one line billed.
    ASSERT_EQ(FaturarPedidoVenda(5).faturadas, 1);
    Query &itens = ovani().tblVendasProdutos;
    // The lines are ordered with the billed one first, since a pending line's ID_VENDA counts as
    // 0.
    const auto linhas = [this] {
        return valores(u"SELECT CAST(NR_QUANTIDADE AS INTEGER) || '/' || VL_TOTAL || '/' || "
                       "IIF(COALESCE(ID_VENDA, 0) = 0, 'pendente', 'faturada') FROM OVN_PEDIDOS_PRODUTOS "
                       "ORDER BY COALESCE(ID_VENDA, 0) DESC"_s);
    };

    dialogs->Answer(DialogService::Ok);
    // 12 is more than the order line's 10, so it is refused and the order line is not touched.
    digitarNaCelula(janela, u"NR_QUANTIDADE"_s, u"12"_s);
    EXPECT_EQ(dialogs->lastText(), u"A QUANTIDADE DESTE ÍTEM NÃO PODE SER MAIOR QUE A QUANTIDADE DO PEDIDO: 10"
                                   "\n\nVOCÊ DEVE CRIAR UM ITEM ADICIONAL"_s);
    EXPECT_EQ(janela.grdProdutos->SelectedField(), u"NR_QUANTIDADE"_s) << "the focus stays in the cell";
    EXPECT_EQ(linhas(), QStringList{u"10/100.0000/faturada"_s});

    // 6 is accepted and the grid moves to the price. The line splits into 6 × 10 = 60 billed and 4
    // × 10 = 40 pending.
    digitarNaCelula(janela, u"NR_QUANTIDADE"_s, u"6"_s);
    EXPECT_EQ(janela.grdProdutos->SelectedField(), u"VL_UNITARIO"_s);
    EXPECT_EQ(linhas(), (QStringList{u"6/60.0000/faturada"_s, u"4/40.0000/pendente"_s}));
    // With a line still pending, the order's status becomes 'P'.
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_PEDIDOS"_s), QStringList{u"P"_s});
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_TOTAL").AsFloat(), 60);
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// The item's CSOSN box: a change gives the item the ICMS rate of the
// client's state when the rules ask for it.
TEST_F(VendasJanelaTeste, ChangingTheItemsCsosnGivesItTheRateOfTheClientsState)
{
    executar("INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS) VALUES (1, 'SP', 18)");
    configurar("PR_ICMS_VENDA = 17");
    TmovVendas janela;
    ShowActive(janela);
    // The CSOSN box lists 10 codes, the last being 900.
    EXPECT_EQ(janela.cmbCSOSN->count(), 10);
    EXPECT_EQ(janela.cmbCSOSN->itemText(9), u"900"_s);
    novaVenda(janela);
    lancar(janela, u"10"_s, u"1"_s);
    Query &itens = ovani().tblVendasProdutos;
    struct Caso {
        const char *nome, *crt, *icmsVenda, *estado;
        bool complementar;
        double esperado;
    };
    // A state with no rate (MG) falls back to the settings' 17. A typed 5 stays when ICMS on sale
    // is 'N' in regime 1 or when the note is complementary.
    const Caso casos[] = {
        {"regime 1, ICMS charged on sale: the state's rate", "1", "S", "SP", false, 18},
        {"regime 1, ICMS not charged on sale: unchanged", "1", "N", "SP", false, 5},
        {"regime 3, a state without a rate: the settings' rate", "3", "N", "MG", false, 17},
        {"a complementary note: unchanged", "3", "N", "SP", true, 5},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        configurar(u"TP_NFE_CRT = '%1'"_s.arg(QString::fromLatin1(caso.crt)));
        executar(u"UPDATE OVN_PRODUTOS SET TP_ICMS_VENDA = '%1' WHERE ID_PRODUTO = 10"_s.arg(
            QString::fromLatin1(caso.icmsVenda)));
        executar(u"UPDATE QSV_CLIENTES SET TX_ESTADO = '%1' WHERE ID_CLIENTE = 30"_s.arg(
            QString::fromLatin1(caso.estado)));
        // setChecked does not emit clicked, so the complementary state is set without the click
        // handling that resets the rate.
        janela.chkComplementar->setChecked(caso.complementar);
        itens.Edit();
        itens.FieldByName("PR_ICMS").SetAsFloat(5);
        const int indice = janela.cmbCSOSN->findText(u"102"_s);
        janela.cmbCSOSN->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // CSOSN handling.
        Q_EMIT janela.cmbCSOSN->activated(indice);
        EXPECT_EQ(itens.FieldByName("CD_CSOSN").AsString(), u"102"_s);
        EXPECT_DOUBLE_EQ(itens.FieldByName("PR_ICMS").AsFloat(), caso.esperado);
        itens.Post();
    }
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// A product read by code never moves the products list: its item still takes
// that product's own tax codes, not those of the list's current row.
TEST_F(VendasJanelaTeste, TheQuickEntryGivesTheItemItsOwnProductsTaxCodes)
{
    executar("UPDATE OVN_PRODUTOS SET CD_CSOSN = '102', CD_CST = '000', CD_SITUACAO_TRIBUTARIA = '000' "
             "WHERE ID_PRODUTO = 10");
    executar("UPDATE OVN_PRODUTOS SET CD_CSOSN = '500', CD_CST = '260', CD_SITUACAO_TRIBUTARIA = '260' "
             "WHERE ID_PRODUTO = 11");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    ovani().tblProdutos.Refresh();
    // The products list is moved to product 10 before product 11 is read, so codes taken from the
    // list's current row would show up.
    ASSERT_TRUE(ovani().tblProdutos.Locate("ID_PRODUTO", 10));
    // 3 + 2 gives a single line of 5 units at 2, so the total is 10.
    lancar(janela, u"11"_s, u"3"_s);
    lancar(janela, u"11"_s, u"2"_s);
    Query &itens = ovani().tblVendasProdutos;
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 5);
    // 500 and 260 are product 11's codes, and the origin 2 is the leading digit of its 260.
    // Product 10's codes start with 0.
    EXPECT_EQ(itens.FieldByName("CD_CSOSN").AsString() + u'/' + itens.FieldByName("CD_CST").AsString() + u'/'
                  + itens.FieldByName("CD_ORIGEM").AsString(),
              u"500/260/2"_s);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 10);
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    janela.close();
}

// F10 in the client box asks for a client's code: a number is read with
// the five digits codes are kept with; an unknown code or a text says so
// and keeps the sale's client; an empty or cancelled answer changes nothing.
// "Número do Controle" finds a listed sale by its client's order number.
TEST_F(VendasJanelaTeste, F10TakesAClientByCodeAndTheControlNumberFindsAListedSale)
{
    // Client 31 has code 00007. Client 30, the sale's default client, has code 00012, as the case
    // below shows.
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_SITUACAO) "
             "VALUES (31, '00007', 'BETO', 501, 'A')");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    const struct {
        std::optional<QString> resposta;
        int cliente;
        bool recusado;
    } casos[] = {{u"7"_s, 31, false},     {u"00012"_s, 30, false}, {u"99"_s, 30, true},
                 {u"BETO"_s, 30, true},  {u" "_s, 30, false},     {std::nullopt, 30, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resposta.value_or(u"(cancelled)"_s).toStdString());
        const size_t mostrados = dialogs->shown().size();
        // The input answer is queued for F10's prompt. A refused case also queues the Ok that
        // closes its message.
        dialogs->AnswerInput(caso.resposta);
        if (caso.recusado)
            dialogs->Answer(DialogService::Ok);
        QTest::keyClick(janela.edtCliente, Qt::Key_F10);
        EXPECT_EQ(ovani().tblVendas.FieldByName("ID_CLIENTE").AsInteger(), caso.cliente);
        // Each F10 shows the prompt, and a refusal adds one message, so the count grows by 1 or by
        // 2.
        EXPECT_EQ(dialogs->shown().size(), mostrados + (caso.recusado ? 2 : 1));
        if (caso.recusado)
            EXPECT_EQ(dialogs->lastText(), u"Código Inexistente"_s);
    }

    // The first sale is saved with the client's order number PC-77.
    ovani().tblVendas.FieldByName("CD_PEDIDO_CLIENTE").SetAsString(u"PC-77"_s);
    lancar(janela, u"10"_s, u"1"_s);
    janela.btnConfirmar->click();
    ASSERT_FALSE(EmEdicao(ovani().tblVendas));
    novaVenda(janela);
    lancar(janela, u"11"_s, u"1"_s);
    janela.btnConfirmar->click();
    janela.btnFiltrar->click();
    ASSERT_EQ(ovani().tblVendas.RecordCount(), 2);
    ovani().tblVendas.Last();
    QAction *controle = janela.findChild<QAction *>(u"mnuNumeroControle"_s);
    // The last sale is current, and the control number moves to 00001, the sale that holds PC-77.
    dialogs->AnswerInput(u"PC-77"_s);
    controle->trigger();
    EXPECT_EQ(ovani().tblVendas.FieldByName("CD_VENDA").AsString(), u"00001"_s);
    ovani().tblVendas.Last();
    // An unknown number shows a message and leaves 00002 current.
    dialogs->AnswerInput(u"PC-00"_s).Answer(DialogService::Ok);
    controle->trigger();
    EXPECT_EQ(dialogs->lastText(), u"Venda não encontrada."_s);
    EXPECT_EQ(ovani().tblVendas.FieldByName("CD_VENDA").AsString(), u"00002"_s);
    janela.close();
}

TEST_F(VendasJanelaTeste, ABlockedClientRefusedItsReleaseByTheWindowsPromptStaysOnTheSale)
{
    // Group 10 has the right set to "S" and group 20 set to "N". GERENTE belongs to group 10.
    Connection &c = database().connection();
    InserirGrupo(c, 10, u"GERENTES"_s);
    InserirGrupo(c, 20, u"CAIXAS"_s);
    DefinirDireito(c, 10, u"GPO.16.93.98"_s, u"S"_s);
    DefinirDireito(c, 20, u"GPO.16.93.98"_s, u"N"_s);
    DefinirDireito(c, 20, u"IMS.26.57.52"_s, u"N"_s);
    InserirUsuario(c, {101, u"GERENTE"_s, u"Chefe"_s, 10, u"ANA GERENTE"_s});
    sistema().tblGrupos.Refresh();
    sistema().tblAcessos.Refresh();
    sistema().tblUsuarios.Refresh();
    // The window's user is in group 20, which lacks the right, so the window asks for another
    // user's password.
    sistema().IdGrupo = 20;
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_SITUACAO) "
             "VALUES (31, '00031', 'BLOQUEADO LTDA', 501, 'B')");

    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);
    // The window's own prompt, given up: the sale keeps the client and the
    // focus goes back to its box. (The release itself is the orders
    // window's test and the data module's.)
    {
        RespostasModais respostas({RespostaSenha(u"GERENTE"_s, u"Chefe"_s, true)});
        dialogs->Answer(DialogService::Ok);
        // Client 31 is blocked ('B'). Setting it and leaving the client box runs the check.
        ovani().tblVendas.FieldByName("ID_CLIENTE").SetAsInteger(31);
        // Focus into the client box and then out of it fires the exit that raises the password
        // prompt.
        janela.edtCliente->setFocus();
        janela.edtVendedor->setFocus();
        EXPECT_TRUE(respostas.todasUsadas());
        EXPECT_EQ(dialogs->lastText(), u"NÃO FOI AUTORIZADO A EMISSÃO DE PEDIDOS PARA ESSE CLIENTE"_s);
        EXPECT_EQ(ovani().tblVendas.FieldByName("ID_CLIENTE").AsInteger(), 31);
        EXPECT_EQ(janela.focusWidget(), janela.edtCliente);
    }
    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
}

// The items grid's columns by the kind of business and the tax regime: the
// representatives' complement and the lumber yard's addition, each with a
// total typed in; the others with their taxes and last the code the regime
// uses, the marble works' and marine supplies' CSOSN whatever the regime.
TEST_F(VendasJanelaTeste, TheItemsGridShowsTheColumnsOfTheKindOfBusinessAndTheTaxRegime)
{
    // The nine columns every commercial layout starts with.
    const QStringList comercial{u"Código"_s,       u"Descrição"_s,   u"Un."_s,    u"Quant."_s, u"Vlr Unitário"_s,
                                u"Desc %"_s,       u"Valor Total"_s, u"ICMS %"_s, u"IPI %"_s};
    const struct Caso {
        const char *configuracao;
        QStringList titulos;
        int larguraUltima;
        // larguraUltima is the width of the last column. totalDigitado marks the layouts where
        // VL_TOTAL can be typed.
        bool totalDigitado;
    } casos[] = {
        {"TP_APLICACAO = 'C', TP_NFE_CRT = NULL", comercial, 5, false},
        {"TP_APLICACAO = 'C', TP_NFE_CRT = '1'", comercial + QStringList{u"CSOSN"_s}, 6, false},
        {"TP_APLICACAO = NULL, TP_NFE_CRT = '2'", comercial + QStringList{u"CSOSN"_s}, 6, false},
        {"TP_APLICACAO = 'C', TP_NFE_CRT = '3'", comercial + QStringList{u"CST"_s}, 6, false},
        {"TP_APLICACAO = 'P', TP_NFE_CRT = '3'", comercial + QStringList{u"CSOSN"_s}, 7, false},
        {"TP_APLICACAO = 'S', TP_NFE_CRT = NULL", comercial + QStringList{u"CSOSN"_s}, 7, false},
        {"TP_APLICACAO = 'R', TP_NFE_CRT = '3'",
         {u"Código"_s, u"Descrição"_s, u"Complemento"_s, u"Un."_s, u"Quant."_s, u"Vlr Unitário"_s, u"Desc %"_s,
          u"Valor Total"_s},
         12, true},
        {"TP_APLICACAO = 'M', TP_NFE_CRT = '1'",
         {u"Código"_s, u"Descrição"_s, u"Un."_s, u"Quant."_s, u"Vlr Unitário"_s, u"Desc %"_s, u"Adic %"_s,
          u"Valor Total"_s},
         12, true},
    };
    // Each configuration builds its own window, because the columns are laid out when the window
    // is built.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.configuracao);
        configurar(QString::fromLatin1(caso.configuracao));
        TmovVendas janela;
        ShowActive(janela);
        QStringList titulos;
        for (const DBGrid::Column &coluna : janela.grdProdutos->Columns()) {
            titulos << coluna.title;
            // VL_TOTAL is the only read-only column, and only where the total is not typed.
            EXPECT_EQ(coluna.readOnly, coluna.field == u"VL_TOTAL" && !caso.totalDigitado) << coluna.field.toStdString();
        }
        EXPECT_EQ(titulos, caso.titulos);
        EXPECT_EQ(janela.grdProdutos->Columns().back().width, caso.larguraUltima);
        // The window must fit a 1366 × 768 screen in every layout.
        EXPECT_LE(janela.width(), 1366);
        EXPECT_LE(janela.height(), 768);
        janela.close();
    }
}
