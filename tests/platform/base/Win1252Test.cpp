/*
 * Tests the Win1252 codec. decode maps each byte to one character, and encode maps back, throwing
 * EConvertError that names the first character the code page lacks. canEncode and firstUnencodable
 * report the same without throwing. The expected high-byte mapping comes from a table indexed by
 * byte minus 0x80, with 0 for bytes the code page leaves undefined. Those undefined bytes decode
 * to the character with the same number and encode back to the byte.
 */
#include "platform/base/Exception.h"
#include "platform/base/Win1252.h"

#include <gtest/gtest.h>

namespace {

// Code points of bytes 0x80 to 0x9F in Windows-1252 (0 where the code page
// defines no character); 0xA0 to 0xFF are the Latin-1 characters.
const char16_t highControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t expectedCharacter(int byte)
{
    // From 0xA0 up, the character has the byte's own value, so only 0x80 to 0x9F need the table;
    // byte 0x85, for example, reads highControls[5].
    return byte < 0xA0 ? highControls[byte - 0x80] : char16_t(byte);
}

} // namespace

TEST(Win1252, EveryPrintableHighByteRoundTrips)
{
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char16_t expected = expectedCharacter(byte);
        // Undefined bytes are skipped here and tested separately below.
        if (expected == 0)
            continue;
        QByteArray bytes(1, char(byte));
        QString text = Win1252::decode(bytes);
        ASSERT_EQ(text.size(), 1) << byte;
        EXPECT_EQ(text[0].unicode(), expected) << std::hex << byte;
        EXPECT_EQ(Win1252::encode(text), bytes) << std::hex << byte;
        EXPECT_TRUE(Win1252::canEncode(text)) << std::hex << byte;
    }
}

TEST(Win1252, NamedCharactersAndMixedText)
{
    EXPECT_EQ(Win1252::encode(QStringLiteral("€Šœ Ÿ")), QByteArray("\x80\x8A\x9C\x20\x9F"));
    const QString text = QStringLiteral("Pão de açúcar — “Ação” € 10,00 Œuvre");
    QByteArray bytes = Win1252::encode(text);
    // Every character of the mixed text is in the code page, so the byte count equals the
    // character count.
    EXPECT_EQ(bytes.size(), text.size());  // one byte per character
    EXPECT_EQ(Win1252::decode(bytes), text);
    EXPECT_EQ(Win1252::encode(QStringLiteral("abc")), QByteArray("abc"));
    EXPECT_EQ(Win1252::decode(QByteArray()), QString());
}

TEST(Win1252, UndefinedBytesSurviveARoundTrip)
{
    for (char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        QByteArray bytes(1, byte);
        QString text = Win1252::decode(bytes);
        // An undefined byte decodes to the character of the same number, which encode accepts, so
        // nothing is lost.
        EXPECT_EQ(text, QString(QChar(char16_t(uchar(byte)))));
        EXPECT_EQ(Win1252::encode(text), bytes);
    }
}

TEST(Win1252, CharacterOutsideTheCodePageIsReported)
{
    // at is the index in UTF-16 units of the first character the code page lacks, or -1 when there
    // is none.
    struct Case { QString text; qsizetype at; const char *message; };
    const Case cases[] = {
        {QStringLiteral("abc中"), 3, "O caractere \"中\" (U+4E2D) não existe na codificação WIN1252"},
        {QStringLiteral("Olá 😀!"), 4, "O caractere \"😀\" (U+1F600) não existe na codificação WIN1252"},
        // No "best fit": a full-width A is not turned into a plain A.
        {QStringLiteral("Ａ"), 0, "O caractere \"Ａ\" (U+FF21) não existe na codificação WIN1252"},
        {QStringLiteral("ação ő"), 5, "O caractere \"ő\" (U+0151) não existe na codificação WIN1252"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(Win1252::canEncode(c.text));
        EXPECT_EQ(Win1252::firstUnencodable(c.text), c.at);
        try {
            Win1252::encode(c.text);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // After an error the next texts convert as before.
    EXPECT_EQ(Win1252::firstUnencodable(QStringLiteral("ação")), -1);
    // A failed encode leaves no state behind.
    EXPECT_EQ(Win1252::encode(QStringLiteral("ação")), QByteArray("a\xE7\xE3o"));
}
