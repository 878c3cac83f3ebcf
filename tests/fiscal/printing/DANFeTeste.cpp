/*
 * Builds the invoices the DANFE tests print and reads the PDFs back through the Poppler
 * command-line tools. A note comes either from a sample procNFe XML or from a scenario that is
 * written with EscreverNFe and parsed again with TNFeR, so the printed note holds what the writer
 * produced. Autorizar, AdicionarItens and AdicionarDuplicatas then change the parsed note in
 * place; the duplicates copy vNF, so items go first. ImprimirEmPDF sends printer output to a file
 * and counts dialogs. PalavrasPDF feeds PalavrasSobrepostas, while LinhasPDF and PaginaPNG read
 * single pages.
 */
#include "DANFeTeste.h"

#include "NFeFabrica.h"
#include "ReportTestSupport.h"
#include "TesteNFeComum.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFeR.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

void LerNFe(TNFe &NFe, const QString &Xml)
{
    TNFeR leitor(NFe);
    leitor.Leitor.Arquivo = Xml;
    // A failed ASSERT returns only from this helper; the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(leitor.LerXml());
}

}  // namespace

void NFeDaAmostraReal(TNFe &NFe)
{
    const QString xml = LerAmostraNFe(chaveAmostra + QStringLiteral("-procNFe.xml"));
    ASSERT_FALSE(xml.isEmpty());
    LerNFe(NFe, xml);
}

void NFeDoEscritor(TNFe &NFe, const std::function<void(TNFe &)> &Cenario, const std::function<void(TNFe &)> &Ajustar)
{
    TNFe modelo;
    // The scenario fills a separate model. Only its written-and-read form reaches NFe, and
    // Ajustar's later edits are never rewritten. A null Ajustar is skipped.
    Cenario(modelo);
    const TEscritaNFe escrita = EscreverNFe(modelo);
    ASSERT_TRUE(escrita.ok) << escrita.alertas.join(u'\n').toStdString();
    LerNFe(NFe, escrita.xml);
    if (Ajustar)
        Ajustar(NFe);
}

void Autorizar(TNFe &NFe, int cStat, const QString &xMotivo)
{
    TProcNFe &p = NFe.procNFe;
    p.cStat = cStat;
    p.xMotivo = xMotivo;
    // Fixed protocol number and receipt time, so the tests can expect "135260000012345 20/11/2026
    // 10:31:05". tpAmb is copied from ide, so it must be set before this call.
    p.nProt = QStringLiteral("135260000012345");
    p.chNFe = NFe.infNFe.Id.mid(3);
    p.dhRecbto = Quando(2026, 11, 20, 10, 31, 5);
    p.tpAmb = NFe.ide.tpAmb;
}

void AdicionarItens(TNFe &NFe, int Quantidade)
{
    for (int i = 0; i < Quantidade; ++i) {
        TDetCollectionItem &item = NovoItem(NFe, QStringLiteral("5102"), Moeda(3), 12.5, Moeda(37.5));
        // For example, the second item gets "Lote 2". Each item's vProd is added to both vProd and
        // vNF.
        item.infAdProd = QStringLiteral("Lote %1").arg(item.prod.nItem);
        NFe.total.ICMSTot.vProd += item.prod.vProd;
        NFe.total.ICMSTot.vNF += item.prod.vProd;
    }
}

void AdicionarDuplicatas(TNFe &NFe, int Quantidade)
{
    NFe.cobr.fat.nFat = QStringLiteral("1234");
    // Both values take vNF at the time of the call.
    NFe.cobr.fat.vOrig = NFe.total.ICMSTot.vNF;
    NFe.cobr.fat.vLiq = NFe.total.ICMSTot.vNF;
    for (int i = 1; i <= Quantidade; ++i) {
        TDupCollectionItem &dup = NFe.cobr.dup.Add();
        // Zero-padded to three digits, due 20/12/2026 plus i - 1 months, value 10 + i. For
        // example, i = 5 gives "005", 20/04/2027 and 15,00.
        dup.nDup = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        dup.dVenc = DataHoraFiscal(QDate(2026, 12, 20).addMonths(i - 1));
        dup.vDup = Moeda(10) + Moeda(i);
    }
}

TNFe &NovaNFe(TFiscalNFe &Componente)
{
    // The reference points into the component's list and is only usable while the component lives.
    return Componente.NotasFiscais().Add().NFe();
}

std::shared_ptr<int> ImprimirEmPDF(TFiscalNFeDANFeRL &DANFe, const QString &Arquivo)
{
    // The callback keeps a copy of the shared pointer, so the caller can read the dialog count
    // after printing.
    auto dialogos = std::make_shared<int>(0);
    DANFe.MostraPreview = false;
    DANFe.MostraSetup = true;
    DANFe.DialogoImpressao = [Arquivo, dialogos](QPrinter &impressora) {
        ++*dialogos;
        impressora.setOutputFileName(Arquivo);
        return true;
    };
    return dialogos;
}

QStringList ValoresDasLegendas(const QStringList &Textos, const QString &Legenda)
{
    QStringList valores;
    // Collects the entry after each occurrence of Legenda. An occurrence at the end yields an
    // empty string.
    for (qsizetype i = Textos.indexOf(Legenda); i >= 0; i = Textos.indexOf(Legenda, i + 1))
        valores << Textos.value(i + 1);
    return valores;
}

// ---- PDF readings ----

std::vector<TPalavraPDF> PalavrasPDF(const QString &Arquivo)
{
    // pdftotext -bbox writes pages and word boxes as XHTML. Splitting on "<page " leaves a
    // preamble part that is skipped, so the n-th page part gets page n, starting at 1.
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Arquivo, QStringLiteral("-")});
    static const QRegularExpression pagina(QStringLiteral("<page "));
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<TPalavraPDF> palavras;
    int numero = 0;
    for (const QString &parte : html.split(pagina)) {
        if (numero++ == 0)
            continue;
        for (auto it = palavra.globalMatch(parte); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const double x0 = m.captured(1).toDouble();
            // yMin is a word's top edge and grows down the page, so a larger top means lower on
            // the sheet.
            const double y0 = m.captured(2).toDouble();
            palavras.push_back({numero - 1, m.captured(5),
                                QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
        }
    }
    return palavras;
}

QStringList PalavrasSobrepostas(const QString &Arquivo)
{
    const std::vector<TPalavraPDF> palavras = PalavrasPDF(Arquivo);
    QStringList sobrepostas;
    for (std::size_t i = 0; i < palavras.size(); ++i) {
        // Every pair of words is compared once, so the cost grows with the square of the word
        // count.
        for (std::size_t j = i + 1; j < palavras.size(); ++j) {
            const TPalavraPDF &a = palavras[i];
            const TPalavraPDF &b = palavras[j];
            if (a.pagina != b.pagina)
                continue;
            const QRectF comum = a.caixa.intersected(b.caixa);
            // A hair of a point is the fonts' own bearing, not an overlap.
            if (comum.width() > 0.3 && comum.height() > 0.3)
                sobrepostas << QStringLiteral("p%1: \"%2\" x \"%3\"").arg(a.pagina).arg(a.texto, b.texto);
        }
    }
    return sobrepostas;
}

QStringList LinhasPDF(const QString &Arquivo, int Pagina)
{
    // -layout keeps the page's line structure. Each line is then simplified, so column gaps become
    // single spaces and blank lines stay as empty strings.
    const QString texto = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(Pagina),
                                   QStringLiteral("-l"), QString::number(Pagina), Arquivo, QStringLiteral("-")});
    QStringList linhas;
    for (const QString &linha : texto.split(u'\n'))
        linhas << linha.simplified();
    return linhas;
}

QString PaginaPNG(const QString &Arquivo, int Pagina, int Dpi)
{
    const QFileInfo pdf(Arquivo);
    // For example, /t/nota.pdf, page 2 gives the prefix /t/nota-p2. With -singlefile, pdftoppm
    // writes /t/nota-p2.png, and that path is returned without checking the file exists.
    const QString prefixo = pdf.absolutePath() + u'/' + pdf.completeBaseName() + QStringLiteral("-p%1").arg(Pagina);
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(Pagina),
                                         QStringLiteral("-l"), QString::number(Pagina), Arquivo, prefixo});
    return prefixo + QStringLiteral(".png");
}
