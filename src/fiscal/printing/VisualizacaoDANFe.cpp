/*
 * Builds the DANFe preview dialog in code: a row of buttons and a page label above a
 * ReportPreviewWidget. The constructor moves the document into the preview and connects the paging
 * buttons straight to the preview's slots. Printing and PDF go through the dialog's own handlers,
 * which use the print options and printer dialog kept from construction.
 */
#include "fiscal/printing/VisualizacaoDANFe.h"

#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/DialogService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a text-only tool button owned by pai and adds it to barra, so the order of the calls
// sets the left-to-right order of the buttons.
QToolButton *botao(QWidget *pai, QLayout *barra, const QString &nome, const QString &texto)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    return b;
}

}  // namespace

VisualizacaoDANFe::VisualizacaoDANFe(ReportDocument Documento, ReportPrintOptions Opcoes, ReportPrintDialog Dialogo,
                                     QWidget *parent)
    : QDialog(parent), m_opcoes(std::move(Opcoes)), m_dialogo(std::move(Dialogo))
{
    setObjectName(QStringLiteral("VisualizacaoDANFe"));
    setWindowTitle(QStringLiteral("DANFe"));
    // The maximize and stay-on-top hints are added to the existing flags rather than replacing
    // them.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    resize(900, 700);

    auto *layout = new QVBoxLayout(this);
    // Created without a parent; the addLayout call that follows makes it a child of the dialog's
    // layout.
    auto *barra = new QHBoxLayout;
    layout->addLayout(barra);
    btnImprimir = botao(this, barra, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnPdf = botao(this, barra, QStringLiteral("btnPdf"), QStringLiteral("Salvar PDF"));
    btnPrimeira = botao(this, barra, QStringLiteral("btnPrimeira"), QStringLiteral("Primeira"));
    btnAnterior = botao(this, barra, QStringLiteral("btnAnterior"), QStringLiteral("Anterior"));
    btnProxima = botao(this, barra, QStringLiteral("btnProxima"), QStringLiteral("Próxima"));
    btnUltima = botao(this, barra, QStringLiteral("btnUltima"), QStringLiteral("Última"));
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    barra->addWidget(lblPagina);
    // The stretch pushes the close button to the right end of the row.
    barra->addStretch();
    btnFechar = botao(this, barra, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));

    ppViewer = new ReportPreviewWidget(this);
    ppViewer->setObjectName(QStringLiteral("ppViewer"));
    // Stretch factor 1 gives the preview all the extra height of the dialog.
    layout->addWidget(ppViewer, 1);
    // Connected before setDocument so any status sent while the document loads already reaches the
    // label.
    connect(ppViewer, &ReportPreviewWidget::statusChanged, lblPagina, &QLabel::setText);
    ppViewer->setDocument(std::move(Documento));

    connect(btnImprimir, &QToolButton::clicked, this, &VisualizacaoDANFe::btnImprimirClick);
    connect(btnPdf, &QToolButton::clicked, this, &VisualizacaoDANFe::btnPdfClick);
    connect(btnPrimeira, &QToolButton::clicked, ppViewer, &ReportPreviewWidget::firstPage);
    connect(btnAnterior, &QToolButton::clicked, ppViewer, &ReportPreviewWidget::priorPage);
    connect(btnProxima, &QToolButton::clicked, ppViewer, &ReportPreviewWidget::nextPage);
    connect(btnUltima, &QToolButton::clicked, ppViewer, &ReportPreviewWidget::lastPage);
    // Closing through this button accepts the dialog.
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);
}

VisualizacaoDANFe::~VisualizacaoDANFe() = default;

void VisualizacaoDANFe::btnImprimirClick()
{
    // A copy, so setting showDialog does not change m_opcoes; every print shows the printer
    // dialog.
    ReportPrintOptions opcoes = m_opcoes;
    opcoes.showDialog = true;
    ppViewer->print(opcoes, m_dialogo);
}

void VisualizacaoDANFe::btnPdfClick()
{
    const QString arquivo =
        Dialogs().SaveFileName(QStringLiteral("Salvar em PDF"), QStringLiteral("Arquivos PDF (*.pdf)"),
                               QStringLiteral("pdf"), QString(), QStringLiteral("DANFE.pdf"));
    // An empty name means the save dialog was cancelled, and nothing is written.
    if (arquivo.isEmpty())
        return;
    // The wait cursor stays until the function returns, covering the whole export.
    WaitCursor ampulheta;
    ppViewer->exportPdf(arquivo);
}
