#include "core/FuncoesDocumentos.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace {

// The digits of a tax id: the text itself when it has the bare length, the
// text without its separators when it has the masked length and carries
// each separator at its place (1-based positions). Nothing when the shape
// is wrong or a digit position holds something else.
std::optional<std::vector<int>> taxIdDigits(const QString &text, qsizetype bareLength,
                                            const std::map<qsizetype, QChar> &separators)
{
    const bool masked = text.size() == bareLength + qsizetype(separators.size());
    if (text.size() != bareLength && !masked)
        return std::nullopt;
    std::vector<int> digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (masked) {
            auto separator = separators.find(i + 1);
            if (separator != separators.end()) {
                if (ch != separator->second)
                    return std::nullopt;
                continue;
            }
        }
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        digits.push_back(ch.unicode() - u'0');
    }
    return digits;
}

// The check digit of the first weights.size() digits.
int checkDigit(const std::vector<int> &digits, const std::vector<int> &weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += digits[i] * weights[i];
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

bool checkDigitsMatch(const std::vector<int> &digits, const std::vector<int> &firstWeights,
                      const std::vector<int> &secondWeights)
{
    const std::size_t n = digits.size();
    return checkDigit(digits, firstWeights) == digits[n - 2]
           && checkDigit(digits, secondWeights) == digits[n - 1];
}

} // namespace

bool CPFValido(const QString &cpf)
{
    const auto digits = taxIdDigits(cpf, 11, {{4, u'.'}, {8, u'.'}, {12, u'-'}});
    return digits && checkDigitsMatch(*digits, {10, 9, 8, 7, 6, 5, 4, 3, 2},
                                      {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool CNPJValido(const QString &cnpj)
{
    const auto digits = taxIdDigits(cnpj, 14, {{3, u'.'}, {7, u'.'}, {11, u'/'}, {16, u'-'}});
    return digits && checkDigitsMatch(*digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                      {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}
