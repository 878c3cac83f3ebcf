// The additional information of the full DANFE: split into lines, the
// first page's share and the continuation.
#include "NFeFabrica.h"

#include "support/QtGTest.h"

#include "fiscal/printing/uFiscalNFeDANFEClass.h"
#include "fiscal/printing/uInformacoesAdicionaisDANFe.h"

#include <gtest/gtest.h>

TEST(InformacoesAdicionais, QuebraNoPontoEVirgulaOuNoUltimoBranco)
{
    EXPECT_EQ(QuebrarInformacoesAdicionais(QStringLiteral("abc;def"), 10), (QStringList{"abc;", "def"}));
    EXPECT_EQ(QuebrarInformacoesAdicionais(QStringLiteral("um dois tres quatro"), 10),
              (QStringList{"um dois ", "tres ", "quatro"}));
    // A word longer than the line is cut; a line break counts as ";".
    EXPECT_EQ(QuebrarInformacoesAdicionais(QStringLiteral("abcdefghijkl\r\nxy"), 5),
              (QStringList{"abcde", "fghij", "kl;", "xy"}));
    EXPECT_TRUE(QuebrarInformacoesAdicionais(QString(), 81).isEmpty());
}

TEST(InformacoesAdicionais, TextoLongoEhConsumidoInteiro)
{
    // Far more than the lines the splitter's old fixed count of passes
    // reached: every word comes out, in order.
    QStringList palavras;
    for (int i = 1; i <= 1500; ++i)
        palavras << QStringLiteral("palavra%1").arg(i);
    const QString texto = palavras.join(u' ');
    const QStringList linhas = QuebrarInformacoesAdicionais(texto, 81);
    EXPECT_GT(linhas.size(), 150);
    EXPECT_EQ(linhas.join(QString()).simplified(), texto);
    for (const QString &linha : linhas)
        EXPECT_LE(linha.size(), 81);
}

TEST(InformacoesAdicionais, DezLinhasNaPrimeiraPaginaEORestoNaContinuacao)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.dest.ISUF = QStringLiteral("123456789");
    QStringList trechos;
    for (int i = 1; i <= 14; ++i)
        trechos << QStringLiteral("Observação número %1 do pedido").arg(i);
    nfe.infAdic.infCpl = trechos.join(u';');
    TFiscalNFeDANFEClass danfe;
    const TInformacoesAdicionaisDANFe info = InformacoesAdicionaisDANFe(danfe, nfe, 10, 81, 129);
    ASSERT_EQ(info.Rodape.size(), 10);
    EXPECT_EQ(info.Rodape[0], QStringLiteral("INSCRIÇÃO SUFRAMA: 123456789"));
    EXPECT_EQ(info.Rodape[1], QStringLiteral("Observação número 1 do pedido"));
    // The rest split again at 129 characters, still a line per ";", then
    // the ";" removed.
    const QString continuacao = info.Continuacao.join(QString());
    EXPECT_TRUE(continuacao.startsWith(QStringLiteral("Observação número 10 do pedido")));
    EXPECT_TRUE(continuacao.endsWith(QStringLiteral("Observação número 14 do pedido")));
    EXPECT_FALSE(continuacao.contains(u';'));
    EXPECT_EQ(info.Continuacao.size(), 5);

    TNFe curta;
    NFeBase(curta);
    EXPECT_TRUE(InformacoesAdicionaisDANFe(danfe, curta, 10, 81, 129).Continuacao.isEmpty());
}
