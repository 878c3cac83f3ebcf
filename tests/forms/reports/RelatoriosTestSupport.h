#pragma once

#include "support/JanelasCadastroTestSupport.h"
#include "platform/report/ReportTestSupport.h"
#include "support/TempDir.h"

#include "core/umstRelatorio.h"
#include "platform/base/DateTime.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/DialogService.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

// The report windows on a fresh database with every data module, as a user
// opens them from the main window. The preview is replaced by a PDF file per
// report shown: the layout is taken from the layout table as the preview
// takes it (the first run keeps the built-in one there), the report is
// printed on 15/04/2024 10:00 and the PDF's text is kept for the test.
class RelatoriosTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        sistema().JanelaVisualizacao = [this](Report &relatorio) {
            sistema().CarregarLayoutRelatorio(relatorio);
            sistema().LigarPipelinesSistema(relatorio);
            if (!relatorio.OnNoData)
                relatorio.OnNoData = [](const Report &) { Dialogs().Information(ReportNoDataMessage); };
            relatorio.printDateTime = TDateTime::fromQDateTime(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
            const QString arquivo = pasta.file(QStringLiteral("relatorio%1.pdf").arg(pdfs.size() + 1));
            ReportPdfWriter::write(relatorio.render(), arquivo);
            pdfs << arquivo;
            mostrados << relatorio.name;
        };
    }
    // The window's control of that name (the registration tests' achar, for a given window).
    using JanelasCadastroTest::achar;
    template <class T = QWidget>
    static T *achar(QWidget &janela, const QString &nome)
    {
        T *achado = janela.findChild<T *>(nome);
        EXPECT_NE(achado, nullptr) << nome.toStdString();
        return achado;
    }

    // The text of the last report shown (empty when none was), line by line
    // as printed (pdftotext -layout), every run of blanks and line breaks
    // made one blank: what a row prints reads left to right.
    QString ultimoTexto() const
    {
        if (pdfs.isEmpty())
            return {};
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfs.last(), QStringLiteral("-")})
            .simplified();
    }
    int paginas() const { return pdfs.isEmpty() ? 0 : pdfInfo(pdfs.last(), QStringLiteral("Pages")).toInt(); }
    // Whether a layout of that name is kept in the layout table.
    bool layoutGuardado(const QString &nome)
    {
        return valores(QStringLiteral("SELECT COUNT(*) FROM SIS_RELATORIOS WHERE TX_RELATORIO = '%1'").arg(nome))
                   .value(0)
                   .toInt()
            > 0;
    }

    TempDir pasta;
    QStringList pdfs;
    QStringList mostrados;
};
