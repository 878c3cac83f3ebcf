#include "platform/base/Win1252.h"

#include "platform/base/Exception.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>

namespace {

constexpr const char *CodecName = "windows-1252";

// Converters are costly to open (ICU): one pair per thread, reused. Qt's
// resetState() does not clear the error flag of an ICU converter, so one
// that has met an error is replaced by a fresh one (created in place: the
// ICU callbacks keep the converter's address, so it must not be moved).
template <typename Converter>
Converter &reusable(std::unique_ptr<Converter> &instance)
{
    if (!instance || instance->hasError())
        instance = std::make_unique<Converter>(CodecName, QStringConverter::Flag::Stateless);
    if (!instance->isValid())
        throw Exception(QStringLiteral("A codificação WIN1252 não está disponível (Qt sem ICU)."));
    instance->resetState();
    return *instance;
}

QStringEncoder &encoder()
{
    thread_local std::unique_ptr<QStringEncoder> instance;
    return reusable(instance);
}

QStringDecoder &decoder()
{
    thread_local std::unique_ptr<QStringDecoder> instance;
    return reusable(instance);
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool encodable(QStringView codePoint)
{
    QStringEncoder &e = encoder();
    QByteArray bytes = e.encode(codePoint);
    return !e.hasError() && bytes.size() == 1;
}

} // namespace

namespace Win1252 {

qsizetype firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (text[i].unicode() >= 0x80 && !encodable(QStringView(text).mid(i, length)))
            return i;
        i += length;
    }
    return -1;
}

bool canEncode(const QString &text)
{
    return isAscii(text) || firstUnencodable(text) < 0;
}

QByteArray encode(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder &e = encoder();
    QByteArray bytes = e.encode(text);
    if (e.hasError()) {
        qsizetype at = firstUnencodable(text);
        qsizetype length = at >= 0 && text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QString character = text.mid(std::max<qsizetype>(at, 0), length);
        char32_t codePoint = character.toUcs4().value(0);
        QString hex = QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0');
        throw EConvertError(QStringLiteral("O caractere \"%1\" (U+%2) não existe na codificação WIN1252")
                                .arg(character, hex));
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    return decoder().decode(bytes);
}

} // namespace Win1252
