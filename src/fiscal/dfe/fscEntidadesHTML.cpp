/*
 * Decodes character references in a text. DecodificarEntidadesHTML looks for runs from '&' to ';'
 * and passes each short body to Caractere. Caractere reads either a decimal or hexadecimal code
 * point or one of the names in entidades. Anything unrecognised is copied unchanged, and the
 * decoded text is passed through Aparar before it is returned.
 */
#include "fiscal/dfe/fscEntidadesHTML.h"

#include "fiscal/dfe/fscTexto.h"

#include <iterator>

namespace {

struct TEntidade {
    const char *nome;
    char16_t caractere;
};

// The named characters of Latin-1 (HTML 4), with the XML ones.
constexpr TEntidade entidades[] = {
    {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''},
    {"nbsp", 0xA0}, {"iexcl", 0xA1}, {"cent", 0xA2}, {"pound", 0xA3}, {"curren", 0xA4}, {"yen", 0xA5},
    {"brvbar", 0xA6}, {"sect", 0xA7}, {"uml", 0xA8}, {"copy", 0xA9}, {"ordf", 0xAA}, {"laquo", 0xAB},
    {"not", 0xAC}, {"shy", 0xAD}, {"reg", 0xAE}, {"macr", 0xAF}, {"deg", 0xB0}, {"plusmn", 0xB1},
    {"sup2", 0xB2}, {"sup3", 0xB3}, {"acute", 0xB4}, {"micro", 0xB5}, {"para", 0xB6}, {"middot", 0xB7},
    {"cedil", 0xB8}, {"sup1", 0xB9}, {"ordm", 0xBA}, {"raquo", 0xBB}, {"frac14", 0xBC}, {"frac12", 0xBD},
    {"frac34", 0xBE}, {"iquest", 0xBF}, {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2}, {"Atilde", 0xC3},
    {"Auml", 0xC4}, {"Aring", 0xC5}, {"AElig", 0xC6}, {"Ccedil", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9},
    {"Ecirc", 0xCA}, {"Euml", 0xCB}, {"Igrave", 0xCC}, {"Iacute", 0xCD}, {"Icirc", 0xCE}, {"Iuml", 0xCF},
    {"ETH", 0xD0}, {"Ntilde", 0xD1}, {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4}, {"Otilde", 0xD5},
    {"Ouml", 0xD6}, {"times", 0xD7}, {"Oslash", 0xD8}, {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB},
    {"Uuml", 0xDC}, {"Yacute", 0xDD}, {"THORN", 0xDE}, {"szlig", 0xDF}, {"agrave", 0xE0}, {"aacute", 0xE1},
    {"acirc", 0xE2}, {"atilde", 0xE3}, {"auml", 0xE4}, {"aring", 0xE5}, {"aelig", 0xE6}, {"ccedil", 0xE7},
    {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA}, {"euml", 0xEB}, {"igrave", 0xEC}, {"iacute", 0xED},
    {"icirc", 0xEE}, {"iuml", 0xEF}, {"eth", 0xF0}, {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3},
    {"ocirc", 0xF4}, {"otilde", 0xF5}, {"ouml", 0xF6}, {"divide", 0xF7}, {"oslash", 0xF8}, {"ugrave", 0xF9},
    {"uacute", 0xFA}, {"ucirc", 0xFB}, {"uuml", 0xFC}, {"yacute", 0xFD}, {"thorn", 0xFE}, {"yuml", 0xFF},
};

// The character of a reference body ("aacute", "#233", "#xE9"); false when
// it names none.
bool Caractere(const QString &Corpo, QString &Resultado)
{
    if (Corpo.startsWith(QLatin1Char('#'))) {
        // A body of just "#x" leaves an empty number, which toUInt rejects, so the reference is
        // not decoded.
        const bool hexa = Corpo.size() > 1 && (Corpo.at(1) == QLatin1Char('x') || Corpo.at(1) == QLatin1Char('X'));
        bool ok = false;
        const uint codigo = Corpo.mid(hexa ? 2 : 1).toUInt(&ok, hexa ? 16 : 10);
        // Zero, values past the Unicode range and the surrogate block 0xD800–0xDFFF are refused;
        // for example, "&#55296;" stays as written.
        if (!ok || codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
            return false;
        const char32_t c = char32_t(codigo);
        // Code points above 0xFFFF become a surrogate pair, so Resultado may hold two UTF-16
        // units.
        Resultado = QString::fromUcs4(&c, 1);
        return true;
    }
    for (const TEntidade &e : entidades) {
        // Names are compared case-sensitively, so "Eacute" and "eacute" give different letters,
        // and "AMP" is not decoded.
        if (Corpo == QLatin1String(e.nome)) {
            Resultado = QChar(e.caractere);
            return true;
        }
    }
    return false;
}

} // namespace

QString DecodificarEntidadesHTML(const QString &Texto)
{
    // Longest reference body looked at ("#x10FFFF", "frac34").
    constexpr qsizetype maiorCorpo = 10;
    QString resultado;
    resultado.reserve(Texto.size());
    qsizetype i = 0;
    while (i < Texto.size()) {
        const QChar c = Texto.at(i);
        if (c == QLatin1Char('&')) {
            // If no ';' follows the '&', fim is -1 and the '&' is copied as plain text.
            const qsizetype fim = Texto.indexOf(QLatin1Char(';'), i + 1);
            QString caractere;
            // The body must be 1 to 10 characters long. For "&amp;" at i = 0, fim = 4 and the body
            // "amp" has length 3; "&;" gives an empty body and is kept as written.
            if (fim > i + 1 && fim - i - 1 <= maiorCorpo && Caractere(Texto.mid(i + 1, fim - i - 1), caractere)) {
                resultado += caractere;
                // Scanning resumes after the ';', so decoded output is never read again:
                // "&amp;lt;" becomes "&lt;", not "<".
                i = fim + 1;
                continue;
            }
        }
        resultado += c;
        ++i;
    }
    return Aparar(resultado);
}
