// The landscape DANFE rendered to PDF: the stub beside the first page, the
// rotated block titles, the instalment rows and the EAN column.
#include "DANFeTeste.h"
#include "NFeFabrica.h"
#include "ReportTestSupport.h"
#include "TesteNFeComum.h"

#include "support/QtGTest.h"
#include "support/TempDir.h"

#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <gtest/gtest.h>

namespace {

// Renders the landscape DANFE into the folder and returns the PDF path; the EAN column is off
// unless asked for.
QString PDFPaisagem(const TNFe &NFe, const TempDir &Pasta, bool ExibeEAN = false)
{
    TFiscalNFeDANFeRL danfe;
    danfe.SetTipoDANFE(TfscTipoImpressao::tiPaisagem);
    danfe.SetExibeEAN(ExibeEAN);
    danfe.SetPathPDF(Pasta.path());
    danfe.ImprimirDANFEPDF(&NFe);
    return danfe.ArquivoPDF();
}

// The left edge of the first word of that text on the page (points).
double Esquerda(const QString &Arquivo, int Pagina, const QString &Texto)
{
    // Returns the first match in the order the words are listed, or -1 when the text is absent
    // from that page.
    for (const TPalavraPDF &p : PalavrasPDF(Arquivo))
        if (p.pagina == Pagina && p.texto == Texto)
            return p.caixa.left();
    return -1;
}

}  // namespace

TEST(DANFePaisagem, AmostraRealEmPaisagem)
{
    TempDir pasta;
    TNFe nfe;
    NFeDaAmostraReal(nfe);
    const QString arquivo = PDFPaisagem(nfe, pasta);
    // A4 landscape.
    EXPECT_TRUE(pdfInfo(arquivo, "Page size").startsWith("842 x 595 pts"));
    const QString texto = pdfText(arquivo).simplified();
    for (const QString &esperado :
         {QStringLiteral("3518 0834 1287 4500 0152 5500 1000 0476 1216 7598 5748"), QStringLiteral("Nº 000.047.612"),
          QStringLiteral("SÉRIE 1"), QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"),
          QStringLiteral("DESTINATÁRIO"), QStringLiteral("ROBERTO"), QStringLiteral("COOKIES GRANOLA CASTANHA 150G"),
          QStringLiteral("ICMS S.T."), QStringLiteral("RECEBEMOS DE Alimentos Ltda.")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
    // The key's barcode on the first page reads back as the sample key.
    EXPECT_EQ(decodeBarcodes(arquivo, 1, 150), (QStringList{"CODE-128:" + chaveAmostra}));
    // No two words on the page may overlap.
    EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
}

TEST(DANFePaisagem, DuplicatasCincoPorLinhaETodasImpressas)
{
    // With five instalments the rotated title is "DUPL"; with six or more it is "DUPLICATA".
    const struct {
        int duplicatas;
        QString titulo;
    } casos[] = {{5, "DUPL"}, {6, "DUPLICATA"}, {16, "DUPLICATA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.duplicatas);
        TempDir pasta;
        TNFe nfe;
        NFeDoEscritor(nfe, NFeBase, [&](TNFe &n) {
            Autorizar(n);
            AdicionarDuplicatas(n, c.duplicatas);
        });
        const QString arquivo = PDFPaisagem(nfe, pasta);
        const std::vector<TPalavraPDF> palavras = PalavrasPDF(arquivo);
        // The rotated block title stands taller than wide.
        const auto titulo = std::find_if(palavras.begin(), palavras.end(), [&](const TPalavraPDF &p) {
            return p.texto == c.titulo && p.caixa.height() > p.caixa.width();
        });
        EXPECT_NE(titulo, palavras.end());
        // Rows of five: the 1st and the 6th cell in the same column.
        QList<double> topos;
        // Instalment numbers are three-character words starting with 0 whose top lies between 200
        // and 400 points. Each distinct top counts as one row.
        for (const TPalavraPDF &p : palavras)
            if (p.texto.size() == 3 && p.texto.startsWith(u'0') && p.caixa.top() > 200 && p.caixa.top() < 400 &&
                !topos.contains(p.caixa.top()))
                topos << p.caixa.top();
        // Rows equal the instalments divided by five, rounded up: 5 gives 1, 6 gives 2, 16 gives
        // 4.
        EXPECT_EQ(topos.size(), (c.duplicatas + 4) / 5);
        const QString texto = pdfText(arquivo).simplified();
        // Every instalment number, from 001 up to the count, must appear in the text.
        for (int i = 1; i <= c.duplicatas; ++i)
            EXPECT_TRUE(texto.contains(QStringLiteral(" %1 ").arg(i, 3, 10, QLatin1Char('0')))) << i;
        EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
    }
}

TEST(DANFePaisagem, CanhotoSoNaPrimeiraPaginaEDepoisALarguraToda)
{
    TempDir pasta;
    TNFe nfe;
    NFeDoEscritor(nfe, NFeBase, [](TNFe &n) {
        Autorizar(n);
        AdicionarItens(n, 40);
        // The first item carries an EAN so that the EAN column, switched on below, has a value to
        // show.
        n.det[0].prod.cEAN = QStringLiteral("7897846901683");
    });
    const QString arquivo = PDFPaisagem(nfe, pasta, true);
    ASSERT_GE(pdfInfo(arquivo, "Pages").toInt(), 2);
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("RECEBEMOS DE")));
    EXPECT_FALSE(pdfText(arquivo, 2).contains(QStringLiteral("RECEBEMOS DE")));
    EXPECT_TRUE(pdfText(arquivo, 2).contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")));
    // The title block moves left by the stub's width once the stub is gone.
    const double primeira = Esquerda(arquivo, 1, QStringLiteral("NATUREZA"));
    const double segunda = Esquerda(arquivo, 2, QStringLiteral("NATUREZA"));
    // The title block must start more than 40 points further left on page two.
    EXPECT_GT(primeira - segunda, 40);
    EXPECT_TRUE(pdfText(arquivo).contains(QStringLiteral("7897846901683")));
    EXPECT_TRUE(pdfText(arquivo).contains(QStringLiteral("EAN")));
    // Each page repeats the key's barcode of this generated note.
    for (int pagina : {1, 2})
        EXPECT_EQ(decodeBarcodes(arquivo, pagina, 150),
                  (QStringList{"CODE-128:35261134128745000152550010000012341274610358"}));
    EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
}
