/*
 * Turns SQL with :NAME parameters into the text the server prepares, with a ? for each, plus the
 * upper-cased names in order. A single pass copies quoted strings, quoted identifiers, line
 * comments and block comments unchanged, so a colon inside them is never a parameter.
 */
#include "platform/db/Param.h"

#include "platform/db/Record.h"

QString Param::AsString() const
{
    return IsNull() ? QString() : RecordCodec::variantToText(m_value);
}

ParsedSql ParsedSql::parse(const QString &sql)
{
    ParsedSql parsed;
    parsed.text.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        QChar ch = sql[i];
        if (ch == u'\'' || ch == u'"') {
            // A doubled quote is an escaped quote and does not end the literal: 'it''s' is one
            // literal. An unclosed literal runs to the end of the text.
            int end = i + 1;
            while (end < n) {
                if (sql[end] == ch) {
                    if (end + 1 < n && sql[end + 1] == ch) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // When the literal is unclosed, end equals n and mid clamps to the text's end.
            parsed.text += sql.mid(i, end - i + 1);
            i = end + 1;
        } else if (ch == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A -- comment runs up to the line break, which is then copied as ordinary text.
            int end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            parsed.text += sql.mid(i, end - i);
            i = end;
        } else if (ch == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment takes the rest of the text.
            end = end < 0 ? n : end + 2;
            parsed.text += sql.mid(i, end - i);
            i = end;
        } else if (ch == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            int end = i + 1;
            // Letters, digits, _ and $ may follow: ":ID_CLI$1 " gives the name "ID_CLI$1".
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == u'_' || sql[end] == u'$'))
                ++end;
            // Upper-cased, so :id and :ID are the same parameter.
            parsed.names.push_back(sql.mid(i + 1, end - i - 1).toUpper());
            parsed.text += u'?';
            i = end;
        } else {
            parsed.text += ch;
            ++i;
        }
    }
    return parsed;
}
