#include "fiscal/dfe/fscNumero.h"

#include "platform/base/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A decimal number as its digits and the count of those that stand before the
// decimal point (may be zero or negative for small fractions). Fifteen
// significant digits of a double, or the at most twenty of a Currency.
struct Decimal {
    bool negativo = false;
    char digitos[24] = {};
    int tamanho = 0;
    int digitosInteiros = 0;
};

Decimal DecimalDeDouble(double valor)
{
    Decimal d;
    if (!std::isfinite(valor) || valor == 0.0) {
        d.digitos[0] = '0';
        d.tamanho = 1;
        d.digitosInteiros = 1;
        return d;
    }
    d.negativo = valor < 0;
    char buf[64];
    // 15 significant digits: d.dddddddddddddde+XX
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    const char *e = std::find(buf, r.ptr, 'e');
    for (const char *c = buf; c < e; ++c) {
        if (*c != '.')
            d.digitos[d.tamanho++] = *c;
    }
    int expoente = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, expoente);
    d.digitosInteiros = expoente + 1;
    return d;
}

std::uint64_t Absoluto(std::int64_t valor)
{
    return valor < 0 ? std::uint64_t(0) - std::uint64_t(valor) : std::uint64_t(valor);
}

// Digits of the value in the buffer, at least `minimo` of them (zeros in
// front); gives how many.
int Digitos(std::uint64_t valor, int minimo, char *buf)
{
    char invertido[24];
    int n = 0;
    do {
        invertido[n++] = char('0' + valor % 10);
        valor /= 10;
    } while (valor != 0);
    while (n < minimo)
        invertido[n++] = '0';
    for (int i = 0; i < n; ++i)
        buf[i] = invertido[n - 1 - i];
    return n;
}

// The text: sign, integer digits, separator and decimals, built in place.
QString Montar(bool negativo, const char *inteiros, int nInteiros, const char *decimais, int nDecimais, int casas,
               QChar separador)
{
    QString texto;
    texto.reserve(nInteiros + casas + 2);
    if (negativo)
        texto += QLatin1Char('-');
    texto += QLatin1StringView(inteiros, nInteiros);
    if (casas > 0) {
        texto += separador;
        texto += QLatin1StringView(decimais, nDecimais);
        for (int i = nDecimais; i < casas; ++i)
            texto += QLatin1Char('0');
    }
    return texto;
}

QString Formatar(const Decimal &d, int casas, QChar separador)
{
    if (casas < 0)
        casas = 0;
    // The digits from the first integer one (zeros in front of a fraction),
    // enough of them to round at `casas` decimals.
    std::string s;
    int inteiros = d.digitosInteiros;
    if (inteiros <= 0) {
        s.assign(std::size_t(1 - inteiros), '0');
        inteiros = 1;
    }
    s.append(d.digitos, std::size_t(d.tamanho));
    const std::size_t mantidos = std::size_t(inteiros + casas);
    if (s.size() < mantidos + 1)
        s.append(mantidos + 1 - s.size(), '0');
    const bool arredondaParaCima = s[mantidos] >= '5';
    s.resize(mantidos);
    if (arredondaParaCima) {
        int i = int(mantidos) - 1;
        for (; i >= 0; --i) {
            if (s[std::size_t(i)] == '9') {
                s[std::size_t(i)] = '0';
            } else {
                ++s[std::size_t(i)];
                break;
            }
        }
        if (i < 0) {
            s.insert(s.begin(), '1');
            ++inteiros;
        }
    }
    int primeiro = 0;
    while (primeiro < inteiros - 1 && s[std::size_t(primeiro)] == '0')
        ++primeiro;
    const bool zero = s.find_first_not_of('0') == std::string::npos;
    return Montar(d.negativo && !zero, s.data() + primeiro, inteiros - primeiro, s.data() + inteiros, casas, casas,
                  separador);
}

int Casas(const Decimal &d)
{
    int significativos = d.tamanho;
    while (significativos > 0 && d.digitos[significativos - 1] == '0')
        --significativos;
    return significativos > d.digitosInteiros ? significativos - d.digitosInteiros : 0;
}

} // namespace

QString FormatarDecimal(double valor, int casas, QChar separador)
{
    return Formatar(DecimalDeDouble(valor), casas, separador);
}

// Fixed point with four decimals: rounded (halves away from zero) in
// integers, no digits to shuffle.
int FormatarDecimalEm(const Currency &valor, int casas, char separador, char *destino)
{
    casas = std::clamp(casas, 0, 20);
    std::uint64_t absoluto = Absoluto(valor.raw());
    static_assert(Currency::Scale == 10000);
    int escala = 4;
    if (casas < escala) {
        std::uint64_t fator = 1;
        for (int i = casas; i < escala; ++i)
            fator *= 10;
        absoluto = (absoluto + fator / 2) / fator;
        escala = casas;
    }
    char digitos[24];
    const int n = Digitos(absoluto, escala + 1, digitos);
    char *p = destino;
    if (valor.raw() < 0 && absoluto != 0)
        *p++ = '-';
    p = std::copy(digitos, digitos + n - escala, p);
    if (casas > 0) {
        *p++ = separador;
        p = std::copy(digitos + n - escala, digitos + n, p);
        p = std::fill_n(p, casas - escala, '0');
    }
    return int(p - destino);
}

QString FormatarDecimal(const Currency &valor, int casas, QChar separador)
{
    char texto[kTamanhoDecimalEm];
    const bool latin1 = separador.unicode() < 0x100;
    const int n = FormatarDecimalEm(valor, casas, latin1 ? char(separador.unicode()) : '.', texto);
    QString resultado = QString::fromLatin1(texto, n);
    if (!latin1 && casas > 0)
        resultado.replace(QLatin1Char('.'), separador);
    return resultado;
}

int CasasDecimaisDoValor(double valor)
{
    return Casas(DecimalDeDouble(valor));
}

int CasasDecimaisDoValor(const Currency &valor)
{
    std::uint64_t absoluto = Absoluto(valor.raw());
    int casas = 4;
    while (casas > 0 && absoluto % 10 == 0) {
        absoluto /= 10;
        --casas;
    }
    return casas;
}

QString TextoDoNumero(double valor)
{
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return QString::fromLatin1(buf, r.ptr - buf);
}
