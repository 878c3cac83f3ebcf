/*
 * Shows a report in a preview with its own bar of output, zoom and page controls, a hidden e-mail
 * panel and a status line. InstalarVisualizacaoRelatorios makes each request create a form and set
 * its Relatorio. After the form is shown, the one-shot tmrShow loads the report's layout and data
 * pipelines once and renders the report into ppViewer. Rendering and printing go through
 * ppViewerPrintStateChange. Its m_imprimindo flag locks out the other outputs, the editor and
 * closing, and m_cancelar is read between printed sheets. Editing the layout renders the report
 * again on the page that was shown.
 */
#include "app/ufrmVisualizarRelatorio.h"

#include "app/ufrmEditarRelatorio.h"
#include "core/FuncoesEmail.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "platform/base/SystemInfo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Zoom in percent for the 100% button, and the zoom used when the typed value is not a number.
constexpr int PorcentagemPadrao = 100;

QToolButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *resultado = new QToolButton(pai);
    resultado->setObjectName(QString::fromLatin1(nome));
    resultado->setText(texto);
    resultado->setToolTip(dica);
    resultado->setAutoRaise(true);
    // Bar buttons take no focus, so a click leaves the focus where it was; the zoom handlers move
    // it to the bar themselves.
    resultado->setFocusPolicy(Qt::NoFocus);
    return resultado;
}

// A masked number box, at most five characters long and right-aligned.
DBEdit *edicaoMascarada(QWidget *pai, const char *nome, const QString &mascara)
{
    auto *edicao = new DBEdit(pai);
    edicao->setObjectName(QString::fromLatin1(nome));
    edicao->SetEditMask(mascara);
    edicao->setMaxLength(5);
    edicao->setFixedWidth(60);
    edicao->setAlignment(Qt::AlignRight);
    return edicao;
}

// Enter in an edit runs `acao` (the key goes no further).
void aoTeclarEnter(QWidget *edicao, std::function<void()> acao)
{
    // Replaces the edit's key-down handler; keys other than Return and Enter pass untouched.
    ControlEvents::Of(edicao).OnKeyDown = [acao = std::move(acao)](int &key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        acao();
    };
}

// A file name made of a layout name ("Cobrança Boletos 01/2024" has a "/").
QString nomeArquivo(const QString &nome)
{
    // Example: "A/B: C" becomes "A-B- C"; a name that is blank after trimming gives "relatorio".
    QString resultado = nome.trimmed();
    for (const QChar proibido : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        resultado.replace(proibido, u'-');
    return resultado.isEmpty() ? QStringLiteral("relatorio") : resultado;
}

}  // namespace

TfrmVisualizarRelatorio::TfrmVisualizarRelatorio(TdtmSistema &sistema, QWidget *parent)
    : Form(parent),
      ppViewer(new ReportPreviewWidget(this)),
      pnlPreviewBar(new QFrame(this)),
      pnlStatusBar(new QLabel(this)),
      pnlEmail(new QFrame(this)),
      tmrShow(new QTimer(this)),
      m_sistema(sistema)
{
    setObjectName(QStringLiteral("frmVisualizarRelatorio"));
    setWindowTitle(QStringLiteral("Visualizar Relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The form opens maximised; the resize gives the size it takes when restored.
    setWindowState(Qt::WindowMaximized);
    resize(1024, 720);

    ppViewer->setObjectName(QStringLiteral("ppViewer"));
    pnlPreviewBar->setObjectName(QStringLiteral("pnlPreviewBar"));
    pnlPreviewBar->setFrameShape(QFrame::StyledPanel);
    pnlPreviewBar->setFocusPolicy(Qt::StrongFocus);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setFrameShape(QFrame::StyledPanel);
    pnlStatusBar->setContentsMargins(4, 2, 4, 2);
    tmrShow->setObjectName(QStringLiteral("tmrShow"));
    tmrShow->setInterval(1);
    // Its timeout runs tmrShowTimer through RunEvent, after the form's show has been handled.
    tmrShow->setSingleShot(true);

    criarBarra();
    criarPainelEmail();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlPreviewBar);
    layout->addWidget(pnlEmail);
    // Only the preview stretches; the bars and status line keep their height.
    layout->addWidget(ppViewer, 1);
    layout->addWidget(pnlStatusBar);

    connect(tmrShow, &QTimer::timeout, this, [this] { RunEvent([this] { tmrShowTimer(); }); });
    // The viewer's signals keep the page box, the zoom box and the status line in step with the
    // viewer.
    connect(ppViewer, &ReportPreviewWidget::pageChanged, this, [this] { ppViewerPageChange(); });
    connect(ppViewer, &ReportPreviewWidget::zoomChanged, this, [this] { mostrarZoom(); });
    connect(ppViewer, &ReportPreviewWidget::statusChanged, this, [this] { ppViewerStatusChange(); });

    // The printers and the saved layouts.
    m_sistema.tblImpressoras.Open();
    // FormClose later clears any filter set on tblRelatorios.
    m_sistema.tblRelatorios.Open();
}

TfrmVisualizarRelatorio::~TfrmVisualizarRelatorio() = default;

void TfrmVisualizarRelatorio::criarBarra()
{
    QWidget *barra = pnlPreviewBar;
    btnImprimir = botao(barra, "btnImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Windows"));
    btnPdf = botao(barra, "btnPdf", QStringLiteral("PDF"), QStringLiteral("Salvar o Relatório em PDF"));
    spbPreviewWhole = botao(barra, "spbPreviewWhole", QStringLiteral("Página Inteira"), QStringLiteral("Página Inteira"));
    spbPreviewWidth =
        botao(barra, "spbPreviewWidth", QStringLiteral("Largura da Página"), QStringLiteral("Largura da Página"));
    spbPreview100Percent = botao(barra, "spbPreview100Percent", QStringLiteral("100%"), QStringLiteral("100%"));
    for (QToolButton *zoom : {spbPreviewWhole, spbPreviewWidth, spbPreview100Percent})
        zoom->setCheckable(true);
    spbPreviewWidth->setChecked(true);
    spbPreviewFirst = botao(barra, "spbPreviewFirst", QStringLiteral("|<"), QStringLiteral("Primeira Página"));
    spbPreviewPrior = botao(barra, "spbPreviewPrior", QStringLiteral("<"), QStringLiteral("Página Anterior"));
    spbPreviewNext = botao(barra, "spbPreviewNext", QStringLiteral(">"), QStringLiteral("Próxima Página"));
    spbPreviewLast = botao(barra, "spbPreviewLast", QStringLiteral(">|"), QStringLiteral("Última Página"));
    btnEmail = botao(barra, "btnEmail", QStringLiteral("E-Mail"), QStringLiteral("Enviar Relatório por E-Mail"));
    mskPreviewPercentage = edicaoMascarada(barra, "mskPreviewPercentage", QStringLiteral("999\\ %;0; "));
    mskPreviewPage = edicaoMascarada(barra, "mskPreviewPage", QStringLiteral("99999;0; "));
    btnEditar = botao(barra, "btnEditar", QStringLiteral("Editar"), QStringLiteral("Editar o Relatório"));
    spbPreviewCancel = botao(barra, "spbPreviewCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar o Relatório"));
    spbPreviewCancel->setEnabled(false);

    // A tool bar, so that on a narrow screen the buttons that do not fit move
    // behind its extension arrow instead of being squeezed.
    auto *ferramentas = new QToolBar(barra);
    ferramentas->setMovable(false);
    for (QWidget *controle : std::initializer_list<QWidget *>{
             btnImprimir, btnPdf, spbPreviewWhole, spbPreviewWidth, spbPreview100Percent, mskPreviewPercentage,
             spbPreviewFirst, spbPreviewPrior, mskPreviewPage, spbPreviewNext, spbPreviewLast, btnEmail, btnEditar,
             spbPreviewCancel})
        ferramentas->addWidget(controle);
    auto *layout = new QHBoxLayout(barra);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(ferramentas, 1);

    OnClick(btnImprimir, [this] { btnImprimirClick(); });
    OnClick(btnPdf, [this] { btnPdfClick(); });
    OnClick(spbPreviewWhole, [this] { spbPreviewWholeClick(); });
    OnClick(spbPreviewWidth, [this] { spbPreviewWidthClick(); });
    OnClick(spbPreview100Percent, [this] { spbPreview100PercentClick(); });
    OnClick(spbPreviewFirst, [this] { spbPreviewFirstClick(); });
    OnClick(spbPreviewPrior, [this] { spbPreviewPriorClick(); });
    OnClick(spbPreviewNext, [this] { spbPreviewNextClick(); });
    OnClick(spbPreviewLast, [this] { spbPreviewLastClick(); });
    OnClick(btnEmail, [this] { btnEmailClick(); });
    OnClick(btnEditar, [this] { btnEditarClick(); });
    OnClick(spbPreviewCancel, [this] { spbPreviewCancelClick(); });
    aoTeclarEnter(mskPreviewPercentage, [this] { mskPreviewPercentageEnter(); });
    aoTeclarEnter(mskPreviewPage, [this] { mskPreviewPageEnter(); });
}

void TfrmVisualizarRelatorio::criarPainelEmail()
{
    pnlEmail->setObjectName(QStringLiteral("pnlEmail"));
    pnlEmail->setFrameShape(QFrame::StyledPanel);
    edtNome = new QLineEdit(pnlEmail);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtEndereco = new QLineEdit(pnlEmail);
    edtEndereco->setObjectName(QStringLiteral("edtEndereco"));
    edtAssunto = new QLineEdit(pnlEmail);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    edtCorpo = new QPlainTextEdit(pnlEmail);
    edtCorpo->setObjectName(QStringLiteral("edtCorpo"));
    edtCorpo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edtCorpo->setFixedHeight(80);
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), pnlEmail);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    prbEmail = new QProgressBar(pnlEmail);
    prbEmail->setObjectName(QStringLiteral("prbEmail"));
    prbEmail->setRange(0, 2);
    prbEmail->setValue(0);
    prbEmail->setTextVisible(false);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome do Destinatário"), edtNome);
    campos->addRow(QStringLiteral("Endereço do Destinatário"), edtEndereco);
    campos->addRow(QStringLiteral("Assunto:"), edtAssunto);
    campos->addRow(QStringLiteral("Mensagem:"), edtCorpo);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(prbEmail, 1);
    acoes->addWidget(btnEnviar);
    campos->addRow(acoes);
    auto *layout = new QHBoxLayout(pnlEmail);
    layout->addLayout(campos, 1);
    layout->addStretch(1);
    pnlEmail->hide();

    OnClick(btnEnviar, [this] { btnEnviarClick(); });
}

QString TfrmVisualizarRelatorio::ArquivoEmail()
{
    // A folder per process id under the user's temp folder, so two running copies do not share an
    // attachment; every send from this process writes the same file.
    return UserTempFolder() + QStringLiteral("email-%1/relatorio.pdf").arg(QCoreApplication::applicationPid());
}

// ---- showing ----

void TfrmVisualizarRelatorio::FormShow()
{
    // The caption becomes the report's name once a report is set.
    if (Relatorio)
        setWindowTitle(Relatorio->name);
    // The report loads once the window is on the screen.
    if (!m_carregado)
        tmrShow->start();
}

void TfrmVisualizarRelatorio::FormActivate()
{
    // Clears the busy state each time the form becomes active.
    Dialogs().ResetBusy();
}

void TfrmVisualizarRelatorio::tmrShowTimer()
{
    tmrShow->stop();
    // Loads at most once per form, and never without a report.
    if (m_carregado || !Relatorio)
        return;
    m_carregado = true;
    {
        // The hourglass lasts only while the layout and pipelines load; it ends with the block,
        // before rendering, which sets its own wait cursor through ppViewerPrintStateChange.
        WaitCursor ampulheta;
        m_sistema.CarregarLayoutRelatorio(*Relatorio);
        m_sistema.LigarPipelinesSistema(*Relatorio);
    }
    Dialogs().ResetBusy();
    // Pending events run here, so the window is drawn in its final layout before the render
    // starts.
    QCoreApplication::processEvents();
    ppViewer->setZoomMode(ReportPreviewWidget::ZoomMode::PageWidth);
    // Checks the zoom button that matches the mode just set.
    marcarZoom(spbPreviewWidth);
    gerarRelatorio();
}

void TfrmVisualizarRelatorio::gerarRelatorio()
{
    if (!Relatorio)
        return;
    // A no-data handler already set on the report is kept; otherwise a report without data tells
    // the user with ReportNoDataMessage.
    if (!Relatorio->OnNoData)
        Relatorio->OnNoData = [](const Report &) { Dialogs().Information(ReportNoDataMessage); };
    ReportDocument documento;
    // The printing state is on during the render and off again on every outcome; on an exception
    // it is reset before the rethrow, so the controls and closing do not stay locked.
    ppViewerPrintStateChange(true);
    try {
        documento = Relatorio->render();
    } catch (...) {
        ppViewerPrintStateChange(false);
        throw;
    }
    ppViewerPrintStateChange(false);
    // What did not stop the report (a field the data lacks ...) is for the log.
    if (!documento.warnings.isEmpty())
        m_sistema.GravarLog(m_sistema.AppVerInfo->OriginalFilename(), m_sistema.AppVerInfo->FileVersion(),
                            documento.warnings.join(QStringLiteral("\n")));
    // The page shown before a new render, as after an edit, is restored; only a page above 1 is
    // sought again, otherwise the new document opens at its start.
    const int pagina = ppViewer->currentPage();
    ppViewer->setDocument(std::move(documento));
    if (pagina > 1)
        ppViewer->goToPage(pagina);
    // The page box and the status line are refreshed from the new document.
    ppViewerPageChange();
    ppViewerStatusChange();
}

// ---- zoom and pages ----

void TfrmVisualizarRelatorio::marcarZoom(QToolButton *botao)
{
    // Checks only the given button; nullptr unchecks all three, as after a typed zoom.
    for (QToolButton *zoom : {spbPreviewWhole, spbPreviewWidth, spbPreview100Percent})
        zoom->setChecked(zoom == botao);
}

void TfrmVisualizarRelatorio::mostrarZoom()
{
    // The box always shows the viewer's actual zoom, also in whole-page and width modes.
    mskPreviewPercentage->SetMaskedValue(QString::number(ppViewer->zoomPercent()));
}

void TfrmVisualizarRelatorio::spbPreviewWholeClick()
{
    ppViewer->setZoomMode(ReportPreviewWidget::ZoomMode::WholePage);
    marcarZoom(spbPreviewWhole);
    mostrarZoom();
    // Focus goes to the bar, which accepts strong focus.
    pnlPreviewBar->setFocus();
}

void TfrmVisualizarRelatorio::spbPreviewWidthClick()
{
    ppViewer->setZoomMode(ReportPreviewWidget::ZoomMode::PageWidth);
    marcarZoom(spbPreviewWidth);
    mostrarZoom();
    pnlPreviewBar->setFocus();
}

void TfrmVisualizarRelatorio::spbPreview100PercentClick()
{
    ppViewer->setZoomPercent(PorcentagemPadrao);
    marcarZoom(spbPreview100Percent);
    mostrarZoom();
    pnlPreviewBar->setFocus();
}

void TfrmVisualizarRelatorio::mskPreviewPercentageEnter()
{
    bool numero = false;
    // Example: a typed "150" zooms to 150%; blank or non-numeric text gives 100%. No zoom button
    // stays checked afterwards.
    const int porcentagem = mskPreviewPercentage->MaskedValue().trimmed().toInt(&numero);
    ppViewer->setZoomPercent(numero ? porcentagem : PorcentagemPadrao);
    marcarZoom(nullptr);
    mostrarZoom();
}

void TfrmVisualizarRelatorio::mskPreviewPageEnter()
{
    bool numero = false;
    const int pagina = mskPreviewPage->MaskedValue().trimmed().toInt(&numero);
    // An empty or unreadable number stays on the page shown (and shows it again).
    if (numero)
        ppViewer->goToPage(pagina);
    ppViewerPageChange();
}

void TfrmVisualizarRelatorio::spbPreviewFirstClick()
{
    ppViewer->firstPage();
}

void TfrmVisualizarRelatorio::spbPreviewPriorClick()
{
    ppViewer->priorPage();
}

void TfrmVisualizarRelatorio::spbPreviewNextClick()
{
    ppViewer->nextPage();
}

void TfrmVisualizarRelatorio::spbPreviewLastClick()
{
    ppViewer->lastPage();
}

void TfrmVisualizarRelatorio::ppViewerPageChange()
{
    // A current page of 0 or less leaves the box empty.
    mskPreviewPage->SetMaskedValue(ppViewer->currentPage() > 0 ? QString::number(ppViewer->currentPage()) : QString());
    mostrarZoom();
}

void TfrmVisualizarRelatorio::ppViewerStatusChange()
{
    pnlStatusBar->setText(ppViewer->statusText());
}

// The one switch for rendering and printing. True disables the number boxes, puts a wait cursor
// over the bar, preview and status line, and enables Cancelar with an arrow cursor. False undoes
// all this and clears any pending cancel, so a cancel from one run does not stop the next.
void TfrmVisualizarRelatorio::ppViewerPrintStateChange(bool imprimindo)
{
    m_imprimindo = imprimindo;
    if (!imprimindo)
        m_cancelar = false;
    mskPreviewPercentage->setEnabled(!imprimindo);
    mskPreviewPage->setEnabled(!imprimindo);
    for (QWidget *area : std::initializer_list<QWidget *>{pnlPreviewBar, ppViewer, pnlStatusBar}) {
        if (imprimindo)
            area->setCursor(Qt::WaitCursor);
        else
            area->unsetCursor();
    }
    spbPreviewCancel->setEnabled(imprimindo);
    spbPreviewCancel->setCursor(Qt::ArrowCursor);
    // The new cursor shows at once, without waiting for the mouse to move.
    QCursor::setPos(QCursor::pos());
}

void TfrmVisualizarRelatorio::spbPreviewCancelClick()
{
    // Outside rendering or printing a click is ignored, so m_cancelar is never left set for a
    // later run.
    if (m_imprimindo)
        m_cancelar = true;
}

// ---- output ----

void TfrmVisualizarRelatorio::btnImprimirClick()
{
    // Does nothing while another run is under way or when the document has no pages.
    if (m_imprimindo || ppViewer->pageCount() == 0)
        return;
    ReportPrintOptions opcoes;
    opcoes.showDialog = true;
    opcoes.jobName = Relatorio ? Relatorio->name : QString();
    // Printing starts once the dialog is answered; between sheets the window
    // answers "Cancelar".
    opcoes.onProgress = [this](int folha, int) {
        // The first sheet switches the printing state on, so nothing is locked while the print
        // dialog is open.
        if (folha == 1)
            ppViewerPrintStateChange(true);
        // Processing events here is what lets a click on Cancelar arrive during printing; the
        // callback then returns false.
        QCoreApplication::processEvents();
        return !m_cancelar;
    };
    try {
        ppViewer->print(opcoes, DialogoImpressao);
    } catch (...) {
        ppViewerPrintStateChange(false);
        throw;
    }
    ppViewerPrintStateChange(false);
}

void TfrmVisualizarRelatorio::btnPdfClick()
{
    if (m_imprimindo || ppViewer->pageCount() == 0)
        return;
    // The suggested name comes from the report's name through nomeArquivo: a report named "Vendas"
    // suggests "Vendas.pdf", and a missing or blank name suggests "relatorio.pdf".
    const QString arquivo =
        Dialogs().SaveFileName(QStringLiteral("Salvar o Relatório em PDF"), QStringLiteral("Arquivos PDF (*.pdf)"),
                               QStringLiteral("pdf"), QString(),
                               nomeArquivo(Relatorio ? Relatorio->name : QString()) + QStringLiteral(".pdf"));
    // Nothing is written when no file name comes back.
    if (arquivo.isEmpty())
        return;
    WaitCursor ampulheta;
    ppViewer->exportPdf(arquivo);
}

void TfrmVisualizarRelatorio::btnEmailClick()
{
    // Toggles the panel. Each click, opening or closing, refills name and address from the system
    // module and the subject from the current row of tblRelatorios, replacing what was typed.
    pnlEmail->setVisible(!pnlEmail->isVisible());
    edtNome->setText(m_sistema.EmailNome);
    edtEndereco->setText(m_sistema.EmailEndereco);
    const Dataset &relatorios = m_sistema.tblRelatorios;
    // With tblRelatorios closed or empty the subject is blank.
    edtAssunto->setText(relatorios.Active() && !relatorios.IsEmpty()
                            ? relatorios.FieldByName(QStringLiteral("TX_RELATORIO")).AsString()
                            : QString());
    prbEmail->setValue(0);
}

void TfrmVisualizarRelatorio::btnEnviarClick()
{
    WaitCursor ampulheta;
    // An address that is blank after trimming stops the send before any file is written.
    if (edtEndereco->text().trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("Informe o e-mail do destinatário."));
        edtEndereco->setFocus();
        return;
    }
    // The bar counts two steps: 1 once the PDF is written, 2 once EnviarEmail returns, whether or
    // not the send succeeded.
    prbEmail->setValue(0);
    const QString arquivo = ArquivoEmail();
    // The attachment is the document as currently rendered, written to the same temp file on every
    // send.
    ReportPdfWriter::write(ppViewer->document(), arquivo);
    prbEmail->setValue(1);
    const bool enviado =
        EnviarEmail(edtEndereco->text().trimmed(), edtAssunto->text(), edtCorpo->toPlainText(), false, {arquivo});
    prbEmail->setValue(2);
    Dialogs().ShowMessage(enviado ? QStringLiteral("Email enviado pelo OUTLOOK")
                                  : QStringLiteral("Problema no envio do Email"));
}

void TfrmVisualizarRelatorio::btnEditarClick()
{
    if (m_imprimindo || !Relatorio)
        return;
    // The editor works on the report itself with the saved layouts. Afterwards the report is
    // rendered again on the current page, whether or not anything changed.
    TfrmEditarRelatorio editor(*Relatorio, m_sistema.LayoutsRelatorios(), this);
    editor.ShowModal();
    gerarRelatorio();
}

// ---- closing ----

void TfrmVisualizarRelatorio::FormCloseQuery(bool &canClose)
{
    // Closing is refused while a render or a print is running.
    canClose = !m_imprimindo;
}

void TfrmVisualizarRelatorio::FormClose()
{
    // Removes any filter set on tblRelatorios, which this form opened and leaves open.
    m_sistema.tblRelatorios.SetFiltered(false);
}

void InstalarVisualizacaoRelatorios(TdtmSistema &sistema)
{
    // Each call shows a new modal viewer for the given report and destroys it on return; sistema
    // is captured by reference, so it must outlive the hook.
    sistema.JanelaVisualizacao = [&sistema](Report &relatorio) {
        TfrmVisualizarRelatorio janela(sistema);
        janela.Relatorio = &relatorio;
        janela.ShowModal();
    };
}
