#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An INI file with the semantics of the Windows profile functions, in the
// shape of Delphi's TIniFile / TMemIniFile.
//
// - Section and key names compare without regard to case, accented letters
//   included ("[ATUALIZAÇÃO]" is "Atualização"); blanks around names and
//   values are dropped; a value enclosed in matching double or single quotes
//   reads without them. Lines starting with ";" are comments. The first of
//   two equal keys (or sections) wins.
// - A file is read as UTF-8 when it starts with a UTF-8 byte-order mark or
//   holds valid UTF-8 multi-byte sequences, otherwise as WIN1252; it is
//   written back in the encoding it was read in (a new file in the one the
//   options name, WIN1252 by default), with CR LF line ends. Writing a key
//   keeps everything else of the file as it was: comments, order, other
//   sections, unknown lines.
// - Writes to a file replace it atomically (AtomicFile.h) and create missing
//   folders. By default every write reaches the file at once (TIniFile);
//   with `writeOnUpdate` changes stay in memory until UpdateFile (TMemIniFile).
// - Text in memory (an endpoint table embedded as a resource) works the same
//   way; ToText() gives it back.
//
// Failures to write raise Exception; a name or value that would break the
// file's lines (a line break; "=" in a key; "]" in a section name) or that
// the file's encoding lacks raises EConvertError, leaving the content as it
// was. A missing or unreadable file reads as empty.
class IniFile {
public:
    enum class Encoding { Win1252, Utf8, Utf8WithBom };
    struct Options {
        bool ownerOnly = false;     // the file is written readable by its owner alone (0600)
        bool writeOnUpdate = false;  // keep changes in memory until UpdateFile()
        Encoding newFileEncoding = Encoding::Win1252;
    };

    IniFile();  // empty, in memory
    explicit IniFile(const QString &fileName, Options options);
    explicit IniFile(const QString &fileName);
    explicit IniFile(const QByteArray &content);  // in memory; encoding detected
    static IniFile fromText(const QString &text);  // in memory

    QString FileName() const { return m_fileName; }
    Encoding encoding() const { return m_encoding; }
    QString ToText() const;
    QByteArray ToBytes() const;  // in the encoding, with a byte-order mark if it had one

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, or hexadecimal after "0x" or "$"; the default when absent or not a number.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer: 0 is false, any other is true; the default when absent or not an integer.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // Under the process-wide format settings; the default when absent or not a number.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);  // "1" / "0"

    // A section exists from its header on, also without keys.
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSection(const QString &section) const;  // its keys, in file order
    QStringList ReadSections() const;
    // Adds an empty section when there is none of that name.
    void CreateSection(const QString &section);
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);
    // Writes the content to the file (nothing for text in memory).
    void UpdateFile();

private:
    struct Line {
        QString text;  // as it stands in the file
        QString key;   // empty for comments, blank and other lines
        QString value;
    };
    struct Section {
        QString name;
        bool hasHeader = false;  // false only for the lines before the first header
        QList<Line> lines;
    };

    void parse(const QString &text);
    void load(const QByteArray &bytes);
    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    const Line *findKey(const QString &section, const QString &key) const;
    Section &appendSection(const QString &name);
    // Raises unless the names and the value can stand in the file (a null key: the section only).
    void checkWritable(const QString &section, const QString &key, const QString &value) const;
    void changed();

    QList<Section> m_sections;
    QString m_fileName;
    Options m_options;
    Encoding m_encoding = Encoding::Win1252;
};
