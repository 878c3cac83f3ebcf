#pragma once

#include "platform/report/ReportPrinter.h"
#include "platform/ui/Form.h"

class DBEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class Report;
class ReportPreviewWidget;
class TdtmSistema;

// "Visualizar Relatório": the modal preview of every report of the program.
// Once the window shows, the report takes the layout kept in SIS_RELATORIOS
// under its name (the first time its built-in layout is kept there) and is
// generated at page width. From here the user pages and zooms, prints (the
// printer dialog offers printing to a file), saves a PDF, edits the layout
// ("Editar Relatório") or sends the report as a PDF by e-mail through the
// user's mail client.
class TfrmVisualizarRelatorio : public Form {
    Q_OBJECT

public:
    explicit TfrmVisualizarRelatorio(TdtmSistema &sistema, QWidget *parent = nullptr);
    ~TfrmVisualizarRelatorio() override;

    // The report to show; not owned.
    Report *Relatorio = nullptr;

    ReportPreviewWidget *ppViewer;
    QFrame *pnlPreviewBar;
    QToolButton *btnImprimir;
    QToolButton *btnPdf;
    QToolButton *spbPreviewWhole;
    QToolButton *spbPreviewWidth;
    QToolButton *spbPreview100Percent;
    QToolButton *spbPreviewFirst;
    QToolButton *spbPreviewPrior;
    QToolButton *spbPreviewNext;
    QToolButton *spbPreviewLast;
    QToolButton *btnEmail;
    DBEdit *mskPreviewPercentage;
    DBEdit *mskPreviewPage;
    QToolButton *btnEditar;
    QToolButton *spbPreviewCancel;
    QLabel *pnlStatusBar;
    QFrame *pnlEmail;
    QLineEdit *edtNome;
    QLineEdit *edtEndereco;
    QLineEdit *edtAssunto;
    QPlainTextEdit *edtCorpo;
    QPushButton *btnEnviar;
    QProgressBar *prbEmail;
    QTimer *tmrShow;

    // The printer dialog (empty: Qt's own); tests answer it.
    ReportPrintDialog DialogoImpressao;

    // Whether a report is being generated or printed now.
    bool Imprimindo() const { return m_imprimindo; }
    // Where "Enviar" writes the report's PDF: a folder of this user and
    // this instance of the program, so nobody else's file is overwritten.
    static QString ArquivoEmail();

    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

    void tmrShowTimer();
    void btnImprimirClick();
    void btnPdfClick();
    void spbPreviewWholeClick();
    void spbPreviewWidthClick();
    void spbPreview100PercentClick();
    void mskPreviewPercentageEnter();
    void mskPreviewPageEnter();
    void spbPreviewFirstClick();
    void spbPreviewPriorClick();
    void spbPreviewNextClick();
    void spbPreviewLastClick();
    void spbPreviewCancelClick();
    void btnEditarClick();
    void btnEmailClick();
    void btnEnviarClick();

    // The viewer's events.
    void ppViewerPageChange();
    void ppViewerStatusChange();
    void ppViewerPrintStateChange(bool imprimindo);

private:
    void criarBarra();
    void criarPainelEmail();
    // Generates the report into the viewer.
    void gerarRelatorio();
    // One of the three zoom buttons down (none: all up), the zoom shown.
    void marcarZoom(QToolButton *botao);
    void mostrarZoom();

    TdtmSistema &m_sistema;
    bool m_imprimindo = false;
    bool m_cancelar = false;
    bool m_carregado = false;
};

// Makes TdtmSistema::VisualizarRelatorio show its reports in this window.
void InstalarVisualizacaoRelatorios(TdtmSistema &sistema);
