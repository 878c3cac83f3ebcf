// The report preview: loading the kept layout once shown, paging, zoom,
// print, PDF, e-mail and the layout editor, headless, on a real database.

#include "JanelasRelatorioTestSupport.h"
#include "core/FakeMailClient.h"

#include "app/ufrmEditarRelatorio.h"
#include "app/ufrmVisualizarRelatorio.h"
#include "core/FuncoesEmail.h"
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/DBEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

namespace {

class VisualizarRelatorioTest : public JanelasRelatorioTest {
protected:
    // The window with the report loaded (as after its first timer tick).
    std::unique_ptr<TfrmVisualizarRelatorio> abrir(Report &relatorio)
    {
        auto janela = std::make_unique<TfrmVisualizarRelatorio>(sistema());
        janela->Relatorio = &relatorio;
        janela->show();
        // Waits up to five seconds for the viewer to hold a page, because the report is loaded
        // only after the window is shown. This is an EXPECT rather than an ASSERT, so on a timeout
        // the window is still returned and the later checks fail on it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return janela->ppViewer->pageCount() > 0; }, 5000));
        return janela;
    }

    // Predicate handed to AoAbrirModal, so the modal callback runs only once the preview has at
    // least one page.
    static bool carregada(TfrmVisualizarRelatorio &janela) { return janela.ppViewer->pageCount() > 0; }

    // The Return key is what makes the page and percentage edits act on the typed value.
    static void enter(QWidget *controle) { QTest::keyClick(controle, Qt::Key_Return); }

    static QList<bool> zoomMarcado(const TfrmVisualizarRelatorio &janela)
    {
        // The list order is whole page, page width, then 100 percent, matching the triples the
        // tests compare, such as {false, true, false} for page width.
        return {janela.spbPreviewWhole->isChecked(), janela.spbPreviewWidth->isChecked(),
                janela.spbPreview100Percent->isChecked()};
    }

    // The layout text kept under the report's name.
    QString layoutGuardado()
    {
        Query consulta(database().connection());
        // Reads the row of the report under test by its fixed name. With no such row the result is
        // a null QString, and the editor test asserts against that.
        consulta.SetSQL("SELECT TL_RELATORIO FROM SIS_RELATORIOS WHERE TX_RELATORIO = 'Relação de Produtos'");
        consulta.Open();
        // The first field's bytes are decoded as UTF-8, the same encoding the tests use with
        // toUtf8 when they write a layout.
        return consulta.IsEmpty() ? QString() : QString::fromUtf8(consulta.Fields().front()->Value().toByteArray());
    }
};


TEST_F(VisualizarRelatorioTest, TheSystemModuleShowsTheReportModallyWithItsKeptLayout)
{
    TdtmSistema &s = sistema();
    InstalarVisualizacaoRelatorios(s);
    Report relatorio;
    montar(relatorio);
    QString titulo;
    QStringList textos;
    // When a modal TfrmVisualizarRelatorio opens and carregada holds, the lambda copies the title
    // and the first page's texts and then closes the window. Closing it is what lets
    // VisualizarRelatorio return at the next step.
    AoAbrirModal<TfrmVisualizarRelatorio> janela(
        [&](TfrmVisualizarRelatorio &preview) {
            titulo = preview.windowTitle();
            textos = preview.ppViewer->document().pages.front().texts();
            preview.close();
        },
        carregada);
    s.VisualizarRelatorio(relatorio);

    ASSERT_TRUE(janela.aberta());
    EXPECT_EQ(titulo, "Relação de Produtos");
    EXPECT_TRUE(textos.contains("NOME DA EMPRESA")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("Produto 1"));
    // The first preview keeps the built-in layout under the report's name.
    EXPECT_EQ(valores("SELECT TX_RELATORIO FROM SIS_RELATORIOS"), QStringList{"Relação de Produtos"});
    // The kept text equals ReportLayoutText::write of the layout in memory, so the built-in layout
    // was stored unchanged.
    EXPECT_EQ(layoutGuardado(), ReportLayoutText::write(relatorio.layout));

    // A changed kept layout is the one the next preview shows.
    Report editado;
    montar(editado, "Produtos em Estoque");
    // The UPDATE has no WHERE clause and rewrites every row. That is enough here, because the
    // check above proved the table holds exactly one row.
    Query gravar(database().connection());
    gravar.SetSQL("UPDATE SIS_RELATORIOS SET TL_RELATORIO = :L");
    gravar.ParamByName("L").SetValue(ReportLayoutText::write(editado.layout).toUtf8());
    gravar.ExecSQL();
    // outra is built with the default title, so seeing "Produtos em Estoque" proves the kept
    // layout replaces the built-in one.
    Report outra;
    montar(outra);
    AoAbrirModal<TfrmVisualizarRelatorio> segunda(
        [&](TfrmVisualizarRelatorio &preview) {
            textos = preview.ppViewer->document().pages.front().texts();
            preview.close();
        },
        carregada);
    s.VisualizarRelatorio(outra);
    ASSERT_TRUE(segunda.aberta());
    EXPECT_TRUE(textos.contains("Produtos em Estoque"));
    EXPECT_FALSE(textos.contains("Relação de Produtos"));
    // Showing a report whose layout is already kept adds no second row.
    EXPECT_EQ(contar("SIS_RELATORIOS"), 1);
}

TEST_F(VisualizarRelatorioTest, StartsAtPageWidthOnTheFirstPageAndMovesBetweenPages)
{
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);
    // The built report spans three pages, and the page, status-bar and print checks below all rest
    // on that count.
    EXPECT_EQ(janela->ppViewer->pageCount(), 3);
    EXPECT_EQ(zoomMarcado(*janela), (QList<bool>{false, true, false}));
    // Cancel starts disabled and, as the print test shows, is enabled only while printing.
    EXPECT_FALSE(janela->spbPreviewCancel->isEnabled());
    EXPECT_FALSE(janela->pnlEmail->isVisible());
    EXPECT_EQ(janela->mskPreviewPage->MaskedValue(), "1");
    EXPECT_EQ(janela->pnlStatusBar->text(), "Página 1 de 3");
    EXPECT_EQ(janela->mskPreviewPercentage->MaskedValue(), QString::number(janela->ppViewer->zoomPercent()));
    EXPECT_EQ(janela->btnImprimir->toolTip(), "Imprimir Windows");
    EXPECT_EQ(janela->btnEditar->toolTip(), "Editar o Relatório");

    // Each step clicks one button and gives the page expected after it. The third Next, clicked on
    // page 3, stays on page 3, so the last page is a ceiling; Prior, First and Last then go to 2,
    // 1 and 3.
    const struct {
        QToolButton *botao;
        int pagina;
    } passos[] = {{janela->spbPreviewNext, 2}, {janela->spbPreviewNext, 3}, {janela->spbPreviewNext, 3},
                  {janela->spbPreviewPrior, 2}, {janela->spbPreviewFirst, 1}, {janela->spbPreviewLast, 3}};
    for (const auto &passo : passos) {
        passo.botao->click();
        EXPECT_EQ(janela->ppViewer->currentPage(), passo.pagina) << passo.botao->objectName().toStdString();
        EXPECT_EQ(janela->mskPreviewPage->MaskedValue(), QString::number(passo.pagina));
        EXPECT_EQ(janela->pnlStatusBar->text(), QStringLiteral("Página %1 de 3").arg(passo.pagina));
    }

    // Typing "2" moves to page 2. An empty entry leaves the page alone and puts "2" back in the
    // edit, and "99" is held at the last page, 3.
    janela->mskPreviewPage->SetMaskedValue("2");
    enter(janela->mskPreviewPage);
    EXPECT_EQ(janela->ppViewer->currentPage(), 2);
    janela->mskPreviewPage->SetMaskedValue("");
    enter(janela->mskPreviewPage);  // an empty number stays where it is
    EXPECT_EQ(janela->ppViewer->currentPage(), 2);
    EXPECT_EQ(janela->mskPreviewPage->MaskedValue(), "2");
    janela->mskPreviewPage->SetMaskedValue("99");
    enter(janela->mskPreviewPage);
    EXPECT_EQ(janela->ppViewer->currentPage(), 3);
}

TEST_F(VisualizarRelatorioTest, ZoomButtonsAndThePercentageEdit)
{
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);
    // Keeps the starting zoom, which is page width, so that returning to page width can be checked
    // against the same value.
    const int largura = janela->ppViewer->zoomPercent();

    janela->spbPreviewWhole->click();
    EXPECT_EQ(zoomMarcado(*janela), (QList<bool>{true, false, false}));
    // Whole page gives a smaller zoom than page width for this layout.
    EXPECT_LT(janela->ppViewer->zoomPercent(), largura);
    EXPECT_EQ(janela->mskPreviewPercentage->MaskedValue(), QString::number(janela->ppViewer->zoomPercent()));
    janela->spbPreview100Percent->click();
    EXPECT_EQ(zoomMarcado(*janela), (QList<bool>{false, false, true}));
    EXPECT_EQ(janela->ppViewer->zoomPercent(), 100);
    janela->spbPreviewWidth->click();
    EXPECT_EQ(janela->ppViewer->zoomPercent(), largura);

    // A typed 250 matches none of the three zoom modes, so all three buttons end up unchecked.
    janela->mskPreviewPercentage->SetMaskedValue("250");
    enter(janela->mskPreviewPercentage);
    EXPECT_EQ(janela->ppViewer->zoomPercent(), 250);
    EXPECT_EQ(zoomMarcado(*janela), (QList<bool>{false, false, false}));
    EXPECT_EQ(janela->mskPreviewPercentage->MaskedValue(), "250");
    // An empty percentage falls back to 100 and writes "100" back into the edit.
    janela->mskPreviewPercentage->SetMaskedValue("");
    enter(janela->mskPreviewPercentage);
    EXPECT_EQ(janela->ppViewer->zoomPercent(), 100);
    EXPECT_EQ(janela->mskPreviewPercentage->MaskedValue(), "100");
    // A page change shows the zoom again.
    janela->spbPreviewNext->click();
    EXPECT_EQ(janela->mskPreviewPercentage->MaskedValue(), "100");
}

TEST_F(VisualizarRelatorioTest, PrintsThroughThePrinterDialogAndCancelsBetweenSheets)
{
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);
    const QString arquivo = pastaTemporaria() + "/impresso.pdf";
    int perguntas = 0;
    // Stands in for the printer dialog. It points the QPrinter at a PDF file and returns true to
    // go ahead; perguntas counts the calls, one per print.
    janela->DialogoImpressao = [&](QPrinter &impressora) {
        ++perguntas;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        return true;
    };
    janela->btnImprimir->click();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(pdfInfo(arquivo, "Pages"), "3");
    // containsInOrder requires these strings in this order across the whole PDF text, from the
    // first page's header and footer to the last page's total and footer.
    EXPECT_TRUE(containsInOrder(pdfText(arquivo), {"Relação de Produtos", "Produto 1\n", "Página 1 de 3", "Produto 100",
                                                   "Total Geral", "5.302,50", "Página 3 de 3"}))
        << pdfText(arquivo).toStdString();

    // "Cancelar" while printing: the window does not close, the printing stops.
    QFile::remove(arquivo);
    bool fechou = true;
    bool cancelar = false;
    // The zero-delay timer fires inside the print loop started by the click below. It records
    // whether Cancel is enabled, tries to close the window (which must stay open), and then clicks
    // Cancel.
    QTimer::singleShot(0, janela.get(), [&] {
        cancelar = janela->spbPreviewCancel->isEnabled();
        janela->close();
        fechou = janela->isHidden();
        janela->spbPreviewCancel->click();
    });
    janela->btnImprimir->click();
    EXPECT_TRUE(cancelar);
    EXPECT_FALSE(fechou);
    // Once printing is cancelled, the printing state is cleared, Cancel is disabled again and the
    // page edit is enabled again.
    EXPECT_FALSE(janela->Imprimindo());
    EXPECT_FALSE(janela->spbPreviewCancel->isEnabled());
    EXPECT_TRUE(janela->mskPreviewPage->isEnabled());
    // Passes if there is no file, or if the file lacks the full three pages.
    EXPECT_FALSE(QFile::exists(arquivo) && pdfInfo(arquivo, "Pages") == "3");

    // The user's No in the printer dialog prints nothing.
    janela->DialogoImpressao = [&](QPrinter &) { return false; };
    janela->btnImprimir->click();
    EXPECT_FALSE(QFile::exists(arquivo) && pdfInfo(arquivo, "Pages") == "3");
}

TEST_F(VisualizarRelatorioTest, SavesThePdfWhereTheUserChooses)
{
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);
    const QString arquivo = pastaTemporaria() + "/produtos.pdf";
    // AnswerPath scripts the path the save dialog returns. An empty path, as further down, acts as
    // a cancelled dialog.
    dialogs->AnswerPath(arquivo);
    janela->btnPdf->click();
    EXPECT_EQ(pdfInfo(arquivo, "Pages"), "3");
    // pdfText with a page number reads that page alone: page 2 holds the header and products 51 to
    // 100, and page 3 holds the total and the footer.
    EXPECT_TRUE(containsInOrder(pdfText(arquivo, 2), {"NOME DA EMPRESA", "Produto 51\n", "Produto 100"}))
        << pdfText(arquivo, 2).toStdString();
    EXPECT_TRUE(containsInOrder(pdfText(arquivo, 3), {"Total Geral", "5.302,50", "Página 3 de 3"}))
        << pdfText(arquivo, 3).toStdString();
    dialogs->AnswerPath(QString());  // cancelled
    QFile::remove(arquivo);
    janela->btnPdf->click();
    // A cancelled save dialog writes no file.
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(VisualizarRelatorioTest, SendsThePdfByEmailFromTheUsersOwnFolder)
{
    TdtmSistema &s = sistema();
    s.EmailNome = "Maria Souza";
    s.EmailEndereco = "maria@exemplo.com.br";
    // Routes e-mail error messages into Dialogs().Error so they land in the scripted dialog texts.
    // The hook is reset to nullptr near the end of the test.
    DefinirAvisoErroEmail([](const QString &mensagem) { Dialogs().Error(mensagem); });
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);

    // The first click shows the e-mail panel, filled from EmailNome, EmailEndereco and the
    // report's title as subject; the second click at the end hides it.
    janela->btnEmail->click();
    EXPECT_TRUE(janela->pnlEmail->isVisible());
    EXPECT_EQ(janela->edtNome->text(), "Maria Souza");
    EXPECT_EQ(janela->edtEndereco->text(), "maria@exemplo.com.br");
    EXPECT_EQ(janela->edtAssunto->text(), "Relação de Produtos");

    // Without an address only the message shows.
    FakeMailClient cliente;
    // While usarCliente lives, OVANI_MAIL_CLIENT points sending at FakeMailClient's program.
    // cliente.ran() tells whether that program was launched.
    ScopedEnvironmentVariable usarCliente("OVANI_MAIL_CLIENT", QFile::encodeName(cliente.path()));
    janela->edtEndereco->clear();
    // Each Answer(Ok) queues the reply for one message box that the click is expected to show.
    dialogs->Answer(DialogService::Ok);
    janela->btnEnviar->click();
    EXPECT_EQ(dialogs->lastText(), "Informe o e-mail do destinatário.");
    EXPECT_FALSE(cliente.ran());

    janela->edtEndereco->setText("joao@exemplo.com.br");
    janela->edtCorpo->setPlainText("Segue a relação.");
    dialogs->Answer(DialogService::Ok);
    janela->btnEnviar->click();
    EXPECT_EQ(dialogs->lastText(), "Email enviado pelo OUTLOOK");
    const QString anexo = TfrmVisualizarRelatorio::ArquivoEmail();
    // The exact arguments the client receives: the subject, the body, the attachment path from
    // ArquivoEmail(), and then the recipient.
    EXPECT_EQ(cliente.arguments(),
              (QStringList{"--utf8", "--subject", "Relação de Produtos", "--body", "Segue a relação.", "--attach",
                           anexo, "--to", "joao@exemplo.com.br"}));
    // In the user's own temporary folder, never beside the program.
    EXPECT_TRUE(anexo.startsWith(pastaTemporaria() + "/ovani-")) << anexo.toStdString();
    EXPECT_FALSE(QFile::exists(caminhoPrograma() + "relatorio.pdf"));
    EXPECT_EQ(pdfInfo(anexo, "Pages"), "3");
    EXPECT_TRUE(pdfText(anexo, 1).contains("Produto 1\n"));

    // A second fake client built with 4, for which sending must end with two messages, so two Ok
    // answers are queued.
    FakeMailClient falha(4);
    ScopedEnvironmentVariable usarFalha("OVANI_MAIL_CLIENT", QFile::encodeName(falha.path()));
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    janela->btnEnviar->click();
    // Only the last two texts are compared, because the earlier ones come from the previous sends.
    EXPECT_EQ(dialogs->texts().mid(dialogs->texts().size() - 2),
              (QStringList{"Ocorreu um erro inesperado!\nCódigo: 2", "Problema no envio do Email"}));
    DefinirAvisoErroEmail(nullptr);

    janela->btnEmail->click();
    EXPECT_FALSE(janela->pnlEmail->isVisible());
}

TEST_F(VisualizarRelatorioTest, TheEditedLayoutIsKeptAndShown)
{
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);
    // The layout kept by the first preview. It must not be empty for the cancel check below to
    // mean anything.
    const QString padrao = layoutGuardado();
    ASSERT_FALSE(padrao.isEmpty());

    // Cancel leaves everything as it was.
    AoAbrirModal<TfrmEditarRelatorio> cancelar([](TfrmEditarRelatorio &editor) {
        // Changes the title in the editor and then cancels. Neither the kept text nor the page
        // shown may change.
        editor.Layout().item<ReportItemLabel>("lblTitulo")->caption = "Descartado";
        editor.btnCancelar->click();
    });
    janela->btnEditar->click();
    ASSERT_TRUE(cancelar.aberta());
    EXPECT_EQ(layoutGuardado(), padrao);
    EXPECT_TRUE(janela->ppViewer->document().pages.front().texts().contains("Relação de Produtos"));

    AoAbrirModal<TfrmEditarRelatorio> salvar([](TfrmEditarRelatorio &editor) {
        EXPECT_EQ(editor.windowTitle(), "Editar Relatório");
        // Selects the label and edits its caption through the property panel's "Texto" line edit.
        // editingFinished is emitted directly because no focus change happens to trigger it.
        ASSERT_TRUE(editor.Selecionar("lblTitulo"));
        auto *texto = editor.pnlPropriedades->findChild<QLineEdit *>("Texto");
        ASSERT_NE(texto, nullptr);
        texto->setText("Produtos Ativos");
        Q_EMIT texto->editingFinished();
        editor.btnSalvar->click();
    });
    janela->btnEditar->click();
    ASSERT_TRUE(salvar.aberta());
    // After saving, the preview shows the new title, the kept text holds it, and the table still
    // has one row.
    EXPECT_TRUE(janela->ppViewer->document().pages.front().texts().contains("Produtos Ativos"));
    EXPECT_TRUE(layoutGuardado().contains("Produtos Ativos"));
    EXPECT_EQ(contar("SIS_RELATORIOS"), 1);

    // The next run of the report prints the edited layout.
    Report depois;
    montar(depois);
    // CarregarLayoutRelatorio replaces the freshly built layout with the kept one, so the next run
    // prints the edited title.
    sistema().CarregarLayoutRelatorio(depois);
    EXPECT_EQ(depois.layout.item<ReportItemLabel>("lblTitulo")->caption, "Produtos Ativos");
}

TEST_F(VisualizarRelatorioTest, ClosingSwitchesTheLayoutsFilterOff)
{
    TdtmSistema &s = sistema();
    Report relatorio;
    montar(relatorio);
    auto janela = abrir(relatorio);
    // Sets a filter on tblRelatorios while the preview is open; closing the window must switch it
    // off and leave tblImpressoras active.
    s.tblRelatorios.SetFilter("TX_RELATORIO = 'Outro'");
    s.tblRelatorios.SetFiltered(true);
    janela->close();
    EXPECT_FALSE(s.tblRelatorios.Filtered());
    EXPECT_TRUE(s.tblImpressoras.Active());
}

} // namespace
