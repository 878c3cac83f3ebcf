/*
 * Checks a state registration number against the rule of its state. ValidarIE strips separators,
 * accepts the exempt word, and looks up the state's rule in a map built once on first use. It
 * passes the rule the text, but only once that text has been confirmed to be all digits. Each rule
 * checks the length, any fixed prefix, and one or two check digits with the shared weighted-sum
 * helpers. Rural producers of São Paulo, written with a leading P, take a separate path, and an
 * unknown state gives false.
 */
#include "fiscal/dfe/fscValidarIE.h"

#include "fiscal/dfe/fscDigitoVerificador.h"
#include "fiscal/dfe/fscTexto.h"

#include <QStringList>

#include <functional>
#include <map>

namespace {

// Assumes a digit at a valid index; ValidarIE checks EhNumerico before any rule runs, and each
// rule checks the length before indexing.
int Dig(const QString &d, qsizetype i)
{
    return d.at(i).unicode() - u'0';
}

bool PrefixoEm(const QString &d, std::initializer_list<const char *> prefixos)
{
    for (const char *p : prefixos)
        if (d.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The common rule: weights 2, 3, ... from the right, digit 11 - (sum mod 11),
// 0 when the remainder is 0 or 1.
bool DigitoPadrao(const QString &d, int pesoMaximo = 9)
{
    // The last character is the check digit and everything before it is the base. Two-digit states
    // call this on left(n - 1) and then on the whole text, so the second digit covers the first.
    const qsizetype n = d.size() - 1;
    return Modulo11(d.left(n), 2, pesoMaximo) == Dig(d, n);
}

// Digit (sum * 10) mod 11, 10 giving 0 (Alagoas and Rio Grande do Norte).
int DigitoVezesDez(const QString &base, std::initializer_list<int> pesos)
{
    // Example: a sum of 25 gives 250 % 11 = 8, so the digit is 8; a result of 10 becomes 0.
    const int r = SomaPonderada(base, pesos) * 10 % 11;
    return r == 10 ? 0 : r;
}

// Digit 11 - (sum mod 11), 10 and 11 giving 0 and 1 (Rondônia, old Pernambuco).
int DigitoMenosDez(const QString &base, std::initializer_list<int> pesos)
{
    // A remainder of 0 gives 11, which becomes 1; a remainder of 1 gives 10, which becomes 0.
    const int d = 11 - SomaPonderada(base, pesos) % 11;
    return d >= 10 ? d - 10 : d;
}

bool AC(const QString &d)
{
    // The first call checks digit 12 over the first 11 digits; the second checks digit 13 over the
    // first 12.
    return d.size() == 13 && d.startsWith(QLatin1String("01")) && DigitoPadrao(d.left(12)) && DigitoPadrao(d);
}

bool DF(const QString &d)
{
    return d.size() == 13 && PrefixoEm(d, {"07", "08"}) && DigitoPadrao(d.left(12)) && DigitoPadrao(d);
}

bool AL(const QString &d)
{
    return d.size() == 9 && d.startsWith(QLatin1String("24"))
           && DigitoVezesDez(d.left(8), {9, 8, 7, 6, 5, 4, 3, 2}) == Dig(d, 8);
}

bool AP(const QString &d)
{
    if (d.size() != 9 || !d.startsWith(QLatin1String("03")))
        return false;
    // The numeric value of the first eight digits picks the constant p and the digit used when the
    // result is 11: for example, 03017500 gives p 9 and 1. Values outside both ranges use 0 for
    // both.
    const int base = d.left(8).toInt();
    int p = 0;
    int digitoOnze = 0;
    if (base >= 3000001 && base <= 3017000) {
        p = 5;
    } else if (base >= 3017001 && base <= 3019022) {
        p = 9;
        digitoOnze = 1;
    }
    int digito = 11 - (p + SomaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (digito == 10)
        digito = 0;
    else if (digito == 11)
        digito = digitoOnze;
    return digito == Dig(d, 8);
}

bool AM(const QString &d)
{
    if (d.size() != 9)
        return false;
    const int soma = SomaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2});
    int digito;
    // Small sums take 11 - soma directly, so a sum of 4 requires a 7.
    if (soma < 11) {
        digito = 11 - soma;
    } else {
        const int r = soma % 11;
        digito = r <= 1 ? 0 : 11 - r;
    }
    return digito == Dig(d, 8);
}

// Bahia: two digits, the last one computed first; modulo 10 or 11 by the
// first digit (8-digit numbers) or the second (9-digit numbers).
bool BA(const QString &d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const qsizetype n = d.size() - 2;
    // The selector is digit 0 for 8-digit numbers and digit 1 for 9-digit ones; 0 to 5 and 8
    // choose modulo 10, while 6, 7 and 9 choose modulo 11.
    const int seletor = Dig(d, d.size() == 8 ? 0 : 1);
    const bool modulo10 = seletor <= 5 || seletor == 8;
    const int modulo = modulo10 ? 10 : 11;
    auto digito = [&](const QString &base) {
        int soma = 0;
        // Weights run down from the base length + 1 to 2: a 6-digit base uses 7 to 2, and the
        // second pass, one digit longer, uses 8 to 2.
        int peso = int(base.size()) + 1;
        for (QChar c : base)
            soma += (c.unicode() - u'0') * peso--;
        const int r = soma % modulo;
        if (modulo10)
            return r == 0 ? 0 : 10 - r;
        return r <= 1 ? 0 : 11 - r;
    };
    const QString base = d.left(n);
    // The second digit is computed first, then appended to the base to compute the first digit,
    // which sits at position n.
    const int segundo = digito(base);
    const int primeiro = digito(base + QString::number(segundo));
    return primeiro == Dig(d, n) && segundo == Dig(d, n + 1);
}

bool GO(const QString &d)
{
    if (d.size() != 9)
        return false;
    const QString base = d.left(8);
    const int r = SomaPonderada(base, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int numero = base.toInt();
    // This one number accepts either 0 or 1 as its digit.
    if (numero == 11094402)
        return Dig(d, 8) == 0 || Dig(d, 8) == 1;
    int digito;
    if (r == 0)
        digito = 0;
    else if (r == 1)
        digito = numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    else
        digito = 11 - r;
    return digito == Dig(d, 8);
}

// Minas Gerais: the first digit by the sum of the digits of alternate
// products, the second by modulo 11 with weights up to 11.
bool MG(const QString &d)
{
    if (d.size() != 13)
        return false;
    // Digits 0 to 10 are taken with a '0' inserted after the third, giving 12 characters that
    // leave out both check digits.
    const QString alongado = d.left(3) + QLatin1Char('0') + d.mid(3, 8);
    int soma = 0;
    for (qsizetype i = 0; i < alongado.size(); ++i) {
        const int produto = Dig(alongado, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    // A sum of 27 gives 3, and a sum of 30 gives 0 thanks to the outer % 10.
    const int primeiro = (10 - soma % 10) % 10;
    if (primeiro != Dig(d, 11))
        return false;
    // The second check digit is weighted over the first 12 digits, including the first check
    // digit.
    const int r = SomaPonderada(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return (r <= 1 ? 0 : 11 - r) == Dig(d, 12);
}

bool MT(const QString &d)
{
    // Numbers of up to 11 digits are zero-padded to 11 before the standard check.
    return d.size() <= 11 && DigitoPadrao(PreencherZeros(d, 11));
}

bool PR(const QString &d)
{
    // Both check digits use weights that reset after 7.
    return d.size() == 10 && DigitoPadrao(d.left(9), 7) && DigitoPadrao(d, 7);
}

bool PE(const QString &d)
{
    // 9-digit numbers carry two standard check digits; 14-digit numbers carry one, computed by
    // DigitoMenosDez.
    if (d.size() == 9)
        return DigitoPadrao(d.left(8)) && DigitoPadrao(d);
    return d.size() == 14 && DigitoMenosDez(d.left(13), {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) == Dig(d, 13);
}

bool RN(const QString &d)
{
    if (!d.startsWith(QLatin1String("20")))
        return false;
    if (d.size() == 9)
        return DigitoVezesDez(d.left(8), {9, 8, 7, 6, 5, 4, 3, 2}) == Dig(d, 8);
    return d.size() == 10 && DigitoVezesDez(d.left(9), {10, 9, 8, 7, 6, 5, 4, 3, 2}) == Dig(d, 9);
}

bool RO(const QString &d)
{
    // In 9-digit numbers only digits 3 to 7 are weighted, so the first three do not enter the
    // check.
    if (d.size() == 9)
        return DigitoMenosDez(d.mid(3, 5), {6, 5, 4, 3, 2}) == Dig(d, 8);
    return d.size() == 14 && DigitoMenosDez(d.left(13), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == Dig(d, 13);
}

bool RR(const QString &d)
{
    // Uses modulo 9 with rising weights, so the check digit is at most 8.
    return d.size() == 9 && d.startsWith(QLatin1String("24"))
           && SomaPonderada(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == Dig(d, 8);
}

// São Paulo: the last digit of the remainder modulo 11.
int DigitoSP(const QString &base, std::initializer_list<int> pesos)
{
    // A remainder of 10 keeps only its last digit, 0.
    return SomaPonderada(base, pesos) % 11 % 10;
}

bool SP(const QString &d)
{
    // Two check digits, at positions 8 and 11, each computed from its own weight list.
    return d.size() == 12 && DigitoSP(d, {1, 3, 4, 5, 6, 7, 8, 10}) == Dig(d, 8)
           && DigitoSP(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == Dig(d, 11);
}

// Rural producers of São Paulo: "P", eight digits, the check digit, three digits.
bool SPProdutorRural(const QString &d)
{
    // Receives the text after the P, and only its first check digit is tested.
    return d.size() == 12 && DigitoSP(d, {1, 3, 4, 5, 6, 7, 8, 10}) == Dig(d, 8);
}

bool TO(const QString &d)
{
    if (d.size() == 11) {
        // 11-digit numbers must have 01, 02, 03 or 99 in positions 2 and 3, which are dropped
        // before the 9-digit standard check.
        if (!QStringList{"01", "02", "03", "99"}.contains(d.mid(2, 2)))
            return false;
        return DigitoPadrao(d.left(2) + d.mid(4));
    }
    return d.size() == 9 && DigitoPadrao(d);
}

bool NoveDigitos(const QString &d)
{
    return d.size() == 9 && DigitoPadrao(d);
}

const std::map<QString, std::function<bool(const QString &)>> &Regras()
{
    // Keys are upper-case state codes; ValidarIE upper-cases and trims the state before the
    // lookup.
    static const std::map<QString, std::function<bool(const QString &)>> regras = {
        {"AC", AC}, {"AL", AL}, {"AP", AP}, {"AM", AM}, {"BA", BA}, {"CE", NoveDigitos}, {"DF", DF},
        {"ES", NoveDigitos}, {"GO", GO}, {"MA", [](const QString &d) { return d.startsWith("12") && NoveDigitos(d); }},
        {"MT", MT}, {"MS", [](const QString &d) { return PrefixoEm(d, {"28", "50"}) && NoveDigitos(d); }},
        {"MG", MG}, {"PA", [](const QString &d) { return d.startsWith("15") && NoveDigitos(d); }},
        {"PB", NoveDigitos}, {"PR", PR}, {"PE", PE}, {"PI", NoveDigitos},
        {"RJ", [](const QString &d) { return d.size() == 8 && DigitoPadrao(d, 7); }},
        {"RN", RN}, {"RS", [](const QString &d) { return d.size() == 10 && DigitoPadrao(d); }},
        {"RO", RO}, {"RR", RR}, {"SC", NoveDigitos}, {"SP", SP}, {"SE", NoveDigitos}, {"TO", TO},
    };
    return regras;
}

} // namespace

bool ValidarIE(const QString &IE, const QString &UF)
{
    QString texto = IE;
    // Spaces are removed along with the separators, so "12 345" is checked as "12345".
    texto.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    texto = Aparar(texto);
    // Checked before the state lookup, so the exempt word passes even for a state missing from the
    // map.
    if (texto.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return true;
    const QString uf = Aparar(UF).toUpper();
    const auto regra = Regras().find(uf);
    if (regra == Regras().end())
        return false;
    // The P form applies only to SP; the rest of the text must be all digits and pass the
    // rural-producer check.
    if (uf == QLatin1String("SP") && texto.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        return EhNumerico(texto.mid(1)) && SPProdutorRural(texto.mid(1));
    // EhNumerico runs before the rule, so the rules can index digits without meeting letters.
    return EhNumerico(texto) && regra->second(texto);
}
