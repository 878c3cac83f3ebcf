#include "core/FuncoesDocumentos.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct TaxIdCase {
    const char *id;
    bool valid;
};

} // namespace

TEST(CPFValido, MaskedOrElevenCharacters)
{
    const TaxIdCase cases[] = {
        {"111.444.777-35", true},
        {"11144477735", true},
        {"529.982.247-25", true},
        {"111.444.777-36", false},  // second check digit wrong
        {"111.444.777-45", false},  // first check digit wrong
        {"11144477736", false},
        {"111444777-35", false},    // 12 characters
        {"111.444.777.35", false},  // "." where the "-" goes
        {"111-444-777.35", false},
        {"1114447773", false},      // 10 digits
        {"111444777355", false},    // 12 digits
        {"1114447773a", false},     // a letter where a digit is read
        {"111 444 777 3", false},
        {"", false},
        {"111.111.111-11", true},  // repeated digits whose check digits compute
        {"00000000000", true},
        {"22222222222", true},
    };
    for (const TaxIdCase &c : cases)
        EXPECT_EQ(CPFValido(QString::fromUtf8(c.id)), c.valid) << c.id;
}

TEST(CNPJValido, MaskedOrFourteenCharacters)
{
    const TaxIdCase cases[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-82", false},
        {"11222333000182", false},
        {"11.222.333/0001-71", false},
        {"11.222.333-0001/81", false},  // separators swapped
        {"11.222.3330/001-81", false},  // "/" one place off
        {"112.22.333/0001-81", false},
        {"11.222.333/000181", false},   // 17 characters
        {"1122233300018", false},       // 13 digits
        {"11222333O00181", false},      // letter O for a zero
        {"", false},
        {"00000000000000", true},
        {"11111111111111", false},  // repeated digits, check digits do not compute
    };
    for (const TaxIdCase &c : cases)
        EXPECT_EQ(CNPJValido(QString::fromUtf8(c.id)), c.valid) << c.id;
}

TEST(CNPJValido, SameAnswerMaskedAndBare)
{
    const char *numbers[] = {"11222333000181", "11222333000182", "45723174000110", "45723174000111"};
    for (const char *bare : numbers) {
        const QString digits = QString::fromUtf8(bare);
        const QString masked = digits.left(2) + u'.' + digits.mid(2, 3) + u'.' + digits.mid(5, 3) + u'/'
                               + digits.mid(8, 4) + u'-' + digits.mid(12);
        EXPECT_EQ(CNPJValido(masked), CNPJValido(digits)) << bare;
    }
}
