#pragma once

#include <QString>

class QImage;
class TFiscalDFeReport;
struct ReportPageSetup;
struct ReportPrintOptions;

// What every fiscal printout does with the report engine: printer and
// copies, margins, the PDF file and the logo, from the settings of the
// printout component.
class TDFeReportFortes {
public:
    TDFeReportFortes() = delete;

    // Printer (Impressora, empty: the current one), copies (NumCopias when
    // above 0), the print dialog (MostraSetup without MostraPreview);
    // printing is single-sided.
    static void AplicarImpressora(ReportPrintOptions &Opcoes, const TFiscalDFeReport &Componente);
    // The margins of the component (centimetres) on the sheet (millimetres).
    static void AplicarMargens(ReportPageSetup &Pagina, const TFiscalDFeReport &Componente);
    // The PDF file to write: the trimmed name, in the program's folder when
    // it names no folder; its folder is created. EFiscalDFeException "Erro
    // ao gerar PDF. Arquivo não informado" for an empty name, "Erro ao gerar
    // PDF. Diretório: <pasta> não pode ser criado" when the folder cannot be.
    static QString PrepararFiltroPDF(const QString &Arquivo);
    // The logo: a file when the text names one that exists, else the text's
    // own bytes as an image. False (and an empty picture) for an empty text
    // or bytes that are no picture.
    static bool CarregarLogo(QImage &Imagem, const QString &Logo);
};
