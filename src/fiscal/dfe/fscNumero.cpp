#include "fiscal/dfe/fscNumero.h"

#include "platform/base/Currency.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A decimal number as its digits and the count of those that stand before the
// decimal point (may be zero or negative for small fractions).
struct Decimal {
    bool negativo = false;
    std::string digitos;
    int digitosInteiros = 0;
};

Decimal DecimalDeDouble(double valor)
{
    Decimal d;
    if (!std::isfinite(valor) || valor == 0.0) {
        d.digitos.assign(1, '0');
        d.digitosInteiros = 1;
        return d;
    }
    d.negativo = valor < 0;
    char buf[64];
    // 15 significant digits: d.dddddddddddddde+XX
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    std::string texto(buf, r.ptr);
    const auto e = texto.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (texto[i] != '.')
            d.digitos += texto[i];
    d.digitosInteiros = std::stoi(texto.substr(e + 1)) + 1;
    return d;
}

Decimal DecimalDeCurrency(const Currency &valor)
{
    Decimal d;
    const std::int64_t bruto = valor.raw();
    d.negativo = bruto < 0;
    const std::uint64_t absoluto = d.negativo ? std::uint64_t(0) - std::uint64_t(bruto) : std::uint64_t(bruto);
    d.digitos = std::to_string(absoluto);
    d.digitosInteiros = int(d.digitos.size()) - 4;
    return d;
}

QString Formatar(Decimal d, int casas, QChar separador)
{
    if (casas < 0)
        casas = 0;
    std::string s = d.digitos;
    int inteiros = d.digitosInteiros;
    if (inteiros <= 0) {
        s.insert(0, std::size_t(1 - inteiros), '0');
        inteiros = 1;
    }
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
    std::string parteInteira = s.substr(0, std::size_t(inteiros));
    const auto primeiro = parteInteira.find_first_not_of('0');
    parteInteira = primeiro == std::string::npos ? "0" : parteInteira.substr(primeiro);
    const bool zero = s.find_first_not_of('0') == std::string::npos;

    QString texto;
    if (d.negativo && !zero)
        texto += QLatin1Char('-');
    texto += QString::fromLatin1(parteInteira.data(), qsizetype(parteInteira.size()));
    if (casas > 0) {
        texto += separador;
        texto += QString::fromLatin1(s.data() + inteiros, casas);
    }
    return texto;
}

int Casas(const Decimal &d)
{
    const auto ultimo = d.digitos.find_last_not_of('0');
    if (ultimo == std::string::npos)
        return 0;
    const int significativos = int(ultimo) + 1;
    return significativos > d.digitosInteiros ? significativos - d.digitosInteiros : 0;
}

} // namespace

QString FormatarDecimal(double valor, int casas, QChar separador)
{
    return Formatar(DecimalDeDouble(valor), casas, separador);
}

QString FormatarDecimal(const Currency &valor, int casas, QChar separador)
{
    return Formatar(DecimalDeCurrency(valor), casas, separador);
}

int CasasDecimaisDoValor(double valor)
{
    return Casas(DecimalDeDouble(valor));
}

int CasasDecimaisDoValor(const Currency &valor)
{
    return Casas(DecimalDeCurrency(valor));
}

QString TextoDoNumero(double valor)
{
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return QString::fromLatin1(buf, r.ptr - buf);
}
