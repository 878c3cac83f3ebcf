#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uFiscalComponent.h"

#include <QString>

class Currency;

// Decimal places of quantities and unit values: by count (Formato
// tdetInteger) or by format-float mask (tdetMascara).
class TCasasDecimais {
public:
    TDetFormato Formato = TDetFormato::tdetInteger;
    // Kept between 0 and 4.
    int qCom() const { return m_qCom; }
    void SetqCom(int AValue);
    // Kept between 0 and 10.
    int vUnCom() const { return m_vUnCom; }
    void SetvUnCom(int AValue);
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
};

// What every fiscal printout shares (the DANFE components and the manifest
// printouts derive from it): printer, copies, preview and dialogs, the PDF
// folder, the logo, the credit and contact texts of the footers, the page
// margins and the number formatting of quantities and unit values. It
// prints nothing itself; the layouts read these settings.
class TFiscalDFeReport : public TFiscalComponent {
public:
    TFiscalDFeReport();
    ~TFiscalDFeReport() override;

    // Printer name; empty keeps the system's current printer.
    QString Impressora;
    // Kept; no printout of this system reads it.
    QString NomeDocumento;
    // Copies per print job; a negative value is ignored (0 leaves the
    // printer's own count).
    int NumCopias() const { return m_numCopias; }
    void SetNumCopias(int AValue);
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;

    // The folder of the PDF files, with a trailing "/": the trimmed value,
    // else the folder "pdf" beside the executable; with UsaSeparadorPathPDF
    // passed through SepararPathPDF. Setting keeps the trimmed text with a
    // trailing "/" when it is not empty. The folder is created only when a
    // PDF is written.
    QString PathPDF();
    void SetPathPDF(const QString &AValue);
    // The file (or the files, one per line) of the last PDF call.
    QString ArquivoPDF() const { return m_arquivoPDF; }
    bool UsaSeparadorPathPDF = false;

    // A file name, or the image data itself as text.
    QString Logo;
    // Credit text of the footers.
    QString Sistema;
    QString Usuario;
    QString Fax;
    QString Site;
    QString Email;
    // Centimetres.
    double MargemInferior = 0.8;
    double MargemSuperior = 0.8;
    double MargemEsquerda = 0.6;
    double MargemDireita = 0.51;
    // The logo fills the issuer block instead of standing beside its texts.
    bool ExpandeLogoMarca = false;
    TCasasDecimais &CasasDecimais() { return m_casasDecimais; }
    const TCasasDecimais &CasasDecimais() const { return m_casasDecimais; }

    // Turns the PDF folder into a per-document folder; the base keeps it.
    virtual QString SepararPathPDF(const QString &APath);
    // With no fractional part and Forcar false, the shortest text ("3");
    // otherwise by CasasDecimais ("3,0000" with qCom 4).
    virtual QString FormatarQuantidade(double dValor, bool Forcar = true) const;
    QString FormatarQuantidade(const Currency &dValor, bool Forcar = true) const;
    virtual QString FormatarValorUnitario(double dValor) const;

protected:
    void SetArquivoPDF(const QString &AValue) { m_arquivoPDF = AValue; }

private:
    int m_numCopias = 1;
    QString m_pathPDF;
    QString m_arquivoPDF;
    TCasasDecimais m_casasDecimais;
};
