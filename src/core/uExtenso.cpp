/*
 * Writes an amount of money in Portuguese words. normalised checks the number and sets it to two
 * decimals. writeWords splits it at the comma, chooses a wording by the length of the integer
 * part, and adds the currency and the cents. Helpers turn one, two or three digits into words from
 * tables indexed by digit, and manyDigits joins groups of three with their scale names. Every
 * setter rewrites Extenso at once from the stored number, so the setters may be called in any
 * order.
 */
#include "core/uExtenso.h"

#include "platform/base/Exception.h"

#include <QStringView>

#include <array>

namespace {

using Words = std::array<const char16_t *, 10>;

// Indexed by digit value. The empty entries for zero let a zero digit add no word without a
// separate test.
constexpr Words Units = {u"", u"um ", u"dois ", u"três ", u"quatro ",
                         u"cinco ", u"seis ", u"sete ", u"oito ", u"nove "};
constexpr Words Teens = {u"dez ", u"onze ", u"doze ", u"treze ", u"quatorze ",
                         u"quinze ", u"dezesseis ", u"dezessete ", u"dezoito ", u"dezenove "};
constexpr Words Tens = {u"", u"dez ", u"vinte ", u"trinta ", u"quarenta ",
                        u"cinqüenta ", u"sessenta ", u"setenta ", u"oitenta ", u"noventa "};
constexpr Words Hundreds = {u"", u"cem ", u"duzentos ", u"trezentos ", u"quatrocentos ",
                            u"quinhentos ", u"seiscentos ", u"setecentos ", u"oitocentos ", u"novecentos "};

// Names of the groups of three digits above the thousands, singular and plural.
struct Scale {
    const char16_t *singular;
    const char16_t *plural;
};
constexpr std::array<Scale, 4> LargeScales = {{
    {u"milhão ", u"milhões "},
    {u"bilhão ", u"bilhões "},
    {u"trilhão ", u"trilhões "},
    {u"quatrilhão ", u"quatrilhões "},
}};
// The four large scales plus the thousands and the units make six groups of three, so 18 digits.
constexpr qsizetype MostDigitsInWords = 3 * (qsizetype(LargeScales.size()) + 2);

QString word(const Words &table, QChar digit)
{
    // The digit must be '0' to '9'; every digit reaching here has passed allDigits in normalised.
    return QString::fromUtf16(table[digit.unicode() - u'0']);
}

bool allZeros(QStringView digits)
{
    for (QChar ch : digits) {
        if (ch != u'0')
            return false;
    }
    return true;
}

bool allDigits(QStringView text)
{
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

QString twoDigits(QStringView d)
{
    // For example, "15" takes Teens[5], "quinze "; "40" gives "quarenta " alone; "07" gives "sete
    // "; "23" gives "vinte e três ".
    if (d[0] == u'1')
        return word(Teens, d[1]);
    if (d[1] == u'0')
        return word(Tens, d[0]);
    if (d[0] == u'0')
        return word(Units, d[1]);
    return word(Tens, d[0]) + QStringLiteral("e ") + word(Units, d[1]);
}

QString threeDigits(QStringView d)
{
    // For example, "100" gives "cem ", "105" gives "cento e cinco ", "250" gives "duzentos e
    // cinqüenta ", "000" gives "", and "050" gives "e cinqüenta ".
    if (d.mid(1) == u"00")
        return word(Hundreds, d[0]);
    if (d[0] == u'1')
        return QStringLiteral("cento e ") + twoDigits(d.mid(1));
    return word(Hundreds, d[0]) + QStringLiteral("e ") + twoDigits(d.mid(1));
}

QString upToThreeDigits(QStringView d)
{
    switch (d.size()) {
    case 1:
        return word(Units, d[0]);
    case 2:
        return twoDigits(d);
    case 3:
        return threeDigits(d);
    default:
        return QString();
    }
}

// One to six digits, leading zeros counting as digits ("050" is "e
// cinqüenta "), as the receipts have always written them.
QString upToSixDigits(QStringView d)
{
    if (d.size() <= 3)
        return upToThreeDigits(d);
    const QStringView thousands = d.left(d.size() - 3);
    const QStringView rest = d.right(3);
    // For example, "1050" gives "um mil e cinqüenta ", "1100" gives "um mil cem ", and "000123"
    // skips the zero thousands to give "cento e vinte e três ".
    if (allZeros(thousands))
        return threeDigits(rest);
    return upToThreeDigits(thousands) + QStringLiteral("mil ") + threeDigits(rest);
}

// Seven to eighteen digits without leading zeros: the groups of three from
// the left, each with its scale; empty groups are left out.
QString manyDigits(QStringView d)
{
    QString words;
    // The first group takes the leftover digits. With "2000000", the first group is "2" with two
    // groups after it, so the scale is "milhões "; both "000" groups are skipped, and "de "
    // follows: "dois milhões de ".
    qsizetype groupLength = d.size() % 3 == 0 ? 3 : d.size() % 3;
    for (qsizetype at = 0; at < d.size(); at += groupLength, groupLength = 3) {
        const QStringView group = d.mid(at, groupLength);
        const qsizetype groupsAfter = (d.size() - at - groupLength) / 3;
        if (allZeros(group))
            continue;
        // Only the first group may be shorter than three and holds no leading zero. Later groups
        // go through threeDigits, so "050" reads "e cinqüenta ".
        words += at == 0 ? upToThreeDigits(group) : threeDigits(group);
        if (groupsAfter == 1) {
            words += QStringLiteral("mil ");
        } else if (groupsAfter > 1) {
            const Scale &scale = LargeScales[groupsAfter - 2];
            // Singular only when the group's value is one, as in "1" or "001".
            words += QString::fromUtf16(withoutLeadingZeros(group) == u"1" ? scale.singular : scale.plural);
        }
    }
    // The last six digits are zero only for a whole number of millions. An earlier group has been
    // written by then, because d starts with a non-zero digit.
    if (allZeros(d.right(6)))
        words += QStringLiteral("de ");
    return words;
}

// "5" -> "5,00", "5,3" -> "5,30", "5,678" -> "5,67", "" or ",5" -> "0,.."
QString normalised(const QString &numero)
{
    const qsizetype comma = numero.indexOf(u',');
    QString integerPart = comma < 0 ? numero : numero.left(comma);
    const QString decimals = comma < 0 ? QString() : numero.mid(comma + 1);
    // Empty parts pass allDigits, so "" and "5," are accepted. A second comma falls into the
    // decimals and fails: "5,3,1" raises.
    if (!allDigits(integerPart) || !allDigits(decimals))
        throw EConvertError(QStringLiteral("'%1' não é um valor válido para escrever por extenso").arg(numero));
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    // Two zeros are appended and the result cut to two digits: decimals "3" become "30", and "678"
    // become "67".
    return integerPart + u',' + (decimals + QStringLiteral("00")).left(2);
}

} // namespace

TExtenso::TExtenso(QObject *owner) : QObject(owner) {}

void TExtenso::setNumero(const QString &numero)
{
    // normalised throws before the assignment, so a rejected text leaves Numero and Extenso as
    // they were.
    m_numero = normalised(numero);
    writeWords();
}

void TExtenso::setMoeda(const QString &moeda)
{
    m_moeda = moeda;
    writeWords();
}

void TExtenso::setPluralMoeda(const QString &pluralMoeda)
{
    m_pluralMoeda = pluralMoeda;
    writeWords();
}

void TExtenso::setFracao(const QString &fracao)
{
    m_fracao = fracao;
    writeWords();
}

void TExtenso::setPluralFracao(const QString &pluralFracao)
{
    m_pluralFracao = pluralFracao;
    writeWords();
}

void TExtenso::writeWords()
{
    const qsizetype comma = m_numero.indexOf(u',');
    // m_numero always holds a comma, because it comes from normalised or from the default "0,00".
    const QStringView integerPart = QStringView(m_numero).left(comma);
    const QStringView cents = QStringView(m_numero).mid(comma + 1);
    const QStringView significant = withoutLeadingZeros(integerPart);
    const bool integerIsZero = significant.isEmpty();
    if (integerIsZero && cents == u"00") {
        m_extenso.clear();
        return;
    }

    QString words;
    // Up to six digits, leading zeros are kept and read as digits. Longer inputs drop them first:
    // "0000005,00" reads "cinco ".
    if (integerPart.size() <= 6)
        words = upToSixDigits(integerPart);
    else if (significant.size() <= 6)
        words = upToSixDigits(significant);
    else if (significant.size() <= MostDigitsInWords)
        words = manyDigits(significant);
    else
        words = m_numero;  // beyond any scale: the digits themselves

    // A zero integer part counts as singular, but its words are replaced by the cents below.
    const bool singular = integerIsZero || significant == u"1";
    words += (singular ? m_moeda : m_pluralMoeda) + u' ';

    if (cents != u"00") {
        // A cents value of "01" takes the singular fraction word; other values go through
        // twoDigits, so "10" gives "dez centavos".
        const QString centsWords = cents == u"01" ? QStringLiteral("um ") + m_fracao
                                                  : twoDigits(cents) + m_pluralFracao;
        // With a zero integer part the currency word is dropped: "0,50" gives "cinqüenta
        // centavos".
        if (integerIsZero)
            words = centsWords;
        else
            words += QStringLiteral("e ") + centsWords;
    }
    m_extenso = words;
}
