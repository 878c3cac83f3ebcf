/*
 * Fixed-width text helpers: padding and cutting, zero-filling, accent removal, replacement, and a
 * text-in-list test. Both alignments trim through trimmedText instead of QString::trimmed, so
 * every character up to code 32 is stripped from the ends, control characters included, while
 * spaces above code 32 stay.
 */
#include "core/FuncoesTexto.h"

#include <QVariant>
#include <QVariantList>

namespace {

bool isBlankOrControl(QChar ch)
{
    // Covers everything from code 0 up to and including the space.
    return ch.unicode() <= u' ';
}

// Blanks and control characters off both ends, as Delphi's Trim does.
QString trimmedText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // first and last bound a half-open range; an all-blank text ends with first == last and gives
    // an empty string.
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool isTextVariant(const QVariant &value)
{
    const int type = value.typeId();
    // Only strings and single characters count, so a number 5 never matches the text "5".
    return !value.isNull() && (type == QMetaType::QString || type == QMetaType::QChar);
}

// The plain letter for a Windows-1252 accented letter (the code page and
// Unicode agree from 0xC0 to 0xFF); the character itself otherwise.
QChar withoutAccent(QChar ch)
{
    struct Range {
        char16_t first, last;
        char16_t plain;
    };
    static constexpr Range ranges[] = {
        {0xC0, 0xC4, u'A'}, {0xC7, 0xC7, u'C'}, {0xC8, 0xCB, u'E'}, {0xCC, 0xCF, u'I'},
        {0xD2, 0xD6, u'O'}, {0xD9, 0xDC, u'U'}, {0xE0, 0xE4, u'a'}, {0xE7, 0xE7, u'c'},
        {0xE8, 0xEB, u'e'}, {0xEC, 0xEF, u'i'}, {0xF2, 0xF6, u'o'}, {0xF9, 0xFC, u'u'},
    };
    const char16_t code = ch.unicode();
    for (const Range &range : ranges) {
        // The ranges do not overlap: ã, at 0xE3, falls in 0xE0–0xE4 and becomes 'a'.
        if (code >= range.first && code <= range.last)
            return QChar(range.plain);
    }
    return ch;
}

} // namespace

QString AlinharEsquerda(const QString &text, int width)
{
    if (width <= 0)
        return QString();
    // truncate = true cuts a longer text: "  abc " in width 5 gives "abc  ".
    return trimmedText(text).leftJustified(width, u' ', true);
}

QString AlinharDireita(const QString &text, int width)
{
    // Without truncation, a width of 0 or less returns the trimmed text whole.
    return trimmedText(text).rightJustified(width, u' ', false);
}

QString ZerosEsquerda(const QString &text, int width)
{
    if (width <= 0)
        return QString();
    // "12" in width 5 becomes "00000" + "12", and the right 5 of that are "00012".
    return (QString(width, u'0') + text).right(width);
}

QString RemoverAcentos(const QString &text)
{
    QString plain = text;
    // Each UTF-16 unit is replaced in place; the length never changes.
    for (QChar &ch : plain)
        ch = withoutAccent(ch);
    return plain;
}

QString TrocarCaractere(const QString &text, QChar from, QChar to)
{
    QString result = text;
    return result.replace(from, to);
}

QString TrocarTexto(const QString &text, const QString &search, const QString &replacement)
{
    // The empty search is excluded because indexOf finds it at position 0, which would insert the
    // replacement at the start.
    const qsizetype at = search.isEmpty() ? -1 : text.indexOf(search);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, search.size(), replacement);
}

bool ValorNaLista(const QString &text, const QVariant &list)
{
    // A QStringList converts through toList into string elements, so both list kinds share the
    // loop below.
    if (list.typeId() == QMetaType::QVariantList || list.typeId() == QMetaType::QStringList) {
        const QVariantList elements = list.toList();
        for (const QVariant &element : elements) {
            if (isTextVariant(element) && element.toString() == text)
                return true;
        }
        return false;
    }
    return isTextVariant(list) && list.toString() == text;
}
