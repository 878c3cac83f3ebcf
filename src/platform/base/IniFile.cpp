/*
 * Reads and edits INI text while keeping every original line, so untouched parts are written back
 * as they were. Loading detects the encoding and parses the text into Sections of Lines. The first
 * section holds any lines before the first header, and each Line keeps its raw text plus the key
 * and value read from it. Lookups match names ignoring case and surrounding blanks. Writers check
 * their input with checkWritable, edit the lines and call changed; UpdateFile encodes the text
 * again in the encoding remembered at load.
 */
#include "platform/base/IniFile.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberParsing.h"
#include "platform/base/Win1252.h"

#include <QFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when every byte belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF) and at least one sequence
// takes more than one byte: plain ASCII says nothing about the encoding.
bool isMultiByteUtf8(const QByteArray &bytes)
{
    bool multiByte = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        unsigned char c = *p;
        int length;
        char32_t codePoint;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            codePoint = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            codePoint = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        // The table is indexed by sequence length; E0 80 80, for example, decodes to 0, which is
        // below 0x800 and is rejected as overlong.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF
            || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        multiByte = true;
        p += length;
    }
    return multiByte;
}

// The value as the Windows profile functions give it: trimmed, and without
// the quotes that enclose it.
QString readValue(QStringView raw)
{
    QStringView value = raw.trimmed();
    // Only a matching pair of quotes is removed. "'abc'" gives abc, while "'abc"" and a lone quote
    // stay as they are; blanks inside the quotes are kept.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

[[noreturn]] void refuse(const QString &what, const QString &text)
{
    throw EConvertError(QStringLiteral("%1 \"%2\" não pode ser gravado no arquivo INI.").arg(what, text));
}

} // namespace

IniFile::IniFile()
{
    m_sections.append(Section());
}

// A file that cannot be opened, such as one not yet created, gives empty content and keeps the
// encoding chosen for new files.
IniFile::IniFile(const QString &fileName, Options options)
    : m_fileName(fileName), m_options(options), m_encoding(options.newFileEncoding)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        load(file.readAll());
    else
        parse(QString());
}

IniFile::IniFile(const QString &fileName) : IniFile(fileName, Options())
{
}

IniFile::IniFile(const QByteArray &content)
{
    load(content);
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

void IniFile::load(const QByteArray &bytes)
{
    // Plain ASCII, or bytes that are not well-formed UTF-8, are taken as Windows-1252. Empty bytes
    // keep the encoding for new files instead.
    if (bytes.startsWith(Utf8Bom)) {
        m_encoding = Encoding::Utf8WithBom;
        parse(QString::fromUtf8(bytes.mid(Utf8Bom.size())));
    } else if (isMultiByteUtf8(bytes)) {
        m_encoding = Encoding::Utf8;
        parse(QString::fromUtf8(bytes));
    } else {
        m_encoding = bytes.isEmpty() ? m_options.newFileEncoding : Encoding::Win1252;
        parse(Win1252::decode(bytes));
    }
}

void IniFile::parse(const QString &text)
{
    m_sections.clear();
    m_sections.append(Section());
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    // ToText ends every line with CRLF, so the split leaves one empty piece at the end. Dropping
    // it keeps each load and save from adding a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line end of the last line
    for (const QString &raw : std::as_const(lines)) {
        QStringView line = QStringView(raw).trimmed();
        if (line.startsWith(u'[')) {
            qsizetype close = line.indexOf(u']');
            Section section;
            // The name runs to the first ']', or to the end of the line when there is none: both
            // "[ main ]" and "[main" give "main".
            section.name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
            section.hasHeader = true;
            section.lines.append({raw, {}, {}});
            m_sections.append(section);
            continue;
        }
        Line entry{raw, {}, {}};
        qsizetype equals = line.indexOf(u'=');
        // A line counts as a key only when it is not a ';' comment and a name stands before its
        // '='. So "=x" and plain text stay unkeyed and are written back unchanged.
        if (!line.startsWith(u';') && equals > 0) {
            entry.key = line.left(equals).trimmed().toString();
            entry.value = readValue(line.mid(equals + 1));
        }
        m_sections.last().lines.append(entry);
    }
}

QString IniFile::ToText() const
{
    QString text;
    for (const Section &section : m_sections) {
        for (const Line &line : section.lines)
            text += line.text + QStringLiteral("\r\n");
    }
    return text;
}

QByteArray IniFile::ToBytes() const
{
    switch (m_encoding) {
    case Encoding::Utf8WithBom:
        return Utf8Bom + ToText().toUtf8();
    case Encoding::Utf8:
        return ToText().toUtf8();
    case Encoding::Win1252:
        break;
    }
    return Win1252::encode(ToText());
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    QString wanted = name.trimmed();
    for (const Section &section : m_sections) {
        if (section.hasHeader && sameName(section.name, wanted))
            return &section;
    }
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    // The returned pointer refers to an element of m_sections and may not survive adding or
    // removing sections.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

// Only the first section with the name is searched, and the first line with the key wins.
const IniFile::Line *IniFile::findKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    QString wanted = key.trimmed();
    for (const Line &line : s->lines) {
        if (!line.key.isEmpty() && sameName(line.key, wanted))
            return &line;
    }
    return nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = findKey(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    QString text = ReadString(section, key, QString());
    // "0x1F" becomes "$1F" before StrToIntDef. "0x" alone, with no digits, is left as it is.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = u'$' + text.mid(2);
    return StrToIntDef(text, defaultValue);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any value that reads as a non-zero integer is true, and the default goes in as 1 or 0.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    return StrToFloatDef(ReadString(section, key, QString()), defaultValue);
}

bool IniFile::SectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return findKey(section, key) != nullptr;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            // A key repeated in any case is listed once, spelled as on its first line.
            if (!line.key.isEmpty() && !keys.contains(line.key, Qt::CaseInsensitive))
                keys.append(line.key);
        }
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        // The headerless part before the first header is not listed.
        if (section.hasHeader && !names.contains(section.name, Qt::CaseInsensitive))
            names.append(section.name);
    }
    return names;
}

// Refuses anything that would read back as a different structure. A ']' would cut a section name
// short, and a '=' would split a key elsewhere. A key starting with ';' or '[' would read as a
// comment or a header. A null key, as CreateSection passes, skips the key checks, while an empty
// key is refused. For Windows-1252 files, the encoding check raises before anything changes.
void IniFile::checkWritable(const QString &section, const QString &key, const QString &value) const
{
    if (hasLineBreak(section) || section.contains(u']'))
        refuse(QStringLiteral("A seção"), section);
    QString name = key.trimmed();
    if (!key.isNull() && (hasLineBreak(key) || key.contains(u'=') || name.isEmpty()
                          || name.startsWith(u';') || name.startsWith(u'[')))
        refuse(QStringLiteral("A chave"), key);
    if (hasLineBreak(value))
        refuse(QStringLiteral("O valor da chave"), key);
    if (m_encoding == Encoding::Win1252) {
        // Raises for the first character the file's encoding lacks.
        Win1252::encode(section + key + value);
    }
}

IniFile::Section &IniFile::appendSection(const QString &name)
{
    Section &previous = m_sections.last();
    // A blank line goes before the new header unless the file has no lines yet or the last line is
    // already blank.
    bool empty = m_sections.size() == 1 && previous.lines.isEmpty();
    if (!empty && !previous.lines.isEmpty() && !previous.lines.last().text.trimmed().isEmpty())
        previous.lines.append({QString(), {}, {}});  // a blank line between sections
    Section section;
    section.name = name.trimmed();
    section.hasHeader = true;
    section.lines.append({u'[' + section.name + u']', {}, {}});
    m_sections.append(section);
    return m_sections.last();
}

void IniFile::CreateSection(const QString &section)
{
    checkWritable(section, QString(), QString());
    // An existing section is left untouched and nothing is written.
    if (findSection(section))
        return;
    appendSection(section);
    changed();
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    checkWritable(section, key, value);
    Section *s = findSection(section);
    if (!s)
        s = &appendSection(section);
    const QString name = key.trimmed();
    const QString text = name + u'=' + value;
    // New keys go after the last key of the section, or, when there are no keys yet, after the
    // unbroken comment lines under the header. For "[s]", "; note", "", "; other", insertAt moves
    // from 1 to 2 and stops at the blank line, so the new key lands after "; note". A trailing
    // blank line after the keys thus stays last.
    qsizetype insertAt = 1;  // after the header
    for (qsizetype i = 0; i < s->lines.size(); ++i) {
        Line &line = s->lines[i];
        if (line.key.isEmpty()) {
            if (i > 0 && !line.text.trimmed().isEmpty() && insertAt == i)
                insertAt = i + 1;  // comments right below the header stay above new keys
            continue;
        }
        if (sameName(line.key, name)) {
            // Only the first line with the key is rewritten, keeping its key spelling. The stored
            // value goes through readValue to match what a reload would give, so writing "\"x\""
            // reads back as x.
            line.text = line.key + u'=' + value;
            line.value = readValue(value);
            changed();
            return;
        }
        insertAt = i + 1;
    }
    s->lines.insert(insertAt, {text, name, readValue(value)});
    changed();
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString &section)
{
    QString wanted = section.trimmed();
    // Every section with the name is removed with all its lines, including repeats, unlike the
    // lookups.
    qsizetype removed = m_sections.removeIf([&](const Section &s) {
        return s.hasHeader && sameName(s.name, wanted);
    });
    if (removed > 0)
        changed();
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return;
    QString wanted = key.trimmed();
    // Removes every line with the key, but only in the first section with that name.
    qsizetype removed = s->lines.removeIf([&](const Line &line) {
        return !line.key.isEmpty() && sameName(line.key, wanted);
    });
    if (removed > 0)
        changed();
}

void IniFile::changed()
{
    if (!m_options.writeOnUpdate)
        UpdateFile();
}

void IniFile::UpdateFile()
{
    // A file built from bytes or text has no name and is not written.
    if (!m_fileName.isEmpty())
        writeFileAtomically(m_fileName, ToBytes(), m_options.ownerOnly);
}
