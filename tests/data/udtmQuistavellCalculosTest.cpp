// The financial calculations on their own: settling, late days, interest
// and fine, cheque numbers, term limits, account groups.

#include "data/financeiro/udtmQuistavellCalculos.h"

#include "core/uExtenso.h"

#include <gtest/gtest.h>

namespace {

// The text must parse, because the optional from Currency::parse is dereferenced directly; every
// literal in this file is a plain decimal with a point.
Currency reais(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto), u'.');
}

} // namespace

// Checks RecebimentoQuitado at the edges of the five-cent band against a document of 100.00.
TEST(QuistavellCalculosTest, AReceivableSettlesWithinFiveCentsOnlyWhenItAllowsTheTolerance)
{
    struct Caso {
        const char *recebido;
        bool comTolerancia;
        bool quitado;
    };
    // With tolerance, anything from 99.95 to 100.05 settles and 99.94 or 100.06 does not. Without
    // it only 100.00 itself does, and 100.0001 failing shows the comparison sees digits beyond the
    // cent. Receiving 0 never settles a 100.00 document.
    const Caso casos[] = {
        {"100.00", false, true},  {"99.96", true, true},  {"99.96", false, false}, {"100.05", true, true},
        {"100.06", true, false},  {"99.95", true, true},  {"99.94", true, false},  {"100.0001", false, false},
        {"0", true, false},
    };
    // Arguments are received amount, document, then discount, fine and interest (all zero here)
    // and the tolerance flag.
    for (const Caso &caso : casos)
        EXPECT_EQ(RecebimentoQuitado(reais(caso.recebido), reais("100"), Currency(), Currency(), Currency(),
                                     caso.comTolerancia),
                  caso.quitado)
            << caso.recebido << (caso.comTolerancia ? " com tolerância" : " sem tolerância");
    // Due 100.00 - 10.00 discount + 2.00 fine + 1.00 interest = 93.00.
    for (bool comTolerancia : {true, false})
        EXPECT_TRUE(RecebimentoQuitado(reais("93"), reais("100"), reais("10"), reais("2"), reais("1"), comTolerancia));
    // Nothing due and nothing received: settled at once.
    EXPECT_TRUE(RecebimentoQuitado(Currency(), Currency(), Currency(), Currency(), Currency(), false));
}

// The move to Monday only changes the count for Saturday and Sunday due dates.
TEST(QuistavellCalculosTest, ADueDateOnAWeekendMovesToTheMonday)
{
    struct Caso {
        TDateTime vencimento;
        TDateTime hoje;
        int dias;
    };
    // 7 June 2024 is a Friday, so the five dates run Friday to Tuesday.
    const TDateTime sexta = EncodeDate(2024, 6, 7);
    const TDateTime sabado = EncodeDate(2024, 6, 8);
    const TDateTime domingo = EncodeDate(2024, 6, 9);
    const TDateTime segunda = EncodeDate(2024, 6, 10);
    const TDateTime terca = EncodeDate(2024, 6, 11);
    // Saturday or Sunday paid on Monday counts 0 and Tuesday counts 1. Friday paid on Monday
    // counts the full 3. Paying early gives 0 rather than a negative number. Friday plus 0.9 of a
    // day is still 0, so only whole days count.
    const Caso casos[] = {
        {sabado, segunda, 0}, {sabado, terca, 1},  {domingo, segunda, 0}, {sexta, segunda, 3},
        {sabado, domingo, 0}, {segunda, sexta, 0}, {segunda, segunda, 0}, {sexta, sexta + 0.9, 0},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(DiasAtrasoRecebimento(caso.vencimento, caso.hoje), caso.dias)
            << DayOfWeek(caso.vencimento) << " -> " << DayOfWeek(caso.hoje);
}

// Arguments are document, fixed discount, daily interest %, fine % and days late.
TEST(QuistavellCalculosTest, ALateReceivableAddsDailyInterestAndAFineRoundedToCents)
{
    // 1000 x 0.33 % x 10 days = 33 and 1000 x 2 % = 20. The 5.00 discount is dropped once late, so
    // 1000 + 33 + 20 = 1053.
    const EncargosRecebimento atrasado = CalcularEncargosRecebimento(reais("1000"), reais("5"), 0.33, 2.00, 10);
    EXPECT_EQ(atrasado.diasAtraso, 10);
    EXPECT_EQ(atrasado.juros, reais("33"));
    EXPECT_EQ(atrasado.multa, reais("20"));
    EXPECT_EQ(atrasado.desconto, Currency());
    EXPECT_EQ(atrasado.devido, reais("1053"));

    // 123.45 x 0.07 % x 3 days = 0.2592... and 123.45 x 2 % = 2.469: cents
    // half up.
    const EncargosRecebimento centavos = CalcularEncargosRecebimento(reais("123.45"), Currency(), 0.07, 2.00, 3);
    // 123.45 + 0.26 + 2.47 = 126.18, so the total is built from the already rounded parts.
    EXPECT_EQ(centavos.juros, reais("0.26"));
    EXPECT_EQ(centavos.multa, reais("2.47"));
    EXPECT_EQ(centavos.devido, reais("126.18"));

    // With no days late there is no interest or fine and the discount applies: 1000 - 5 = 995.
    const EncargosRecebimento emDia = CalcularEncargosRecebimento(reais("1000"), reais("5"), 0.33, 2.00, 0);
    EXPECT_EQ(emDia.diasAtraso, 0);
    EXPECT_EQ(emDia.juros, Currency());
    EXPECT_EQ(emDia.multa, Currency());
    EXPECT_EQ(emDia.desconto, reais("5"));
    EXPECT_EQ(emDia.devido, reais("995"));
}

// Unlike DiasAtrasoRecebimento, a Saturday due date seen on Monday already counts two days here.
TEST(QuistavellCalculosTest, TheClientListKeepsFourDecimalsAndHasNoWeekendRule)
{
    const TDateTime sabado = EncodeDate(2024, 6, 8);
    const EncargosRecebimento encargos =
        CalcularEncargosCliente(reais("100"), sabado, EncodeDate(2024, 6, 10), 0.333, 1.5);
    // 100 x 0.333 % x 2 days = 0.666, kept unrounded. The fine is 100 x 1.5 % = 1.5, so 100 +
    // 0.666 + 1.5 = 102.166.
    EXPECT_EQ(encargos.diasAtraso, 2);
    EXPECT_EQ(encargos.juros, reais("0.666"));
    EXPECT_EQ(encargos.multa, reais("1.5"));
    EXPECT_EQ(encargos.devido, reais("102.166"));

    // Today three days before the due date gives no late days and no charges, so what is due is
    // just the document.
    const EncargosRecebimento futuro = CalcularEncargosCliente(reais("100"), sabado, sabado - 3, 0.333, 1.5);
    EXPECT_EQ(futuro.diasAtraso, 0);
    EXPECT_EQ(futuro.juros, Currency());
    EXPECT_EQ(futuro.devido, reais("100"));
}

TEST(QuistavellCalculosTest, AnAmountInWordsNamesANegativeOneAsSuch)
{
    TExtenso extenso;
    // The flag appends " negativo" to a negative amount. The double space stands where the empty
    // cents part would be. Without the flag the sign is simply lost, and zero gives only the
    // parentheses.
    EXPECT_EQ(ValorPorExtenso(extenso, reais("12.5"), true), "(doze Reais e cinqüenta centavos)");
    EXPECT_EQ(ValorPorExtenso(extenso, reais("-2"), true), "(dois Reais  negativo)");
    EXPECT_EQ(ValorPorExtenso(extenso, reais("-2"), false), "(dois Reais )");
    EXPECT_EQ(ValorPorExtenso(extenso, Currency(), true), "()");
}

TEST(QuistavellCalculosTest, TheNextChequeNumberHasAtLeastSixDigits)
{
    struct Caso {
        const char *ultimo;
        const char *proximo; // null: refused
    };
    // The number is trimmed, incremented and zero-padded to six digits, and it grows past six when
    // needed. Empty counts as zero. Letters or a minus sign are refused. With 10 as the second
    // argument a ten-digit result is accepted and an eleven-digit one refused.
    const Caso casos[] = {
        {"000123", "000124"}, {"999999", "1000000"}, {"", "000001"},       {" 41 ", "000042"},
        {"12A", nullptr},     {"-5", nullptr},       {"9999999999", nullptr}, {"999999999", "1000000000"},
    };
    for (const Caso &caso : casos) {
        const std::optional<QString> proximo = ProximoNumeroCheque(QString::fromLatin1(caso.ultimo), 10);
        if (caso.proximo)
            EXPECT_EQ(proximo, QString::fromLatin1(caso.proximo)) << caso.ultimo;
        else
            EXPECT_FALSE(proximo.has_value()) << caso.ultimo;
    }
}

TEST(QuistavellCalculosTest, TermsKeepTheirLimits)
{
    struct Caso {
        int valor;
        int recebimento;
        int pagamento;
        int dia;
    };
    // Receivable terms clamp to 0..12, payable terms to 1..12 and the fixed day to 1..31. For
    // example -3 gives 0, 1, 1 and 40 gives 12, 12, 31.
    const Caso casos[] = {{-3, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {12, 12, 12, 12}, {15, 12, 12, 15}, {40, 12, 12, 31}};
    for (const Caso &caso : casos) {
        EXPECT_EQ(LimitarParcelasRecebimento(caso.valor), caso.recebimento) << caso.valor;
        EXPECT_EQ(LimitarParcelasPagamento(caso.valor), caso.pagamento) << caso.valor;
        EXPECT_EQ(LimitarDiaFixo(caso.valor), caso.dia) << caso.valor;
    }
}

TEST(QuistavellCalculosTest, AnAccountsGroupFollowsTheFirstCharacterOfItsClassification)
{
    struct Caso {
        const char *classificacao;
        const char *grupo;
    };
    // Assets 1, liabilities 2, revenue 3, expenses "4.1" (longer than one
    // character: never matches).
    const Caso casos[] = {{"1.1.03", "A"}, {"2", "P"}, {"3.01", "R"}, {"4.1.01", ""}, {"9.1", ""}, {"", ""}};
    // Arguments are the classification, then the codes of assets, liabilities, revenue and
    // expenses. Only the classification's first character is compared with each code, so "4.1.01"
    // finds no group.
    for (const Caso &caso : casos)
        EXPECT_EQ(GrupoDaClassificacao(QString::fromLatin1(caso.classificacao), "1", "2", "3", "4.1"),
                  QString::fromLatin1(caso.grupo))
            << caso.classificacao;
    // A later group with the same code wins; empty codes match nothing.
    EXPECT_EQ(GrupoDaClassificacao("5.1", "5", "", "5", ""), "R");
    // With every code empty even a non-empty classification has no group.
    EXPECT_EQ(GrupoDaClassificacao("5.1", "", "", "", ""), "");
}
