#include "core/FuncoesMoeda.h"

#include "core/FuncoesTexto.h"
#include "platform/base/NumberFormatting.h"

#include <QString>

Currency Arredondar(Currency value)
{
    // Whole cents are hundreds of ten-thousandths: add half a cent to the
    // magnitude and drop what lies below the cent.
    constexpr std::int64_t Cent = Currency::Scale / 100;
    const std::int64_t raw = value.raw();
    const std::int64_t magnitude = raw < 0 ? -raw : raw;
    const std::int64_t rounded = (magnitude + Cent / 2) / Cent * Cent;
    return Currency::fromRaw(raw < 0 ? -rounded : rounded);
}

QString ValorSemSeparador(int width, Currency value)
{
    const QString text = FormatCurr(QStringLiteral("0.00"), value);
    return ZerosEsquerda(text.left(text.size() - 3), width - 2) + text.right(2);
}
