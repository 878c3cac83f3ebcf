/*
 * Unit tests of the text, number and XML helpers used when building fiscal documents. Each test
 * feeds literal inputs and compares the result with a fixed expected string or number. The
 * expectations therefore pin down several behaviours: escaping, entity decoding, case-insensitive
 * tag search, zero padding, locale-independent decimal text, and removal of a leading XML
 * declaration. Nothing is shared between tests, and the table-driven ones print the input on
 * failure so the broken row is visible.
 */
#include "support/QtGTest.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/fscNumero.h"
#include "fiscal/dfe/fscTexto.h"
#include "platform/base/Currency.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(fscTexto, TratarTextoXML)
{
    // Each row holds three switches (collapse blanks, strip accents, replace line breaks), then
    // the text that replaces each break, the input and the expected output. Rows two and three
    // show that CRLF, CR and LF each become one break text and that both ends are trimmed. The
    // \x01\x02 rows show each control character turning into a blank, and the blanks are collapsed
    // to one only when that switch is on.
    const struct {
        bool espacos, acentos, quebra;
        QString quebraLinha, texto, esperado;
    } casos[] = {
        {true, true, true, ";", "Ação  <b>", "Acao &lt;b&gt;"},
        {true, true, true, ";", " a\r\nb\rc\nd ", "a;b;c;d"},
        {true, true, true, "\n", "a\r\nb", "a\nb"},
        {true, true, false, ";", "a\r\nb", "a\r\nb"},
        {false, true, true, ";", "a   b", "a   b"},
        {true, false, true, ";", "Ação  é", "Ação é"},
        {true, true, true, ";", "R&D \"x\" 'y'", "R&amp;D &quot;x&quot; &#39;y&#39;"},
        {true, true, true, ";", "€ 5 \x01 º", "5"},
        {true, false, true, ";", "a\x01\x02z", "a z"},
        {false, false, true, ";", "a\x01\x02z", "a  z"},
        {true, true, true, ";", "   ", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TratarTextoXML(c.espacos, c.texto, c.acentos, c.quebra, c.quebraLinha), c.esperado)
            << c.texto.toStdString();
}

TEST(fscTexto, DecodificarEntidadesXML)
{
    // Decoding is a single pass: "&amp;lt;" yields "&lt;", not "<", while a hexadecimal reference
    // such as &#x41; gives its character.
    EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("a &amp;lt; b &#x41;")), "a &lt; b A");
    // Blanks at both ends are removed as well.
    EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral(" &lt;x&gt; &quot;y&quot; &#39;z&#39; ")), "<x> \"y\" 'z'");
    EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("P&#xE3;o &#x20AC;")), "Pão €");
    // A reference with non-hex digits is not decoded; only its "&#x" and ";" drop out, leaving
    // "ZZ".
    EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("&#xZZ; fim")), "ZZ fim");
    // A reference at the very end of the text is decoded even without its closing semicolon.
    EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("a&#x41")), "aA");
}

TEST(fscTexto, SmallFormattingRules)
{
    EXPECT_TRUE(XmlEstaAssinado(QStringLiteral("<NFe><Signature xmlns=\"x\">")));
    EXPECT_FALSE(XmlEstaAssinado(QStringLiteral("<NFe><infNFe>")));
    // Any letter case, at any place of a long document; a prefixed or cut
    // tag does not count.
    const QString longo = QStringLiteral("<NFe>") + QStringLiteral("<det><x>1</x></det>").repeated(500);
    EXPECT_TRUE(XmlEstaAssinado(longo + QStringLiteral("<SIGNATURE>")));
    EXPECT_FALSE(XmlEstaAssinado(longo + QStringLiteral("<ds:Signature>")));
    EXPECT_FALSE(XmlEstaAssinado(longo + QStringLiteral("<Signatur")));

    const QString texto = QStringLiteral("<a><cStat>1</cStat><CSTAT>2</CSTAT></a>");
    // Letter case is ignored in both text and tag. "<CSTAT>" finds "<cStat>" at index 3, and
    // starting from 4 skips it to reach "<CSTAT>" at 19. "</cStat>" sits at 11, right after
    // "<cStat>1".
    EXPECT_EQ(3, PosicaoDaMarcacao(texto, u"<CSTAT>"));
    EXPECT_EQ(19, PosicaoDaMarcacao(texto, u"<cstat>", 4));
    EXPECT_EQ(11, PosicaoDaMarcacao(texto, u"</cStat>"));
    // The tag must match character for character: an extra blank, or a pattern running past the
    // end of the text ("</a><"), gives -1.
    EXPECT_EQ(-1, PosicaoDaMarcacao(texto, u"<cStat >"));
    EXPECT_EQ(-1, PosicaoDaMarcacao(texto, u"</a><"));
    // A "<" closing the text, and a letter beyond ASCII in another case.
    EXPECT_EQ(-1, PosicaoDaMarcacao(QStringLiteral("<a></a><"), u"<b>"));
    EXPECT_EQ(3, PosicaoDaMarcacao(QStringLiteral("<x><Ção>1</Ção>"), u"<çÃO>"));
    // The expected text has no time zone suffix and pads each field to two digits.
    EXPECT_EQ(DataHoraParaISO(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), "2024-03-05T07:08:09");
    EXPECT_EQ(IntParaStrZeros(42, 5), "00042");
    // A number wider than the width keeps only its rightmost digits, so 123456 in 4 places is
    // "3456".
    EXPECT_EQ(IntParaStrZeros(123456, 4), "3456");
    // The number is trimmed, padded to nine digits and grouped by three; a ten-digit input keeps
    // its first nine.
    EXPECT_EQ(FormatarNumeroDocumento(QStringLiteral(" 1234 ")), "000.001.234");
    EXPECT_EQ(FormatarNumeroDocumento(QStringLiteral("1234567890")), "123.456.789");
    // With the switch on, a numeric address number is trimmed and padded to three digits while
    // "S/N" stays as is; with it off nothing changes.
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral(" 5 ")), "005");
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral("45")), "045");
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral("S/N")), "S/N");
    EXPECT_EQ(AjustarNumeroEndereco(false, QStringLiteral("5")), "5");
    EXPECT_EQ(EscolherVariant(true, QStringLiteral("a"), QStringLiteral("b")), "a");
    EXPECT_EQ(EscolherVariant(false, 1, 2), 2);
    EXPECT_TRUE(EhNumerico(QStringLiteral("0123")));
    EXPECT_FALSE(EhNumerico(QString()));
    EXPECT_FALSE(EhNumerico(QStringLiteral("12 3")));
    // A text with an attribute value after a listed entry is still found. An empty entry, as in
    // "||", matches nothing.
    EXPECT_TRUE(ExisteNaLista(QStringLiteral("infNFe versao=\"4.00\""), QStringLiteral("|NFe xmlns|infNFe versao|")));
    EXPECT_FALSE(ExisteNaLista(QStringLiteral("ide"), QStringLiteral("|NFe xmlns|infNFe versao|")));
    EXPECT_FALSE(ExisteNaLista(QStringLiteral("ide"), QString()));
    EXPECT_FALSE(ExisteNaLista(QStringLiteral("ide"), QStringLiteral("||")));
}

TEST(fscNumero, DecimalTextIsTheSameInEveryLocale)
{
    // The expected text uses a dot, no group separators and no exponent: 1e15 prints all sixteen
    // digits.
    EXPECT_EQ(FormatarDecimal(1234.5, 2), "1234.50");
    // Halves round away from zero for doubles as well. 0.005 gives 0.01, 999.995 carries to
    // 1000.00, and -0.004 gives a plain "0.00" with no minus sign.
    EXPECT_EQ(FormatarDecimal(0.005, 2), "0.01");
    EXPECT_EQ(FormatarDecimal(-0.005, 2), "-0.01");
    EXPECT_EQ(FormatarDecimal(-0.004, 2), "0.00");
    EXPECT_EQ(FormatarDecimal(999.995, 2), "1000.00");
    EXPECT_EQ(FormatarDecimal(1e15, 2), "1000000000000000.00");
    EXPECT_EQ(FormatarDecimal(123.456, 0), "123");
    EXPECT_EQ(FormatarDecimal(std::numeric_limits<double>::quiet_NaN(), 2), "0.00");
    // Raw Currency units are ten-thousandths, as fromRaw(5) printed with ten places as
    // 0.0005000000 shows. fromRaw(-5) is therefore -0.0005, which rounds away from zero to -0.001.
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(-5), 3), "-0.001");
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(5), 10), "0.0005000000");
    EXPECT_EQ(FormatarDecimal(Currency(7), 2, QLatin1Char(',')), "7,00");
    // Money is rounded in integers, halves away from zero, never "-0".
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(-15000), 2), "-1.50");
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(-50), 2), "-0.01");
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(-49), 2), "0.00");
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(25000), 0), "3");
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(99995), 2), "10.00");
    // The most negative raw value is -922337203685477.5808 and must print rounded to .58.
    EXPECT_EQ(FormatarDecimal(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()), 2),
              "-922337203685477.58");
    EXPECT_EQ(FormatarDecimal(Currency(12), 2, QChar(0x2396)), QStringLiteral("12\u239600"));
    // Only significant places count. Raw -10 is -0.001 (3 places), raw 12340 is 1.234 (3, the
    // trailing zero dropped), and 100.0 has none.
    EXPECT_EQ(CasasDecimaisDoValor(Currency::fromRaw(-10)), 3);
    EXPECT_EQ(CasasDecimaisDoValor(Currency()), 0);
    EXPECT_EQ(CasasDecimaisDoValor(1.005), 3);
    EXPECT_EQ(CasasDecimaisDoValor(100.0), 0);
    EXPECT_EQ(CasasDecimaisDoValor(Currency::fromRaw(12340)), 3);
    EXPECT_EQ(TextoDoNumero(1234.5), "1234.5");
    EXPECT_EQ(TextoDoNumero(0.1), "0.1");
}

// The declaration goes only when it opens the text (blanks before it).
TEST(fscTexto, SemDeclaracaoSoNoInicio)
{
    const struct {
        const char *xml;
        const char *esperado;
    } casos[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>", "<a/>"},
        {" \n<?xml version=\"1.0\"?><a/>", "<a/>"},
        {"<a><?xml-stylesheet href=\"x\"?></a>", "<a><?xml-stylesheet href=\"x\"?></a>"},
        {"<a/>", "<a/>"},
    };
    // A line break right after the declaration goes with it, while a processing instruction inside
    // an element is kept.
    for (const auto &caso : casos)
        EXPECT_EQ(QString::fromUtf8(caso.esperado), DFeXml::SemDeclaracao(QString::fromUtf8(caso.xml))) << caso.xml;
}
