/*
 * Splits SQL script text into statements and runs them one at a time through the connection's
 * implementation. split scans the text character by character. It copies quoted strings and
 * comments through whole, so a terminator inside them does not end a statement. A SET TERM
 * statement changes the terminator and is not kept. Execute clears the prepared statements before
 * each statement and runs it inside a write. Each failure goes to the connection's error handler
 * and is counted.
 */
#include "platform/db/Script.h"

#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"

namespace {

// A statement without its comments (to recognise empty ones and SET TERM).
QString withoutComments(const QString &statement)
{
    QString code;
    for (int i = 0; i < statement.size();) {
        // A line comment runs up to its newline but not over it, so the newline stays in the code
        // and still separates the words on either side.
        if (statement.mid(i, 2) == u"--") {
            int end = statement.indexOf(u'\n', i);
            i = end < 0 ? int(statement.size()) : end;
        } else if (statement.mid(i, 2) == u"/*") {
            // An unclosed block comment swallows the rest of the statement.
            int end = statement.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? int(statement.size()) : end + 2;
        } else {
            code += statement[i++];
        }
    }
    // simplified() trims and collapses whitespace, so "set  term\n^ ;" compares as "set term ^ ;"
    // once upper-cased.
    return code.simplified();
}

} // namespace

QStringList Script::split(const QString &text)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    // finish drops statements that are empty once comments are removed. A SET TERM statement sets
    // the terminator to its third word and is not kept: "SET TERM ^ ;" (ended by ";") makes "^"
    // the terminator, and "SET TERM ; ^" (ended by "^") brings ";" back.
    auto finish = [&] {
        QString statement = current.trimmed();
        current.clear();
        QString code = withoutComments(statement);
        if (code.isEmpty())
            return;
        if (code.toUpper().startsWith(QStringLiteral("SET TERM "))) {
            terminator = code.section(u' ', 2, 2);
            return;
        }
        statements << statement;
    };
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        QChar ch = text[i];
        if (ch == u'\'' || ch == u'"') {
            int end = i + 1;
            // A doubled quote stands for one quote and does not close the string: in 'it''s' the
            // scan steps over the '' pair and stops at the final quote. An unclosed string takes
            // the rest of the text, and i then passes n, which ends the loop.
            while (end < n && !(text[end] == ch && !(end + 1 < n && text[end + 1] == ch)))
                end += (text[end] == ch) ? 2 : 1;
            current += text.mid(i, end - i + 1);
            i = end + 1;
        } else if (ch == u'-' && i + 1 < n && text[i + 1] == u'-') {
            int end = text.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            current += text.mid(i, end - i);
            i = end;
        } else if (ch == u'/' && i + 1 < n && text[i + 1] == u'*') {
            int end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            current += text.mid(i, end - i);
            i = end;
        } else if (text.mid(i, terminator.size()) == terminator) {
            finish();
            i += int(terminator.size());
        } else {
            current += ch;
            ++i;
        }
    }
    // Text after the last terminator still counts as a statement.
    finish();
    return statements;
}

int Script::Execute()
{
    ConnectionImpl &impl = m_connection.impl();
    int failures = 0;
    for (const QString &statement : m_statements) {
        try {
            impl.clearStatements(); // statements may change the metadata others were prepared on
            impl.write(nullptr, [&](fb::ITransaction *tx) { impl.executeImmediate(statement, tx); });
        } catch (DatabaseError &error) {
            // With errors not ignored, the handler first gets the unmarked error, and anything it
            // throws leaves Execute. If it returns, the failure is counted and handed over again
            // marked as ignored. An abort or database error thrown on that second call is
            // swallowed, so the next statement still runs.
            if (!m_ignoreErrors)
                m_connection.handleError(error);
            ++failures;
            error.setIgnored(true);
            try {
                m_connection.handleError(error);
            } catch (const EAbort &) {
            } catch (const DatabaseError &) {
            }
        }
    }
    return failures;
}
