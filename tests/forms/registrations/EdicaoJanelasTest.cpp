/*
 * Drives several registration windows through the shared fixture to check how editing behaves:
 * rows nobody typed in are not saved, and a detail edit follows the master's Cancel or Confirm. It
 * also covers how the first detail row starts, entry into a masked field, the focus after
 * "Adicionar", ICMS validation and the series check column. Most tests loop over a table of cases,
 * gestures, paths or windows, each marked with SCOPED_TRACE so a failure names its case. Each case
 * ends by cancelling or confirming so the next starts from Browse. Dialog answers are queued with
 * dialogs->Answer before the click that raises the dialog.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "core/umstCadastro.h"
#include "core/umstLista.h"
#include "forms/registrations/ucadAliquotas.h"
#include "forms/registrations/ucadAliquotasIcms.h"
#include "forms/registrations/ucadRotas.h"
#include "forms/registrations/ucadSeriesVendas.h"
#include "forms/registrations/ucadTransportadoras.h"
#include "forms/registrations/ucadUnidades.h"
#include "forms/registrations/ucadVendedores.h"
#include "platform/base/Exception.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

// How a clerk edits in the registration windows: rows nobody typed in, detail
// edits left pending, the first detail row, masked fields and the focus
// after "Adicionar".
class EdicaoJanelasTest : public JanelasCadastroTest {
protected:
    // Focus goes to the control first so the key reaches it rather than whichever widget last held
    // focus.
    static void pressionar(QWidget *controle, Qt::Key tecla)
    {
        controle->setFocus();
        PressKey(tecla);
    }
};

TEST_F(EdicaoJanelasTest, ARowNobodyTypedInIsNeverSaved)
{
    // A unit typed, Enter past its last cell: the empty row the grid starts
    // is dropped by "Confirmar".
    auto &unidades = abrir<TcadUnidades>();
    clicar(u"btnNovo"_s);
    digitarNaCelula(unidades.grdLista, 0, u"TX_UNIDADE"_s, u"CX"_s);
    // The two Returns carry the cursor past the grid's last cell, which appends a new, empty row.
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dtmOvani()->tblUnidades.State(), DatasetState::Insert) << "a new row started";
    clicar(u"btnConfirmar"_s);
    // COALESCE with '<vazio>' would show a saved empty unit as its own value, so a single "CX"
    // proves the appended row was dropped.
    EXPECT_EQ(valores(u"SELECT COALESCE(TX_UNIDADE, '<vazio>') FROM OVN_UNIDADES"_s), QStringList{u"CX"_s});
    EXPECT_TRUE(fecharJanela());

    // "Adicionar" then "Confirmar" at once: nothing.
    abrir<TcadRotas>();
    clicar(u"btnNovo"_s);
    clicar(u"btnConfirmar"_s);
    // contar counts the table's rows; zero means the untouched new route was not posted.
    EXPECT_EQ(contar(u"OVN_ROTAS"_s), 0);
    EXPECT_EQ(dtmOvani()->tblRotas.State(), DatasetState::Browse);
    EXPECT_TRUE(fecharJanela());

    // The same in a detail grid with its own navigator.
    auto &aliquotas = abrir<TcadAliquotas>();
    clicar(u"btnNovo"_s);
    digitar(aliquotas.edtDescricao, u"Revenda Sul"_s);
    clicar(u"btnNovaAliquota"_s);
    digitarNaCelula(aliquotas.grdAliquotas, 0, u"CD_CFOP"_s, u"5102"_s);
    // One Return per column walks past the detail grid's last column, appending an empty detail
    // row as in the unit case.
    for (int coluna = 0; coluna < int(aliquotas.grdAliquotas->Columns().size()); ++coluna)
        PressKey(Qt::Key_Return);
    EXPECT_EQ(dtmOvani()->tblAliquotasCFOP.State(), DatasetState::Insert) << "a new detail row started";
    // The detail's own confirm button comes before the record's, as the detail grid has a separate
    // navigator.
    clicar(u"btnConfirmarAliquota"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT COALESCE(CD_CFOP, '<vazio>') FROM OVN_ALIQUOTAS_CFOP"_s), QStringList{u"5102"_s});
}

// A detail cell typed during "Modificar" and left with Enter: "Cancelar" ->
// "Sim" drops it for good; "Confirmar" writes it with the record.
TEST_F(EdicaoJanelasTest, ADetailEditIsCancelledWithTheRecordOrPostedWithIt)
{
    executar(u"INSERT INTO OVN_ALIQUOTAS (ID_ALIQUOTA, TX_DESCRICAO) VALUES (1, 'Revenda Sul')"_s);
    executar(u"INSERT INTO OVN_ALIQUOTAS_CFOP (ID_ITEM, ID_ALIQUOTA, CD_CFOP) VALUES (1, 1, '5102')"_s);
    auto &aliquotas = abrir<TcadAliquotas>();
    // Kept to watch the detail's state across both the cancelled and the confirmed edit.
    Dataset &detalhe = dtmOvani()->tblAliquotasCFOP;

    clicar(u"btnModificar"_s);
    digitarNaCelula(aliquotas.grdAliquotas, 0, u"CD_CFOP"_s, u"6102"_s);
    PressKey(Qt::Key_Return);
    ASSERT_EQ(detalhe.State(), DatasetState::Edit) << "the cell's row is pending";
    // Yes answers the question Cancelar raises about discarding the changes.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
    EXPECT_EQ(detalhe.State(), DatasetState::Browse);
    // After the cancel the grid shows the stored value again, not the typed "6102".
    EXPECT_EQ(celula(aliquotas.grdAliquotas, 0, u"CD_CFOP"_s), u"5102"_s);
    // Nothing later writes it: a move, a refresh, closing.
    clicar(u"btnAtualizar"_s);
    EXPECT_TRUE(fecharJanela());
    EXPECT_EQ(valores(u"SELECT CD_CFOP FROM OVN_ALIQUOTAS_CFOP"_s), QStringList{u"5102"_s});

    auto &denovo = abrir<TcadAliquotas>();
    clicar(u"btnModificar"_s);
    digitarNaCelula(denovo.grdAliquotas, 0, u"CD_CFOP"_s, u"6102"_s);
    PressKey(Qt::Key_Return);
    // Confirm is clicked with the detail still in Edit, so it must post the detail together with
    // the master; both end in Browse.
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(detalhe.State(), DatasetState::Browse);
    EXPECT_EQ(dtmOvani()->tblAliquotas.State(), DatasetState::Browse);
    EXPECT_EQ(valores(u"SELECT CD_CFOP FROM OVN_ALIQUOTAS_CFOP"_s), QStringList{u"6102"_s});
}

// The sellers' manufacturers and points of sale have no buttons: their first
// row (and the next) starts from the keyboard or with a double click, while
// the group is enabled.
TEST_F(EdicaoJanelasTest, TheFirstDetailRowStartsFromTheKeyboardAndTheMouse)
{
    executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME, TP_SITUACAO) VALUES (1, 'Acme', 'A')"_s);
    auto &vendedores = abrir<TcadVendedores>();
    Dataset &fabricantes = dtmOvani()->tblVendedoresFabricantes;
    clicar(u"btnNovo"_s);
    digitar(vendedores.edtNome, u"Marcos"_s);
    DBGrid *grade = vendedores.grdFabricantes;
    struct Gesto {
        const char *nome;
        std::function<void()> fazer;
    };
    // Each gesture must start the first row from an empty detail; the loop undoes every row before
    // the next gesture.
    const Gesto gestos[] = {
        {"Insert", [&] { pressionar(grade, Qt::Key_Insert); }},
        {"Down", [&] { pressionar(grade, Qt::Key_Down); }},
        {"Enter", [&] { pressionar(grade, Qt::Key_Return); }},
        {"typing", [&] { grade->setFocus(); TypeText(grade, u"A"_s); }},
        {"a double click below the rows",
         [&] { QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, QPoint(20, grade->viewport()->height() - 4)); }},
    };
    for (const Gesto &gesto : gestos) {
        SCOPED_TRACE(gesto.nome);
        EXPECT_EQ(fabricantes.RecordCount(), 0);
        gesto.fazer();
        EXPECT_EQ(fabricantes.State(), DatasetState::Insert);
        EXPECT_EQ(fabricantes.RecordCount(), 1);
        // Starting a detail row first posts the new seller, which leaves the master in Edit rather
        // than Insert.
        EXPECT_EQ(dtmOvani()->tblVendedores.State(), DatasetState::Edit) << "the seller posted first";
        // A gesture may open a cell editor; Esc closes it before Cancel, so no editor stays open
        // on the cancelled row.
        if (QWidget *editor = grade->ActiveEditor())
            pressionar(editor, Qt::Key_Escape);
        // Cancel empties the detail again so the next gesture's zero-row check holds.
        fabricantes.Cancel();
    }

    // A row chosen and the next one started with Down.
    pressionar(grade, Qt::Key_Insert);
    // Setting the manufacturer makes this row filled, so Down posts it and appends a second row;
    // Confirm then drops that one, as nobody typed in it.
    fabricantes.FieldByName(u"ID_FABRICANTE"_s).SetAsInteger(1);
    pressionar(grade, Qt::Key_Down);
    EXPECT_EQ(fabricantes.RecordCount(), 2);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT ID_FABRICANTE FROM OVN_VENDEDORES_FABRICANTES"_s), QStringList{u"1"_s});

    // The points of sale only with "Vendedor Específico por PDV".
    clicar(u"btnModificar"_s);
    // The points-of-sale grid stays disabled until the PDV check box is ticked.
    EXPECT_FALSE(vendedores.grdPontosVenda->isEnabled());
    vendedores.chkPDV->click();
    ASSERT_TRUE(vendedores.grdPontosVenda->isEnabled());
    pressionar(vendedores.grdPontosVenda, Qt::Key_Insert);
    EXPECT_EQ(dtmOvani()->tblVendedoresPDV.State(), DatasetState::Insert);
    // Yes answers the discard question Cancelar raises for the pending row.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

// A masked field takes typing from its first empty position however it was
// reached.
TEST_F(EdicaoJanelasTest, AMaskedFieldTakesTypingHoweverItIsReached)
{
    auto &transportadoras = abrir<TcadTransportadoras>();
    struct Caminho {
        const char *nome;
        std::function<void()> chegar;
    };
    const Caminho caminhos[] = {
        {"Enter from Tipo", [&] { pressionar(transportadoras.cmbTipo, Qt::Key_Return); }},
        {"Tab from Tipo", [&] { pressionar(transportadoras.cmbTipo, Qt::Key_Tab); }},
        {"a click past the text",
         [&] {
             QLineEdit *campo = transportadoras.edtDocumento;
             // A click 4 pixels from the right edge lands past the text, yet typing must still
             // start at the first empty position.
             QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
         }},
        {"a click on its first blank",
         [&] {
             QLineEdit *campo = transportadoras.edtDocumento;
             // A click 3 pixels from the left edge lands on the first blank position.
             QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(3, campo->height() / 2));
         }},
    };
    for (const Caminho &caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        clicar(u"btnNovo"_s);
        digitar(transportadoras.edtNome, u"Rápido Sul"_s);
        // Every path starts from the Tipo combo so that focus moves into the document field.
        transportadoras.cmbTipo->setFocus();
        caminho.chegar();
        // ASSERT ends the case if focus missed the document field, since the typing would go
        // elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), transportadoras.edtDocumento);
        TypeText(u"11222333000181"_s);
        // The mask adds the punctuation itself; the fourteen digits typed fill it exactly.
        EXPECT_EQ(transportadoras.edtDocumento->text(), u"11.222.333/0001-81"_s);
        // Yes answers Cancelar's discard question, returning to Browse for the next path.
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    }
}

// After "Adicionar" the first keys go into the new row.
TEST_F(EdicaoJanelasTest, AddingPutsTheFocusOnTheNewRowsFirstField)
{
    struct Caso {
        const char *janela;
        std::function<void()> abrirJanela;
        QString consulta;
    };
    const Caso casos[] = {
        {"record window", [this] { abrir<TcadTransportadoras>(); }, u"SELECT TX_NOME FROM OVN_TRANSPORTADORAS"_s},
        {"record window from its search page",
         [this] {
             auto &janela = abrir<TcadAliquotas>();
             // The window is left on TabSheet2 before "Adicionar", so this case checks focus when
             // starting from that page.
             janela.pcClientes->SetActivePage(janela.TabSheet2);
         },
         u"SELECT TX_DESCRICAO FROM OVN_ALIQUOTAS"_s},
        {"list window", [this] { abrir<TcadRotas>(); }, u"SELECT TX_DESCRICAO FROM OVN_ROTAS"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.janela);
        caso.abrirJanela();
        clicar(u"btnNovo"_s);
        // Focus must be inside this window and not on a button, e.g. "Adicionar" itself keeping
        // it, so the typed text lands in a field.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), janela.data());
        EXPECT_EQ(qobject_cast<QPushButton *>(QApplication::focusWidget()), nullptr);
        TypeText(u"Primeira"_s);
        clicar(u"btnConfirmar"_s);
        // The typed text is found in the column each case queries, the first field of its window.
        EXPECT_EQ(valores(caso.consulta), QStringList{u"Primeira"_s});
        // Each case closes its window, so the fixture's janela pointer refers to the next case's
        // window.
        EXPECT_TRUE(fecharJanela());
    }
}

// ICMS per state: a state out of the IBGE list, typed twice, or a rate out of
// 0-100 is refused with a message, the row kept in edit and nothing written.
TEST_F(EdicaoJanelasTest, TheIcmsRatesPerStateRefuseAWrongStateOrRate)
{
    // The existing SC row makes the first case a duplicate state.
    executar(u"INSERT INTO OVN_ICMS (ID_ICMS, TX_ESTADO, PR_ICMS, PR_FCP) VALUES (100, 'SC', 17, 0)"_s);
    abrir<TcadAliquotasIcms>();
    Dataset &icms = dtmOvani()->tblIcms;
    struct Caso {
        QString estado;
        double icmsPercentual;
        double fcp;
        QString mensagem;
    };
    const Caso casos[] = {
        {u"SC"_s, 12, 0, u"O estado SC já tem alíquota de ICMS cadastrada."_s},
        {u"XX"_s, 12, 0, u"Informe um estado válido (a sigla de uma das unidades da federação)."_s},
        {QString(), 12, 0, u"Informe um estado válido (a sigla de uma das unidades da federação)."_s},
        {u"PR"_s, 250, 0, u"A alíquota de ICMS deve estar entre 0 e 100 %."_s},
        {u"PR"_s, 12, -1, u"A alíquota de FCP deve estar entre 0 e 100 %."_s},
        {u"PR"_s, 12, 2, QString()},
    };
    for (const Caso &caso : casos) {
        // The trace joins the state and the ICMS rate; the case with no state shows only the rate
        // after a leading space.
        SCOPED_TRACE(caso.estado.toStdString() + " " + std::to_string(caso.icmsPercentual));
        clicar(u"btnNovo"_s);
        // Values go straight into the dataset fields, so only the checks run by Confirm are
        // exercised.
        icms.FieldByName(u"TX_ESTADO"_s).SetAsString(caso.estado);
        icms.FieldByName(u"PR_ICMS"_s).SetAsFloat(caso.icmsPercentual);
        icms.FieldByName(u"PR_FCP"_s).SetAsFloat(caso.fcp);
        // Ok is queued only for cases that expect a message; the valid case raises none.
        if (!caso.mensagem.isEmpty())
            dialogs->Answer(DialogService::Ok);
        clicar(u"btnConfirmar"_s);
        if (caso.mensagem.isEmpty()) {
            EXPECT_EQ(icms.State(), DatasetState::Browse);
            continue;
        }
        EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        // A refused post keeps the row in Insert; Cancel discards it before the next case.
        EXPECT_EQ(icms.State(), DatasetState::Insert);
        icms.Cancel();
    }
    // Only the valid PR case was written, next to the seeded SC row.
    EXPECT_EQ(valores(u"SELECT TX_ESTADO || '|' || PR_ICMS || '|' || PR_FCP FROM OVN_ICMS ORDER BY TX_ESTADO"_s),
              QStringList({u"PR|12.00|2.00"_s, u"SC|17.00|0.00"_s}));
}

// The series' NF-e flag is a check box storing "S" or "N": nothing typed.
TEST_F(EdicaoJanelasTest, TheSeriesNfeFlagIsACheckBox)
{
    auto &series = abrir<TcadSeriesVendas>();
    DBGrid *grade = series.grdLista;
    const int coluna = grade->ColumnOf(u"TP_NFE"_s);
    // TP_NFE must be shown as a check column, or the rest of the test is meaningless.
    ASSERT_TRUE(grade->IsCheckColumn(coluna));
    const QModelIndex celulaNfe = grade->model()->index(0, coluna);
    grade->setFocus();
    grade->setCurrentIndex(celulaNfe);
    // Typing "1" into the check cell must not change it; only Space toggles the value.
    TypeText(grade, u"1"_s);
    // Space ticks the box, stored as "S".
    PressKey(Qt::Key_Space);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT TP_NFE FROM OVN_SERIES"_s), QStringList{u"S"_s});
    grade->setFocus();
    grade->setCurrentIndex(celulaNfe);
    // A second Space unticks it, stored as "N".
    PressKey(Qt::Key_Space);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT TP_NFE FROM OVN_SERIES"_s), QStringList{u"N"_s});
}

} // namespace
