/*
 * Static helpers that copy the printout component's settings into the report engine's print
 * options and page setup, and that prepare the PDF path and the logo image. None of them keeps any
 * state.
 */
#include "fiscal/printing/uDFeReportFortes.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/printing/uFiscalDFeReport.h"
#include "platform/base/SystemInfo.h"
#include "platform/report/ReportPageSetup.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportUnits.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

void TDFeReportFortes::AplicarImpressora(ReportPrintOptions &Opcoes, const TFiscalDFeReport &Componente)
{
    Opcoes.printerName = Componente.Impressora.trimmed();
    Opcoes.copies = Componente.NumCopias();
    // The setup dialog is shown only when there is no preview.
    Opcoes.showDialog = Componente.MostraSetup && !Componente.MostraPreview;
}

void TDFeReportFortes::AplicarMargens(ReportPageSetup &Pagina, const TFiscalDFeReport &Componente)
{
    // Centimetre settings go through ReportUnits::cm, in left, top, right, bottom order.
    Pagina.margins = QMarginsF(ReportUnits::cm(Componente.MargemEsquerda), ReportUnits::cm(Componente.MargemSuperior),
                               ReportUnits::cm(Componente.MargemDireita), ReportUnits::cm(Componente.MargemInferior));
}

QString TDFeReportFortes::PrepararFiltroPDF(const QString &Arquivo)
{
    const QString nome = Arquivo.trimmed();
    if (nome.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    // A bare name such as "nota.pdf" goes into ProgramFolder(). An absolute path, or any name
    // containing '/', is used as it stands; a relative one resolves against the current folder.
    const QFileInfo arquivo(QFileInfo(nome).isAbsolute() || nome.contains(u'/') ? nome : ProgramFolder() + nome);
    const QString pasta = arquivo.absolutePath();
    if (!QDir().mkpath(pasta))
        throw EFiscalDFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta +
                                  QStringLiteral(" não pode ser criado"));
    return arquivo.absoluteFilePath();
}

bool TDFeReportFortes::CarregarLogo(QImage &Imagem, const QString &Logo)
{
    // Cleared first, so every false return leaves an empty image.
    Imagem = QImage();
    const QString logo = Logo.trimmed();
    if (logo.isEmpty())
        return false;
    if (QFileInfo(logo).isFile())
        Imagem.load(logo);
    else
        Imagem.loadFromData(Logo.toLatin1());
    return !Imagem.isNull();
}
