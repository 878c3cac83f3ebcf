/*
 * Checks TGerador, the writer that turns typed field values into XML elements, TXT records and a
 * list of alerts. Most tests go through Escrever, which gives each field a fresh generator, so the
 * XML and alerts of one case never leak into the next. Tests that need groups, paths or
 * indentation drive one TGerador across calls in order. Alerts are compared as whole strings built
 * by Alerta, so a change in the alert layout fails many cases at once. Options go on a
 * TGeradorOpcoes that is copied into the generator before the first write.
 */
#include "support/QtGTest.h"
#include "fiscal/dfe/uGerador.h"
#include "platform/base/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

using enum TfscFormatoCampo;

namespace {

// The XML and the alerts of one field written alone.
struct Escrito {
    QString xml;
    QStringList alertas;
};

// Writes one field with ID "X01", tag "c" and description "Campo", then returns what the generator
// holds. Ocorrencias 0 lets an empty value be left out, while 1 forces the element. Tratar false
// skips the text cleaning.
Escrito Escrever(TfscFormatoCampo tipo, int minimo, int maximo, int ocorrencias, const QVariant &valor,
                 bool tratar = true, const TGeradorOpcoes &opcoes = TGeradorOpcoes())
{
    TGerador g;
    g.Opcoes = opcoes;
    g.EscreverCampo(tipo, QStringLiteral("X01"), QStringLiteral("c"), minimo, maximo, ocorrencias, valor,
                    QStringLiteral("Campo"), tratar);
    return {g.ArquivoFormatoXML, g.ListaDeAlertas};
}

// Rebuilds the default alert for the field Escrever writes. The group path after "TAG:" is empty
// because no group is open. Then come ID/tag(description), the message and a closing full stop.
QString Alerta(const QString &msg)
{
    return QStringLiteral("TAG: ID:X01/c(Campo) - ") + msg + QLatin1Char('.');
}

} // namespace

TEST(TGerador, EachFormatWritesItsContent)
{
    const QDate data(2024, 3, 15);
    const QTime hora(8, 5, 9);
    // A minimum longer than the digits pads with zeros, so 7 with minimum 3 gives 007. Integers
    // drop the fraction (12.5 gives 12), and non-numbers give 0. The decimal rows expect rounding
    // half away from zero on the decimal digits, even where the double lies just below the half,
    // as 1.005, 0.125, -2.675 and 99.995 do. -0.00004 rounds to zero without a sign. Currency
    // holds four implied places, so raw 123456 is 12.3456 and writes 12.35. Minimum 5 pads 1.5 to
    // 001.50.
    const struct {
        TfscFormatoCampo tipo;
        int minimo, maximo;
        QVariant valor;
        QString xml;
    } casos[] = {
        {fcTexto, 0, 10, QStringLiteral("  abc  "), "<c>abc</c>"},
        {fcInteiro, 0, 10, 42, "<c>42</c>"},
        {fcInteiro, 3, 10, 7, "<c>007</c>"},
        {fcInteiro, 1, 10, QStringLiteral("abc"), "<c>0</c>"},
        {fcInteiro, 1, 10, 12.5, "<c>12</c>"},
        {fcData, 0, 10, data, "<c>2024-03-15</c>"},
        {fcDataHora, 0, 19, QDateTime(data, hora), "<c>2024-03-15T08:05:09</c>"},
        {fcDigitos, 0, 10, QStringLiteral("0123"), "<c>0123</c>"},
        {fcDecimal2, 1, 15, 1234.5, "<c>1234.50</c>"},
        {fcDecimal2, 1, 15, 1.005, "<c>1.01</c>"},
        {fcDecimal2, 1, 15, 0.125, "<c>0.13</c>"},
        {fcDecimal2, 1, 15, -2.675, "<c>-2.68</c>"},
        {fcDecimal2, 1, 15, 99.995, "<c>100.00</c>"},
        {fcDecimal2, 1, 15, QStringLiteral("abc"), "<c>0.00</c>"},
        {fcDecimal2, 1, 15, QVariant::fromValue(Currency::fromRaw(123456)), "<c>12.35</c>"},
        {fcDecimal3, 1, 15, QVariant::fromValue(Currency::fromRaw(12345)), "<c>1.235</c>"},
        {fcDecimal4, 1, 15, -0.00005, "<c>-0.0001</c>"},
        {fcDecimal4, 1, 15, -0.00004, "<c>0.0000</c>"},
        {fcDecimal10, 1, 15, 0.1, "<c>0.1000000000</c>"},
        {fcDecimal6, 1, 15, QVariant::fromValue(Currency(2)), "<c>2.000000</c>"},
        {fcDecimal2, 5, 15, 1.5, "<c>001.50</c>"},
        {fcHora, 0, 8, hora, "<c>08:05:09</c>"},
        {fcDataCompacta, 0, 8, data, "<c>20240315</c>"},
        {fcHoraCompacta, 0, 6, QDateTime(data, hora), "<c>080509</c>"},
        {fcDataBR, 0, 10, data, "<c>15/03/2024</c>"},
        {fcDataHoraCompacta, 0, 14, QDateTime(data, hora), "<c></c>"},
        {fcLogico, 0, 5, true, "<c>true</c>"},
        {fcLogico, 0, 5, false, "<c>false</c>"},
        {fcNumeroTexto, 5, 10, QStringLiteral(" 42 "), "<c>00042</c>"},
    };
    for (const auto &c : casos) {
        const Escrito e = Escrever(c.tipo, c.minimo, c.maximo, 1, c.valor);
        // The format number and the value are streamed so a failing row can be told apart from the
        // others.
        EXPECT_EQ(e.xml, c.xml) << int(c.tipo) << " " << c.valor.toString().toStdString();
        EXPECT_TRUE(e.alertas.isEmpty()) << e.alertas.join('\n').toStdString();
    }
}

TEST(TGerador, DecimalsUsePointUnderACommaLocale)
{
    // The default locale is process-wide, so the one in force is kept and put back once both
    // fields are written.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    const Escrito e = Escrever(fcDecimal2, 1, 15, 1, 1234.5);
    // A maximum of 3 forces the size alert, whose bracketed value must also show a point and not
    // the locale's comma.
    const Escrito alerta = Escrever(fcDecimal2, 1, 3, 1, 1234.5);
    QLocale::setDefault(anterior);
    EXPECT_EQ(e.xml, "<c>1234.50</c>");
    EXPECT_EQ(alerta.alertas, QStringList{Alerta("Tamanho maior que o máximo permitido [1234.5]")});
}

TEST(TGerador, DecimalSizesCountTheSeparatorUnlessDecimalsAreSuppressed)
{
    // Minimo 1 and Maximo 15 become 2 and 16: 16 characters pass, 17 do not.
    EXPECT_TRUE(Escrever(fcDecimal2, 1, 15, 1, 1234567890123.45).alertas.isEmpty());
    // 12345678901234.5 is written as 12345678901234.50, which is 17 characters against the widened
    // maximum of 16. 1234567890123.45 fills exactly 16.
    EXPECT_EQ(Escrever(fcDecimal2, 1, 15, 1, 12345678901234.5).alertas,
              QStringList{Alerta("Tamanho maior que o máximo permitido [12345678901234.5]")});

    // With SuprimirDecimais a whole value loses its decimal part, so 15.0 and Currency 15 give
    // "15". A fractional value keeps every place, so 15.5 gives "15.50".
    TGeradorOpcoes suprimir;
    suprimir.SuprimirDecimais = true;
    EXPECT_EQ(Escrever(fcDecimal2, 1, 15, 1, 15.0, true, suprimir).xml, "<c>15</c>");
    EXPECT_EQ(Escrever(fcDecimal2, 1, 15, 1, 15.5, true, suprimir).xml, "<c>15.50</c>");
    EXPECT_EQ(Escrever(fcDecimal2, 1, 15, 1, QVariant::fromValue(Currency(15)), true, suprimir).xml, "<c>15</c>");
    // With a maximum of 4, 1234.5 still exceeds the limit, and the alert shows the value as given.
    EXPECT_EQ(Escrever(fcDecimal2, 1, 4, 1, 1234.5, true, suprimir).alertas,
              QStringList{Alerta("Tamanho maior que o máximo permitido [1234.5]")});

    // DecimalChar changes only the separator in the written text; the number of places stays as
    // the format fixes it, so 2.5 as fcDecimal3 gives 2,500.
    TGeradorOpcoes virgula;
    virgula.DecimalChar = QLatin1Char(',');
    EXPECT_EQ(Escrever(fcDecimal3, 1, 15, 1, 2.5, true, virgula).xml, "<c>2,500</c>");
}

TEST(TGerador, RequiredOptionalAndEmptyValues)
{
    // The maximum is fixed at 10. With ocorrencias 0 most empty values write nothing: 0, 0.0,
    // blank text, a 1899-12-30 date-time and an invalid date-time. With ocorrencias 1 they are
    // written: numbers as zero padded to the minimum, others as a self-closing tag. A required
    // empty value adds "Nenhum valor informado". Text shorter than a nonzero minimum is written
    // and alerted. fcDigitos checks content even when the field is left out.
    const struct {
        TfscFormatoCampo tipo;
        int minimo, ocorrencias;
        QVariant valor;
        QString xml;
        QString alerta;
    } casos[] = {
        {fcInteiro, 0, 0, 0, "", ""},
        {fcInteiro, 3, 1, 0, "<c>000</c>", ""},
        {fcDecimal2, 1, 0, 0.0, "", ""},
        {fcDecimal2, 1, 1, 0.0, "<c>0.00</c>", ""},
        {fcTexto, 1, 1, QString(), "<c/>", "Nenhum valor informado"},
        {fcTexto, 0, 1, QString(), "<c/>", ""},
        {fcTexto, 5, 1, QStringLiteral("abc"), "<c>abc</c>", "Tamanho menor que o mínimo permitido [abc]"},
        {fcTexto, 5, 0, QString(), "", ""},
        {fcTexto, 0, 0, QStringLiteral("   "), "", ""},
        {fcData, 1, 1, QDate(1899, 12, 30), "<c/>", "Nenhum valor informado"},
        {fcData, 0, 0, QDateTime(QDate(1899, 12, 30), QTime(10, 0)), "", ""},
        {fcHora, 1, 1, QTime(0, 0), "<c/>", "Nenhum valor informado"},
        {fcHora, 0, 0, QDateTime(), "", ""},
        {fcHora, 1, 1, QTime(), "<c/>", "Nenhum valor informado"},
        {fcDigitos, 0, 1, QStringLiteral("12a"), "<c>12a</c>", "Conteúdo inválido"},
        {fcDigitos, 0, 0, QString(), "", "Conteúdo inválido"},
        {fcDigitos, 0, 0, QStringLiteral(" "), "<c></c>", "Conteúdo inválido"},
        {fcNumeroTexto, 0, 1, QString(), "<c/>", ""},
    };
    for (const auto &c : casos) {
        const Escrito e = Escrever(c.tipo, c.minimo, 10, c.ocorrencias, c.valor);
        EXPECT_EQ(e.xml, c.xml) << c.valor.toString().toStdString();
        // An empty expected message means no alert at all; otherwise there must be exactly one, in
        // the layout Alerta builds.
        EXPECT_EQ(e.alertas, c.alerta.isEmpty() ? QStringList() : QStringList{Alerta(c.alerta)})
            << c.valor.toString().toStdString();
    }

    // With TagVaziaNoFormatoResumido off, an empty element is written as an open and a close tag
    // instead of the self-closing form.
    TGeradorOpcoes longo;
    longo.TagVaziaNoFormatoResumido = false;
    EXPECT_EQ(Escrever(fcTexto, 0, 1, 1, QString(), true, longo).xml, "<c></c>");
}

TEST(TGerador, AnOverlongValueIsWrittenWholeWithTheAlertOfTheOverview)
{
    TGerador g;
    // TagsForaDoNivel is a pipe-separated list of group openings kept out of the path that alerts
    // show. Here only <ide> follows "TAG:", although NFe and infNFe are open. Each entry is the
    // element name followed by its first attribute name, the way the openings begin.
    g.TagsForaDoNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
    g.EscreverGrupo(QStringLiteral("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    g.EscreverGrupo(QStringLiteral("infNFe versao=\"4.00\" Id=\"NFe1\""));
    g.EscreverGrupo(QStringLiteral("ide"));
    // nNF allows 9 characters and the value has 10. The alert is raised, yet the value is written
    // in full and not cut.
    g.EscreverCampo(fcInteiro, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, 1234567890,
                    QStringLiteral("Número do Documento Fiscal"));
    EXPECT_EQ(g.ListaDeAlertas,
              QStringList{"TAG:<ide> ID:B08/nNF(Número do Documento Fiscal) - Tamanho maior que o máximo "
                          "permitido [1234567890]."});
    EXPECT_TRUE(g.ArquivoFormatoXML.endsWith("<ide><nNF>1234567890</nNF>"));

    // Cleared so the next check sees only the alerts from RegistrarAlerta.
    g.ListaDeAlertas.clear();
    // FormatoAlerta replaces the default layout, and in it %TAG% gives the field's tag rather than
    // the group path.
    g.Opcoes.FormatoAlerta = QStringLiteral("%ID%|%TAG%|%MSG%");
    // A message of spaces only adds no alert, so just the second call shows up.
    g.RegistrarAlerta(QStringLiteral("B09"), QStringLiteral("dhEmi"), QStringLiteral("x"), QStringLiteral("   "));
    g.RegistrarAlerta(QStringLiteral("B09"), QStringLiteral("dhEmi"), QStringLiteral("x"), QStringLiteral("falhou"));
    EXPECT_EQ(g.ListaDeAlertas, QStringList{"B09|dhEmi|falhou"});
}

TEST(TGerador, TheGroupPathFollowsOpenGroups)
{
    TGerador g;
    // The path is the opening tags of the open groups joined in order, with their attributes as
    // written.
    g.EscreverGrupo(QStringLiteral("det nItem=\"1\""));
    g.EscreverGrupo(QStringLiteral("prod"));
    EXPECT_EQ(g.TagNivel(), "<det nItem=\"1\"><prod>");
    g.EscreverGrupo(QStringLiteral("/prod"));
    g.EscreverGrupo(QStringLiteral("imposto"));
    // Closing det also drops imposto, which was never closed, and leaves the path empty.
    g.EscreverGrupo(QStringLiteral("/det"));
    EXPECT_EQ(g.TagNivel(), "");
    // Kept to compare the indentation level after the Signature groups, which are written with
    // default options.
    const int nivel = g.Opcoes.NivelIdentacao;

    // A group opened with attributes leaves the path when it closes, and a
    // self-closing element never enters it.
    g.EscreverGrupo(QStringLiteral("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\""));
    g.EscreverGrupo(QStringLiteral("DigestMethod Algorithm=\"x\"/"));
    g.EscreverGrupo(QStringLiteral("KeyInfo"));
    EXPECT_EQ(g.TagNivel(), "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><KeyInfo>");
    g.EscreverGrupo(QStringLiteral("/KeyInfo"));
    g.EscreverGrupo(QStringLiteral("/Signature"));
    EXPECT_EQ(g.TagNivel(), "");
    // The self-closing element, written with Identar, raised the level.
    EXPECT_EQ(g.Opcoes.NivelIdentacao, nivel + 1);
}

TEST(TGerador, IndentsByLevel)
{
    TGerador g;
    // With IdentarXML each element goes on its own line ending in CRLF, indented three spaces per
    // open level.
    g.Opcoes.IdentarXML = true;
    g.EscreverGrupo(QStringLiteral("a"));
    g.EscreverGrupo(QStringLiteral("b"));
    g.EscreverCampo(fcTexto, QStringLiteral("X"), QStringLiteral("c"), 0, 5, 1, QStringLiteral("x"));
    g.EscreverCampo(fcTexto, QStringLiteral("X"), QStringLiteral("d"), 0, 5, 1, QString());
    g.EscreverGrupo(QStringLiteral("/b"));
    // With false as the third argument, the opening is written at the current level but does not
    // raise it. So </a> is back at column zero and the final level is 0.
    g.EscreverGrupo(QStringLiteral("e"), QString(), false);
    g.EscreverGrupo(QStringLiteral("/a"));
    EXPECT_EQ(g.ArquivoFormatoXML, "<a>\r\n   <b>\r\n      <c>x</c>\r\n      <d/>\r\n   </b>\r\n   <e>\r\n</a>\r\n");
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);
}

TEST(TGerador, CleansAndEscapesText)
{
    // By default accents are removed, runs of spaces collapse to one, a CR LF pair becomes ";",
    // and &, < and > become entities.
    EXPECT_EQ(Escrever(fcTexto, 0, 60, 1, QStringLiteral("Pão  de\r\nqueijo & <cia>")).xml,
              "<c>Pao de;queijo &amp; &lt;cia&gt;</c>");
    // With accent and space cleaning off, the letters and double spaces stay, and cleaned text
    // still escapes quotes and apostrophes as &quot; and &#39;.
    TGeradorOpcoes comAcentos;
    comAcentos.RetirarAcentos = false;
    comAcentos.RetirarEspacos = false;
    EXPECT_EQ(Escrever(fcTexto, 0, 60, 1, QStringLiteral("Pão  \"d'a\""), true, comAcentos).xml,
              "<c>Pão  &quot;d&#39;a&quot;</c>");
    // Without cleaning the text keeps its form but still cannot break the XML.
    EXPECT_EQ(Escrever(fcTexto, 0, 60, 1, QStringLiteral("a & <b> \"c\""), false).xml,
              "<c>a &amp; &lt;b&gt; \"c\"</c>");
    // fcTextoIntegral without cleaning keeps leading, trailing and repeated spaces, and the
    // control character becomes one space.
    EXPECT_EQ(Escrever(fcTextoIntegral, 0, 60, 1, QStringLiteral(" a  b\x01 "), false).xml, "<c> a  b  </c>");
}

TEST(TGerador, AttributesAndInsertedXml)
{
    TGerador g;
    // The attribute text is trimmed and joined to the tag name by a single space.
    g.EscreverCampo(fcTexto, QStringLiteral("X"), QStringLiteral("obsCont"), 0, 60, 1, QStringLiteral("v"),
                    QString(), true, QStringLiteral(" xCampo=\"a\" "));
    // An empty value with attributes still takes the self-closing form and keeps the attributes.
    g.EscreverCampo(fcTexto, QStringLiteral("X"), QStringLiteral("vazio"), 0, 60, 1, QString(), QString(), true,
                    QStringLiteral("x=\"1\""));
    // InserirXML appends its text as it is, so the &amp; is not escaped again.
    g.InserirXML(QStringLiteral("<NFe>&amp;</NFe>"));
    EXPECT_EQ(g.ArquivoFormatoXML, "<obsCont xCampo=\"a\">v</obsCont><vazio x=\"1\"/><NFe>&amp;</NFe>");
}

TEST(TGerador, SomenteValidarWritesNothingButAlerts)
{
    TGeradorOpcoes opcoes;
    opcoes.SomenteValidar = true;
    // "abcd" exceeds the maximum of 3. SomenteValidar keeps the alert but writes no XML.
    const Escrito e = Escrever(fcTexto, 2, 3, 1, QStringLiteral("abcd"), true, opcoes);
    EXPECT_EQ(e.xml, "");
    EXPECT_EQ(e.alertas, QStringList{Alerta("Tamanho maior que o máximo permitido [abcd]")});
}

TEST(TGerador, DecimalPlacesAlertOnlyWhenAsked)
{
    // By default, rounding a value with more places than the format allows raises no alert.
    EXPECT_TRUE(Escrever(fcDecimal2, 1, 15, 1, 1.005).alertas.isEmpty());
    TGeradorOpcoes opcoes;
    opcoes.AlertarCasasDecimais = true;
    // When asked, the alert is raised and the value is still written rounded.
    const Escrito e = Escrever(fcDecimal2, 1, 15, 1, 1.005, true, opcoes);
    EXPECT_EQ(e.xml, "<c>1.01</c>");
    EXPECT_EQ(e.alertas, QStringList{Alerta("Numero máximo de casas decimais permitidas 2")});
    EXPECT_TRUE(Escrever(fcDecimal2, 1, 15, 1, 1.5, true, opcoes).alertas.isEmpty());
    // Raw 12345 is 1.2345, four places, which fits fcDecimal4, so there is no alert.
    EXPECT_TRUE(Escrever(fcDecimal4, 1, 15, 1, QVariant::fromValue(Currency::fromRaw(12345)), true, opcoes)
                    .alertas.isEmpty());
}

TEST(TGerador, CnpjOrCpfByTheCountOfDigits)
{
    // cnpjInvalido is the alert for 14 digits that fail their check. tamanhoInvalido is raised
    // under the joined IDs and tags when the count is neither 11 nor 14.
    const QString cnpjInvalido = QStringLiteral("TAG: ID:C02/CNPJ(CNPJ) - Conteúdo inválido.");
    const QString tamanhoInvalido = QStringLiteral("TAG: ID:C02a-C02/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido.");
    // Punctuation is removed and the digit count picks the tag: 11 digits give CPF and 14 give
    // CNPJ. With completar, a short value is left-padded with zeros: "191" becomes the CPF
    // 00000000191, and 13 digits become a 14-digit CNPJ that then fails its check. Without
    // completar, 12 digits are written unpadded as CNPJ with both alerts. 12345678909 and
    // 12345678900 differ only in their last two digits, and only the second is alerted.
    const struct {
        QString valor;
        bool obrigatorio, completar;
        QString xml;
        QStringList alertas;
    } casos[] = {
        {"123.456.789-09", true, true, "<CPF>12345678909</CPF>", {}},
        {"12345678909", true, true, "<CPF>12345678909</CPF>", {}},
        {"191", true, true, "<CPF>00000000191</CPF>", {}},
        {"12.345.678/0001-95", true, true, "<CNPJ>12345678000195</CNPJ>", {}},
        {"2345678000195", true, true, "<CNPJ>02345678000195</CNPJ>", {cnpjInvalido}},
        {"123456780001", true, false, "<CNPJ>123456780001</CNPJ>", {cnpjInvalido, tamanhoInvalido}},
        {"", false, true, "", {}},
        {"12345678909", true, true, "<CPF>12345678909</CPF>", {}},
        {"12345678900", true, true, "<CPF>12345678900</CPF>",
         {"TAG: ID:C02a/CPF(CPF) - Conteúdo inválido."}},
    };
    for (const auto &c : casos) {
        TGerador g;
        // C02 is the CNPJ's ID and C02a the CPF's. The alert uses the ID of the tag written, or
        // both joined when the count is wrong.
        g.EscreverCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), c.valor, c.obrigatorio, c.completar);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.valor.toStdString();
        EXPECT_EQ(g.ListaDeAlertas, c.alertas) << c.valor.toStdString();
    }
}

TEST(TGerador, CnpjOfAPartyInBrazilOrAbroad)
{
    TGerador g;
    // With 1058 as the third argument, the cleaned digits are written as CNPJ. With 2496 the
    // element is written empty, and "99" raises no alert.
    g.EscreverCampoCNPJ(QStringLiteral("E02"), QStringLiteral("12.345.678/0001-95"), 1058);
    g.EscreverCampoCNPJ(QStringLiteral("E02"), QStringLiteral("99"), 2496);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>12345678000195</CNPJ><CNPJ/>");
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

    // Under 1058 the digits are checked, and a failing CNPJ is alerted with the description
    // "CNPJ(MF)".
    g.EscreverCampoCNPJ(QStringLiteral("E02"), QStringLiteral("12345678000100"), 1058);
    EXPECT_EQ(g.ListaDeAlertas, QStringList{"TAG: ID:E02/CNPJ(CNPJ(MF)) - Conteúdo inválido."});
}

TEST(TGerador, TxtOutputFollowsItsLayout)
{
    TGerador g;
    // Each layout line is keyed by the text in angle brackets, and EscreverGrupo's second argument
    // selects it. The expected output has one CRLF-separated record per keyed group, filled with
    // that group's attribute and the fields written under it. The <C> line is never selected and
    // adds no record.
    g.LayoutArquivoTXT = {QString::fromUtf8("<A>NFE|versao¨|Id¨"), QString::fromUtf8("<B>B|nNF¨|serie¨"),
                          QString::fromUtf8("<C>C|xObs¨")};
    g.EscreverGrupo(QStringLiteral("infNFe versao=\"4.00\""), QStringLiteral("A"));
    g.EscreverGrupo(QStringLiteral("ide"), QStringLiteral("B"));
    g.EscreverCampo(fcInteiro, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, 123);
    g.FinalizarTXT(QStringLiteral("NFe1"));
    EXPECT_EQ(g.ArquivoFormatoTXT, "NFe|4.00|\r\nB|123|");

    // Without a layout, a keyed group produces no TXT output at all.
    TGerador semLayout;
    semLayout.EscreverGrupo(QStringLiteral("ide"), QStringLiteral("B"));
    semLayout.FinalizarTXT(QStringLiteral("x"));
    EXPECT_EQ(semLayout.ArquivoFormatoTXT, "");
}
