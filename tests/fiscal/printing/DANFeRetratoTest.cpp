// The portrait DANFE rendered to PDF and read back as a person or a
// scanner reads it: texts (pdftotext), word boxes that never overlap,
// barcodes decoded at 150 dpi (zbarimg), the document information.
#include "DANFeTeste.h"
#include "NFeFabrica.h"
#include "ReportTestSupport.h"
#include "TesteNFeComum.h"

#include "support/QtGTest.h"
#include "support/TempDir.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/printing/VisualizacaoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "platform/base/SystemInfo.h"
#include "platform/report/ReportPreviewWidget.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// Access key that every invoice built from NFeBase by NFeDoEscritor carries. The barcode checks
// compare the decoded Code 128 with this constant rather than deriving it from infNFe.Id.
const QString chaveEscritor = QStringLiteral("35261134128745000152550010000012341274610358");

// The DANFE of the NF-e as a PDF file in the folder; gives its name.
QString PDFDoDANFe(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const TempDir &Pasta)
{
    // The folder has to be set before ImprimirDANFEPDF, because the print call picks the file name
    // and ArquivoPDF only reports it afterwards. The first test shows the result is the folder,
    // "/", the key, then "-nfe.pdf".
    DANFe.SetPathPDF(Pasta.path());
    DANFe.ImprimirDANFEPDF(&NFe);
    return DANFe.ArquivoPDF();
}

// Overload for tests that need no layout option: it prints with a default DANFe object.
QString PDFDoDANFe(const TNFe &NFe, const TempDir &Pasta)
{
    TFiscalNFeDANFeRL danfe;
    return PDFDoDANFe(danfe, NFe, Pasta);
}

// The texts of the file without the layout's line breaks between words.
QString TextoCorrido(const QString &Arquivo)
{
    // simplified() turns newlines and runs of blanks into single spaces, so a phrase that the
    // layout wraps across lines still matches with contains().
    return pdfText(Arquivo).simplified();
}

}  // namespace

// Reads the authorized sample from its procNFe XML and checks the file name, the document
// information, the visible texts, the single barcode and that no words overlap.
TEST(DANFeRetrato, AmostraRealAutorizada)
{
    TempDir pasta;
    TNFe nfe;
    NFeDaAmostraReal(nfe);
    const QString arquivo = PDFDoDANFe(nfe, pasta);
    EXPECT_EQ(arquivo, pasta.path() + "/" + chaveAmostra + "-nfe.pdf");
    ASSERT_TRUE(QFile::exists(arquivo));

    // pdfInfo reads the PDF's document information fields. The invoice number appears there in
    // dotted groups, 000.047.612, while the body prints it as Nº 000047612.
    EXPECT_EQ(pdfInfo(arquivo, "Title"), QStringLiteral("DANFE - Nota fiscal nº 000.047.612"));
    EXPECT_TRUE(pdfInfo(arquivo, "Keywords")
                    .startsWith(QStringLiteral("Número:000.047.612; Data de emissão: 16/08/2018; Destinatário: "
                                               "ROBERTO; CNPJ: 68834846982; Valor total: 9,06")));
    EXPECT_EQ(pdfInfo(arquivo, "Pages"), "1");

    const QString texto = TextoCorrido(arquivo);
    // Each phrase is checked on its own, and the streamed message names the one that is missing.
    for (const QString &esperado : {
             QStringLiteral("3518 0834 1287 4500 0152 5500 1000 0476 1216 7598 5748"),
             QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
             QStringLiteral("135180553190074 16/08/2018 11:55:39"),
             QStringLiteral("Alimentos Ltda."),
             QStringLiteral("34.128.745/0001-52"),
             QStringLiteral("ROBERTO"),
             QStringLiteral("688.348.469-82"),
             QStringLiteral("Caxambu"),
             QStringLiteral("COOKIES GRANOLA CASTANHA 150G (#)"),
             QStringLiteral("Nº 000047612"),
             QStringLiteral("SÉRIE 001"),
             QStringLiteral("FL. 1/1"),
             QStringLiteral("Bonificação de mercadoria sujeita ao regime de Substituição"),
             QStringLiteral("9 - SEM FRETE"),
         })
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
    // Value of the products, ICMS base, value and the invoice total.
    EXPECT_TRUE(containsInOrder(texto, {"9,06", "1,09", "9,06", "9,06"}));
    // An authorized note must show neither the not-sent caption nor any homologation text.
    EXPECT_FALSE(texto.contains(QStringLiteral("NÃO ENVIADA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("HOMOLOGAÇÃO")));

    // Page 1 is rasterised at 150 dpi. The comparison requires exactly one barcode, holding the
    // sample's key.
    EXPECT_EQ(decodeBarcodes(arquivo, 1, 150), (QStringList{"CODE-128:" + chaveAmostra}));
    // An empty list means no two word boxes on the same page share more than 0.3 pt in both width
    // and height.
    EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
}

// One table row per invoice situation. Each case prints a note and checks which captions appear,
// how often the situation text appears, that no words overlap and the key barcode.
TEST(DANFeRetrato, NotaDoEscritorComTituloEFaixasDeSituacao)
{
    const struct {
        const char *caso;
        int cStat;
        bool cancelado;
        TfscTipoAmbiente ambiente;
        QStringList presentes;
        QStringList ausentes;
        // Shown in the status caption, and in the stamp band when twice.
        QString situacao;
        // The count is checked only when situacao is not empty. For example, the event-cancelled
        // case expects "NF-e CANCELADA" once, while the printed-as-cancelled and denied cases
        // expect their text twice.
        int vezes = 0;
    } casos[] = {
        {"homologação autorizada", 100, false, TfscTipoAmbiente::taHomologacao,
         {QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"),
          QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("135260000012345 20/11/2026 10:31:05")},
         {QStringLiteral("NF-e CANCELADA")}, QString(), 0},
        {"denegada", 110, false, TfscTipoAmbiente::taProducao,
         {QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO")}, {QStringLiteral("HOMOLOGAÇÃO")},
         QStringLiteral("NF-e DENEGADA"), 2},
        {"não enviada", 0, false, TfscTipoAmbiente::taProducao, {QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ")},
         {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("Consulta de autenticidade")},
         QString(), 0},
        {"cancelada por evento", 135, false, TfscTipoAmbiente::taProducao,
         {QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO")}, {}, QStringLiteral("NF-e CANCELADA"), 1},
        {"impressa como cancelada", 100, true, TfscTipoAmbiente::taProducao,
         {QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO")}, {}, QStringLiteral("NF-e CANCELADA"), 2},
    };
    // Each case gets its own folder, note and DANFe object, so no file or print setting carries
    // over from the previous case.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TempDir pasta;
        TNFe nfe;
        // The lambda runs on the note after it has been written and read back. tpAmb is set first
        // because Autorizar copies ide.tpAmb into procNFe. A cStat of 0 skips Autorizar, so
        // procNFe keeps no protocol and the note prints as not sent.
        NFeDoEscritor(nfe, NFeBase, [&](TNFe &n) {
            n.ide.tpAmb = c.ambiente;
            if (c.cStat > 0)
                Autorizar(n, c.cStat);
        });
        TFiscalNFeDANFeRL danfe;
        QString arquivo = pasta.file("impressa.pdf");
        if (c.cancelado) {
            // Printing as cancelled goes through the printer entry point: a
            // printer that writes PDF files.
            danfe.MostraPreview = false;
            // With the preview off and setup on, printing calls DialogoImpressao with the
            // QPrinter. The callback points it at the PDF path, so the "printed" copy can be read
            // back like the others.
            danfe.MostraSetup = true;
            danfe.DialogoImpressao = [&](QPrinter &impressora) {
                impressora.setOutputFileName(arquivo);
                return true;
            };
            danfe.ImprimirDANFECancelado(&nfe);
        } else {
            // The name from pasta.file is replaced by the one the DANFe chose; it is used only on
            // the printer path.
            arquivo = PDFDoDANFe(danfe, nfe, pasta);
        }
        const QString texto = TextoCorrido(arquivo);
        for (const QString &presente : c.presentes)
            EXPECT_TRUE(texto.contains(presente)) << presente.toStdString();
        for (const QString &ausente : c.ausentes)
            EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
        if (!c.situacao.isEmpty()) {
            EXPECT_EQ(texto.count(c.situacao), c.vezes);
        }
        EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
        // Even a denied or not-sent note carries the key barcode.
        EXPECT_EQ(decodeBarcodes(arquivo, 1, 150), (QStringList{"CODE-128:" + chaveEscritor}));
    }
}

TEST(DANFeRetrato, TituloDoPDFComONumeroDaNota)
{
    TempDir pasta;
    TNFe nfe;
    NFeDoEscritor(nfe, NFeBase, [](TNFe &n) { Autorizar(n); });
    // The base note's number 1234 appears in the title as 000.001.234.
    EXPECT_EQ(pdfInfo(PDFDoDANFe(nfe, pasta), "Title"), QStringLiteral("DANFE - Nota fiscal nº 000.001.234"));
}

TEST(DANFeRetrato, DuplicatasEmCelulasDeQuatroPorLinhaTodasImpressas)
{
    TempDir pasta;
    TNFe cinco;
    NFeDoEscritor(cinco, NFeBase, [](TNFe &n) {
        Autorizar(n);
        AdicionarDuplicatas(n, 5);
    });
    const QString arquivo = PDFDoDANFe(cinco, pasta);
    // Cells 1 to 4 side by side on the first row, cell 5 under cell 1.
    const std::vector<TPalavraPDF> palavras = PalavrasPDF(arquivo);
    // Top edge of the "DUPLICATAS" caption; if the word occurs more than once, the last box found
    // wins. Only words below this edge, with a larger top, are taken as instalment cells.
    double topoBloco = 0;
    for (const TPalavraPDF &p : palavras)
        if (p.texto == QLatin1String("DUPLICATAS"))
            topoBloco = p.caixa.top();
    // emplace does not overwrite, so for each number the first box found below the caption, in
    // pdftotext's reading order, is kept.
    std::map<QString, QRectF> celulas;
    for (const TPalavraPDF &p : palavras)
        if (p.caixa.top() > topoBloco && QStringList{"001", "002", "003", "004", "005"}.contains(p.texto))
            celulas.emplace(p.texto, p.caixa);
    ASSERT_EQ(celulas.size(), 5u);
    for (const char *n : {"002", "003", "004"}) {
        // An exact top match puts cells 002 to 004 on the same row as 001, and their larger left
        // edges place them to its right.
        EXPECT_DOUBLE_EQ(celulas[n].top(), celulas["001"].top());
        EXPECT_GT(celulas[n].left(), celulas["001"].left());
    }
    EXPECT_GT(celulas["005"].top(), celulas["001"].top());
    // Cell 005 starts a second row, left-aligned with 001 within half a point.
    EXPECT_NEAR(celulas["005"].left(), celulas["001"].left(), 0.5);
    // First instalment from AdicionarDuplicatas: number 001, due 20/12/2026, value 10 + 1 = 11,00.
    EXPECT_TRUE(containsInOrder(TextoCorrido(arquivo), {"001", "20/12/2026", "11,00"}));

    // Instalments beyond the 60th continue in further rows.
    TNFe muitas;
    NFeDoEscritor(muitas, NFeBase, [](TNFe &n) {
        Autorizar(n);
        AdicionarDuplicatas(n, 61);
    });
    const QString texto = TextoCorrido(PDFDoDANFe(muitas, pasta));
    // The spaces around the zero-padded number keep, for example, " 007 " from matching inside a
    // longer number or date.
    for (int i = 1; i <= 61; ++i)
        EXPECT_TRUE(texto.contains(QStringLiteral(" %1 ").arg(i, 3, 10, QLatin1Char('0')))) << i;
    // Instalment 61 falls due 60 months after 20/12/2026, that is 20/12/2031, with value 10 + 61 =
    // 71,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("20/12/2031")));
    EXPECT_TRUE(texto.contains(QStringLiteral("71,00")));
}

TEST(DANFeRetrato, ContingenciaFSDAComOSegundoCodigoDeBarras)
{
    TempDir pasta;
    TNFe nfe;
    NFeDoEscritor(nfe, NFeBase, [](TNFe &n) {
        n.ide.tpEmis = TfscTipoEmissao::teFSDA;
        n.ide.tpAmb = TfscTipoAmbiente::taProducao;
        // FS-DA emission in production, with an entry time and a justification that the DANFE
        // prints as the contingency reason. No Autorizar call is made, so the note has no
        // protocol.
        n.ide.dhCont = Quando(2026, 11, 20, 8, 0);
        n.ide.xJust = QStringLiteral("Falha de comunicação com a Sefaz autorizadora");
    });
    const QString dados = TFiscalNFe().GerarDadosContingencia(nfe);
    // The contingency data must be 36 characters long; the second barcode is compared with this
    // same string.
    ASSERT_EQ(dados.size(), 36);
    const QString arquivo = PDFDoDANFe(nfe, pasta);
    // Both barcodes, the key's and the contingency data's (zbarimg sorted).
    EXPECT_EQ(decodeBarcodes(arquivo, 1, 150),
              (QStringList{"CODE-128:" + nfe.infNFe.Id.mid(3), "CODE-128:" + dados}));
    const QString texto = TextoCorrido(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DA NF-E")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Motivo contingência: Falha de comunicação")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS")));
    // Although there is no protocol, a contingency print must not show the not-sent caption.
    EXPECT_FALSE(texto.contains(QStringLiteral("NÃO ENVIADA")));
    EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
}

TEST(DANFeRetrato, ItensEInformacoesContinuamNasPaginasSeguintes)
{
    TempDir pasta;
    TNFe nfe;
    NFeDoEscritor(nfe, NFeBase, [](TNFe &n) {
        Autorizar(n);
        // Forty items plus the base's own item P0001 give the 41 product codes checked below.
        AdicionarItens(n, 40);
        QStringList linhas;
        for (int i = 1; i <= 14; ++i)
            linhas << QStringLiteral("Informação complementar número %1").arg(i);
        // Fourteen numbered parts joined by ';'. The first page does not hold them all, so the
        // rest must continue after the items.
        n.infAdic.infCpl = linhas.join(u';');
    });
    const QString arquivo = PDFDoDANFe(nfe, pasta);
    const int paginas = pdfInfo(arquivo, "Pages").toInt();
    ASSERT_GE(paginas, 2);
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")));
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("INFORMAÇÕES COMPLEMENTARES")));
    const QString segunda = pdfText(arquivo, 2);
    EXPECT_TRUE(segunda.contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")));
    // The sheet label uses the real page count, for example "FL. 2/3" when the PDF has 3 pages.
    EXPECT_TRUE(segunda.contains(QStringLiteral("FL. 2/%1").arg(paginas)));
    // The first page's footers are not repeated.
    EXPECT_FALSE(segunda.contains(QStringLiteral("RESERVADO AO FISCO")));
    const QString texto = TextoCorrido(arquivo);
    for (int i = 1; i <= 41; ++i)
        EXPECT_TRUE(texto.contains(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')))) << i;
    // Lines 1 to 10 on the first page, the rest once after the items.
    EXPECT_TRUE(containsInOrder(texto, {"Informação complementar número 9", "CONTINUAÇÃO DAS INFORMAÇÕES "
                                        "COMPLEMENTARES", "Informação complementar número 14"}));
    // The continuation caption appears once in the whole document, not once per page.
    EXPECT_EQ(texto.count(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")), 1);
    EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
}

TEST(DANFeRetrato, TresNotasNumTrabalhoCadaUmaPaginadaDesdeUm)
{
    TempDir pasta;
    TFiscalNFe componente;
    // NovaNFe appends an empty note to the component's list and returns it for NFeDoEscritor to
    // fill. The first note keeps the base number 1234.
    NFeDoEscritor(NovaNFe(componente), NFeBase, [](TNFe &n) { Autorizar(n); });
    NFeDoEscritor(NovaNFe(componente), NFeBase, [](TNFe &n) {
        n.ide.nNF = 1235;
        Autorizar(n);
        AdicionarItens(n, 40);
    });
    NFeDoEscritor(NovaNFe(componente), NFeBase, [](TNFe &n) {
        n.ide.nNF = 1236;
        Autorizar(n);
    });
    TFiscalNFeDANFeRL danfe;
    // ImprimirDANFE() without a note prints every note of the component in one job.
    danfe.SetFiscalNFe(&componente);
    danfe.MostraPreview = false;
    danfe.MostraSetup = true;
    const QString arquivo = pasta.file("impressora.pdf");
    int dialogos = 0;
    danfe.DialogoImpressao = [&](QPrinter &impressora) {
        ++dialogos;
        impressora.setOutputFileName(arquivo);
        return true;
    };
    danfe.ImprimirDANFE();
    // A single dialog for the whole job, not one per note.
    EXPECT_EQ(dialogos, 1);
    const int paginas = pdfInfo(arquivo, "Pages").toInt();
    ASSERT_GE(paginas, 4);
    const int segunda = paginas - 2;  // pages of the second invoice
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("FL. 1/1")));
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("Nº 000001234")));
    // Pages 2 to 1 + segunda belong to the second note and are numbered from 1. For example, with
    // 4 pages, segunda is 2, so page 2 shows "FL. 1/2" and page 3 shows "FL. 2/2".
    for (int p = 1; p <= segunda; ++p) {
        EXPECT_TRUE(pdfText(arquivo, 1 + p).contains(QStringLiteral("FL. %1/%2").arg(p).arg(segunda))) << p;
        EXPECT_TRUE(pdfText(arquivo, 1 + p).contains(QStringLiteral("Nº 000001235"))) << p;
    }
    EXPECT_TRUE(pdfText(arquivo, paginas).contains(QStringLiteral("FL. 1/1")));
    EXPECT_TRUE(pdfText(arquivo, paginas).contains(QStringLiteral("Nº 000001236")));
}

TEST(DANFeRetrato, VisualizacaoDeUmTrabalhoComAsTresNotas)
{
    TFiscalNFe componente;
    for (int numero : {1234, 1235, 1236})
        NFeDoEscritor(NovaNFe(componente), NFeBase, [&](TNFe &n) {
            n.ide.nNF = numero;
            Autorizar(n);
        });
    TFiscalNFeDANFeRL danfe;
    danfe.SetFiscalNFe(&componente);
    std::vector<int> paginas;
    QString titulo;
    bool vista = false;
    // ImprimirDANFE blocks while the modal preview is open. The timer fires every 10 ms inside
    // that loop, reads the preview once (guarded by vista) and clicks close so the call can
    // return.
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        auto *janela = qobject_cast<VisualizacaoDANFe *>(QApplication::activeModalWidget());
        if (!janela || vista)
            return;
        vista = true;
        titulo = janela->windowTitle();
        for (const ReportPage &pagina : janela->ppViewer->document().pages)
            paginas.push_back(pagina.pageNumber);
        janela->btnFechar->click();
    });
    olhar.start(10);
    danfe.ImprimirDANFE();
    EXPECT_TRUE(vista);
    EXPECT_EQ(titulo, "DANFe");
    // Each note is paginated from 1, so the three single-page notes give page numbers 1, 1, 1.
    EXPECT_EQ(paginas, (std::vector<int>{1, 1, 1}));
}

TEST(DANFeRetrato, UmPDFPorNotaEOsNomesEmArquivoPDF)
{
    TempDir pasta;
    TFiscalNFe componente;
    NFeDoEscritor(NovaNFe(componente), NFeBase);
    NFeDoEscritor(NovaNFe(componente), NFeBase, [](TNFe &n) { n.ide.nNF = 1235; });
    TFiscalNFeDANFeRL danfe;
    danfe.SetFiscalNFe(&componente);
    // The subfolder does not exist yet; the expected paths below show that the files are written
    // into it.
    danfe.SetPathPDF(pasta.path() + "/novos");
    // Layouts without a form of their own print the portrait.
    danfe.SetTipoDANFE(TfscTipoImpressao::tiNFCe);
    danfe.ImprimirDANFEPDF();
    // With several notes, ArquivoPDF holds one path per note, separated by CRLF.
    const QStringList arquivos = danfe.ArquivoPDF().split(QStringLiteral("\r\n"));
    ASSERT_EQ(arquivos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(arquivos[i], pasta.path() + "/novos/" + componente.NotasFiscais().Items(i).NFe().infNFe.Id.mid(3) + "-nfe.pdf");
        EXPECT_EQ(pdfInfo(arquivos[i], "Pages"), "1");
        // 595 x 842 pt is an A4 portrait page.
        EXPECT_TRUE(pdfInfo(arquivos[i], "Page size").startsWith("595 x 842 pts"));
    }
}

TEST(DANFeRetrato, ArquivoPDFSemNomeOuPastaImpossivel)
{
    TempDir pasta;
    // A plain file named "arquivo" means no folder path through it can be created.
    QFile arquivo(pasta.file("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Returns the exception message, or an empty string when PrepararFiltroPDF does not throw.
    auto mensagem = [](const QString &nome) {
        try {
            TDFeReportFortes::PrepararFiltroPDF(nome);
        } catch (const EFiscalDFeException &e) {
            return e.message();
        }
        return QString();
    };
    // A name of blanks alone counts as not given.
    EXPECT_EQ(mensagem("  "), QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    EXPECT_EQ(mensagem(pasta.file("arquivo/dentro/nota.pdf")),
              QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta.file("arquivo/dentro") +
                  QStringLiteral(" não pode ser criado"));
    // A name without a folder goes beside the executable.
    EXPECT_EQ(TDFeReportFortes::PrepararFiltroPDF("nota.pdf"), ProgramFolder() + "nota.pdf");
}

TEST(DANFeRetrato, OpcoesDoLayoutSemTextoSobrepostoEComCodigoLegivel)
{
    TempDir pasta;
    // A solid 240 x 120 image serves as both logo and watermark.
    QImage logo(240, 120, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QString arquivoLogo = pasta.file("logo.png");
    ASSERT_TRUE(logo.save(arquivoLogo));
    const struct {
        const char *caso;
        std::function<void(TFiscalNFeDANFeRL &)> ajustar;
        QString presente;
    } casos[] = {
        {"Courier em negrito", [](TFiscalNFeDANFeRL &d) {
             d.Fonte().Nome = TNomeFonte::nfCourierNew;
             d.Fonte().Negrito = true;
         }, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE")},
        {"Arial, logo ao lado", [&](TFiscalNFeDANFeRL &d) {
             d.Fonte().Nome = TNomeFonte::nfArial;
             d.Logo = arquivoLogo;
         }, QStringLiteral("Alimentos Saudaveis Ltda")},
        {"logo em cima", [&](TFiscalNFeDANFeRL &d) {
             d.Logo = arquivoLogo;
             d.LogoemCima = true;
         }, QStringLiteral("Alimentos Saudaveis Ltda")},
        {"canhoto com código de barras no rodapé", [](TFiscalNFeDANFeRL &d) {
             d.PosCanhotoLayout = TPosReciboLayout::prlBarra;
             d.PosCanhoto = TPosRecibo::prRodape;
         }, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")},
        {"desconto por percentual", [](TFiscalNFeDANFeRL &d) { d.ImprimeDescPorPercentual = true; },
         QStringLiteral("PERC.(%)")},
        {"marca d'água", [&](TFiscalNFeDANFeRL &d) { d.MarcadAgua = arquivoLogo; },
         QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")},
        {"formulário contínuo", [](TFiscalNFeDANFeRL &d) { d.FormularioContinuo = true; },
         QStringLiteral("3526 1134 1287 4500 0152 5500 1000 0012 3412 7461 0358")},
        {"informação do item à parte", [](TFiscalNFeDANFeRL &d) {
             d.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
             d.AlternaCoresProdutos = true;
         }, QStringLiteral("Lote 2")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TNFe nfe;
        NFeDoEscritor(nfe, NFeBase, [](TNFe &n) {
            Autorizar(n);
            AdicionarItens(n, 3);
            // The second item gets a 7,50 discount, so the discount columns have a value to show,
            // as in the percentage case.
            n.det[1].prod.vDesc = Moeda(7.5);
        });
        TFiscalNFeDANFeRL danfe;
        c.ajustar(danfe);
        const QString arquivo = PDFDoDANFe(danfe, nfe, pasta);
        EXPECT_TRUE(TextoCorrido(arquivo).contains(c.presente));
        EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
        const QStringList codigos = decodeBarcodes(arquivo, 1, 150);
        // contains() rather than equality, so other codes decoded on the page do not fail a case.
        // The message lists every code found.
        EXPECT_TRUE(codigos.contains("CODE-128:" + chaveEscritor)) << codigos.join(u' ').toStdString();
    }
}
