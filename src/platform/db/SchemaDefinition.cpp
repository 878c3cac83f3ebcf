/*
 * Parses Firebird-style schema scripts into a definition made of tables (each with its columns and
 * constraints), separately added constraints, indexes, views and other named objects. fromFolder
 * and fromText split the script into statements and pass each one to add. add removes comments,
 * splits the text into tokens and walks those tokens with a SchemaReader. A CREATE TABLE body is
 * split at its top-level commas, and readTableItem turns each item into a column or, through
 * readConstraint, a constraint. A statement the reader cannot follow throws an Exception that
 * quotes the statement.
 */
#include "platform/db/SchemaDefinition.h"

#include "platform/base/Exception.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Script.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Where the quoted text that opens at `start` ends (just after its closing
// quote); a doubled quote stands for one inside it.
int endOfQuoted(const QString &text, int start)
{
    // The opening character, either ' or ", is also the one that closes the quote. Example: for
    // 'it''s' at 0, the loop skips the doubled quote at 3 by two, stops at the quote at 6 and
    // returns 7.
    const QChar quote = text[start];
    const int n = int(text.size());
    int end = start + 1;
    while (end < n && !(text[end] == quote && !(end + 1 < n && text[end + 1] == quote)))
        end += (text[end] == quote) ? 2 : 1;
    // An unclosed quote runs to the end of the text, and min keeps the result at n instead of n+1.
    return std::min(end + 1, n);
}

} // namespace

QString WithoutSqlComments(const QString &text)
{
    QString out;
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        const QChar ch = text[i];
        if (ch == u'\'' || ch == u'"') {
            const int end = endOfQuoted(text, i);
            out += text.mid(i, end - i);
            i = end;
        } else if (text.mid(i, 2) == u"--") {
            int end = text.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            out += u' ';
        } else if (text.mid(i, 2) == u"/*") {
            int end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else {
            out += ch;
            ++i;
        }
    }
    return out;
}

namespace {

// The start and end offsets point into the scanned text, so callers can cut the original text
// between tokens.
struct SchemaToken {
    QString upper; // words in upper case; symbols and quoted text as written
    int start = 0;
    int end = 0;
    bool word = false;
};

// A word is a letter, _ or $ followed by letters, digits, _ or $. A quoted part is one token with
// its quotes and case kept. Every other character, digits included, is its own token, so
// "VARCHAR(10)" gives VARCHAR, (, 1, 0, ). Whitespace is dropped.
QList<SchemaToken> schemaTokens(const QString &text)
{
    QList<SchemaToken> tokens;
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        const QChar ch = text[i];
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        SchemaToken token;
        token.start = i;
        if (ch.isLetter() || ch == u'_' || ch == u'$') {
            int end = i;
            while (end < n && (text[end].isLetterOrNumber() || text[end] == u'_' || text[end] == u'$'))
                ++end;
            token.upper = text.mid(i, end - i).toUpper();
            token.word = true;
            i = end;
        } else if (ch == u'\'' || ch == u'"') {
            i = endOfQuoted(text, i);
            token.upper = text.mid(token.start, i - token.start);
        } else {
            token.upper = QString(ch);
            ++i;
        }
        token.end = i;
        tokens << token;
    }
    return tokens;
}

// Reads a statement's tokens from left to right.
class SchemaReader {
public:
    // m_text is the text being read, and m_statement is the original statement, kept only for
    // error messages.
    SchemaReader(const QString &text, const QString &statement)
        : m_text(text), m_statement(statement), m_tokens(schemaTokens(text))
    {
    }

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    QString peek(int ahead = 0) const
    {
        // Past the end this returns an empty string, so accept and expect fail there instead of
        // reading out of range.
        return m_pos + ahead < m_tokens.size() ? m_tokens[m_pos + ahead].upper : QString();
    }
    bool accept(const QString &word)
    {
        if (peek() != word)
            return false;
        ++m_pos;
        return true;
    }
    void expect(const QString &word)
    {
        if (!accept(word))
            fail();
    }
    QString name()
    {
        // Only an unquoted word counts as a name, and it is returned in upper case.
        if (atEnd() || !m_tokens[m_pos].word)
            fail();
        return m_tokens[m_pos++].upper;
    }
    // This gives the offset of the next token, or the text length at the end. Callers use it to
    // cut the remaining source text.
    int position() const { return atEnd() ? int(m_text.size()) : m_tokens[m_pos].start; }

    // The text inside the parentheses that open here, the reader left after
    // the closing one.
    QString parenthesized()
    {
        expect(QStringLiteral("("));
        const int start = position();
        // Nested parentheses raise the depth. Running out of tokens before the matching ")" fails.
        for (int depth = 1; !atEnd(); ++m_pos) {
            if (peek() == u"(")
                ++depth;
            else if (peek() == u")" && --depth == 0)
                return m_text.mid(start, m_tokens[m_pos++].start - start).trimmed();
        }
        fail();
    }

    // The items of a parenthesized list, split at its own commas.
    QStringList items()
    {
        // The inner text is tokenized again and split only at commas outside nested parentheses.
        // So "(A NUMERIC(9,2), B)" gives "A NUMERIC(9,2)" and "B". Empty parentheses give one
        // empty item.
        const QString inner = parenthesized();
        QStringList result;
        int depth = 0;
        int start = 0;
        for (const SchemaToken &token : schemaTokens(inner)) {
            if (token.upper == u"(")
                ++depth;
            else if (token.upper == u")")
                --depth;
            else if (token.upper == u"," && depth == 0) {
                result << inner.mid(start, token.start - start).trimmed();
                start = token.end;
            }
        }
        result << inner.mid(start).trimmed();
        return result;
    }

    QStringList names()
    {
        QStringList result;
        // Each item is upper-cased as a whole and is not checked to be a single name: "(a, b
        // desc)" gives "A" and "B DESC".
        for (const QString &item : items())
            result << item.toUpper();
        return result;
    }

    QString rest() const { return m_text.mid(position()).trimmed(); }

    [[noreturn]] void fail() const
    {
        throw Exception(QStringLiteral("Comando do esquema do banco de dados não reconhecido: %1")
                            .arg(m_statement.simplified()));
    }

private:
    QString m_text;
    QString m_statement;
    QList<SchemaToken> m_tokens;
    int m_pos = 0;
};

// The reader stands after any CONSTRAINT name. Text after the parsed part, such as referential
// actions, is not read here. It stays in the body that the caller cuts from the text.
SchemaConstraint readConstraint(SchemaReader &reader, const QString &table, const QString &name)
{
    SchemaConstraint constraint;
    constraint.table = table;
    constraint.name = name;
    if (reader.accept(QStringLiteral("PRIMARY"))) {
        reader.expect(QStringLiteral("KEY"));
        constraint.kind = SchemaConstraintKind::PrimaryKey;
        constraint.columns = reader.names();
    } else if (reader.accept(QStringLiteral("UNIQUE"))) {
        constraint.kind = SchemaConstraintKind::Unique;
        constraint.columns = reader.names();
    } else if (reader.accept(QStringLiteral("FOREIGN"))) {
        reader.expect(QStringLiteral("KEY"));
        constraint.kind = SchemaConstraintKind::ForeignKey;
        constraint.columns = reader.names();
        reader.expect(QStringLiteral("REFERENCES"));
        constraint.referencedTable = reader.name();
        // The referenced columns are optional. Without them, referencedColumns stays empty.
        if (reader.peek() == u"(")
            constraint.referencedColumns = reader.names();
    } else if (reader.accept(QStringLiteral("CHECK"))) {
        if (name.isEmpty())
            reader.fail(); // a check is known by its name only
        constraint.kind = SchemaConstraintKind::Check;
        constraint.condition = reader.parenthesized();
    } else {
        reader.fail();
    }
    return constraint;
}

// One item of a CREATE TABLE: a column or a constraint.
void readTableItem(SchemaTable &table, const QString &item, const QString &statement)
{
    SchemaReader reader(item, statement);
    QString constraintName;
    if (reader.accept(QStringLiteral("CONSTRAINT")))
        constraintName = reader.name();
    const QString first = reader.peek();
    // An item is a constraint when it is named with CONSTRAINT, or starts with PRIMARY KEY,
    // FOREIGN KEY, UNIQUE ( or CHECK (. Otherwise its first word is taken as a column name.
    const bool isConstraint = !constraintName.isEmpty()
        || ((first == u"PRIMARY" || first == u"FOREIGN") && reader.peek(1) == u"KEY")
        || ((first == u"UNIQUE" || first == u"CHECK") && reader.peek(1) == u"(");
    if (isConstraint) {
        const int start = reader.position();
        SchemaConstraint constraint = readConstraint(reader, table.name, constraintName);
        // The body starts at the constraint keyword and leaves out the CONSTRAINT name, so
        // addStatement can put the name back.
        constraint.body = item.mid(start).trimmed();
        table.constraints << constraint;
        return;
    }
    SchemaColumn column;
    column.name = reader.name();
    // The definition is taken before the scan below moves the reader. It is everything after the
    // column name.
    column.definition = reader.rest();
    QString previous;
    // The scan only sets flags. NOT NULL must be two tokens in a row; DEFAULT may appear anywhere.
    while (!reader.atEnd()) {
        const QString token = reader.peek();
        if (token == u"PRIMARY" || token == u"REFERENCES" || token == u"UNIQUE" || token == u"CHECK")
            reader.fail(); // column constraints are written as table constraints here
        if (token == u"NULL" && previous == u"NOT")
            column.notNull = true;
        if (token == u"DEFAULT")
            column.hasDefault = true;
        previous = token;
        reader.accept(token);
    }
    // Reads a leading text type with its length. "VARCHAR(60) NOT NULL" gives VARCHAR and 60, and
    // "CHARACTER VARYING (10)" gives VARCHAR. Other types leave textType and textLength as they
    // were.
    static const QRegularExpression text(
        QStringLiteral(R"(^(VARCHAR|CHAR|CHARACTER\s+VARYING|CHARACTER)\s*\(\s*(\d+)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = text.match(column.definition);
    if (match.hasMatch()) {
        column.textType = match.captured(1).toUpper().contains(QStringLiteral("VAR")) ? QStringLiteral("VARCHAR")
                                                                                        : QStringLiteral("CHAR");
        column.textLength = match.captured(2).toInt();
    }
    table.columns << column;
}

} // namespace

// Removes the NOT NULL clause only when the column has one and no DEFAULT. Example: "INTEGER NOT
// NULL" becomes "INTEGER", while "INTEGER DEFAULT 0 NOT NULL" stays unchanged.
QString SchemaColumn::definitionForExistingRows() const
{
    if (!notNull || hasDefault)
        return definition;
    static const QRegularExpression notNullClause(QStringLiteral(R"(\s+NOT\s+NULL\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    return QString(definition).remove(notNullClause).trimmed();
}

QString SchemaConstraint::addStatement() const
{
    // Example: table T, name PK_T and body "PRIMARY KEY (ID)" give "ALTER TABLE T ADD CONSTRAINT
    // PK_T PRIMARY KEY (ID)". With no name, the CONSTRAINT part is left out.
    return QStringLiteral("ALTER TABLE %1 ADD %2%3")
        .arg(table, name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT %1 ").arg(name), body);
}

QString SchemaConstraint::description() const
{
    // An unnamed constraint is labelled by its table. Example: FK_A on A(B_ID) referencing B gives
    // "FK_A (A.B_ID -> B)".
    QString text = name.isEmpty() ? table : name;
    text += QStringLiteral(" (%1").arg(table);
    if (!columns.isEmpty())
        text += QStringLiteral(".%1").arg(columns.join(QStringLiteral(", ")));
    if (!referencedTable.isEmpty())
        text += QStringLiteral(" -> %1").arg(referencedTable);
    if (kind == SchemaConstraintKind::Check)
        text += QStringLiteral(": %1").arg(condition);
    return text + u')';
}

const SchemaColumn *SchemaTable::column(const QString &columnName) const
{
    // The search is linear and the match exact. Stored names are upper case, so callers must pass
    // upper-case names.
    for (const SchemaColumn &c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

const SchemaConstraint *SchemaTable::primaryKey() const
{
    for (const SchemaConstraint &c : constraints)
        if (c.kind == SchemaConstraintKind::PrimaryKey)
            return &c;
    return nullptr;
}

SchemaDefinition SchemaDefinition::fromFolder(const QString &folder)
{
    SchemaDefinition definition;
    // Files are read as UTF-8 in the order schemaFiles returns them. An unreadable file or an
    // unrecognised statement throws, and the partly built definition is discarded.
    for (const QString &path : SchemaInstaller::schemaFiles(folder)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
        for (const QString &statement : Script::split(QString::fromUtf8(file.readAll())))
            definition.add(statement);
    }
    return definition;
}

SchemaDefinition SchemaDefinition::fromText(const QString &text)
{
    SchemaDefinition definition;
    for (const QString &statement : Script::split(text))
        definition.add(statement);
    return definition;
}

const SchemaTable *SchemaDefinition::table(const QString &name) const
{
    for (const SchemaTable &t : m_tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

void SchemaDefinition::add(const QString &statement)
{
    // Comments are removed before tokenizing, but each object stores the statement exactly as
    // written.
    const QString text = WithoutSqlComments(statement).trimmed();
    SchemaReader reader(text, statement);
    // Among ALTER statements, only ALTER TABLE ... ADD of a constraint is understood.
    if (reader.accept(QStringLiteral("ALTER"))) {
        reader.expect(QStringLiteral("TABLE"));
        const QString table = reader.name();
        reader.expect(QStringLiteral("ADD"));
        QString name;
        if (reader.accept(QStringLiteral("CONSTRAINT")))
            name = reader.name();
        const int start = reader.position();
        SchemaConstraint constraint = readConstraint(reader, table, name);
        constraint.body = text.mid(start).trimmed();
        m_constraints << constraint;
        return;
    }
    reader.expect(QStringLiteral("CREATE"));
    if (reader.accept(QStringLiteral("TABLE"))) {
        SchemaTable table;
        table.name = reader.name();
        table.statement = statement;
        for (const QString &item : reader.items())
            readTableItem(table, item, statement);
        // Any token after the closing parenthesis of the table body is rejected.
        if (!reader.atEnd())
            reader.fail();
        m_tables << table;
        return;
    }
    // Matches CREATE [UNIQUE] [ASC|ASCENDING|DESC|DESCENDING] INDEX name ON table (columns).
    if (reader.peek() == u"UNIQUE" || reader.peek() == u"ASC" || reader.peek() == u"ASCENDING"
        || reader.peek() == u"DESC" || reader.peek() == u"DESCENDING" || reader.peek() == u"INDEX") {
        SchemaIndex index;
        index.statement = statement;
        index.unique = reader.accept(QStringLiteral("UNIQUE"));
        if (reader.accept(QStringLiteral("DESC")) || reader.accept(QStringLiteral("DESCENDING")))
            index.descending = true;
        else if (!reader.accept(QStringLiteral("ASC")))
            reader.accept(QStringLiteral("ASCENDING"));
        reader.expect(QStringLiteral("INDEX"));
        index.name = reader.name();
        reader.expect(QStringLiteral("ON"));
        index.table = reader.name();
        index.columns = reader.names();
        if (!reader.atEnd())
            reader.fail();
        m_indexes << index;
        return;
    }
    if (reader.accept(QStringLiteral("VIEW"))) {
        SchemaView view;
        view.statement = statement;
        view.name = reader.name();
        if (reader.peek() == u"(")
            view.columns = reader.names();
        reader.expect(QStringLiteral("AS"));
        // The query is kept as the source text after AS, unparsed.
        view.select = reader.rest();
        m_views << view;
        return;
    }
    // Other objects are recorded only by kind, name and statement. SEQUENCE is stored as a
    // Generator.
    static const QList<std::pair<QString, SchemaObjectKind>> kinds = {
        {QStringLiteral("DOMAIN"), SchemaObjectKind::Domain},
        {QStringLiteral("GENERATOR"), SchemaObjectKind::Generator},
        {QStringLiteral("SEQUENCE"), SchemaObjectKind::Generator},
        {QStringLiteral("EXCEPTION"), SchemaObjectKind::Exception},
        {QStringLiteral("PROCEDURE"), SchemaObjectKind::Procedure},
        {QStringLiteral("TRIGGER"), SchemaObjectKind::Trigger},
    };
    for (const auto &[word, kind] : kinds) {
        if (reader.accept(word)) {
            // The name must follow the kind word directly. Anything after it is not read.
            m_objects << SchemaObject{kind, reader.name(), statement};
            return;
        }
    }
    reader.fail();
}
