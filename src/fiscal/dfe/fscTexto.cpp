/*
 * Text helpers of the fiscal XML. For writing, TratarTextoXML first tries the quick check
 * TextoJaTratado, then drops accents through SomenteASCII and LetraSemAcento, escapes with
 * EscaparTextoXML, collapses blanks, replaces line breaks and trims. For reading,
 * DecodificarEntidadesXML undoes the escaping and PosicaoDaMarcacao finds tags without regard to
 * case. The remaining functions pad, trim and format numbers and dates, and none of them keeps
 * state.
 */
#include "fiscal/dfe/fscTexto.h"

#include <QRegularExpression>

#include <QDateTime>
#include <QStringList>

namespace {

bool EhControleProibidoEmXML(char16_t c)
{
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

// The plain letter of an accented one, or a null character when the
// character is not a Latin letter with marks.
QChar LetraSemAcento(QChar c)
{
    // Canonical decomposition splits "ã" into "a" and a combining tilde, a nonspacing mark, so "a"
    // comes back. "ß" does not decompose and a non-ASCII base such as a Greek letter is refused;
    // both give null.
    const QString decomposto = QString(c).normalized(QString::NormalizationForm_D);
    if (decomposto.size() < 2 || decomposto.at(0).unicode() >= 0x80 || !decomposto.at(0).isLetter())
        return QChar();
    for (qsizetype i = 1; i < decomposto.size(); ++i)
        if (decomposto.at(i).category() != QChar::Mark_NonSpacing)
            return QChar();
    return decomposto.at(0);
}

// Accents out; every character outside printable ASCII, except backspace,
// line feed and carriage return, becomes one blank.
QString SomenteASCII(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u <= 0x7e) || u == 0x08 || u == u'\n' || u == u'\r') {
            r += c;
            continue;
        }
        // Both halves of a surrogate pair are consumed, so a character beyond the basic plane
        // yields one blank, not two.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        // Below 0x80 only the control codes that are not kept reach here, tab and DEL among them,
        // and they become blanks.
        const QChar letra = u >= 0x80 ? LetraSemAcento(c) : QChar();
        r += letra.isNull() ? QLatin1Char(' ') : letra;
    }
    return r;
}

QString ColapsarBrancos(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // Only the space character collapses; tabs and line breaks stay as they are.
        if (c == QLatin1Char(' ') && r.endsWith(QLatin1Char(' ')))
            continue;
        r += c;
    }
    return r;
}

// Decodes every hexadecimal character reference ("&#x41;"), left to right;
// the text a reference produces is not scanned again. A reference that is
// not a valid code point leaves its bare hexadecimal digits.
QString DecodificarReferenciasHex(const QString &texto)
{
    static const QString inicio = QStringLiteral("&#x");
    QString r;
    qsizetype pos = 0;
    for (;;) {
        // The search is case-sensitive, so "&#X41;" is left alone; decimal references are not
        // handled here.
        const qsizetype ref = texto.indexOf(inicio, pos);
        if (ref < 0) {
            r += texto.mid(pos);
            return r;
        }
        r += texto.mid(pos, ref - pos);
        const qsizetype fim = texto.indexOf(QLatin1Char(';'), ref);
        const qsizetype inicioDigitos = ref + inicio.size();
        // Without a ";" the digits run to the end of the text: "&#x41" still decodes to "A" and
        // ends the scan.
        const QString digitos = texto.mid(inicioDigitos, fim < 0 ? -1 : fim - inicioDigitos);
        bool ok = false;
        const uint codigo = digitos.toUInt(&ok, 16);
        // Zero, values above 0x10FFFF and surrogate code points are refused, so "&#xD800;" leaves
        // "D800".
        const bool valido = ok && !digitos.isEmpty() && codigo > 0 && codigo <= 0x10ffff
                            && !(codigo >= 0xd800 && codigo <= 0xdfff);
        if (valido) {
            const char32_t ponto = codigo;
            r += QString::fromUcs4(&ponto, 1);
        } else {
            r += digitos;
        }
        if (fim < 0)
            return r;
        pos = fim + 1;
    }
}

} // namespace

QString Aparar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Every code up to 0x20 counts, control codes included; other Unicode blanks such as U+00A0
    // are kept.
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString ApararDireita(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.left(fim);
}

QString PreencherZeros(const QString &texto, int largura)
{
    // A width at or below the length, negative included, returns the text unchanged; ("7", 3)
    // gives "007".
    return texto.size() >= largura ? texto : QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

QString SemAcentos(const QString &texto)
{
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r.at(i).unicode() < 0x80)
            continue;
        const QChar letra = LetraSemAcento(r.at(i));
        if (!letra.isNull())
            r[i] = letra;
    }
    return r;
}

// True when escaping leaves the text as it is: nothing to escape and no
// control character (most values of a document).
static bool NadaAEscapar(const QString &texto, bool aspas)
{
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || (aspas && (u == u'"' || u == u'\'')) || EhControleProibidoEmXML(u))
            return false;
    }
    return true;
}

// True when TratarTextoXML gives the text back unchanged: printable ASCII
// with nothing to escape, no blank at either end and, when blanks are
// collapsed, no two blanks in a row.
static bool TextoJaTratado(const QString &texto, bool RetirarEspacos)
{
    // Leading or trailing blanks would be trimmed, so such a text cannot be returned as it is.
    if (texto.isEmpty() || texto.front() == QLatin1Char(' ') || texto.back() == QLatin1Char(' '))
        return false;
    char16_t anterior = 0;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // All five special characters are refused here because TratarTextoXML always escapes
        // quotes. Control codes, line breaks included, also send the text through the full path.
        if (u < 0x20 || u > 0x7e || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'')
            return false;
        if (RetirarEspacos && u == u' ' && anterior == u' ')
            return false;
        anterior = u;
    }
    return true;
}

QString EscaparTextoXML(const QString &texto, bool aspas)
{
    if (NadaAEscapar(texto, aspas))
        return texto;
    QString r;
    r.reserve(texto.size() + 16);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        case u'"':
            r += aspas ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\'':
            r += aspas ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        default:
            r += EhControleProibidoEmXML(c.unicode()) ? QLatin1Char(' ') : c;
        }
    }
    return r;
}

QString TratarTextoXML(bool RetirarEspacos, const QString &Texto, bool RetirarAcentos, bool TrocarQuebraLinha,
                       const QString &QuebraLinha)
{
    if (TextoJaTratado(Texto, RetirarEspacos))
        return Texto;
    // With RetirarAcentos the escaper sees only ASCII, and the backspace kept by SomenteASCII
    // becomes a blank there. Escaping adds no blanks, so collapsing afterwards is unaffected.
    QString r = RetirarAcentos ? SomenteASCII(Texto) : Texto;
    r = EscaparTextoXML(r, true);
    if (RetirarEspacos)
        r = ColapsarBrancos(r);
    // A text made only of blanks and breaks skips the replacement, so "\r\n" trims to empty
    // instead of becoming ";".
    if (TrocarQuebraLinha && !Aparar(r).isEmpty()) {
        // Pairs are replaced first, then lone carriage returns, so "a\r\nb" becomes "a\nb" and
        // then "a;b", with one separator, not two.
        r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (QuebraLinha != QLatin1String("\n"))
            r.replace(QLatin1Char('\n'), QuebraLinha);
    }
    return Aparar(r);
}

QString DecodificarEntidadesXML(const QString &Texto)
{
    QString r = Texto;
    r.replace(QLatin1String("&lt;"), QLatin1String("<"));
    r.replace(QLatin1String("&gt;"), QLatin1String(">"));
    r.replace(QLatin1String("&quot;"), QLatin1String("\""));
    r.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Hexadecimal references are decoded before "&amp;", so "&amp;#x41;" ends as the text
    // "&#x41;", not "A". Among decimal references only "&#39;" is decoded.
    r = DecodificarReferenciasHex(r);
    r.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return Aparar(r);
}

bool XmlEstaAssinado(const QString &Texto)
{
    // Matches any unprefixed tag whose name starts with "signature", "<SignatureValue" included.
    return PosicaoDaMarcacao(Texto, u"<signature") >= 0;
}

qsizetype PosicaoDaMarcacao(QStringView Texto, QStringView Marcacao, qsizetype Inicio)
{
    // An empty markup searches for "<" and returns the first one, since comparing an empty slice
    // always succeeds.
    const QChar primeiro = Marcacao.isEmpty() ? QChar(u'<') : Marcacao.front();
    // Most "<" open other tags: their next character, folded, already tells
    // them apart, before the whole markup is compared.
    const bool conferirSegundo = Marcacao.size() > 1 && !Marcacao.at(1).isSurrogate();
    const QChar segundo = conferirSegundo ? Marcacao.at(1).toCaseFolded() : QChar();
    for (qsizetype p = Texto.indexOf(primeiro, Inicio); p >= 0; p = Texto.indexOf(primeiro, p + 1)) {
        // The first character is matched exactly by indexOf, and case stops counting only from the
        // second. Searching "<NFe", the "<" of "<infNFe" is skipped on its "i".
        if (conferirSegundo && (p + 1 >= Texto.size() || Texto.at(p + 1).toCaseFolded() != segundo))
            continue;
        if (Texto.mid(p, Marcacao.size()).compare(Marcacao, Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

QString DataHoraParaISO(const QDateTime &DataHora)
{
    const QDate d = DataHora.date();
    const QTime t = DataHora.time();
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString IntParaStrZeros(qint64 Numero, int Largura)
{
    // Only the last `Largura` characters are kept: (42, 5) gives "00042", (12345, 3) gives "345".
    const QString texto = PreencherZeros(QString::number(Numero), Largura);
    return texto.right(Largura);
}

QString FormatarNumeroDocumento(const QString &Numero)
{
    // Padded to nine, then only the first nine are kept: "12345" gives "000.012.345", "1234567890"
    // gives "123.456.789".
    const QString nove = PreencherZeros(Aparar(Numero), 9).left(9);
    return nove.left(3) + QLatin1Char('.') + nove.mid(3, 3) + QLatin1Char('.') + nove.mid(6, 3);
}

QString AjustarNumeroEndereco(bool Ajustar, const QString &Numero)
{
    const QString texto = Aparar(Numero);
    // "7" gives "007", while "12A" and "1234" stay as trimmed.
    if (Ajustar && EhNumerico(texto) && texto.size() < 3)
        return PreencherZeros(texto, 3);
    return texto;
}

bool EhNumerico(const QString &Texto)
{
    return !Texto.isEmpty() && SomenteNumeros(Texto).size() == Texto.size();
}

bool ExisteNaLista(const QString &Tag, const QString &Lista)
{
    // Each entry between two "|" (empty entries ignored), without splitting
    // the list: groups are checked against it as they are written.
    const QStringView lista(Lista);
    qsizetype inicio = 0;
    while (inicio < lista.size()) {
        qsizetype fim = lista.indexOf(QLatin1Char('|'), inicio);
        if (fim < 0)
            fim = lista.size();
        const QStringView entrada = lista.mid(inicio, fim - inicio);
        // Entries match as prefixes, so "|det|" accepts "detPag". Empty entries are skipped,
        // because every tag starts with the empty text.
        if (!entrada.isEmpty() && QStringView(Tag).startsWith(entrada))
            return true;
        inicio = fim + 1;
    }
    return false;
}

bool DeclaraUTF8(const QString &xml)
{
    static const QRegularExpression declaracao(QStringLiteral("encoding\\s*=\\s*[\"']utf-8[\"']"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Only the first 50 characters are searched, enough for a declaration like <?xml version="1.0"
    // encoding="UTF-8"?>. "utf8" without the hyphen does not match.
    return declaracao.match(xml.left(50)).hasMatch();
}
