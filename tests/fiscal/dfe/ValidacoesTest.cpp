/*
 * Unit tests of the validators for Brazilian tax identifiers, state registrations, and country,
 * service item, model, period, municipality and foreign-trade numbers. They also cover lookup of
 * municipality names and codes in per-state text files. Two local helpers keep the inputs valid as
 * the calendar moves. Ano gives a two-digit year relative to today, and ComDigito appends a
 * modulo-11 check digit, so the year-window rules are tested without fixed dates. The municipality
 * test writes its own files into a temporary folder and passes that folder to each lookup.
 */
#include "support/QtGTest.h"
#include "support/TempDir.h"

#include "fiscal/dfe/fscDigitoVerificador.h"
#include "fiscal/dfe/fscMunicipios.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/dfe/fscValidarIE.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Two digits of a year `desvio` years from now.
QString Ano(int desvio)
{
    // Modulo 100 and zero padding give two digits, so 2005 becomes "05". A negative desvio reaches
    // back to past years.
    return QStringLiteral("%1").arg((QDate::currentDate().year() + desvio) % 100, 2, 10, QLatin1Char('0'));
}

// The text followed by its modulo-11 digit (weights 2 to 9).
QString ComDigito(const QString &texto)
{
    // Modulo11 is called here with only the text, unlike the RECOPI case, which passes explicit
    // bounds.
    return texto + QString::number(Modulo11(texto));
}

} // namespace

TEST(fscValidacoes, CnpjAndCpf)
{
    // Punctuation and surrounding blanks are accepted. A changed last digit, an all-zero number,
    // thirteen digits or a letter each make the number invalid.
    EXPECT_TRUE(ValidarCNPJ(QStringLiteral("12.345.678/0001-95")));
    EXPECT_TRUE(ValidarCNPJ(QStringLiteral(" 34128745000152 ")));
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("12.345.678/0001-96")));
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("00000000000000")));
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("1234567800019")));
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("12a45678000195")));
    // "11111111111" is refused even though both of its check digits compute: the weights 10 to 2
    // sum to 54, and 540 mod 11 = 1; the weights 11 to 2 sum to 65, and 650 mod 11 = 1. So
    // equal-digit numbers are rejected by a separate rule.
    EXPECT_TRUE(ValidarCPF(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(ValidarCPF(QStringLiteral("00000000191")));
    EXPECT_FALSE(ValidarCPF(QStringLiteral("123.456.789-08")));
    EXPECT_FALSE(ValidarCPF(QStringLiteral("11111111111")));
    // The combined check chooses by digit count: eleven digits as a CPF, fourteen as a CNPJ, and
    // twelve is refused.
    EXPECT_TRUE(ValidarCNPJouCPF(QStringLiteral("12345678909")));
    EXPECT_TRUE(ValidarCNPJouCPF(QStringLiteral("12345678000195")));
    EXPECT_FALSE(ValidarCNPJouCPF(QStringLiteral("123456789012")));
}

TEST(fscValidacoes, StateRegistrationOfEveryState)
{
    // Valid registrations per state, written with the punctuation each state uses. Some states
    // appear twice to cover two formats. "ISENTO" passes in any letter case, for any case of the
    // state code.
    const std::pair<const char *, const char *> validas[] = {
        {"AC", "01.004.823/001-12"}, {"AL", "240000048"},      {"AP", "030123459"},
        {"AM", "041552342"},         {"AM", "000000019"},      {"BA", "123456-63"},
        {"BA", "1000003-06"},        {"BA", "61234557"},       {"CE", "06000001-5"},
        {"DF", "07300001001-09"},    {"ES", "082560013"},      {"GO", "10.987.654-7"},
        {"MA", "120000385"},         {"MT", "0013000001-9"},   {"MT", "130000019"},
        {"MS", "283155302"},         {"MG", "062.307.904/0081"}, {"PA", "15-999999-5"},
        {"PB", "06000001-5"},        {"PR", "123.45678-50"},   {"PE", "0321418-40"},
        {"PE", "18.1.001.0000004-9"}, {"PI", "012345679"},     {"RJ", "99.999.99-3"},
        {"RN", "20.040.040-1"},      {"RN", "20.0.040.040-0"}, {"RS", "224/3658792"},
        {"RO", "101.62521-3"},       {"RO", "0000000062521-3"}, {"RR", "24006628-1"},
        {"SC", "251.040.852"},       {"SP", "110.042.490.114"}, {"SP", "P-01100424.3/002"},
        {"SE", "27123456-3"},        {"TO", "29010227836"},    {"TO", "290227836"},
        {"SP", "ISENTO"},            {"rs", "isento"},
    };
    for (const auto &[uf, ie] : validas)
        EXPECT_TRUE(ValidarIE(QLatin1String(ie), QLatin1String(uf))) << uf << " " << ie;

    // Most entries differ from a valid one by a digit. Also refused are an empty text, a letter
    // among the digits, an unknown state code, and "ISENTO" followed by more text.
    const std::pair<const char *, const char *> invalidas[] = {
        {"AC", "0100482300113"}, {"AC", "0200482300112"}, {"AL", "240000047"}, {"AL", "250000048"},
        {"AP", "030123458"},     {"AM", "041552343"},     {"BA", "12345664"},  {"BA", "100000307"},
        {"CE", "060000016"},     {"DF", "0730000100108"}, {"ES", "082560014"}, {"GO", "109876548"},
        {"MA", "130000385"},     {"MT", "00130000018"},   {"MS", "283155303"}, {"MG", "0623079040082"},
        {"MG", "0623079040071"}, {"PA", "159999994"},     {"PB", "060000014"}, {"PR", "1234567851"},
        {"PR", "1234567840"},    {"PE", "032141841"},     {"PE", "18100100000048"}, {"PI", "012345678"},
        {"RJ", "99999994"},      {"RN", "200400402"},     {"RN", "2000400401"}, {"RS", "2243658793"},
        {"RO", "101625214"},     {"RO", "00000000625214"}, {"RR", "240066282"}, {"SC", "251040853"},
        {"SP", "110042490115"},  {"SP", "110042491114"},  {"SP", "P011004244002"}, {"SE", "271234564"},
        {"TO", "29050227836"},   {"TO", "290227837"},     {"SP", ""},          {"SP", "11004249011A"},
        {"XX", "110042490114"},  {"EX", "ISENTO2"},
    };
    for (const auto &[uf, ie] : invalidas)
        EXPECT_FALSE(ValidarIE(QLatin1String(ie), QLatin1String(uf))) << uf << " " << ie;
}

TEST(fscValidacoes, CountryServiceItemAndModel)
{
    // The results show three outcomes. 1058, 132 and 6653 give 1. 1104 passes the same weighted
    // digit check yet gives 0, so a result of 1 needs more than the digit; for 1058 the check is
    // 1*4 + 0*3 + 5*2 = 14, and 11 - 14 mod 11 = 8, its last digit. A wrong last digit gives -1.
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(132), 1);
    EXPECT_EQ(ValidarCodigoPais(6653), 1);
    EXPECT_EQ(ValidarCodigoPais(1104), 0);  // 1*4 + 1*3 + 0*2 = 7, 11 - 7 = 4
    EXPECT_EQ(ValidarCodigoPais(1105), -1);
    EXPECT_EQ(ValidarCodigoPais(3000), 0);  // remainder 1 and a fourth digit 0
    EXPECT_EQ(ValidarCodigoPais(3001), -1);
    // Only some item numbers exist: 101, 1724 and 4001 pass, while 301, 1707 and 4002 are refused.
    EXPECT_TRUE(ValidarItemListaServico(101));
    EXPECT_TRUE(ValidarItemListaServico(1724));
    EXPECT_TRUE(ValidarItemListaServico(4001));
    EXPECT_FALSE(ValidarItemListaServico(301));
    EXPECT_FALSE(ValidarItemListaServico(1707));
    EXPECT_FALSE(ValidarItemListaServico(4002));
    // Model 2 is accepted with layout 4.0 but not with 3.1, model 1 passes with 3.1, and model 55
    // is refused.
    EXPECT_TRUE(ValidarModeloNFReferenciada(2, 4.0));
    EXPECT_FALSE(ValidarModeloNFReferenciada(2, 3.1));
    EXPECT_TRUE(ValidarModeloNFReferenciada(1, 3.1));
    EXPECT_FALSE(ValidarModeloNFReferenciada(55, 4.0));
    // Four digits are read as year and month; month 13 or 00 fails, and so do three digits.
    EXPECT_TRUE(ValidarAnoMes(QStringLiteral("2412")));
    EXPECT_FALSE(ValidarAnoMes(QStringLiteral("2413")));
    EXPECT_FALSE(ValidarAnoMes(QStringLiteral("2400")));
    EXPECT_FALSE(ValidarAnoMes(QStringLiteral("241")));
}

TEST(fscValidacoes, MunicipalityCodes)
{
    // Changing the last digit makes 3550308 and 2201919 fail. 9999999 is accepted, while 1000000,
    // 9900001 and a six-digit code are not.
    EXPECT_TRUE(ValidarCodigoMunicipio(3550308));
    EXPECT_FALSE(ValidarCodigoMunicipio(3550300));
    EXPECT_TRUE(ValidarCodigoMunicipio(9999999));
    EXPECT_TRUE(ValidarCodigoMunicipio(4314902));
    EXPECT_TRUE(ValidarCodigoMunicipio(2201919));
    EXPECT_FALSE(ValidarCodigoMunicipio(2201910));
    EXPECT_FALSE(ValidarCodigoMunicipio(1000000));
    EXPECT_FALSE(ValidarCodigoMunicipio(9900001));
    EXPECT_FALSE(ValidarCodigoMunicipio(355030));
}

TEST(fscValidacoes, ForeignTradeNumbersAndOtherCodes)
{
    // The layout is type digit, two-digit year, sequence and check digit. Type "2" with seven
    // sequence digits and type "4" with eight pass for this year and last year. Type "3" is
    // refused, and so is a year three back.
    EXPECT_TRUE(ValidarNumeroImportacaoComDV(ComDigito(QStringLiteral("2") + Ano(0) + QStringLiteral("1234567"))));
    EXPECT_TRUE(ValidarNumeroImportacaoComDV(ComDigito(QStringLiteral("4") + Ano(-1) + QStringLiteral("12345678"))));
    EXPECT_FALSE(ValidarNumeroImportacaoComDV(ComDigito(QStringLiteral("3") + Ano(0) + QStringLiteral("1234567"))));
    EXPECT_FALSE(ValidarNumeroImportacaoComDV(ComDigito(QStringLiteral("2") + Ano(-3) + QStringLiteral("1234567"))));
    const QString comDV = ComDigito(QStringLiteral("2") + Ano(0) + QStringLiteral("1234567"));
    // left(10) drops the real check digit and a different one is appended; mod 10 keeps it a
    // single digit when the real one is 9.
    EXPECT_FALSE(ValidarNumeroImportacaoComDV(comDV.left(10) + QString::number((comDV.back().digitValue() + 1) % 10)));

    // Without a check digit, the year may be one ahead but not two, and a nine-digit sequence
    // instead of ten fails.
    EXPECT_TRUE(ValidarNumeroImportacaoSemDV(Ano(1) + QStringLiteral("1234567890")));
    EXPECT_FALSE(ValidarNumeroImportacaoSemDV(Ano(2) + QStringLiteral("1234567890")));
    EXPECT_FALSE(ValidarNumeroImportacaoSemDV(Ano(0) + QStringLiteral("123456789")));

    // A number ending in 000 is refused while one ending in 001 passes.
    EXPECT_TRUE(ValidarNumeroRE(Ano(0) + QStringLiteral("1234567001")));
    EXPECT_FALSE(ValidarNumeroRE(Ano(0) + QStringLiteral("1234567000")));

    // A year two back is accepted and three back is not. The same number with "20" before its year
    // passes too.
    const QString drawback = ComDigito(Ano(-2) + QStringLiteral("123456"));
    EXPECT_TRUE(ValidarNumeroDrawback(drawback));
    EXPECT_TRUE(ValidarNumeroDrawback(QStringLiteral("20") + drawback));
    EXPECT_FALSE(ValidarNumeroDrawback(ComDigito(Ano(-3) + QStringLiteral("123456"))));

    // There are two chained check digits: the first over the eighteen base digits, the second over
    // those plus the first, each from Modulo11 with explicit bounds. Altering the final digit
    // makes the number fail.
    const QString base = QStringLiteral("123456789012345678");
    const QString dv1 = base + QString::number(Modulo11(base, 1, 18));
    const QString recopi = dv1 + QString::number(Modulo11(dv1, 1, 19));
    EXPECT_TRUE(ValidarNumeroRECOPI(recopi));
    EXPECT_FALSE(ValidarNumeroRECOPI(recopi.left(19) + QString::number((recopi.back().digitValue() + 1) % 10)));

    // Two letters in any case followed by four digits; a digit in second place or a missing digit
    // fails.
    EXPECT_TRUE(ValidarNVE(QStringLiteral("Ab1234")));
    EXPECT_FALSE(ValidarNVE(QStringLiteral("A11234")));
    EXPECT_FALSE(ValidarNVE(QStringLiteral("AB123")));

    // 9, 8, ..., 1 over the first nine digits: 101580100 sums 9 + 0 + 7 + 30 +
    // 40 + 0 + 3 + 0 + 0 = 89, 11 - 89 mod 11 = 10, taken as 0 = the ninth digit.
    EXPECT_TRUE(ValidarSuframa(QStringLiteral("10.1580.100")));
    // One digit more or less fails, while the dots in the valid form are ignored.
    EXPECT_FALSE(ValidarSuframa(QStringLiteral("101580101")));
    EXPECT_FALSE(ValidarSuframa(QStringLiteral("10158010")));
}

TEST(fscMunicipios, LooksNamesAndCodesUpInTheStateFile)
{
    // Each state reads its own file, named with the state's number (35 for SP, 43 for RS here), in
    // the folder passed as the last argument. RJ, with no file written, gives an empty name, and
    // so does a code absent from the file.
    TempDir dir;
    QFile f(dir.file(QStringLiteral("MunIBGE-UF35.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines are "code name" with CRLF ends, and the names are UTF-8 bytes.
    f.write("3500105 Adamantina\r\n3547502 Santa Rita do Passa Quatro\r\n3547601 Santa Rita\r\n"
            "3550308 S\xC3\xA3o Paulo\r\n");
    f.close();

    EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("SP"), 3550308, dir.path()), "São Paulo");
    EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("SP"), 3500000, dir.path()), "");
    EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("RJ"), 3304557, dir.path()), "");
    // Lookup by name ignores letter case, accents and surrounding blanks. An unknown or empty name
    // gives 0.
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("SAO PAULO"), QStringLiteral("SP"), dir.path()), 3550308);
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral(" adamantina "), QStringLiteral("SP"), dir.path()), 3500105);
    // The name itself wins over a longer name that starts with it.
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Santa Rita"), QStringLiteral("SP"), dir.path()), 3547601);
    // A partial name matches the longer name that starts with it.
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Santa Rita do"), QStringLiteral("SP"), dir.path()), 3547502);
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Campinas"), QStringLiteral("SP"), dir.path()), 0);
    EXPECT_EQ(ObterCodigoMunicipio(QString(), QStringLiteral("SP"), dir.path()), 0);

    QFile latin(dir.file(QStringLiteral("MunIBGE-UF43.txt")));
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    // This file is Latin-1 with bare LF ends and is still decoded to "Aceguá", so the reader
    // accepts both encodings.
    latin.write("4314902 Porto Alegre\n4300109 Acegu\xE1\n");
    latin.close();
    EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("RS"), 4300109, dir.path()), "Aceguá");
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("ACEGUA"), QStringLiteral("RS"), dir.path()), 4300109);
}
