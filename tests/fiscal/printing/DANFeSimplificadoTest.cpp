// The simplified DANFE on its 90 x 180 mm sheet.
#include "DANFeTeste.h"
#include "NFeFabrica.h"
#include "ReportTestSupport.h"

#include "support/QtGTest.h"
#include "support/TempDir.h"

#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/ufrlDANFeRLSimplificado.h"

#include <gtest/gtest.h>

TEST(DANFeSimplificado, MensagemDeSituacaoAUltimaValendo)
{
    const struct {
        const char *caso;
        TfscTipoAmbiente ambiente;
        int cStat;
        bool cancelado;
        TfscTipoEmissao emissao;
        QString mensagem;
    } casos[] = {
        {"produção autorizada", TfscTipoAmbiente::taProducao, 100, false, TfscTipoEmissao::teNormal, ""},
        {"homologação autorizada", TfscTipoAmbiente::taHomologacao, 100, false, TfscTipoEmissao::teNormal,
         "HOMOLOGAÇÂO - SEM VALOR FISCAL"},
        {"homologação cancelada", TfscTipoAmbiente::taHomologacao, 101, false, TfscTipoEmissao::teNormal,
         "NF-e CANCELADA"},
        {"impressa como cancelada", TfscTipoAmbiente::taProducao, 100, true, TfscTipoEmissao::teNormal,
         "NF-e CANCELADA"},
        {"denegada", TfscTipoAmbiente::taProducao, 110, false, TfscTipoEmissao::teNormal, "NF-e DENEGADA"},
        {"evento registrado", TfscTipoAmbiente::taProducao, 135, false, TfscTipoEmissao::teNormal,
         "Evento registrado e vinculado a NF-e"},
        {"FS-DA em homologação", TfscTipoAmbiente::taHomologacao, 100, false, TfscTipoEmissao::teFSDA,
         "DANFE em Contingencia - impresso em decorrencia de problemas tecnicos"},
    };
    for (const auto &c : casos) {
        TNFe nfe;
        NFeBase(nfe);
        nfe.ide.tpAmb = c.ambiente;
        nfe.ide.tpEmis = c.emissao;
        // Autorizar runs in every case, even FS-DA, always with the same xMotivo. The
        // event-registered case expects exactly this xMotivo as its message.
        Autorizar(nfe, c.cStat, QStringLiteral("Evento registrado e vinculado a NF-e"));
        EXPECT_EQ(TfrlDANFeRLSimplificado::MensagemSituacao(nfe, c.cancelado), c.mensagem) << c.caso;
    }

    // A fresh note has no protocol yet. Its caption ends in a colon; the authorized one has no
    // colon. Status 155 gives the cancellation caption, and FS-DA emission brings back the colon
    // caption even with that status set.
    TNFe nfe;
    NFeBase(nfe);
    EXPECT_EQ(TfrlDANFeRLSimplificado::LegendaProtocolo(nfe), QStringLiteral("Protocolo de Autorização:"));
    Autorizar(nfe, 100);
    EXPECT_EQ(TfrlDANFeRLSimplificado::LegendaProtocolo(nfe), QStringLiteral("Protocolo de Autorização"));
    Autorizar(nfe, 155);
    EXPECT_EQ(TfrlDANFeRLSimplificado::LegendaProtocolo(nfe),
              QStringLiteral("Protocolo de Homologação de Cancelamento"));
    nfe.ide.tpEmis = TfscTipoEmissao::teFSDA;
    EXPECT_EQ(TfrlDANFeRLSimplificado::LegendaProtocolo(nfe), QStringLiteral("Protocolo de Autorização:"));
}

TEST(DANFeSimplificado, FolhaEstreitaComChaveNaPrimeiraEItensContinuando)
{
    TempDir pasta;
    TNFe nfe;
    NFeDoEscritor(nfe, NFeBase, [](TNFe &n) {
        Autorizar(n);
        AdicionarItens(n, 24);
        n.total.ICMSTot.vTotTrib = Moeda(52.5);
    });
    TFiscalNFeDANFeRL danfe;
    danfe.SetTipoDANFE(TfscTipoImpressao::tiSimplificado);
    danfe.SetPathPDF(pasta.path());
    danfe.ImprimirDANFEPDF(&nfe);
    const QString arquivo = danfe.ArquivoPDF();
    // 90 x 180 mm.
    EXPECT_TRUE(pdfInfo(arquivo, "Page size").startsWith("255 x 510 pts"));
    const int paginas = pdfInfo(arquivo, "Pages").toInt();
    ASSERT_GE(paginas, 2);

    const QString primeira = pdfText(arquivo, 1).simplified();
    EXPECT_TRUE(primeira.contains(QStringLiteral("DANFE Simplificado da NF-e")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("3526 1134 1287 4500 0152 5500 1000 0012 3412 7461 0358")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Protocolo de Autorização 135260000012345 20/11/2026 10:31:05")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Número: 000.001.234 - Série: 001")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Emissão: 20/11/2026 10:30:00")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL")));
    // The first item has no additional information; the others have a
    // blank line and "InfAd: " under their line.
    const QStringList linhas = LinhasPDF(arquivo, 1);
    // Item 1 is the base's item. Item 2 comes from AdicionarItens: quantity 3,00 times 12,50 gives
    // 37,50.
    const qsizetype item1 = linhas.indexOf(QStringLiteral("001 P0001 Produto de teste 1 UN 2,00 10,50 21,00"));
    ASSERT_GE(item1, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.value(item1 + 1), QStringLiteral("002 P0002 Produto de teste 2 UN 3,00 12,50 37,50"));
    // QStringList::value also returns an empty string past the end, so a missing line shows as a
    // mismatch on the later lines.
    EXPECT_EQ(linhas.value(item1 + 2), QString());
    EXPECT_EQ(linhas.value(item1 + 3), QStringLiteral("InfAd: Lote 2"));

    const QString ultima = pdfText(arquivo, paginas).simplified();
    EXPECT_FALSE(ultima.contains(QStringLiteral("DANFE Simplificado da NF-e")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("EMISSÃO NORMAL")));
    const QStringList finais = LinhasPDF(arquivo, paginas);
    // 1 base item + 24 added = 25 items.
    EXPECT_TRUE(finais.contains(QStringLiteral("Qtde Total de Itens 25")));
    // 21,00 + 24 × 37,50 = 921,00.
    EXPECT_TRUE(finais.contains(QStringLiteral("Valor Total 921,00")));
    // 52,50 / 921,00 = 5,70 %.
    EXPECT_TRUE(finais.contains(QStringLiteral("Valor aprox. dos tributos: 52,50(5,70%)(Fonte: IBPT)")));

    EXPECT_EQ(decodeBarcodes(arquivo, 1, 150),
              (QStringList{"CODE-128:35261134128745000152550010000012341274610358"}));
    EXPECT_EQ(PalavrasSobrepostas(arquivo), QStringList());
}
