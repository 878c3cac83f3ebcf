#pragma once

#include "support/TempDir.h"

#include "core/udtmSistema.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"

#include <QProcess>
#include <QStringList>

// The report preview replaced, while the object lives, by a PDF file in a
// temporary folder whose text pdftotext reads: the names of the reports
// shown and their texts, in order. Made after the system data module.
class VisualizacaoEmPdf {
public:
    VisualizacaoEmPdf()
    {
        dtmSistema()->JanelaVisualizacao = [this](Report &relatorio) {
            nomes << relatorio.name;
            const QString pdf = m_pasta.file(QStringLiteral("relatorio%1.pdf").arg(nomes.size()));
            ReportPdfWriter::write(relatorio.render(), pdf);
            QProcess texto;
            texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            texto.waitForFinished();
            textos << QString::fromUtf8(texto.readAllStandardOutput());
        };
    }
    ~VisualizacaoEmPdf() { dtmSistema()->JanelaVisualizacao = nullptr; }
    VisualizacaoEmPdf(const VisualizacaoEmPdf &) = delete;
    VisualizacaoEmPdf &operator=(const VisualizacaoEmPdf &) = delete;

    QStringList nomes;
    QStringList textos;

private:
    TempDir m_pasta;
};
