/*
 * Computes check digits: Modulo11 reduces a cyclically weighted sum modulo 11, and SomaPonderada
 * gives callers the plain weighted sum.
 */
#include "fiscal/dfe/fscDigitoVerificador.h"

namespace {

int ValorDigito(QChar c)
{
    return c.isDigit() && c.unicode() < 0x80 ? c.unicode() - u'0' : 0;
}

} // namespace

int Modulo11(const QString &Digitos, int Inicio, int Fim)
{
    int soma = 0;
    int peso = Inicio;
    for (qsizetype i = Digitos.size() - 1; i >= 0; --i) {
        soma += ValorDigito(Digitos.at(i)) * peso;
        peso = peso >= Fim ? Inicio : peso + 1;
    }
    const int resto = soma % 11;
    // For example, "261533" gives 6+9+20+5+36+14 = 90, so r = 2 and the digit is 9.
    return resto < 2 ? 0 : 11 - resto;
}

int SomaPonderada(const QString &Digitos, std::initializer_list<int> Pesos)
{
    int soma = 0;
    qsizetype i = 0;
    for (int peso : Pesos) {
        if (i >= Digitos.size())
            break;
        soma += ValorDigito(Digitos.at(i++)) * peso;
    }
    return soma;
}
