/*
 * Checks the TXT layout text that NFeLayoutTXT returns for each version, and the TXT records the
 * writer builds alongside the XML when GerarTXTSimultaneamente is set. The layout tests look at
 * line counts, header lines, upper case and single record definitions with their ¨ field markers.
 * The writing test builds NFeBase and writes it twice, once through EscreverNFe and once through a
 * TNFeW driven directly. It then compares the TXT records, the XML of both runs and a run with the
 * option off.
 */
#include "NFeFabrica.h"

#include "fiscal/nfe/NFeLayoutTXT.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeW.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(NFeLayoutTXT, LinhasPorVersao)
{
    // Each case pairs a version with its expected line count and the tag that opens its first
    // line: 3.10 and 4.00 open with <B>, the earlier versions with <B01>.
    const struct {
        const char *versao;
        int linhas;
        const char *cabecalho;
    } casos[] = {{"1.10", 87, "<B01>"}, {"2.00", 105, "<B01>"}, {"3.10", 118, "<B>"}, {"4.00", 122, "<B>"}};
    for (const auto &caso : casos) {
        const QString versao = QString::fromLatin1(caso.versao);
        const QStringList linhas = NFeLayoutTXT(versao).split(u'\n');
        EXPECT_EQ(caso.linhas, linhas.size()) << caso.versao;
        EXPECT_TRUE(linhas[0].startsWith(QString::fromLatin1(caso.cabecalho)) && linhas[0].endsWith(QStringLiteral("NOTA FISCAL|1")))
            << linhas[0].toStdString();
        // The second line always declares record A, holding the version itself followed by the
        // ^ID^ field.
        EXPECT_EQ(QStringLiteral("<B01>     A|") + versao + QStringLiteral("|^ID^"), linhas[1]);
        for (const QString &linha : linhas)
            EXPECT_EQ(linha.toUpper(), linha);
    }
    // A version outside the four listed, and an empty version, give an empty layout rather than
    // the nearest one.
    EXPECT_EQ(QString(), NFeLayoutTXT(QStringLiteral("3.00")));
    EXPECT_EQ(QString(), NFeLayoutTXT(QString()));
}

TEST(NFeLayoutTXT, RegistrosDoLeiaute400)
{
    const QStringList linhas = NFeLayoutTXT(QStringLiteral("4.00")).split(u'\n');
    // QChar 0x00A8 is the ¨ that follows each field name in the 4.00 layout, also written
    // literally in the strings below.
    const QString marca(QChar(0x00A8));
    // Returns the first line starting with the prefix, or an empty string, so the isEmpty checks
    // below test whether a record is present.
    auto linha = [&](const QString &inicio) {
        for (const QString &l : linhas)
            if (l.startsWith(inicio))
                return l;
        return QString();
    };
    EXPECT_TRUE(linha(QStringLiteral("<B01>     B|")).startsWith(QStringLiteral("<B01>     B|CUF") + marca + QStringLiteral("|CNF")
                                                                 + marca + QStringLiteral("|NATOP") + marca));
    EXPECT_EQ(QStringLiteral("<I80>   I80|NLOTE¨|QLOTE¨|DFAB¨|DVAL¨|CAGREG¨"), linha(QStringLiteral("<I80>")));
    EXPECT_EQ(QStringLiteral("<ZD07> ZD07|IDCSRT¨|HASHCSRT¨"), linha(QStringLiteral("<ZD07>")));
    // X33 must be the line right after the X26 volume record.
    EXPECT_EQ(QStringLiteral("<X26>   X33|NLACRE¨"), linhas[linhas.indexOf(linha(QStringLiteral("<X26>   X26|"))) + 1]);
    EXPECT_TRUE(linha(QStringLiteral("<E01> E03A|")).startsWith(QStringLiteral("<E01> E03A|IDESTRANGEIRO")));
    // The cane record is ZC, apart from the purchase record ZB.
    EXPECT_FALSE(linha(QStringLiteral("<ZC>     ZC|")).isEmpty());
    EXPECT_TRUE(linha(QStringLiteral("<ZB>     ZB|")).contains(QStringLiteral("XNEMP")));
    EXPECT_TRUE(linha(QStringLiteral("<W04c>")).isEmpty());
}

TEST(NFeLayoutTXT, NotaEscritaNoFormatoTXT)
{
    TNFe nfe;
    NFeBase(nfe);
    const TEscritaNFe escrita = EscreverNFe(nfe, [](TNFeW &w) { w.Opcoes.GerarTXTSimultaneamente = true; });
    ASSERT_TRUE(escrita.ok) << escrita.alertas.join(u'\n').toStdString();
    // A second run on a writer held here is needed because EscreverNFe returns only the XML and
    // the alerts, not the Gerador with its TXT buffer.
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    ASSERT_TRUE(w.GerarXml());
    // Written records are separated by CRLF, while the layout text above is split on a bare
    // newline.
    const QStringList registros = w.Gerador.ArquivoFormatoTXT.split(QStringLiteral("\r\n"));
    ASSERT_FALSE(registros.isEmpty());
    EXPECT_EQ(QStringLiteral("A|4.00|") + nfe.infNFe.Id, registros[0]);
    EXPECT_TRUE(registros[1].startsWith(QStringLiteral("B|35|27461035|Venda de mercadoria|55|1|1234|"))) << registros[1].toStdString();
    EXPECT_TRUE(registros.contains(QStringLiteral("C02|34128745000152")));
    EXPECT_TRUE(registros.contains(QStringLiteral("E03|68834846982")));
    EXPECT_TRUE(registros.contains(QStringLiteral("H|1|")));
    EXPECT_TRUE(registros.contains(QStringLiteral("N02|0|00|3|21.00|18.0000|3.78||")));
    EXPECT_TRUE(registros.contains(QStringLiteral("X|9")));
    EXPECT_TRUE(registros.contains(QStringLiteral("Z||Documento emitido por ME ou EPP")));
    // No placeholder is left, and the XML is the same as without TXT.
    EXPECT_FALSE(w.Gerador.ArquivoFormatoTXT.contains(QChar(0x00A8)));
    EXPECT_EQ(escrita.xml, w.Gerador.ArquivoFormatoXML);
    TNFeW semTXT(nfe);
    ASSERT_TRUE(semTXT.GerarXml());
    // With the option off, the TXT buffer stays empty.
    EXPECT_EQ(QString(), semTXT.Gerador.ArquivoFormatoTXT);
}
