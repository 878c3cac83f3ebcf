/*
 * Checks a trimmed GTIN for emptiness, digits only, a length of 8, 12, 13 or 14 and its modulo-10
 * check digit, returning a Portuguese reason or empty text.
 */
#include "fiscal/nfe/fscGTIN.h"

#include "fiscal/dfe/fscTexto.h"

QString ValidarGTIN(const QString &Codigo)
{
    const QString gtin = Aparar(Codigo);
    if (gtin.isEmpty())
        return QStringLiteral("GTIN não informado");
    if (!EhNumerico(gtin))
        return QStringLiteral("GTIN inválido: deve conter apenas dígitos [") + gtin + QLatin1Char(']');
    const qsizetype n = gtin.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return QStringLiteral("GTIN inválido: deve ter 8, 12, 13 ou 14 dígitos [") + gtin + QLatin1Char(']');
    // Weights 3 and 1 alternate from the digit next to the check digit.
    int soma = 0;
    // For 96385074 the digits 7,0,5,8,3,6,9 get the weights 3,1,3,1,3,1,3, summing to 86.
    for (qsizetype i = n - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += gtin.at(i).digitValue() * int(peso);
    // 86 gives (10-6)%10 = 4, which is the last digit; a sum ending in 0 gives 0, not 10.
    const int digito = (10 - soma % 10) % 10;
    if (gtin.back().digitValue() != digito)
        return QStringLiteral("GTIN inválido: dígito verificador incorreto [") + gtin + QLatin1Char(']');
    return QString();
}
