/*
 * Exercises the access-key helpers for fiscal documents and the state-code table. It covers
 * building a 44-digit key from its parts, drawing and vetting its random numeric code, computing
 * and checking the check digit, reading each field back, and formatting the key. The fixed key and
 * the refused-code list are shared by the tests. The state tests check the table's lookups against
 * each other.
 */
#include "support/QtGTest.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"

#include <QDate>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The key the first test must build, read as UF 35, year-month 2403, CNPJ 12345678000195, model
// 55, series 001, number 000000123, emission type 1, code 12345678 and check digit 9; the later
// tests take it apart along these same boundaries.
const QString chave = QStringLiteral("35240312345678000195550010000001231123456789");

// Numeric codes that neither a drawn code nor CodigoNumericoValido may accept, whatever the
// document number.
const int recusados[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                         77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                         56789012, 67890123, 78901234, 89012345, 90123456, 1234567};

} // namespace

TEST(ChaveAcesso, BuildsTheKeyWithItsCheckDigit)
{
    // Arguments are state code, issue date, issuer document (punctuation stripped), series,
    // number, emission type, numeric code and model.
    EXPECT_EQ(GerarChaveAcesso(35, QDate(2024, 3, 15), QStringLiteral("12.345.678/0001-95"), 1, 123, 1, 12345678, 55),
              chave);
    EXPECT_TRUE(ValidarChaveAcesso(chave));
    // A CPF issuer is left-filled to 14 digits; the MDF-e model in its place.
    const QString cpf = GerarChaveAcesso(43, QDate(2019, 12, 1), QStringLiteral("123.456.789-09"), 920, 5, 1,
                                         87654321, 58);
    // The body reads 43, 1912, 00012345678909, 58, 920, 000000005, 1, 87654321; the check digit is
    // left to ValidarChaveAcesso.
    EXPECT_EQ(cpf.left(43), "4319120001234567890958920000000005187654321");
    EXPECT_TRUE(ValidarChaveAcesso(cpf));
    EXPECT_EQ(ExtrairModeloChave(cpf), "58");
}

TEST(ChaveAcesso, ARandomCodeIsNeverARefusedOneNorTheNumber)
{
    QSet<int> vistos;
    for (int i = 0; i < 200; ++i) {
        // Both 0 and -1 ask for a drawn code; each key must still validate, and its code must
        // differ from the document number 123 and from every refused one.
        for (int pedido : {0, -1}) {
            const QString k = GerarChaveAcesso(35, QDate(2024, 3, 15), QStringLiteral("12345678000195"), 1, 123, 1,
                                               pedido);
            ASSERT_TRUE(ValidarChaveAcesso(k)) << k.toStdString();
            const int codigo = ExtrairCodigoNumericoChave(k);
            EXPECT_NE(codigo, 123);
            EXPECT_EQ(std::find(std::begin(recusados), std::end(recusados), codigo), std::end(recusados));
            vistos.insert(codigo);
        }
    }
    EXPECT_GT(vistos.size(), 390); // 400 draws from a hundred million codes
    // A requested -7 is not drawn: the key carries 0 as its code.
    EXPECT_EQ(ExtrairCodigoNumericoChave(GerarChaveAcesso(35, QDate(2024, 3, 15), "12345678000195", 1, 1, 1, -7)), 0);

    for (int codigo : recusados)
        EXPECT_FALSE(CodigoNumericoValido(codigo, 5)) << codigo;
    // The second argument is the document number: a code equal to it is refused, and one next to
    // it is accepted.
    EXPECT_FALSE(CodigoNumericoValido(123, 123));
    EXPECT_TRUE(CodigoNumericoValido(123, 124));
    const int gerado = GerarCodigoNumerico(1);
    EXPECT_GE(gerado, 0);
    EXPECT_LE(gerado, 99999998);
}

TEST(ChaveAcesso, CheckDigitAndValidation)
{
    int digito = -1;
    // Only a 43-digit body gets a digit; 42 digits set the digit to 0 and return false, and a full
    // 44-digit key is refused too.
    EXPECT_TRUE(CalcularDigitoChave(digito, chave.left(43)));
    EXPECT_EQ(digito, 9);
    EXPECT_FALSE(CalcularDigitoChave(digito, chave.left(42)));
    EXPECT_EQ(digito, 0);
    EXPECT_FALSE(CalcularDigitoChave(digito, chave));

    // Every single changed digit is caught.
    for (int i = 0; i < 44; ++i) {
        QString alterada = chave;
        // Raises digit i by one, wrapping 9 to 0, so each position is changed once.
        alterada[i] = QChar(u'0' + (chave.at(i).unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(ValidarChaveAcesso(alterada)) << i;
    }
    // A leading "NFe" is stripped before checking; a 43-digit key has no digit to check.
    EXPECT_TRUE(ValidarChaveAcesso(QStringLiteral("NFe") + chave));
    EXPECT_FALSE(ValidarChaveAcesso(chave.left(43)));
    // The key of the homologation answer in the samples ends in 0 where its
    // check digit is 9.
    EXPECT_FALSE(ValidarChaveAcesso(QStringLiteral("43211105730928000145650010000002401717268120")));
    EXPECT_TRUE(ValidarChaveAcesso(QStringLiteral("43211105730928000145650010000002401717268129")));
    EXPECT_TRUE(ValidarChaveAcesso(QStringLiteral("35180834128745000152550010000476121675985748")));
}

TEST(ChaveAcesso, TakesTheKeyApart)
{
    EXPECT_EQ(ExtrairCodigoUFChave(chave), 35);
    EXPECT_EQ(ExtrairModeloChave(chave), "55");
    // Putting 0 in place of the check digit makes the key invalid, and no model is read from it.
    EXPECT_EQ(ExtrairModeloChave(chave.left(43) + "0"), "");
    EXPECT_EQ(ExtrairSerieChave(chave), 1);
    EXPECT_EQ(ExtrairCodigoNumericoChave(chave), 12345678);
    EXPECT_EQ(ExtrairTipoEmissaoChave(chave), 1);
    EXPECT_EQ(ExtrairDigitoChave(chave), 9);
    // Text that is not a key yields -1 for the digit and 0 for the state code.
    EXPECT_EQ(ExtrairDigitoChave(QStringLiteral("abc")), -1);
    EXPECT_EQ(ExtrairCodigoUFChave(QString()), 0);

    // A model-59 key has another layout: the nine digits after the model hold series 1234, the six
    // before the check digit hold code 789123, and with no emission-type field that reads as 0.
    const QString sat = QStringLiteral("35170612345678000195590000012341234567891234");
    EXPECT_EQ(ExtrairSerieChave(sat), 1234);
    EXPECT_EQ(ExtrairCodigoNumericoChave(sat), 789123);
    EXPECT_EQ(ExtrairTipoEmissaoChave(sat), 0);
}

TEST(ChaveAcesso, FormatsInGroupsOfFour)
{
    EXPECT_EQ(FormatarChaveAcesso(chave), "3524 0312 3456 7800 0195 5500 1000 0001 2311 2345 6789");
    // The prefix is dropped before grouping; a short remainder ends in a partial group.
    EXPECT_EQ(FormatarChaveAcesso(QStringLiteral("NFe123456")), "1234 56");
}

TEST(EstadosUF, CodesAndInitials)
{
    EXPECT_EQ(EstadosUF().size(), 27u);
    EXPECT_EQ(CodigoParaUF(35), "SP");
    // Codes 90 and 91 both map to DF, while 99 maps to nothing.
    EXPECT_EQ(CodigoParaUF(90), "DF");
    EXPECT_EQ(CodigoParaUF(91), "DF");
    EXPECT_EQ(CodigoParaUF(99), "");
    EXPECT_EQ(UFParaCodigo(QStringLiteral("SP")), 35);
    // Lookups by initials are case-sensitive, and "EX" has no code.
    EXPECT_EQ(UFParaCodigo(QStringLiteral("sp")), 0);
    EXPECT_EQ(UFParaCodigo(QStringLiteral("EX")), 0);
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_FALSE(ValidarCodigoUF(10));
    // "EX" is accepted as initials even though UFParaCodigo gives it no code.
    EXPECT_TRUE(ValidarUF(QStringLiteral("EX")));
    EXPECT_TRUE(ValidarUF(QStringLiteral("TO")));
    EXPECT_FALSE(ValidarUF(QStringLiteral("to")));
    // Every table entry must survive code to initials and back again.
    for (const TEstadoUF &e : EstadosUF())
        EXPECT_EQ(UFParaCodigo(CodigoParaUF(e.codigo)), e.codigo);
}
