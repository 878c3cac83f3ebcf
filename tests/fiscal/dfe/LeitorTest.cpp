/*
 * Checks TLeitor, which finds groups and fields in XML text by searching for tags. Reading keeps
 * state: ExtrairGrupo stores the found group in Grupo and as the text of its level, and later
 * LerCampo and LerAtributo calls read from Grupo. So tests extract levels in order before reading
 * fields. LeitorCom sets Grupo to the whole text so fields can be read without extracting. Typed
 * conversion, errors thrown as Exception, file loading and the static helpers that count elements,
 * strip comments and find the root are covered too.
 */
#include "support/QtGTest.h"
#include "support/FiscalFixtures.h"
#include "support/TempDir.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uLeitor.h"
#include "platform/base/Exception.h"

#include <QFile>

#include <gtest/gtest.h>

using enum TfscFormatoCampo;

namespace {

// Two det items inside infNFe. The versao attribute uses single quotes and Id uses double quotes.
const QString doisItens = QStringLiteral(
    "<NFe><infNFe versao='4.00' Id=\"NFe35\"><det nItem=\"1\"><prod><cProd>A</cProd></prod></det>"
    "<det nItem=\"2\"><prod><cProd>B</cProd></prod></det></infNFe></NFe>");

// Sets both Arquivo and Grupo so LerCampo and LerAtributo see the whole text as the current group.
TLeitor LeitorCom(const QString &texto)
{
    TLeitor l;
    l.Arquivo = texto;
    l.Grupo = texto;
    return l;
}

// Builds expected date-times through DataHoraFiscal, the same way the reader's values compare
// equal.
QDateTime DataHora(int a, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return DataHoraFiscal(QDate(a, m, d), QTime(h, n, s));
}

} // namespace

TEST(TLeitor, ExtractsTheNthGroupLevelByLevel)
{
    TLeitor l = LeitorCom(doisItens);
    // The fourth argument picks the occurrence, so 2 gives the second det. Level 1 is searched in
    // Arquivo.
    EXPECT_EQ(l.ExtrairGrupo(1, QStringLiteral("det"), QString(), 2),
              "<det nItem=\"2\"><prod><cProd>B</cProd></prod></det>");
    // The extracted group becomes Grupo and is also kept as level 1.
    EXPECT_EQ(l.Grupo, l.Nivel(1));
    // Level 2 is searched inside level 1, so this prod belongs to the second item and its cProd is
    // B.
    EXPECT_EQ(l.ExtrairGrupo(2, QStringLiteral("prod")), "<prod><cProd>B</cProd></prod>");
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("cProd")).toString(), "B");

    // A group that is not there leaves Grupo empty and the level as it was.
    EXPECT_EQ(l.ExtrairGrupo(1, QStringLiteral("det"), QString(), 3), "");
    EXPECT_EQ(l.Grupo, "");
    EXPECT_EQ(l.Nivel(1), "<det nItem=\"2\"><prod><cProd>B</cProd></prod></det>");
    // Group names keep their letter case.
    EXPECT_EQ(l.ExtrairGrupo(1, QStringLiteral("DET")), "");

    TLeitor um = LeitorCom(QStringLiteral("<NFe><det><x>1</x></det></NFe>"));
    // With a single det, asking for the second gives an empty string, while the first is still
    // found.
    EXPECT_EQ(um.ExtrairGrupo(1, QStringLiteral("det"), QString(), 2), "");
    EXPECT_EQ(um.ExtrairGrupo(1, QStringLiteral("det")), "<det><x>1</x></det>");
}

// Groups read one after another, again, backwards and from a new text: each
// read gives the group of its own number.
TEST(TLeitor, TheNthGroupInAnyOrderAndAfterTheTextChanges)
{
    TLeitor l;
    l.Arquivo = QStringLiteral("<r><p><n>1</n></p><p><n>2</n></p><p><n>3</n></p></r>");
    // The sequence repeats and reverses numbers, so an earlier read must not change which group a
    // later number gives.
    for (const int item : {1, 2, 3, 3, 2, 1, 3}) {
        ASSERT_FALSE(l.ExtrairGrupo(1, QStringLiteral("p"), QString(), item).isEmpty()) << item;
        EXPECT_EQ(item, l.LerCampo(fcInteiro, QStringLiteral("n")).toInt());
    }
    // There are three p groups, so a fourth gives an empty string.
    EXPECT_EQ(l.ExtrairGrupo(1, QStringLiteral("p"), QString(), 4), "");
    // A text of the same size in its place.
    l.Arquivo = QStringLiteral("<r><p><n>7</n></p><p><n>8</n></p><p><n>9</n></p></r>");
    ASSERT_FALSE(l.ExtrairGrupo(1, QStringLiteral("p"), QString(), 3).isEmpty());
    EXPECT_EQ(9, l.LerCampo(fcInteiro, QStringLiteral("n")).toInt());
    // Another tag on the same text.
    l.Arquivo = QStringLiteral("<r><p><n>1</n></p><q><n>5</n></q><p><n>2</n></p><q><n>6</n></q></r>");
    ASSERT_FALSE(l.ExtrairGrupo(1, QStringLiteral("p"), QString(), 2).isEmpty());
    // q is counted on its own, apart from the p read just before it.
    ASSERT_FALSE(l.ExtrairGrupo(1, QStringLiteral("q"), QString(), 2).isEmpty());
    EXPECT_EQ(6, l.LerCampo(fcInteiro, QStringLiteral("n")).toInt());
}

TEST(TLeitor, ReadsTheFirstOccurrenceOfAFieldInTheCurrentGroup)
{
    TLeitor l = LeitorCom(QStringLiteral("<a><CSTAT>104</CSTAT><b><cStat>100</cStat></b>"
                                         "<ns xmlns=\"x\">v</ns><t> a &amp; b </t></a>"));
    // The tag name is trimmed and matched without regard to case. The first occurrence in the
    // group wins even over a nested one, so the result is 104 and not 100.
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral(" cStat ")).toLongLong(), 104);
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("ns")).toString(), ""); // with attributes: not found
    // fcTexto trims the content and decodes entities. fcDigitos trims but keeps the entity as
    // written.
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("t")).toString(), "a & b");
    EXPECT_EQ(l.LerCampo(fcDigitos, QStringLiteral("t")).toString(), "a &amp; b");
    // A missing field gives the empty value of its format: "", 0, 0.0 or an empty date.
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("falta")).toString(), "");
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("falta")).toLongLong(), 0);
    EXPECT_EQ(l.LerCampo(fcDecimal2, QStringLiteral("falta")).toDouble(), 0.0);
    EXPECT_TRUE(DataVazia(l.LerCampo(fcDataHora, QStringLiteral("falta")).toDateTime()));

    TLeitor soDentro = LeitorCom(QStringLiteral("<NFe><det><cProd>A</cProd></det></NFe>"));
    // With a group named as the third argument, a field that appears only inside that group is not
    // found, while one placed before it is.
    EXPECT_EQ(soDentro.LerCampo(fcTexto, QStringLiteral("cProd"), QStringLiteral("det")).toString(), "");
    EXPECT_EQ(soDentro.LerCampo(fcTexto, QStringLiteral("cProd")).toString(), "A");
    TLeitor antes = LeitorCom(QStringLiteral("<NFe><cProd>Z</cProd><det><cProd>A</cProd></det></NFe>"));
    EXPECT_EQ(antes.LerCampo(fcTexto, QStringLiteral("cProd"), QStringLiteral("det")).toString(), "Z");
}

TEST(TLeitor, ConvertsNumbersAndDatesByFormat)
{
    // Integers keep only the digits, so "-5" gives 5, "12a" gives 12 and leading zeros go.
    // Decimals accept a comma or a point, but a value with both gives 0.0. Date-times are read
    // with or without a UTC offset, the clock time staying as written, and also in day/month/year
    // form. Time-only formats put the time on DataZero.
    const struct {
        TfscFormatoCampo tipo;
        QString conteudo;
        QVariant esperado;
    } casos[] = {
        {fcInteiro, "-5", qlonglong(5)},
        {fcInteiro, "12a", qlonglong(12)},
        {fcInteiro, "000123456789012", qlonglong(123456789012)},
        {fcInteiro, "abc", qlonglong(0)},
        {fcDecimal2, "1,5", 1.5},
        {fcDecimal2, "1.5", 1.5},
        {fcDecimal2, "1.234,5", 0.0},
        {fcDecimal10, "0.1234567891", 0.1234567891},
        {fcData, "2024-03-15", DataHora(2024, 3, 15)},
        {fcDataHora, "2022-01-06T17:07:34-03:00", DataHora(2022, 1, 6, 17, 7, 34)},
        {fcDataHora, "2022-01-06T17:07:34", DataHora(2022, 1, 6, 17, 7, 34)},
        {fcDataHora, "06/01/2022 17:07:34", DataHora(2022, 1, 6, 17, 7, 34)},
        {fcHora, "08:05:09", DataHoraFiscal(DataZero(), QTime(8, 5, 9))},
        {fcDataCompacta, "20240315", DataHora(2024, 3, 15)},
        {fcHoraCompacta, "080509", DataHoraFiscal(DataZero(), QTime(8, 5, 9))},
        {fcDataBR, "15/03/2024", DataHora(2024, 3, 15)},
        {fcDataHoraCompacta, "20240315080509", DataHora(2024, 3, 15, 8, 5, 9)},
    };
    for (const auto &c : casos) {
        TLeitor l = LeitorCom(QStringLiteral("<g><v>") + c.conteudo + QStringLiteral("</v></g>"));
        EXPECT_EQ(l.LerCampo(c.tipo, QStringLiteral("v")), c.esperado) << c.conteudo.toStdString();
    }
}

TEST(TLeitor, RaisesForBadDatesAndFormatsItDoesNotRead)
{
    // "0a" and month 13 make invalid dates, and fcLogico cannot be read. Each such call throws
    // Exception instead of returning an empty value.
    TLeitor l = LeitorCom(QStringLiteral("<g><d>2024-0a-15</d><m>2024-13-01</m><x>abc</x></g>"));
    EXPECT_THROW(l.LerCampo(fcData, QStringLiteral("d")), Exception);
    EXPECT_THROW(l.LerCampo(fcData, QStringLiteral("m")), Exception);
    try {
        l.LerCampo(fcLogico, QStringLiteral("x"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // The message shows the tag name in upper case, followed by the content.
        EXPECT_EQ(e.message(), "Tag <X> com conteúdo inválido. abc");
    }
}

TEST(TLeitor, ReadsAttributesAndCnpjOrCpf)
{
    TLeitor l = LeitorCom(doisItens);
    // infNFe becomes level 1, so its attributes are read from Grupo.
    l.ExtrairGrupo(1, QStringLiteral("infNFe"));
    EXPECT_EQ(l.LerAtributo(QStringLiteral("versao")), "4.00");
    EXPECT_EQ(l.LerAtributo(QStringLiteral("Id")), "NFe35");
    // The second argument may give the start of the opening tag to read from, instead of the
    // current group.
    EXPECT_EQ(l.LerAtributo(QStringLiteral("nItem"), QStringLiteral("<det nItem=\"2\"")), "2");
    EXPECT_EQ(l.LerAtributo(QStringLiteral("falta")), "");
    // A blank attribute name gives an empty string.
    EXPECT_EQ(l.LerAtributo(QStringLiteral("  ")), "");
    TLeitor e = LeitorCom(QStringLiteral("<g a = \" x &amp; y \"/>"));
    // Spaces around "=" are accepted, and the value is trimmed and its entities decoded.
    EXPECT_EQ(e.LerAtributo(QStringLiteral("a")), "x & y");

    // A blank CNPJ falls back to the CPF, while a filled CNPJ wins over any CPF.
    TLeitor cpf = LeitorCom(QStringLiteral("<dest><CNPJ> </CNPJ><CPF>12345678909</CPF></dest>"));
    EXPECT_EQ(cpf.LerCampoCNPJCPF(), "12345678909");
    TLeitor cnpj = LeitorCom(QStringLiteral("<dest><CNPJ>12345678000195</CNPJ><CPF>1</CPF></dest>"));
    EXPECT_EQ(cnpj.LerCampoCNPJCPF(), "12345678000195");
}

TEST(TLeitor, LoadsAFileWithWindowsLineEnds)
{
    TempDir dir;
    QFile f(dir.file(QStringLiteral("a.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte order mark and uses bare LF line ends.
    f.write("\xEF\xBB\xBF<a>\n<b>Inutiliza\xC3\xA7\xC3\xA3o</b>\n</a>");
    f.close();
    TLeitor l;
    EXPECT_TRUE(l.CarregarArquivo(f.fileName()));
    // Loading drops the byte order mark, decodes UTF-8, turns each LF into CRLF and ends the text
    // with CRLF.
    EXPECT_EQ(l.Arquivo, QStringLiteral("<a>\r\n<b>Inutilização</b>\r\n</a>\r\n"));
    // A missing file throws instead of returning false.
    EXPECT_THROW(l.CarregarArquivo(dir.file(QStringLiteral("falta.xml"))), Exception);
}

TEST(TLeitor, ReadsTheAuthoritysSynchronousAnswer)
{
    // The same checks run on a bare answer and on one inside a SOAP envelope, so the answer's
    // group must be found wherever it lies.
    for (const char *amostra : {"nfe/retEnviNFe-sync-authorised.xml", "nfe/soap-response-retEnviNFe.xml"}) {
        TLeitor l;
        ASSERT_TRUE(l.CarregarArquivo(FiscalFixtures::AmostraFiscal(QLatin1String(amostra)))) << amostra;
        ASSERT_FALSE(l.ExtrairGrupo(1, QStringLiteral("retEnviNFe")).isEmpty()) << amostra;
        EXPECT_EQ(l.LerAtributo(QStringLiteral("versao"), QStringLiteral("retEnviNFe")), "4.00");
        EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("tpAmb")).toString(), "2");
        // The level 1 group also holds protNFe's cStat 100, but the answer's own 104 comes first.
        EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt(), 104);
        EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString(), "Lote processado");
        EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt(), 43);

        ASSERT_FALSE(l.ExtrairGrupo(2, QStringLiteral("protNFe")).isEmpty());
        ASSERT_FALSE(l.ExtrairGrupo(3, QStringLiteral("infProt")).isEmpty());
        // chNFe is read from infProt at level 3, which sits under protNFe at level 2.
        EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("chNFe")).toString(),
                  "43211105730928000145650010000002401717268120");
        EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("digVal")).toString(), "aWpBMlDjIlWUn2ALNSdwzLi2ntE=");
        EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt(), 100);
        EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString(), "Autorizado o uso da NF-e");
    }

    TLeitor l;
    l.CarregarArquivo(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe/retEnviNFe-sync-authorised.xml")));
    // Here protNFe is extracted at level 1 straight from the file, with no retEnviNFe level above
    // it.
    l.ExtrairGrupo(1, QStringLiteral("protNFe"));
    l.ExtrairGrupo(2, QStringLiteral("infProt"));
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("nProt")).toString(), "143220000009921");
    EXPECT_EQ(l.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime(), DataHora(2022, 1, 6, 17, 7, 34));
}

TEST(TLeitor, ReadsTheAuthoritysVoidingAnswerInsideItsSoapEnvelope)
{
    TLeitor l;
    // The answer to a voiding request, inside a SOAP envelope, read through two levels.
    ASSERT_TRUE(l.CarregarArquivo(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe/soap-response-retInutNFe.xml"))));
    ASSERT_FALSE(l.ExtrairGrupo(1, QStringLiteral("retInutNFe")).isEmpty());
    EXPECT_EQ(l.LerAtributo(QStringLiteral("versao"), QStringLiteral("retInutNFe")), "4.00");
    ASSERT_FALSE(l.ExtrairGrupo(2, QStringLiteral("infInut")).isEmpty());
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("verAplic")).toString(), "GO4.0");
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt(), 102);
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString(), "Inutilização de número homologado");
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt(), 52);
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("ano")).toInt(), 25);
    EXPECT_EQ(l.LerCampoCNPJCPF(), "00000000000000");
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("serie")).toInt(), 3);
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("nNFIni")).toInt(), 53);
    EXPECT_EQ(l.LerCampo(fcInteiro, QStringLiteral("nNFFin")).toInt(), 53);
    EXPECT_EQ(l.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime(), DataHora(2025, 2, 10, 14, 31, 1));
    EXPECT_EQ(l.LerCampo(fcTexto, QStringLiteral("nProt")).toString(), "152250025831513");
}

TEST(TLeitor, CountsElementsByTheirWholeNameAndFindsTheRoot)
{
    // The text holds a comment with an infNFe opening, an infNFeSupl element whose name begins
    // with infNFe, and an opening whose name is followed by CRLF.
    const QString texto = QStringLiteral("<?xml version=\"1.0\"?><!-- <infNFe Id=\"x\"> --><NFe xmlns=\"n\"><infNFe Id=\"1\">"
                                         "<a/></infNFe><infNFeSupl/><infNFe\r\nId=\"2\"></infNFe></NFe>");
    // On raw text the commented opening counts as well, giving 3. After SemComentarios only the
    // two real ones remain, and infNFeSupl is never taken for infNFe.
    EXPECT_EQ(3, TLeitor::ContarElementos(texto, QStringLiteral("infNFe")));
    const QString semComentarios = TLeitor::SemComentarios(texto);
    EXPECT_EQ(2, TLeitor::ContarElementos(semComentarios, QStringLiteral("infNFe")));
    EXPECT_EQ(1, TLeitor::ContarElementos(semComentarios, QStringLiteral("infNFeSupl")));
    // PrimeiroElemento returns the first element from its opening to its closing tag. An opening
    // with no closing gives an empty string.
    EXPECT_EQ(QStringLiteral("<infNFe Id=\"1\"><a/></infNFe>"), TLeitor::PrimeiroElemento(semComentarios, QStringLiteral("infNFe")));
    EXPECT_EQ(QString(), TLeitor::PrimeiroElemento(QStringLiteral("<infNFe Id=\"1\">"), QStringLiteral("infNFe")));
    // The root name skips the XML declaration and comes without attributes. Text with no element
    // gives an empty string.
    EXPECT_EQ(QStringLiteral("NFe"), TLeitor::NomeDaRaiz(semComentarios));
    EXPECT_EQ(QString(), TLeitor::NomeDaRaiz(QStringLiteral("texto")));
    EXPECT_EQ(QStringLiteral("<a>1</a>"), TLeitor::SemComentarios(QStringLiteral("<a><!--x-->1<!-- y --></a>")));
}
