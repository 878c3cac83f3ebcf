#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPrinter.h"

#include <QDialog>

class QLabel;
class QToolButton;
class ReportPreviewWidget;

// "DANFe": the modal preview of a print job of fiscal printouts. The user
// pages through it, prints it (the printer dialog first) or saves it as a
// PDF file with the document information of the job.
class VisualizacaoDANFe : public QDialog {
    Q_OBJECT

public:
    VisualizacaoDANFe(ReportDocument Documento, ReportPrintOptions Opcoes, ReportPrintDialog Dialogo,
                      QWidget *parent = nullptr);
    ~VisualizacaoDANFe() override;

    ReportPreviewWidget *ppViewer;
    QToolButton *btnImprimir;
    QToolButton *btnPdf;
    QToolButton *btnPrimeira;
    QToolButton *btnAnterior;
    QToolButton *btnProxima;
    QToolButton *btnUltima;
    QToolButton *btnFechar;
    QLabel *lblPagina;

    void btnImprimirClick();
    void btnPdfClick();

private:
    ReportPrintOptions m_opcoes;
    ReportPrintDialog m_dialogo;
};
