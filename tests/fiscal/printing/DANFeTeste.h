#pragma once

#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uNFe.h"

class TFiscalNFeDANFeRL;

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Helpers of the DANFE tests: invoices from the real sample and from the
// writer, and the readings of a PDF (words with their boxes, lines).

// The real authorised invoice of the samples, read with its protocol.
void NFeDaAmostraReal(TNFe &NFe);
// An invoice built by the test factory's scenario, written by the NF-e
// writer and read back (so it carries its access key), then changed by
// `Ajustar` (protocol, status, options of the printout).
void NFeDoEscritor(TNFe &NFe, const std::function<void(TNFe &)> &Cenario,
                   const std::function<void(TNFe &)> &Ajustar = {});
// An authorisation protocol of the invoice: status 100, "135260000012345".
void Autorizar(TNFe &NFe, int cStat = 100, const QString &xMotivo = QStringLiteral("Autorizado o uso da NF-e"));
// n items more, each with additional information.
void AdicionarItens(TNFe &NFe, int Quantidade);
// n instalments ("001" ...), a month apart.
void AdicionarDuplicatas(TNFe &NFe, int Quantidade);

// A new invoice of the NF-e component's list (its model).
TNFe &NovaNFe(TFiscalNFe &Componente);

// The DANFE's print jobs go, through the printer dialog, to a printer that
// writes the PDF file (as a user picks one); gives how many dialogs showed.
std::shared_ptr<int> ImprimirEmPDF(TFiscalNFeDANFeRL &DANFe, const QString &Arquivo);

// The texts printed right after each occurrence of a caption (the values of
// its boxes), in the order the layout draws them.
QStringList ValoresDasLegendas(const QStringList &Textos, const QString &Legenda);

// A word of a PDF page and its box, in points (pdftotext -bbox).
struct TPalavraPDF {
    int pagina = 0;
    QString texto;
    QRectF caixa;
};
std::vector<TPalavraPDF> PalavrasPDF(const QString &Arquivo);
// Pairs of words of one page whose boxes overlap (more than a hair).
QStringList PalavrasSobrepostas(const QString &Arquivo);
// The lines of a page as pdftotext -layout lays them out, blanks collapsed.
QStringList LinhasPDF(const QString &Arquivo, int Pagina);
// The page rendered to a PNG beside the PDF (for a person to look at).
QString PaginaPNG(const QString &Arquivo, int Pagina, int Dpi = 100);
