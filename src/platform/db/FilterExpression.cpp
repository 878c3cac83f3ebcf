/*
 * Parses a filter text once, at construction, into a tree of Nodes, then evaluates that tree
 * against a row through a caller-supplied reader that maps field names to values. A
 * recursive-descent Parser takes tokens one at a time from advance(), with OR binding loosest,
 * then AND, then NOT and parentheses, then single conditions of one or two operands. evaluate
 * walks the tree and hands comparisons to compare, which orders mixed numbers, text and dates, and
 * LIKE tests to the wildcard matcher like. fieldNames lists the field operands so callers know
 * which fields the expression reads.
 */
#include "platform/db/FilterExpression.h"

#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/db/Record.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

// Or, And, Compare and Like hold two children, Not and IsNull one; op is set only for Compare,
// negated for IS NOT NULL and NOT LIKE, name only for Field and value only for Literal.
struct FilterExpression::Node {
    enum Kind { Or, And, Not, Compare, Like, IsNull, Field, Literal } kind;
    QString op;    // comparison operator
    bool negated = false;
    QString name;  // field name
    QVariant value; // literal
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = FilterExpression::Node;

// Word is an upper-cased identifier or keyword, Text the content of a quoted string without its
// quotes, Number the digits as written, Symbol an operator or parenthesis; End marks the end of
// the text.
struct Token {
    enum Kind { End, Word, Text, Number, Symbol } kind = End;
    QString text;
};

// m_token always holds the next unconsumed token; each parse function inspects it and calls
// advance only after consuming it.
class Parser {
public:
    // Loading the first token here lets parse start with m_token already filled.
    explicit Parser(const QString &text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parse()
    {
        auto node = orExpression();
        // Leftover tokens, as in "A = 1 B", fail instead of being ignored.
        if (m_token.kind != Token::End)
            fail();
        return node;
    }

private:
    [[noreturn]] void fail() const
    {
        // The message carries the whole filter text, not the position of the fault.
        throw Exception(QStringLiteral("Expressão de filtro inválida: %1").arg(m_text));
    }

    void advance()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        // A default token is End, which is what remains when only whitespace is left.
        m_token = Token();
        if (m_pos >= m_text.size())
            return;
        QChar ch = m_text[m_pos];
        // Either quote character opens a string and the same one closes it; inside, a doubled
        // quote stands for one, so 'D''Avila' reads as D'Avila.
        if (ch == u'\'' || ch == u'"') {
            QString value;
            ++m_pos;
            for (;;) {
                // A string that is never closed fails.
                if (m_pos >= m_text.size())
                    fail();
                if (m_text[m_pos] == ch) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == ch) {
                        value += ch;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            m_token = {Token::Text, value};
        } else if (ch.isDigit() || (ch == u'-' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit())) {
            int start = m_pos++;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            m_token = {Token::Number, m_text.mid(start, m_pos - start)};
        } else if (ch.isLetter() || ch == u'_') {
            int start = m_pos;
            while (m_pos < m_text.size()
                   && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'.'
                       || m_text[m_pos] == u'$'))
                ++m_pos;
            // Upper-casing makes keywords and field names match whatever their case: "and" works
            // as AND and tp_situacao becomes TP_SITUACAO.
            m_token = {Token::Word, m_text.mid(start, m_pos - start).toUpper()};
        } else {
            static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                                QStringLiteral("!=")};
            // Two-character operators are tried first so "<=" is not split into "<" and "="; "!="
            // is stored as "<>" so evaluation sees one spelling.
            QString two = m_text.mid(m_pos, 2);
            if (twoChar.contains(two)) {
                m_token = {Token::Symbol, two == u"!=" ? QStringLiteral("<>") : two};
                m_pos += 2;
            } else if (QStringLiteral("=<>()").contains(ch)) {
                m_token = {Token::Symbol, QString(ch)};
                ++m_pos;
            } else {
                // Any other character, such as a comma or "+", fails.
                fail();
            }
        }
    }

    bool isWord(const char *word) const { return m_token.kind == Token::Word && m_token.text == QLatin1String(word); }
    bool isSymbol(const char *symbol) const
    {
        return m_token.kind == Token::Symbol && m_token.text == QLatin1String(symbol);
    }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    // Folding to the left turns "A OR B OR C" into ((A OR B) OR C).
    std::unique_ptr<Node> orExpression()
    {
        auto left = andExpression();
        while (isWord("OR")) {
            advance();
            left = binary(Node::Or, std::move(left), andExpression());
        }
        return left;
    }

    std::unique_ptr<Node> andExpression()
    {
        auto left = notExpression();
        while (isWord("AND")) {
            advance();
            left = binary(Node::And, std::move(left), notExpression());
        }
        return left;
    }

    // NOT applies to the next condition or group only, so in "NOT A = 1 AND B = 2" it negates just
    // the first condition; repeated NOTs nest.
    std::unique_ptr<Node> notExpression()
    {
        if (isWord("NOT")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Not;
            node->children.push_back(notExpression());
            return node;
        }
        // A parenthesised group restarts at orExpression and is returned as is, without a node of
        // its own.
        if (isSymbol("(")) {
            advance();
            auto inner = orExpression();
            if (!isSymbol(")"))
                fail();
            advance();
            return inner;
        }
        return condition();
    }

    // A keyword cannot be an operand, so "NULL = X" and "A = AND" are rejected.
    std::unique_ptr<Node> operand()
    {
        auto node = std::make_unique<Node>();
        switch (m_token.kind) {
        case Token::Word:
            if (m_token.text == u"NULL" || m_token.text == u"AND" || m_token.text == u"OR" || m_token.text == u"NOT")
                fail();
            node->kind = Node::Field;
            node->name = m_token.text;
            break;
        case Token::Text:
            node->kind = Node::Literal;
            node->value = m_token.text;
            break;
        case Token::Number:
            node->kind = Node::Literal;
            // A number with a dot becomes a double, otherwise a qlonglong, so 5 is compared as an
            // integer and 5.0 through floating point.
            node->value = m_token.text.contains(u'.') ? QVariant(m_token.text.toDouble())
                                                      : QVariant(m_token.text.toLongLong());
            break;
        default:
            fail();
        }
        advance();
        return node;
    }

    // After the first operand comes IS [NOT] NULL, [NOT] LIKE or a comparison symbol; only the IS
    // form takes no second operand.
    std::unique_ptr<Node> condition()
    {
        auto left = operand();
        auto node = std::make_unique<Node>();
        if (isWord("IS")) {
            advance();
            node->kind = Node::IsNull;
            if (isWord("NOT")) {
                node->negated = true;
                advance();
            }
            if (!isWord("NULL"))
                fail();
            advance();
            node->children.push_back(std::move(left));
            return node;
        }
        if (isWord("NOT")) {
            node->negated = true;
            advance();
            if (!isWord("LIKE"))
                fail();
        }
        if (isWord("LIKE")) {
            advance();
            node->kind = Node::Like;
        } else if (m_token.kind == Token::Symbol && m_token.text != u"(" && m_token.text != u")") {
            node->kind = Node::Compare;
            node->op = m_token.text;
            advance();
        } else {
            fail();
        }
        node->children.push_back(std::move(left));
        node->children.push_back(operand());
        return node;
    }

    QString m_text;
    int m_pos = 0;
    Token m_token;
};

// Field operands go through the caller's reader at every evaluation; literals return the value
// fixed at parse time.
QVariant valueOf(const Node &node, const FilterExpression::FieldReader &field)
{
    return node.kind == Node::Field ? field(node.name) : node.value;
}

// Or and And short-circuit, so the second child, and the fields it reads, may never be evaluated.
bool evaluate(const Node &node, const FilterExpression::FieldReader &field)
{
    switch (node.kind) {
    case Node::Or:
        return evaluate(*node.children[0], field) || evaluate(*node.children[1], field);
    case Node::And:
        return evaluate(*node.children[0], field) && evaluate(*node.children[1], field);
    case Node::Not:
        return !evaluate(*node.children[0], field);
    case Node::IsNull: {
        QVariant v = valueOf(*node.children[0], field);
        // An invalid QVariant and a null one both count as NULL.
        bool isNull = !v.isValid() || v.isNull();
        return node.negated ? !isNull : isNull;
    }
    case Node::Like: {
        QVariant text = valueOf(*node.children[0], field);
        QVariant pattern = valueOf(*node.children[1], field);
        // A NULL on either side returns false before negation is applied, so NOT LIKE is false
        // too.
        if (!text.isValid() || !pattern.isValid())
            return false;
        bool result = FilterExpression::like(RecordCodec::variantToText(text), RecordCodec::variantToText(pattern));
        return node.negated ? !result : result;
    }
    case Node::Compare: {
        auto order = FilterExpression::compare(valueOf(*node.children[0], field), valueOf(*node.children[1], field));
        // A NULL operand makes every comparison false, <> included; so NOT (A = 1) is true when A
        // is NULL, since Not inverts that false.
        if (!order)
            return false;
        const QString &op = node.op;
        if (op == u"=")
            return *order == 0;
        if (op == u"<>")
            return *order != 0;
        if (op == u"<")
            return *order < 0;
        if (op == u">")
            return *order > 0;
        if (op == u"<=")
            return *order <= 0;
        // Only >= is left, as the tokenizer produces no other operators.
        return *order >= 0;
    }
    default:
        return false;
    }
}

// Each name is kept once, at its first appearance in a left-to-right walk.
void collectFields(const Node &node, QStringList &names)
{
    if (node.kind == Node::Field && !names.contains(node.name))
        names << node.name;
    for (const auto &child : node.children)
        collectFields(*child, names);
}

// Currency counts as a number so it can be compared with plain numbers.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Currency>();
    }
}

double numberOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

// Only signed int and long long take the exact integer path; unsigned types are compared through
// double.
bool isIntegral(const QVariant &v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
}

template <class T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A comma is taken as the decimal separator and dots as thousands separators: "1.234,50" reads as
// 1234.5, while text without a comma is parsed as written, so "1.234" reads as 1.234.
bool parseNumber(const QString &text, double &value)
{
    QString t = text.trimmed();
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

} // namespace

// An invalid text throws here, before the object exists.
FilterExpression::FilterExpression(const QString &text)
    : m_root(Parser(text).parse())
{
}

FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const FieldReader &field) const
{
    return evaluate(*m_root, field);
}

QStringList FilterExpression::fieldNames() const
{
    QStringList names;
    collectFields(*m_root, names);
    return names;
}

// Types are tried in a fixed order: two Currency values, two integers, two numbers through double,
// a number against numeric text, dates, then text; two Currency values are thus compared exactly
// rather than through double.
std::optional<int> FilterExpression::compare(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return std::nullopt;
    const QMetaType currency = QMetaType::fromType<Currency>();
    if (a.metaType() == currency && b.metaType() == currency)
        return order(a.value<Currency>(), b.value<Currency>());
    if (isIntegral(a) && isIntegral(b))
        return order(a.toLongLong(), b.toLongLong());
    if (isNumber(a) && isNumber(b))
        return order(numberOf(a), numberOf(b));
    // A number against text parses the text: 5 against "5,0" gives 0; the sign is flipped when the
    // number is b, so the result still orders a against b; text that does not parse falls through
    // to the date and text paths.
    if (isNumber(a) || isNumber(b)) {
        const QVariant &text = isNumber(a) ? b : a;
        double parsed = 0;
        if (text.typeId() == QMetaType::QString && parseNumber(text.toString(), parsed)) {
            int result = order(numberOf(isNumber(a) ? a : b), parsed);
            return isNumber(a) ? result : -result;
        }
    }
    // When either side is a date, a text on the other side is tried against the formats in turn,
    // so day-first forms win over the month-first one for ambiguous text.
    bool dateA = a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate;
    bool dateB = b.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDate;
    if (dateA || dateB) {
        auto toStamp = [](const QVariant &v) -> QDateTime {
            if (v.typeId() == QMetaType::QDateTime)
                return v.toDateTime();
            if (v.typeId() == QMetaType::QDate)
                return QDateTime(v.toDate(), QTime(0, 0));
            for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
                                       "MM/dd/yyyy"}) {
                QDateTime value = QDateTime::fromString(v.toString().trimmed(), QLatin1String(format));
                if (value.isValid())
                    return value;
            }
            return QDateTime();
        };
        QDateTime x = toStamp(a), y = toStamp(b);
        // If either side cannot be read as a date, the values are compared as text.
        if (x.isValid() && y.isValid())
            return order(x, y);
    }
    // Both values become text through RecordCodec::variantToText and the result is brought to -1,
    // 0 or 1; evaluate never asks for case-insensitive, so filters compare text with regard to
    // case.
    int result = QString::compare(RecordCodec::variantToText(a), RecordCodec::variantToText(b),
                                  caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool FilterExpression::like(const QString &text, const QString &pattern, bool caseInsensitive)
{
    // Iterative wildcard match with backtracking on the last %.
    auto same = [&](QChar x, QChar y) {
        return caseInsensitive ? x.toUpper() == y.toUpper() : x == y;
    };
    // star keeps the position of the last % seen and mark the text position up to which it has
    // matched; on a mismatch that % takes one more character and matching restarts after it. For
    // "ABC" against "A%C": A matches, % is noted, B fails against C, so % takes B and C then
    // matches.
    int t = 0, p = 0, star = -1, mark = 0;
    while (t < text.size()) {
        // _ matches any single character; a % in the pattern never matches a text character
        // directly.
        if (p < pattern.size() && (pattern[p] == u'_' || (pattern[p] != u'%' && same(pattern[p], text[t])))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'%') {
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Trailing % signs match empty text, so "AB" matches "AB%".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}
