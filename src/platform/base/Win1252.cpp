#include "platform/base/Win1252.h"

#include "platform/base/Exception.h"

#include <QList>

namespace {

// Code points of the bytes 0x80..0x9F; the five bytes the code page leaves
// undefined map to the C1 control of the same value, as Windows does. Every
// other byte is its own code point. A plain table: the database layer
// converts every text column of every row through here.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int encodeChar(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (High[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Win1252 {

qsizetype firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (encodeChar(text[i].unicode()) < 0)
            return i;
    }
    return -1;
}

bool canEncode(const QString &text)
{
    return firstUnencodable(text) < 0;
}

QByteArray encode(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        int code = encodeChar(text[i].unicode());
        if (code < 0) {
            qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QString character = text.mid(i, length);
            char32_t codePoint = character.toUcs4().value(0);
            QString hex = QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0');
            throw EConvertError(QStringLiteral("O caractere \"%1\" (U+%2) não existe na codificação WIN1252")
                                    .arg(character, hex));
        }
        out[i] = char(code);
    }
    return bytes;
}

QString decode(const char *bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
    }
    return text;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

} // namespace Win1252
