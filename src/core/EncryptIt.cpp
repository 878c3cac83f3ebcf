/*
 * Scrambles or unscrambles a whole file with a 16-bit rolling key. Each byte is XORed with the
 * key's high byte, then the key is advanced from the scrambled byte. Both directions feed the
 * scrambled byte to nextKey, which keeps their key sequences in step, so unscrambling with the
 * same starting key restores the input.
 */
#include "core/EncryptIt.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace {

constexpr quint32 KeyMultiplier = 80213;
constexpr quint32 KeyIncrement = 40153;

enum class Direction { Scramble, Unscramble };

quint16 nextKey(quint8 scrambled, quint16 key)
{
    // The product is taken in 32 bits and cut to 16 bits. Because 2^32 is a multiple of 2^16, the
    // result equals the formula taken mod 65536.
    return quint16((quint32(scrambled) + key) * KeyMultiplier + KeyIncrement);
}

QByteArray transformed(const QByteArray &input, quint16 key, Direction direction)
{
    QByteArray output(input.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < input.size(); ++i) {
        const quint8 in = quint8(input[i]);
        // For example, key 0x1234 and input 0x41 give 0x41 ^ 0x12 = 0x53.
        const quint8 out = in ^ quint8(key >> 8);
        output[i] = char(out);
        // When scrambling, the scrambled byte is `out`. When unscrambling, it is `in`.
        key = nextKey(direction == Direction::Scramble ? out : in, key);
    }
    return output;
}

void transformFile(const QString &source, const QString &destination, quint16 key, Direction direction)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(source), input.errorString()));
    const QByteArray content = input.readAll();
    // readAll gives no error of its own, so the device's error state is what tells a failed read
    // from an empty file.
    if (input.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(source), input.errorString()));
    // The whole content is in memory and the source is closed before the destination is written,
    // which lets the two be the same file.
    input.close();
    writeFileAtomically(destination, transformed(content, key, direction));
}

} // namespace

void EncryptFile(const QString &source, const QString &destination, quint16 key)
{
    transformFile(source, destination, key, Direction::Scramble);
}

void DecryptFile(const QString &source, const QString &destination, quint16 key)
{
    transformFile(source, destination, key, Direction::Unscramble);
}
