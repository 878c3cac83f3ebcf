/*
 * Drives CalcularBoleto over every listed bank layout and checks each barcode and typed line
 * against mod-10 and mod-11 check digits computed here. conta and titulo build one fixed account
 * and title, which tests copy and vary one field at a time. conferir checks the shared structure:
 * 44 digits, the general digit at index 4, and the five groups of the typed line taken from slices
 * of the barcode. The later tests pin the amount, factor and free field of some banks, and the
 * messages for layouts and codes that are refused.
 */
#include "core/CobrancaBoleto.h"
#include "platform/base/Exception.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Checks written here from FEBRABAN's rules, apart from the code under test.
int mod10Febraban(const QString &digits)
{
    // Weights alternate 2, 1, 2 … starting at the rightmost digit; a product above 9 adds its two
    // digits, e.g. 7×2=14 adds 1+4=5.
    int soma = 0;
    int peso = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        int produto = digits[i].digitValue() * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer % 10 turns a sum that is already a multiple of ten into 0 instead of 10; e.g. "12"
    // gives 2×2 + 1×1 = 5, then (10−5)%10 = 5.
    return (10 - soma % 10) % 10;
}

// Weights run 2 to 9 from the rightmost digit and then start again at 2; results of 0, 10 or 11
// become 1, so the digit is never 0. E.g. "1" gives 1×2=2, then 11−2=9.
int mod11Febraban(const QString &digits)
{
    int soma = 0;
    int peso = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        soma += digits[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = 11 - soma % 11;
    return (resto == 0 || resto == 10 || resto == 11) ? 1 : resto;
}

// Every field except layout and bank is fixed, so differences between cases come only from the
// layout's rules.
ContaCobranca conta(const QString &layout, const QString &banco)
{
    ContaCobranca c;
    c.layout = layout;
    c.banco = banco;
    c.bancoDv = QStringLiteral("0");
    c.agencia = QStringLiteral("1234");
    c.agenciaDv = QStringLiteral("5");
    c.conta = QStringLiteral("12345");
    c.contaDv = QStringLiteral("6");
    c.convenio = QStringLiteral("123456");
    return c;
}

TituloCobranca titulo(const QDate &vencimento = QDate(2024, 5, 10), Currency valor = Currency(100))
{
    return {QStringLiteral("4711"), vencimento, valor};
}

// The barcode carries its general digit, and the typed line its three
// field digits, the general digit, factor and amount.
void conferir(const CamposBoleto &campos)
{
    // ASSERT_* in a void helper returns from conferir only; the caller goes on to its own checks.
    const QString &codigo = campos.codigoBarras;
    ASSERT_EQ(codigo.size(), 44) << codigo.toStdString();
    // The general digit at index 4 is the mod-11 digit of the other 43 digits.
    EXPECT_EQ(codigo[4].digitValue(), mod11Febraban(codigo.left(4) + codigo.mid(5))) << codigo.toStdString();
    // The typed line is five space-separated groups; the first three may contain dots, which are
    // removed before comparing.
    const QStringList grupos = campos.linhaDigitavel.split(u' ');
    ASSERT_EQ(grupos.size(), 5) << campos.linhaDigitavel.toStdString();
    const QString campo1 = QString(grupos[0]).remove(u'.');
    const QString campo2 = QString(grupos[1]).remove(u'.');
    const QString campo3 = QString(grupos[2]).remove(u'.');
    // Field 1 is bank and currency (barcode 0–3) plus barcode 19–23, field 2 is barcode 24–33 and
    // field 3 is barcode 34–43, each followed by one mod-10 digit.
    EXPECT_EQ(campo1.left(9), codigo.left(4) + codigo.mid(19, 5));
    EXPECT_EQ(campo2.left(10), codigo.mid(24, 10));
    EXPECT_EQ(campo3.left(10), codigo.mid(34, 10));
    for (const QString &campo : {campo1, campo2, campo3})
        EXPECT_EQ(campo.right(1).toInt(), mod10Febraban(campo.chopped(1))) << campo.toStdString();
    EXPECT_EQ(grupos[3], codigo.mid(4, 1));
    // Group 5 is barcode 5–18: the four-digit factor followed by the ten-digit amount.
    EXPECT_EQ(grupos[4], codigo.mid(5, 14));
}

}  // namespace

// 001-18-4, 001-18-6 and 001-18-7 share carteira 18, so only the layout name tells them apart. The
// label is checked twice: from the result and from RotuloBancoCobranca alone.
TEST(CobrancaBoleto, EveryLayoutGivesAValidBarcodeAndTypedLine)
{
    const struct {
        const char *layout;
        const char *banco;
        const char *rotulo;
        const char *carteira;
    } casos[] = {{"399-CNR", "399", "399-9", "CNR"},         {"399-REG", "399", "399-9", "REG"},
                 {"409-20", "409", "409-0", "20"},           {"409-06", "409", "409-0", "06"},
                 {"237-06", "237", "237-2", "06"},           {"237-09", "237", "237-2", "09"},
                 {"104-SIGCB-CR", "104", "104-0", "CR"},     {"104-SIGCB-SR", "104", "104-0", "SR"},
                 {"356-20", "356", "356-5", "20"},           {"356-42", "356", "356-5", "42"},
                 {"356-57", "356", "356-5", "57"},           {"033-101", "033", "033-7", "101"},
                 {"033-102", "033", "033-7", "102"},         {"341-109", "341", "341-7", "109"},
                 {"341-112", "341", "341-7", "112"},         {"341-175", "341", "341-7", "175"},
                 {"341-198", "341", "341-7", "198"},         {"001-18-4", "001", "001-9", "18"},
                 {"001-18-6", "001", "001-9", "18"},         {"001-17-7", "001", "001-9", "17"},
                 {"001-18-7", "001", "001-9", "18"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.layout);
        const CamposBoleto campos = CalcularBoleto(conta(QString::fromLatin1(caso.layout), QString::fromLatin1(caso.banco)),
                                                   titulo(), QStringLiteral("4711"));
        conferir(campos);
        // Each barcode begins with the three-digit bank code followed by '9'.
        EXPECT_TRUE(campos.codigoBarras.startsWith(QString::fromLatin1(caso.banco) + u'9'));
        EXPECT_EQ(campos.rotuloBanco, QString::fromLatin1(caso.rotulo));
        EXPECT_EQ(campos.carteira, QString::fromLatin1(caso.carteira));
        EXPECT_FALSE(campos.nossoNumero.isEmpty());
        EXPECT_EQ(RotuloBancoCobranca(QString::fromLatin1(caso.layout)), QString::fromLatin1(caso.rotulo));
    }
}

TEST(CobrancaBoleto, AmountFactorAndFreeFieldOfTheBanks)
{
    // 100,00 with a fee of 2,50: 102,50 right-aligned in ten digits.
    ContaCobranca hsbc = conta(QStringLiteral("399-CNR"), QStringLiteral("399"));
    // fromRaw(25000) is the 2,50 fee, so the amount at barcode 9–18 is the title's value plus the
    // fee.
    hsbc.tarifa = Currency::fromRaw(25000);
    CamposBoleto campos = CalcularBoleto(hsbc, titulo(QDate(2009, 2, 1)), QStringLiteral("4711"));
    EXPECT_EQ(campos.codigoBarras.mid(9, 10), QStringLiteral("0000010250"));
    // Day 032 of 2009, year digit 9, then "2".
    EXPECT_TRUE(campos.codigoBarras.endsWith(QStringLiteral("03292"))) << campos.codigoBarras.toStdString();
    // The free field starts at 19 with the agreement "123456" padded to seven digits.
    EXPECT_EQ(campos.codigoBarras.mid(19, 7), QStringLiteral("0123456"));
    // The credit "4711" is padded with zeros to 13 digits.
    EXPECT_EQ(campos.nossoNumero, QStringLiteral("0000000004711"));
    // The account "12345" is padded to seven digits in the agency/code text.
    EXPECT_EQ(campos.agenciaCodigo, QStringLiteral("1234-5 / 0012345-6"));
    EXPECT_EQ(campos.codigoBarras.mid(5, 4), QStringLiteral("4135"));

    // After the restart of 22/02/2025 the factor starts again at 1000.
    campos = CalcularBoleto(hsbc, titulo(QDate(2025, 2, 22)), QStringLiteral("4711"));
    // 22/02/2025 gives 1000 and 03/03/2025, nine days later, gives 1009.
    EXPECT_EQ(campos.codigoBarras.mid(5, 4), QStringLiteral("1000"));
    campos = CalcularBoleto(hsbc, titulo(QDate(2025, 3, 3)), QStringLiteral("4711"));
    EXPECT_EQ(campos.codigoBarras.mid(5, 4), QStringLiteral("1009"));
    conferir(campos);
    // Before 07/10/1997 there is no factor.
    campos = CalcularBoleto(hsbc, titulo(QDate(1997, 1, 1)), QStringLiteral("4711"));
    EXPECT_EQ(campos.codigoBarras.mid(5, 4), QStringLiteral("0000"));

    // Itaú: agency of 4 and account of 5 digits, filled with zeros.
    ContaCobranca itau = conta(QStringLiteral("341-109"), QStringLiteral("341"));
    itau.agencia = QStringLiteral("57");
    itau.conta = QStringLiteral("123");
    campos = CalcularBoleto(itau, titulo(), QStringLiteral("4711"));
    conferir(campos);
    // Carteira 109 followed by the credit padded to eight digits fills 19–29; position 30 is not
    // pinned here.
    EXPECT_EQ(campos.codigoBarras.mid(19, 11), QStringLiteral("10900004711"));
    // Agency "57" and account "123" become "0057" and "00123" at 31–39.
    EXPECT_EQ(campos.codigoBarras.mid(31, 13).left(9), QStringLiteral("005700123"));
    EXPECT_EQ(campos.codigoBarras.right(3), QStringLiteral("000"));
    EXPECT_EQ(campos.agenciaCodigo, QStringLiteral("0057/00123-6"));

    // Banco do Brasil with a short agreement: 6 digits in the free field.
    ContaCobranca brasil = conta(QStringLiteral("001-18-4"), QStringLiteral("1"));
    brasil.convenio = QStringLiteral("9876");
    campos = CalcularBoleto(brasil, titulo(), QStringLiteral("4711"));
    conferir(campos);
    EXPECT_TRUE(campos.codigoBarras.startsWith(QStringLiteral("0019")));
    EXPECT_EQ(campos.codigoBarras.mid(19, 6), QStringLiteral("009876"));
    // With a six-digit agreement at 19–24, the remaining 19 digits of the free field (25–43) are
    // pinned as a whole.
    EXPECT_TRUE(campos.codigoBarras.endsWith(QStringLiteral("0000000000000471121")));

    // Bradesco: the nosso número's digit in base 7 ("P" for 10).
    campos = CalcularBoleto(conta(QStringLiteral("237-09"), QStringLiteral("237")), titulo(), QStringLiteral("4711"));
    // The text is carteira "09", a slash, the credit padded to 11 digits, a dash and one check
    // character.
    EXPECT_TRUE(campos.nossoNumero.startsWith(QStringLiteral("09/00000004711-")));
    bool achouP = false;
    // Tries credits 1 to 199 and stops at the first whose check character is "P"; the test only
    // needs one such credit in that range.
    for (int credito = 1; credito < 200 && !achouP; ++credito) {
        TituloCobranca t = titulo();
        t.credito = QString::number(credito);
        achouP = CalcularBoleto(conta(QStringLiteral("237-09"), QStringLiteral("237")), t, QStringLiteral("x"))
                     .nossoNumero.endsWith(QStringLiteral("-P"));
    }
    EXPECT_TRUE(achouP);
}

TEST(CobrancaBoleto, RefusesUnknownLayoutsAndCodesThatAreNotDigits)
{
    // Returns the thrown message, or an empty string when CalcularBoleto does not throw;
    // "000123/2" is the title text that appears in the messages.
    const auto mensagem = [](const ContaCobranca &c, const TituloCobranca &t) {
        try {
            CalcularBoleto(c, t, QStringLiteral("000123/2"));
        } catch (const Exception &erro) {
            return erro.message();
        }
        return QString();
    };
    EXPECT_EQ(mensagem(conta(QStringLiteral("999-XX"), QStringLiteral("999")), titulo()),
              QStringLiteral("Layout de cobrança \"999-XX\" desconhecido: a cobrança 000123/2 não pode ser impressa."));
    EXPECT_EQ(RotuloBancoCobranca(QStringLiteral("999-XX")), QString());
    TituloCobranca letras = titulo();
    letras.credito = QStringLiteral("A12");
    // A letter in the credit leaves the barcode without 44 digits, and that is the error reported.
    EXPECT_TRUE(mensagem(conta(QStringLiteral("399-CNR"), QStringLiteral("399")), letras)
                    .startsWith(QStringLiteral("O código de barras da cobrança 000123/2 não tem 44 dígitos")));
    // 100000000,00 written in cents is 10000000000, eleven digits, one more than the amount field
    // holds.
    TituloCobranca enorme = titulo(QDate(2024, 5, 10), Currency(std::int64_t(100000000)));
    EXPECT_FALSE(mensagem(conta(QStringLiteral("399-CNR"), QStringLiteral("399")), enorme).isEmpty());
    ContaCobranca bancoLetra = conta(QStringLiteral("399-CNR"), QStringLiteral("3X9"));
    EXPECT_FALSE(mensagem(bancoLetra, titulo()).isEmpty());
}
