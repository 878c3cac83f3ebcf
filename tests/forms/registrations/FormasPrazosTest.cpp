/*
 * Covers the payment-form and payment-term windows on dtmQuistavell's datasets. SetUp seeds one
 * term (id 5, '30/60') and one form (id 1, rate 2.5, no interest), and formaGravada reads the
 * form's rate, interest flag and term back as text. The "Detalhes" editor is modal; each time a
 * modal window is shown, RespostasModais hands it to the next queued action, and noEditor checks
 * that the window is the details editor before acting on it. Other tests check which datasets
 * closing deactivates, the shared terms query being re-read, and a close being refused while a
 * term is pending.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "forms/registrations/ucadFormasRecebimento.h"
#include "forms/registrations/ucadFormasRecebimentoEditar.h"
#include "forms/registrations/ucadPrazosRecebimento.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/PageControl.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class FormasPrazosTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS, "
                 "TP_SITUACAO) VALUES (5, '30/60', 'P', 2, 'A')"_s);
        executar(u"INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, CD_FORMARECEBIMENTO, "
                 "TP_LIMITE, TP_SITUACAO, PR_ADMINISTRACAO, TP_JUROS) VALUES (1, 'Cartão', '03', 'S', 'A', 2.5, 'N')"_s);
    }

    // The details editor shown by "Detalhes", given to `acao`.
    static RespostasModais::Acao noEditor(std::function<void(TcadFormasRecebimentoEditar &)> acao)
    {
        // The lambda captures acao by copy, since it runs after noEditor has returned.
        return [acao](QWidget *janela) {
            auto *editor = qobject_cast<TcadFormasRecebimentoEditar *>(janela);
            // A failing ASSERT returns only from this lambda, so the action is skipped rather than
            // run on a null editor.
            ASSERT_NE(editor, nullptr);
            ativar(editor);
            acao(*editor);
        };
    }

    QString formaGravada()
    {
        // COALESCE gives 0 when no term is linked; e.g. after the third editor "2.50|S|5".
        // value(0) yields an empty string if the table has no row.
        return valores(u"SELECT PR_ADMINISTRACAO || '|' || TP_JUROS || '|' || COALESCE(ID_PRAZORECEBIMENTO, 0) "
                       "FROM QSV_FORMASRECEBIMENTO"_s)
            .value(0);
    }
};

TEST_F(FormasPrazosTest, TheListShowsTheNFeCodeAndTheLimitFlag)
{
    auto &lista = abrir<TcadFormasRecebimento>();
    // The grid shows the legend for the stored code, not the code itself.
    EXPECT_EQ(celula(lista.grdLista, 0, u"CD_FORMARECEBIMENTO"_s), u"Cartão de Crédito"_s);
    // The seeded TP_LIMITE 'S' must show as a ticked cell.
    EXPECT_TRUE(lista.grdLista->IsChecked(lista.grdLista->model()->index(0, lista.grdLista->ColumnOf(u"TP_LIMITE"_s))));
    // There must be exactly one legend per NF-e code.
    EXPECT_EQ(TcadFormasRecebimento::LegendasCodigoNFe().size(), TcadFormasRecebimento::CodigosNFe().size());
}

TEST_F(FormasPrazosTest, DetailsCancelledOrClosedLeaveTheFormAsItWas)
{
    abrir<TcadFormasRecebimento>();
    const QString antes = formaGravada();
    // "Cancelar", then Esc: nothing typed stays.
    RespostasModais respostas({
        noEditor([](TcadFormasRecebimentoEditar &editor) {
            digitar(editor.findChild<DBEdit *>(u"edtTaxa"_s), u"9"_s);
            editor.findChild<DBCheckBox *>(u"chkJuros"_s)->click();
            editor.btnCancelar->click();
        }),
        noEditor([](TcadFormasRecebimentoEditar &editor) {
            editor.findChild<DBCheckBox *>(u"chkJuros"_s)->click();
            editor.findChild<DBEdit *>(u"edtTaxa"_s)->setFocus();
            PressKey(Qt::Key_Escape);
        }),
        noEditor([](TcadFormasRecebimentoEditar &editor) {
            editor.findChild<DBCheckBox *>(u"chkJuros"_s)->click();
            auto *prazo = editor.findChild<DBLookupCombo *>(u"edtPrazo"_s);
            prazo->setCurrentIndex(prazo->findText(u"30/60"_s));
            Q_EMIT prazo->activated(prazo->currentIndex());
            editor.btnConfirmar->click();
        }),
    });
    // The two clicks consume the first two actions: the Cancelar editor and the Esc editor.
    clicar(u"btnDetalhes"_s);
    clicar(u"btnDetalhes"_s);
    FreeClosedWindows();
    EXPECT_EQ(formaGravada(), antes);
    EXPECT_EQ(dtmQuistavell()->tblFormasRecebimento.State(), DatasetState::Browse);
    // The dataset's record must also keep 'N', not just the table, after both ways out.
    EXPECT_EQ(dtmQuistavell()->tblFormasRecebimento.FieldByName(u"TP_JUROS"_s).AsString(), u"N"_s);

    // The third action confirms, so all three queued actions are now used.
    clicar(u"btnDetalhes"_s);
    EXPECT_TRUE(respostas.todasUsadas());
    // Interest and term 5 were saved, while the rate stays at the seeded 2.5 because the "9" was
    // cancelled.
    EXPECT_EQ(formaGravada(), u"2.50|S|5"_s);
}

TEST_F(FormasPrazosTest, ClosingClosesOnlyWhatTheListOpened)
{
    // A window below shows the cost centres and the terms.
    TdtmQuistavell *quistavell = dtmQuistavell();
    // Opening these beforehand stands for a window below that uses them.
    quistavell->tblCentrosCusto.Open();
    quistavell->tblPrazosRecebimento.Open();
    abrir<TcadFormasRecebimento>();
    EXPECT_TRUE(quistavell->tblFormasRecebimento.Active());
    EXPECT_TRUE(fecharJanela());
    EXPECT_FALSE(quistavell->tblFormasRecebimento.Active());
    EXPECT_FALSE(quistavell->tblFormasRecebimentoTaxas.Active());
    EXPECT_FALSE(quistavell->tblContasDespesas.Active());
    // Datasets opened before the window stay open; only those the list opened are closed.
    EXPECT_TRUE(quistavell->tblCentrosCusto.Active());
    EXPECT_TRUE(quistavell->tblPrazosRecebimento.Active());
}

TEST_F(FormasPrazosTest, ATermAddedOnFixedDaysIsOfferedAfterTheWindowCloses)
{
    Query &todos = dtmQuistavell()->tblPrazosRecebimento;
    todos.Open();
    auto &prazos = abrir<TcadPrazosRecebimento>();
    // The data source follows the page: installment terms first, fixed-day terms once that page is
    // active.
    EXPECT_EQ(prazos.dtsDB->DataSet(), &dtmQuistavell()->tblPrazosRecebimentoParc);
    prazos.pcPrazos->SetActivePage(prazos.tsFixos);
    ASSERT_EQ(prazos.dtsDB->DataSet(), &dtmQuistavell()->tblPrazosRecebimentoFixo);
    clicar(u"btnNovo"_s);
    digitarNaCelula(prazos.grdFixos, 0, u"TX_DESCRICAO"_s, u"Todo dia 10"_s);
    digitarNaCelula(prazos.grdFixos, 0, u"NR_DIA"_s, u"10"_s);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores(u"SELECT TX_DESCRICAO || '|' || TP_PRAZO || '|' || NR_DIA FROM QSV_PRAZOSRECEBIMENTO "
                      "WHERE TP_PRAZO = 'F'"_s),
              QStringList{u"Todo dia 10|F|10"_s});
    // No window shows the list: the window's activation marked it out of
    // date, and it is read again, as it stands now, when next read.
    EXPECT_TRUE(todos.Stale());
    // Reading the count re-reads the query: the seeded '30/60' plus the new fixed-day term.
    EXPECT_EQ(todos.RecordCount(), 2);
    EXPECT_TRUE(fecharJanela());
    EXPECT_EQ(todos.RecordCount(), 2);
    EXPECT_TRUE(todos.Locate(u"TX_DESCRICAO"_s, u"Todo dia 10"_s));
}

TEST_F(FormasPrazosTest, APendingTermOnThePageNotShownKeepsTheWindowOpen)
{
    auto &prazos = abrir<TcadPrazosRecebimento>();
    clicar(u"btnNovo"_s);
    digitarNaCelula(prazos.grdLista, 0, u"TX_DESCRICAO"_s, u"Entrada + 30"_s);
    // The page is switched while a term on the installment page is still pending.
    prazos.pcPrazos->SetActivePage(prazos.tsFixos);
    // Ok answers the message that refuses the close.
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(fecharJanela());
    // The refused close brings back the page that holds the pending row.
    EXPECT_EQ(prazos.pcPrazos->ActivePage(), prazos.tsParcelados);
    // Cancelar drops the pending row, so the next close succeeds.
    clicar(u"btnCancelar"_s);
    EXPECT_TRUE(fecharJanela());
}

} // namespace
