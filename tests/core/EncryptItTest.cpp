/*
 * Checks EncryptFile and DecryptFile, which write a scrambled or restored copy of a file under a
 * 16-bit key. Some inputs have their exact output bytes pinned; others check round trips, empty
 * files, overwriting, in-place use and a missing source. The fixture's scramble writes plain,
 * encrypts it into scrambled and returns those bytes. Each test then decrypts scrambled into
 * restored and compares.
 */
#include "core/EncryptIt.h"
#include "platform/base/Exception.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The key the point-of-sale exchange files and the action log use.
constexpr quint16 ExchangeKey = 9518;

// The ASSERT only returns from this helper, so a failed open is reported but the test keeps
// running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A missing file reads as a marker rather than as empty bytes, so it never matches an expected
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<sem arquivo>");
}

class EncryptItTest : public ::testing::Test {
protected:
    TempDir dir;
    // All three paths live in the fixture's TempDir, so each test starts with none of them
    // present.
    QString plain = dir.file(QStringLiteral("_clientes.dat"));
    QString scrambled = dir.file(QStringLiteral("clientes.dat"));
    QString restored = dir.file(QStringLiteral("restaurado.dat"));

    QByteArray scramble(const QByteArray &bytes, quint16 key)
    {
        writeBytes(plain, bytes);
        EncryptFile(plain, scrambled, key);
        return readBytes(scrambled);
    }
};


TEST_F(EncryptItTest, ScramblesByteForByte)
{
    struct Case {
        QByteArray plain;
        quint16 key;
        QByteArray scrambledHex;
    };
    // A line of an exchange file in Windows-1252: "ID\tCD_VENDA\r\n1\tPão de ação\r\n".
    const QByteArray exchangeLine = QByteArray::fromHex("49440943445f56454e44410d0a310950e36f2064652061e7e36f0d0a");
    // Each output is as long as its input, and even key 0 turns zero bytes into other values.
    const Case cases[] = {
        {QByteArray("AB"), ExchangeKey, QByteArray("64da")},
        {exchangeLine, ExchangeKey, QByteArray("6c26d6f4075009c72fe5ef677c774f5166df0ca86e077907ed692c1b")},
        {QByteArray(8, '\0'), 0, QByteArray("009cf1775067f4ee")},
        {QByteArray(8, '\0'), 65535, QByteArray("ff7fbf6ae8f18b13")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scramble(c.plain, c.key).toHex(), c.scrambledHex) << c.plain.toHex().toStdString();
        DecryptFile(scrambled, restored, c.key);
        EXPECT_EQ(readBytes(restored), c.plain) << c.plain.toHex().toStdString();
    }
}

TEST_F(EncryptItTest, RoundTripOfEveryByteValueUnderAnyKey)
{
    QByteArray everyByte;
    // Three passes over 0–255 make 768 bytes, so every byte value appears at three different
    // positions.
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value)
            everyByte.append(char(value));
    }
    for (quint16 key : {quint16(0), quint16(1), quint16(255), quint16(256), ExchangeKey, quint16(65535)}) {
        const QByteArray result = scramble(everyByte, key);
        ASSERT_EQ(result.size(), everyByte.size());
        EXPECT_NE(result, everyByte) << key;
        DecryptFile(scrambled, restored, key);
        EXPECT_EQ(readBytes(restored), everyByte) << key;
        // Decrypting with the next key up must not give back the original bytes.
        DecryptFile(scrambled, restored, quint16(key + 1));
        EXPECT_NE(readBytes(restored), everyByte) << key;  // another key gives other bytes
    }
}

TEST_F(EncryptItTest, EmptyFileGivesAnEmptyFile)
{
    EXPECT_EQ(scramble(QByteArray(), ExchangeKey), QByteArray());
    DecryptFile(scrambled, restored, ExchangeKey);
    EXPECT_TRUE(QFile::exists(restored));
    EXPECT_EQ(readBytes(restored), QByteArray());
}

TEST_F(EncryptItTest, ReplacesTheWholeDestination)
{
    // The destination starts 1000 bytes long; an exact two-byte result shows that it is truncated,
    // not written over in place.
    writeBytes(scrambled, QByteArray(1000, 'x'));
    EXPECT_EQ(scramble(QByteArray("AB"), ExchangeKey).toHex(), QByteArray("64da"));
}

TEST_F(EncryptItTest, SourceMayBeTheDestination)
{
    const QByteArray log = "12/03/2024 10:15:00 - Venda 000123 - JOAO\r\n";
    writeBytes(plain, log);
    EncryptFile(plain, plain, ExchangeKey);
    EXPECT_NE(readBytes(plain), log);
    DecryptFile(plain, plain, ExchangeKey);
    EXPECT_EQ(readBytes(plain), log);
}

TEST_F(EncryptItTest, AMissingSourceRaisesAndLeavesTheDestination)
{
    writeBytes(scrambled, QByteArray("anterior"));
    const QString missing = dir.file(QStringLiteral("nao-existe.dat"));
    try {
        EncryptFile(missing, scrambled, ExchangeKey);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível abrir o arquivo \"%1\"").arg(missing)))
            << e.message().toStdString();
    }
    // A missing source makes DecryptFile throw as well, and neither call touches the existing
    // destination.
    EXPECT_THROW(DecryptFile(missing, scrambled, ExchangeKey), Exception);
    EXPECT_EQ(readBytes(scrambled), QByteArray("anterior"));
}

} // namespace
