/*
 * Validates the codes and numbers written into fiscal layouts: check digits, lengths, year windows
 * and fixed lists. Most checks trim or strip the text, require only digits, then compare a
 * computed check digit with the typed one, using the weighted-sum and modulo-11 helpers from the
 * check-digit header. Codes that have no valid digit are kept in fixed tables searched before any
 * arithmetic. The import, export and drawback checks read QDate::currentDate, so their results
 * depend on the system clock.
 */
#include "fiscal/dfe/fscValidacoes.h"

#include "fiscal/dfe/fscDigitoVerificador.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"

#include <QDate>

#include <algorithm>
#include <cstdlib>

namespace {

// Searched linearly before any digit test; a code found here makes ValidarCodigoPais return 1
// whatever its digits.
constexpr int paisesSemDigito[] = {
    132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,
    809,  817,  833,  850,  876,  884,  2291, 906,  973,  981,  1015, 1058, 1082, 1112, 310,  1155, 1198, 1279,
    1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885,
    1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461,
    2453, 2496, 2518, 2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
    3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727,
    3697, 3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383,
    4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855,
    4880, 4936, 930,  4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312,
    5355, 5380, 5428, 5487, 5568, 5665, 5738, 5754, 5800, 5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076,
    6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955,
    7005, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7544, 7595, 7641, 7676, 7706, 7722, 7765, 7803, 7919,
    7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508,
    8583, 8630, 8664, 8737, 8907, 6653,
};

// ISSQN list items as ranges of (first, last).
constexpr int itensServico[][2] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001},
};

// Municipalities created with a code that has no valid check digit.
constexpr int municipiosSemDigito[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                       3152131, 4305871, 5203939, 5203962};

// Assumes the character at posicao is a decimal digit; callers check the length and EhNumerico
// before calling it.
int Digito(const QString &texto, qsizetype posicao)
{
    return texto.at(posicao).unicode() - u'0';
}

// Digits of a CNPJ or CPF as typed: "." "/" "-" and outer blanks ignored;
// empty when anything else is left.
QString DigitosDocumento(const QString &texto)
{
    QString limpo = Aparar(texto);
    limpo.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return EhNumerico(limpo) ? limpo : QString();
}

// On an empty string all_of returns true without ever calling front(); the callers test the length
// first.
bool TodosIguais(const QString &digitos)
{
    return std::all_of(digitos.begin(), digitos.end(), [&](QChar c) { return c == digitos.front(); });
}

// Both check digits of a CNPJ (weights 2 to 9) or CPF (weights 2 to 11).
bool DigitosDocumentoConferem(const QString &digitos, int tamanho, int pesoMaximo)
{
    // A wrong length or a run of one digit, such as "00000000000", is refused before any
    // arithmetic.
    if (digitos.size() != tamanho || TodosIguais(digitos))
        return false;
    const QString base = digitos.left(tamanho - 2);
    const int dv1 = Modulo11(base, 2, pesoMaximo);
    // The second check digit is computed over the base with the first check digit appended, so a
    // wrong first digit also fails the second check.
    const int dv2 = Modulo11(base + QString::number(dv1), 2, pesoMaximo);
    return Digito(digitos, tamanho - 2) == dv1 && Digito(digitos, tamanho - 1) == dv2;
}

// A two-digit year within `tolerancia` years of the current one.
bool AnoProximo(const QString &doisDigitos, int tolerancia)
{
    const int atual = QDate::currentDate().year() % 100;
    const int ano = doisDigitos.toInt();
    int diferenca = std::abs(ano - atual);
    // Distance around the century: with atual 1 and ano 99, abs gives 98 and min(98, 100 - 98)
    // gives 2, so the two years count as 2 apart.
    diferenca = std::min(diferenca, 100 - diferenca);
    return diferenca <= tolerancia;
}

bool DigitosSomente(const QString &texto, int tamanho)
{
    return texto.size() == tamanho && EhNumerico(texto);
}

} // namespace

bool ValidarAnoMes(const QString &AnoMes)
{
    if (!DigitosSomente(AnoMes, 4))
        return false;
    // Only the month (characters 2 and 3) is range-checked; any two-digit year passes.
    const int mes = AnoMes.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

int ValidarCodigoPais(int Codigo)
{
    if (std::find(std::begin(paisesSemDigito), std::end(paisesSemDigito), Codigo) != std::end(paisesSemDigito))
        return 1;
    // Padded to four characters, so code 132 is checked as "0132".
    const QString texto = PreencherZeros(QString::number(Codigo), 4);
    if (!EhNumerico(texto))
        return -1;
    const int resto = SomaPonderada(texto, {4, 3, 2}) % 11;
    const QChar quarto = texto.at(3);
    // Remainder 0 or 1 would give a digit of 11 or 10, which cannot be a single character, so
    // those cases require a fourth digit of '0'.
    if (resto < 2 && quarto == QLatin1Char('0'))
        return 0;
    // Otherwise 11 - resto must equal the fourth digit as text: a remainder of 5 requires '6'.
    return QString::number(11 - resto) == QString(quarto) ? 0 : -1;
}

bool ValidarItemListaServico(int Item)
{
    // Both range ends are inclusive: for the range {1401, 1413}, 1405 passes and 1414 fails.
    return std::any_of(std::begin(itensServico), std::end(itensServico),
                       [Item](const int(&faixa)[2]) { return Item >= faixa[0] && Item <= faixa[1]; });
}

bool ValidarCNPJ(const QString &CNPJ)
{
    return DigitosDocumentoConferem(DigitosDocumento(CNPJ), 14, 9);
}

bool ValidarCPF(const QString &CPF)
{
    return DigitosDocumentoConferem(DigitosDocumento(CPF), 11, 11);
}

bool ValidarCNPJouCPF(const QString &Documento)
{
    // Counts digits only, so punctuation does not tip the choice: 12 or more digits go to the CNPJ
    // rules.
    return SomenteNumeros(Documento).size() > 11 ? ValidarCNPJ(Documento) : ValidarCPF(Documento);
}

bool ValidarModeloNFReferenciada(int Modelo, double VersaoLayout)
{
    if (VersaoLayout >= 4.0)
        return Modelo == 1 || Modelo == 2;
    return Modelo == 1;
}

bool ValidarCodigoMunicipio(int Codigo)
{
    // The code for parties abroad is accepted before the digit arithmetic, which it would not
    // pass.
    if (Codigo == CodigoMunicipioExterior)
        return true;
    const QString texto = QString::number(Codigo);
    // If the code shares its first six digits with a listed exception, only an exact match passes.
    // For example, 2201910 shares "220191" with 2201919 and is refused without the digit test.
    for (int especial : municipiosSemDigito)
        if (texto.size() >= 6 && QString::number(especial).startsWith(texto.left(6)))
            return std::find(std::begin(municipiosSemDigito), std::end(municipiosSemDigito), Codigo)
                   != std::end(municipiosSemDigito);
    // The first two digits must be a valid state code, and the next four cannot all be zero.
    if (texto.size() != 7 || !ValidarCodigoUF(texto.left(2).toInt()) || texto.mid(2, 4) == QLatin1String("0000"))
        return false;
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        // Weights alternate 1 and 2, and each product adds its digits: 7 * 2 = 14 adds 1 + 4 = 5.
        const int produto = Digito(texto, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int resto = soma % 10;
    // Digit that rounds the sum up to a multiple of ten: a sum of 23 leaves 3, so the digit is 7;
    // a sum of 30 gives 0.
    const int digito = resto == 0 ? 0 : 10 - resto;
    return Digito(texto, 6) == digito;
}

bool ValidarSuframa(const QString &Suframa)
{
    const QString digitos = SomenteNumeros(Suframa);
    if (digitos.size() < 9)
        return false;
    // A remainder of 0 or 1 gives 11 or 10, which is folded to 0.
    int digito = 11 - SomaPonderada(digitos, {9, 8, 7, 6, 5, 4, 3, 2, 1}) % 11;
    if (digito > 9)
        digito = 0;
    return digito == Digito(digitos, 8);
}

bool ValidarNumeroImportacaoComDV(const QString &Numero)
{
    const QString n = Aparar(Numero);
    // Must be 11 or 12 digits starting with 2 or 4; the next two digits are a year within one of
    // the current year.
    if (!EhNumerico(n) || (n.size() != 11 && n.size() != 12))
        return false;
    if (n.front() != QLatin1Char('2') && n.front() != QLatin1Char('4'))
        return false;
    if (!AnoProximo(n.mid(1, 2), 1))
        return false;
    // The last digit is the check digit over everything before it.
    return Modulo11(n.left(n.size() - 1)) == Digito(n, n.size() - 1);
}

bool ValidarNumeroImportacaoSemDV(const QString &Numero)
{
    const QString n = Aparar(Numero);
    // The year is taken from the first two digits.
    return DigitosSomente(n, 12) && AnoProximo(n.left(2), 1);
}

bool ValidarNumeroRE(const QString &Numero)
{
    const QString n = Aparar(Numero);
    if (!DigitosSomente(n, 12) || !AnoProximo(n.left(2), 1))
        return false;
    // The last three digits are a sequence number, so "000" is refused.
    const int sequencia = n.mid(9, 3).toInt();
    return sequencia >= 1 && sequencia <= 999;
}

bool ValidarNumeroDrawback(const QString &Numero)
{
    QString n = Aparar(Numero);
    if (!EhNumerico(n))
        return false;
    // An 11-digit number loses its first two digits; the remaining 9 start with a year within two
    // of the current one, and the ninth digit checks the first eight.
    if (n.size() == 11)
        n = n.mid(2);
    if (n.size() != 9 || !AnoProximo(n.left(2), 2))
        return false;
    return Modulo11(n.left(8)) == Digito(n, 8);
}

bool ValidarNumeroRECOPI(const QString &Numero)
{
    const QString n = Aparar(Numero);
    if (!DigitosSomente(n, 20))
        return false;
    // Two check digits: position 18 covers the first 18 digits, and position 19 covers the first
    // 19, which include the first check digit.
    return Modulo11(n.left(18), 1, 18) == Digito(n, 18) && Modulo11(n.left(19), 1, 19) == Digito(n, 19);
}

bool ValidarNVE(const QString &NVE)
{
    if (NVE.size() != 6)
        return false;
    for (int i = 0; i < 2; ++i) {
        // toUpper makes the letters case-insensitive; the range test then admits only A to Z.
        const QChar c = NVE.at(i).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return EhNumerico(NVE.mid(2));
}
