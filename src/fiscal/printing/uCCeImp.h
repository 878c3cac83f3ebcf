#pragma once

#include "fiscal/printing/uLeitorXML.h"
#include "platform/report/ReportPrinter.h"

#include <QString>

struct ReportDocument;
struct ReportPageSetup;
class ReportBand;

// The correction letter (CC-e) of an NF-e on one A4 page, read from two
// files: the NF-e (nfeProc) and the event (procEventoNFe). It prints to the
// printer, to a preview or to a PDF file (DefinirSaida). A missing file
// leaves its values empty: the page still prints.
//
//   TCCeImp carta;
//   carta.SetArquivoNFe(nfe);
//   carta.SetArquivoEvento(evento);
//   carta.SetAutor(QStringLiteral("Velquora"));
//   carta.DefinirSaida(TCCeImp::SaidaPDF, arquivoPdf);
//   carta.Executar();   // report or PDF errors raise to the caller
class TCCeImp {
public:
    static constexpr int SaidaImpressora = 0;
    static constexpr int SaidaVisualizacao = 1;
    static constexpr int SaidaPDF = 2;

    void SetArquivoNFe(const QString &AValue) { m_arquivoNFe = AValue; }
    void SetArquivoEvento(const QString &AValue) { m_arquivoEvento = AValue; }
    void SetPaisagem(bool AValue) { m_paisagem = AValue; }
    // The footer's "Desenvolvido por" text; empty prints none.
    void SetAutor(const QString &AValue) { m_autor = AValue; }
    // Kind 2: the PDF file `Nome`; kind 0 the printer, kind 1 the preview,
    // each on the printer named `Nome` when it is not empty.
    void DefinirSaida(int Tipo, const QString &Nome);

    // Reads both files and prints the page to the chosen output.
    void Executar();
    // The page, laid out from both files (what Executar prints).
    ReportDocument Gerar();

    // The printer dialog of the preview's print button (empty: Qt's own);
    // tests answer it.
    ReportPrintDialog DialogoImpressao;

private:
    void RaveBeforePrint(ReportPageSetup &Pagina) const;
    void RavePrint(ReportBand &Banda) const;

    int m_saida = SaidaImpressora;
    QString m_nomeSaida;
    bool m_paisagem = false;
    QString m_arquivoNFe;
    QString m_arquivoEvento;
    QString m_autor;
    TLeitorXML m_nfe;
    TLeitorXML m_evento;
};

// A value through a mask: the "0" positions take the value's characters
// from the right ("0" once the value is used up), "#" positions become
// blanks, other characters stay ("1234" under "000.000.000" gives
// "000.001.234").
QString MascararValorCCe(const QString &Valor, const QString &Mascara);
